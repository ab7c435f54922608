// The canvases of windows and images.
#include <QImage>

#include <algorithm>

#include "platform/qt/convert.h"
#include "platform/qt/painter_canvas.h"
#include "platform/qt/surface.h"
#include "platform/system.h"

namespace {

// The painter stays open from figure to figure, since opening one is slow. It is open not on the
// window's image but on an image of its own over the same memory, which is checked before each
// figure: the window may replace its image at any time, and others may paint on it meanwhile.
class WindowCanvas : public PainterCanvas {
 public:
  explicit WindowCanvas(Window window) : window_(window) {}
  ~WindowCanvas() override { Close(); }

 private:
  QRect Prepare() override {
    QImage* image = SurfaceImage(window_);
    if (!image || image->isNull()) return {};
    uchar* memory = image->bits();
    if (memory != alias_.constBits() || image->size() != alias_.size() ||
        image->devicePixelRatio() != alias_.devicePixelRatio()) {
      Close();
      alias_ =
          QImage(memory, image->width(), image->height(), image->bytesPerLine(), image->format());
      alias_.setDevicePixelRatio(image->devicePixelRatio());
      painter_.begin(&alias_);
    }
    return SurfaceClip(window_);
  }

  void Changed(const QRect& area) override { SurfaceChanged(window_, area); }

  void Close() {
    if (painter_.isActive()) painter_.end();
  }

  Window window_;
  QImage alias_;
};

class MemoryCanvas : public PainterCanvas {
 public:
  MemoryCanvas(Size size, double pixel_ratio)
      : area_({}, ToQt(size)), image_(ToQt(size) * pixel_ratio, QImage::Format_RGB32) {
    if (image_.isNull()) return;
    image_.setDevicePixelRatio(pixel_ratio);
    image_.fill(Qt::white);
    painter_.begin(&image_);
  }
  ~MemoryCanvas() override {
    if (painter_.isActive()) painter_.end();
  }

  const QImage& image() const { return image_; }

 private:
  QRect Prepare() override { return painter_.isActive() ? area_ : QRect(); }

  QRect area_;
  QImage image_;
};

const QImage& ImageOf(const Canvas& canvas) {
  return static_cast<const MemoryCanvas&>(canvas).image();
}

}  // namespace

std::shared_ptr<Canvas> CanvasOfWindow(Window window) {
  return std::make_shared<WindowCanvas>(window);
}

ImageCanvas::ImageCanvas(Size size, double pixel_ratio) : size_(size) {
  SysStart();
  canvas_ = std::make_shared<MemoryCanvas>(size, pixel_ratio);
}

Pixels ImageCanvas::Read() const {
  const QImage& image = ImageOf(*canvas_);
  const auto* first = reinterpret_cast<const QRgb*>(image.constBits());
  Pixels pixels{FromQt(image.size()), {first, first + qsizetype{image.width()} * image.height()}};
  for (Color& color : pixels.colors) color &= kWhite;
  return pixels;
}

#ifndef NDEBUG
bool ImageCanvas::SavePng(std::string_view path) const {
  return ImageOf(*canvas_).save(ToQt(path), "PNG");
}
#endif
