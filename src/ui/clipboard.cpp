/*
 * Puts pictures, text and the program's own formats on the platform clipboard and reads them back.
 * Each writer passes through Begin, which empties the clipboard only when replacing, so one copy
 * can offer several formats: the first call replaces and later ones add. Own formats are written
 * and read under the name that MediaTypeOf makes.
 */
#include "ui/clipboard.h"

#include <algorithm>

#include "foundation/text.h"
#include "platform/clipboard.h"
#include "platform/loop.h"

namespace {

constexpr char kMetafileType[] = "image/wmf";
constexpr double kExtentUnitsPerInch = 2540;
constexpr double kMaxImageSide = 4096;

// Case and spaces are evened out, so "Table Data" and "table data" share the ending table-data.
std::string MediaTypeOf(std::string_view format) {
  return "application/x-kelva-" + StrReplaceChars(StrLower(format), " ", '-');
}

void Begin(ClipCopy mode) {
  if (mode == ClipCopy::kReplace) ClipboardEmpty();
}

// At true size, unless that would be huge.
Pixels ImageOf(const PictMetafileData& picture) {
  // The 1 keeps the division below from dividing by zero when the extent is empty.
  const int longer_side = std::max({picture.extent.width, picture.extent.height, 1});
  const double scale =
      std::min(kDisplayPixelsPerInch / kExtentUnitsPerInch, kMaxImageSide / longer_side);
  // A very thin picture would round down to 0 pixels, so each side is at least 1.
  const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(side * scale)); };
  const ImageCanvas image({scaled(picture.extent.width), scaled(picture.extent.height)});
  PictPlayMetafile(DcOpenImage(image), picture, Rect::At({}, image.size()));
  return image.Read();
}

PictMetafile GetMetafile() {
  const auto bytes = ClipboardBytes(kMetafileType);
  return bytes ? PictMetafileFromPlaceable(*bytes) : nullptr;
}

}  // namespace

bool ClipSetData(const PictMetafile& picture, ClipCopy mode) {
  // Tested before Begin, so a null picture does not empty the clipboard.
  if (!picture) return false;
  Begin(mode);
  ClipboardAddBytes(kMetafileType, PictMetafileToPlaceable(*picture));
  // The lambda keeps its own handle to the picture, because the image is drawn after this call has
  // returned.
  ClipboardAddImageLater([picture] { return ImageOf(*picture); });
  return true;
}

bool ClipSetData(const PictBitmap& bitmap, ClipCopy mode) {
  if (!bitmap) return false;
  Begin(mode);
  ClipboardAddImage(bitmap->pixels);
  return true;
}

void ClipSetText(std::string_view text, ClipCopy mode) {
  Begin(mode);
  ClipboardAddText(text);
}

bool ClipHasFormat() {
  return ClipboardHasBytes(kMetafileType) || ClipboardHasImage() || ClipboardHasText();
}

ClipData ClipGetData() {
  const PictMetafile picture = GetMetafile();
  // Holding Shift and Ctrl passes over the metafile in favour of an image or text. It is still
  // returned below when neither is there.
  if (picture && !(KeyIsDown(Key::kShift) && KeyIsDown(Key::kCtrl))) return picture;
  if (auto pixels = ClipboardImage()) {
    // Pixels that make no bitmap are not the end, as the text is tried next.
    if (PictBitmap bitmap = PictBitmapFromPixels(std::move(*pixels))) return bitmap;
  }
  if (auto text = ClipboardText()) return std::move(*text);
  if (picture) return picture;
  return {};
}

void ClipSetData(std::string_view format, std::string_view bytes, ClipCopy mode) {
  Begin(mode);
  ClipboardAddBytes(MediaTypeOf(format), bytes);
}

void ClipSetKeptData(std::string_view format, std::shared_ptr<const std::string> bytes,
                     std::function<std::string(std::string_view)> encode, ClipCopy mode) {
  Begin(mode);
  ClipboardAddKeptBytes(MediaTypeOf(format), std::move(bytes), std::move(encode));
}

bool ClipHasFormat(std::string_view format) { return ClipboardHasBytes(MediaTypeOf(format)); }

bool ClipHoldsOwnCopy() { return ClipboardIsOurs(); }

std::optional<std::string> ClipGetData(std::string_view format) {
  return ClipboardBytes(MediaTypeOf(format));
}

std::shared_ptr<const std::string> ClipGetKeptData(std::string_view format) {
  return ClipboardKeptBytes(MediaTypeOf(format));
}
