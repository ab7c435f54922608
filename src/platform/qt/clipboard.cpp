/*
 * Offers text, images and bytes on the clipboard and reads what is there. What the program offers
 * is held by one OwnData; each addition goes through Add, which copies the earlier formats to a
 * new OwnData, adds to it and hands it over. Images and encodings that were put off are made in
 * retrieveData, when a reader asks for them. Contents serves readers whoever owns the clipboard,
 * while ClipboardKeptBytes looks only into our own object.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/qt/convert.h"

namespace {

constexpr QRgb kOpaque = 0xFF000000;

// The type under which QMimeData itself keeps an image.
constexpr char kImageType[] = "application/x-qt-image";

QImage ImageOf(const Pixels& pixels) {
  QImage image(ToQt(pixels.size), QImage::Format_RGB32);
  // Rows of 32-bit pixels have no padding, so the colors can be written as one run. There must not
  // be more of them than the size has pixels.
  std::ranges::transform(pixels.colors, reinterpret_cast<QRgb*>(image.bits()),
                         [](Color color) { return color | kOpaque; });
  return image;
}

// Its image may wait until it is asked for: making the picture of a large drawing takes long. So
// may the form of kept bytes that others read, which would be a copy of megabytes.
class OwnData : public QMimeData {
 public:
  struct Kept {
    std::shared_ptr<const std::string> bytes;
    std::function<std::string(std::string_view)> encode;
  };

  // Names what is still to be made without making it. A kept type that has been encoded is in both
  // lists, hence the checks for duplicates.
  QStringList formats() const override {
    QStringList formats = QMimeData::formats();
    if (make_image_ && !formats.contains(kImageType)) formats.append(kImageType);
    for (const auto& [type, kept] : kept_) {
      if (!formats.contains(type)) formats.append(type);
    }
    return formats;
  }

  bool hasFormat(const QString& type) const override {
    return (make_image_ && type == kImageType) || kept_.contains(type) ||
           QMimeData::hasFormat(type);
  }

  void SetImageLater(std::function<Pixels()> make) { make_image_ = std::move(make); }

  void SetBytes(const QString& type, QByteArray bytes) {
    // Kept bytes of the same type would otherwise still be returned by KeptBytes after newer ones
    // were set.
    kept_.erase(type);
    setData(type, std::move(bytes));
  }
  void SetKeptBytes(const QString& type, Kept kept) {
    // Drops the data encoded from earlier kept bytes; retrieveData would find it and not encode
    // the new ones.
    removeFormat(type);
    kept_.insert_or_assign(type, std::move(kept));
  }
  const Kept* KeptBytes(const QString& type) const {
    const auto found = kept_.find(type);
    return found == kept_.end() ? nullptr : &found->second;
  }

  // Takes the formats of another, without making an image or bytes that are still to be made.
  void CopyFrom(const OwnData& other) {
    // The base class lists only what has been made already. Our own formats() would name the rest
    // too, and asking for their data would make them.
    for (const QString& format : other.QMimeData::formats()) {
      if (format != kImageType) setData(format, other.QMimeData::data(format));
    }
    if (other.make_image_) {
      make_image_ = other.make_image_;
    } else if (other.QMimeData::hasFormat(kImageType)) {
      // Passed on as an image, which is why the loop above leaves its type out.
      setImageData(other.QMimeData::imageData());
    }
    kept_ = other.kept_;
  }

 protected:
  QVariant retrieveData(const QString& type, QMetaType meta) const override {
    if (make_image_ && type == kImageType) {
      // Emptied before the call, so the image is made once and later requests get the stored one.
      const auto make = std::exchange(make_image_, {});
      const_cast<OwnData*>(this)->setImageData(ImageOf(make()));
    }
    // The base class's list shows whether the bytes were encoded before; our own formats() names
    // kept types in either case.
    if (const Kept* kept = KeptBytes(type); kept && !QMimeData::formats().contains(type)) {
      const std::string bytes = kept->encode(*kept->bytes);
      const_cast<OwnData*>(this)->setData(type, QByteArrayView(bytes).toByteArray());
    }
    return QMimeData::retrieveData(type, meta);
  }

 private:
  mutable std::function<Pixels()> make_image_;
  std::map<QString, Kept> kept_;  // by type; once asked for, also as the data of their type
};

// What we put there last. The clipboard deletes it when somebody else takes over.
QPointer<OwnData> g_ours;

const QMimeData& Contents() {
  static const QMimeData nothing;
  const QMimeData* contents = qGuiApp ? QGuiApplication::clipboard()->mimeData() : nullptr;
  return contents ? *contents : nothing;
}

// Other programs learn of a further format only when the whole is offered anew.
template <typename AddFormat>
void Add(AddFormat add_format) {
  // Without a QGuiApplication there is no clipboard, and the addition is dropped.
  if (!qGuiApp) return;
  auto* data = new OwnData;
  // Copying has to come before setMimeData, which takes ownership of the new object and lets go of
  // the old one. When the clipboard is no longer ours, the new object starts empty and takes
  // nothing from other programs.
  if (g_ours) data->CopyFrom(*g_ours);
  add_format(*data);
  QGuiApplication::clipboard()->setMimeData(data);
  g_ours = data;
}

}  // namespace

void ClipboardEmpty() {
  // Makes the next addition start from nothing instead of copying the formats that are cleared
  // here.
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
  // At a ratio of 2 the painter would shrink the image to half its width and height; at 1 each
  // pixel lands on one pixel.
  image.setDevicePixelRatio(1);
  QImage on_white(image.size(), QImage::Format_RGB32);
  // Transparent parts come out white, since the result has no alpha.
  on_white.fill(Qt::white);
  QPainter(&on_white).drawImage(0, 0, image);

  Pixels pixels{FromQt(on_white.size())};
  for (int y = 0; y < on_white.height(); ++y) {
    for (int x = 0; x < on_white.width(); ++x) {
      // Takes off the alpha that ImageOf puts on: 0xFF123456 becomes 0x123456.
      pixels.colors.push_back(on_white.pixel(x, y) & ~kOpaque);
    }
  }
  return pixels;
}

void ClipboardAddImage(const Pixels& pixels) {
  const QImage image = ImageOf(pixels);
  Add([&](OwnData& data) {
    // An image still to be made would win over this one, as retrieveData makes it first and stores
    // it in its place.
    data.SetImageLater({});
    data.setImageData(image);
  });
}

void ClipboardAddImageLater(std::function<Pixels()> make) {
  Add([&](OwnData& data) { data.SetImageLater(std::move(make)); });
}

bool ClipboardIsOurs() {
  return qGuiApp && g_ours && QGuiApplication::clipboard()->mimeData() == g_ours.data();
}

bool ClipboardHasBytes(std::string_view media_type) {
  return Contents().hasFormat(ToQt(media_type));
}

std::optional<std::string> ClipboardBytes(std::string_view media_type) {
  // Tells a missing format from one that is present but empty.
  if (!ClipboardHasBytes(media_type)) return std::nullopt;
  return Contents().data(ToQt(media_type)).toStdString();
}

void ClipboardAddBytes(std::string_view media_type, std::string_view bytes) {
  Add([&](OwnData& data) { data.SetBytes(ToQt(media_type), QByteArrayView(bytes).toByteArray()); });
}

void ClipboardAddKeptBytes(std::string_view media_type, std::shared_ptr<const std::string> bytes,
                           std::function<std::string(std::string_view)> encode) {
  Add([&](OwnData& data) {
    data.SetKeptBytes(ToQt(media_type), {std::move(bytes), std::move(encode)});
  });
}

std::shared_ptr<const std::string> ClipboardKeptBytes(std::string_view media_type) {
  // Once another program has taken over, our bytes no longer match what the clipboard holds.
  if (!ClipboardIsOurs()) return nullptr;
  const OwnData::Kept* kept = g_ours->KeptBytes(ToQt(media_type));
  // The caller shares the bytes, so nothing is copied or encoded.
  return kept ? kept->bytes : nullptr;
}
