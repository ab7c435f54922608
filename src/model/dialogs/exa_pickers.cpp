// Choosing the value of an extended attribute in the dialog that suits its type.
#include "diagram/view/font_dialog.h"
#include "foundation/draw/color.h"
#include "foundation/text.h"
#include "model/dialogs/exa_fields.h"
#include "platform/color_dialog.h"
#include "ui/file_dialog.h"
#include "ui/window.h"

namespace {

constexpr char kAnyFile[] = "*.*|*.*|";
// A font value of another size starts the dialog at the smallest.
constexpr int kMinFontSize = 8;
constexpr int kMaxFontSize = 144;

std::optional<std::string> PickColor(Window owner, std::string_view value) {
  // ColorChoose leaves the choice in `color`, which is therefore formatted only once the call has
  // returned true.
  Color color = ColorParse(value);
  return ColorChoose(owner, color) ? std::optional(ColorFormat(color)) : std::nullopt;
}

// Each type fills in just the part of the font that it stores, and the rest keeps the defaults of
// FontSpec. A font text that cannot be parsed leaves all the defaults.
FontSpec FontOfValue(ExaType type, std::string_view value) {
  FontSpec font;
  if (type == ExaType::kFont) {
    font = FontParseSpec(value, FontSizeForm::kPoints).value_or(font);
    // Sizes on either side of the range go to the smallest, not to the nearest: 144 stays, while
    // 145 and 7 both become 8.
    if (font.size < kMinFontSize || font.size > kMaxFontSize) font.size = kMinFontSize;
  }
  if (type == ExaType::kFontName) font.face = value;
  if (type == ExaType::kFontSize) font.size = StrToLong(value);
  if (type == ExaType::kFontStyle) font.style = FontTextToFlags(value);
  return FontValidateSpec(font);
}

std::optional<std::string> PickFont(Window owner, ExaType type, std::string_view value) {
  const bool wysiwyg = FontGetWysiwyg();
  FontSetWysiwyg(false);
  const std::optional<FontSpec> font = FontRunDialog(owner, FontOfValue(type, value));
  // Restored before the test for a cancelled dialog, so that both ways out put the setting back.
  FontSetWysiwyg(wysiwyg);
  if (!font) return std::nullopt;
  if (type == ExaType::kFontName) return font->face;
  if (type == ExaType::kFontSize) return std::to_string(font->size);
  if (type == ExaType::kFontStyle) return FontFlagsToText(font->style);
  return FontFormatSpec(*font, FontSizeForm::kPoints);
}

std::optional<std::string> PickValue(Window owner, std::string type, std::string_view value) {
  // This test has to come first: it returns for a type without a standard id, which the
  // dereference below could not handle.
  if (!ExaTypeHasPicker(type) || WndKeyShiftDown()) return std::nullopt;
  switch (const ExaType standard = *ExaTypeStandardId(type)) {
    case ExaType::kColor:
      return PickColor(owner, value);
    case ExaType::kFile:
      return FileDlgRun(owner, {.filter = kAnyFile, .path = std::string(value)});
    case ExaType::kPath:
      return FileDlgChooseDir(owner, value);
    default:
      return PickFont(owner, standard, value);
  }
}

}  // namespace

// An empty optional compares less than any value, so a type that is not standard gives false. The
// test relies on the types with a picker being the last of ExaType, from kColor on.
bool ExaTypeHasPicker(std::string type) { return ExaTypeStandardId(type) >= ExaType::kColor; }

std::optional<std::string> ExaDlgPickValue(Window owner, std::string type, std::string_view value) {
  std::optional<std::string> picked = PickValue(owner, std::move(type), value);
  if (picked) *picked = StrTruncate(*picked, kMaxExaValueLength);
  return picked;
}
