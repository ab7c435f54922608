#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

#include "platform/qt/convert.h"

namespace {

constexpr QRgb kOpaque = 0xFF000000;

// What we put there last. The clipboard deletes it when somebody else takes over.
QPointer<QMimeData> g_ours;

const QMimeData& Contents() {
  static const QMimeData nothing;
  const QMimeData* contents = qGuiApp ? QGuiApplication::clipboard()->mimeData() : nullptr;
  return contents ? *contents : nothing;
}

// Other programs learn of a further format only when the whole is offered anew.
template <typename AddFormat>
void Add(AddFormat add_format) {
  if (!qGuiApp) return;
  auto* data = new QMimeData;
  if (g_ours) {
    for (const QString& format : g_ours->formats()) data->setData(format, g_ours->data(format));
    if (g_ours->hasImage()) data->setImageData(g_ours->imageData());
  }
  add_format(*data);
  QGuiApplication::clipboard()->setMimeData(data);
  g_ours = data;
}

}  // namespace

void ClipboardEmpty() {
  g_ours = nullptr;
  if (qGuiApp) QGuiApplication::clipboard()->clear();
}

bool ClipboardHasText() { return Contents().hasText(); }

std::optional<std::string> ClipboardText() {
  if (!ClipboardHasText()) return std::nullopt;
  return FromQt(Contents().text());
}

void ClipboardAddText(std::string_view text) {
  Add([&](QMimeData& data) { data.setText(ToQt(text)); });
}

bool ClipboardHasImage() { return Contents().hasImage(); }

std::optional<Pixels> ClipboardImage() {
  QImage image = Contents().imageData().value<QImage>();
  if (image.isNull()) return std::nullopt;
  image.setDevicePixelRatio(1);
  QImage on_white(image.size(), QImage::Format_RGB32);
  on_white.fill(Qt::white);
  QPainter(&on_white).drawImage(0, 0, image);

  Pixels pixels{FromQt(on_white.size())};
  for (int y = 0; y < on_white.height(); ++y) {
    for (int x = 0; x < on_white.width(); ++x) {
      pixels.colors.push_back(on_white.pixel(x, y) & ~kOpaque);
    }
  }
  return pixels;
}

void ClipboardAddImage(const Pixels& pixels) {
  QImage image(ToQt(pixels.size), QImage::Format_RGB32);
  std::ranges::transform(pixels.colors, reinterpret_cast<QRgb*>(image.bits()),
                         [](Color color) { return color | kOpaque; });
  Add([&](QMimeData& data) { data.setImageData(image); });
}

bool ClipboardHasBytes(std::string_view media_type) {
  return Contents().hasFormat(ToQt(media_type));
}

std::optional<std::string> ClipboardBytes(std::string_view media_type) {
  if (!ClipboardHasBytes(media_type)) return std::nullopt;
  return Contents().data(ToQt(media_type)).toStdString();
}

void ClipboardAddBytes(std::string_view media_type, std::string_view bytes) {
  Add([&](QMimeData& data) {
    data.setData(ToQt(media_type), QByteArrayView(bytes).toByteArray());
  });
}
