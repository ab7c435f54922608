/*
 * Fills the combo boxes of report dialogs and reads the user's choice back. Nothing is stored
 * beside the entries: a choice is recognised by its displayed text, so filling and reading must
 * use the same strings.
 */
#include "report/dialogs/combos.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/controls.h"
#include "res/report/dialogs.h"

namespace {

constexpr std::pair<RptOutputMode, StringId> kFormats[] = {
    {RptOutputMode::kPrinter, str::kRptFormatPrinter},
    {RptOutputMode::kText, str::kRptFormatText},
    {RptOutputMode::kRtfWord, str::kRptFormatWord},
    {RptOutputMode::kRtfWordPerfect, str::kRptFormatWordPerfect},
    {RptOutputMode::kRtfAmiPro, str::kRptFormatAmiPro},
    {RptOutputMode::kRtfReduced, str::kRptFormatReduced}};

// The entry at index 0 is selected provisionally, and a current one added later takes over.
// Without a match the first stays selected.
void Offer(Window combo, std::string_view text, bool current) {
  const int index = ItemsAdd(combo, text);
  if (current || index == 0) ItemsSetCurrent(combo, index);
}

std::string Chosen(Window combo) { return ItemsText(combo, ItemsCurrent(combo)); }

}  // namespace

void RptDlgFillFormats(Window combo, RptFormats formats) {
  ItemsClear(combo);
  for (const auto& [mode, name] : kFormats) {
    const RptFormats own =
        mode == RptOutputMode::kPrinter ? RptFormats::kPrinter : RptFormats::kFiles;
    // A narrower request drops the other formats, so an index in the combo box need not equal one
    // in kFormats.
    if (formats != RptFormats::kAll && formats != own) continue;
    Offer(combo, StrLoadRes(name), mode == RptGetOptions().mode);
  }
}

RptOutputMode RptDlgGetFormat(Window combo) {
  for (const auto& [mode, name] : kFormats) {
    // Hence the comparison by text; if nothing matches, the printer is the answer.
    if (Chosen(combo) == StrLoadRes(name)) return mode;
  }
  return RptOutputMode::kPrinter;
}

void RptDlgFillFonts(Window faces, Window sizes, const FontSpec& font) {
  for (const std::string& face : FontGetFaces()) Offer(faces, face, StrIEqual(face, font.face));
  for (int size : FontGetSizes()) Offer(sizes, StrFromLong(size), size == font.size);
}

FontSpec RptDlgGetFont(Window faces, Window sizes) {
  return {Chosen(faces), StrToLong(Chosen(sizes))};
}
