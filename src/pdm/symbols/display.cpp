/*
 * Reads the display choices from the settings when a PdmDisplay is constructed, and writes one
 * back whenever a setter changes it. Both directions go through two tables that pair a member with
 * its key. Assigning to a member directly changes that display but leaves the setting as it was.
 */
#include "pdm/symbols/display.h"

#include "foundation/settings.h"
#include "model/model.h"

namespace {

// A new switch needs a row here: without one it starts with its initialiser every time, and
// PdmDisplaySet changes it without saving it.
constexpr std::pair<PdmSwitch, const char*> kSwitchKeys[] = {
    {&PdmDisplay::names, "PdmShowName"},
    {&PdmDisplay::primary_keys, "PdmShowPrim"},
    {&PdmDisplay::columns, "PdmShowColn"},
    {&PdmDisplay::data_types, "PdmShowDttp"},
    {&PdmDisplay::key_marks, "PdmShowKeys"},
    {&PdmDisplay::null_marks, "PdmShowNull"},
    {&PdmDisplay::reference_name, "PdmShowNameRefr"},
    {&PdmDisplay::reference_join, "PdmShowJoinRefr"},
    {&PdmDisplay::view_columns, "PdmShowColnView"},
    {&PdmDisplay::view_data_types, "PdmShowDttpView"},
    {&PdmDisplay::view_formulas, "PdmShowExprView"},
    {&PdmDisplay::view_tables, "PdmShowTablView"},
    {&PdmDisplay::relational, "PdmRltnMode"},
};

constexpr std::pair<PdmFont, const char*> kFontKeys[] = {
    {&PdmDisplay::table_title_font, "TableFontName"},
    {&PdmDisplay::primary_key_font, "TableFontPrim"},
    {&PdmDisplay::column_font, "TableFontColn"},
    {&PdmDisplay::reference_font, "ReferenceFontName"},
    {&PdmDisplay::view_title_font, "ViewFontName"},
    {&PdmDisplay::view_column_font, "ViewFontColn"},
    {&PdmDisplay::view_formula_font, "ViewFontExpr"},
    {&PdmDisplay::view_table_font, "ViewFontTabl"},
};

}  // namespace

PdmDisplay::PdmDisplay() {
  // The member initialisers have already run, so the value passed along with the key is the
  // default from the header.
  for (const auto& [which, key] : kSwitchKeys) this->*which = ProfAppReadYesNo(key, this->*which);
  for (const auto& [which, key] : kFontKeys) {
    this->*which = FontGet(FontValidateSpec(FontReadSetting(key)));
  }
}

PdmDisplay& PdmDisplayOf(const ModelRecord& model) { return ModelAttachment<PdmDisplay>(model); }

void PdmDisplaySet(PdmDisplay& display, PdmSwitch which, bool on) {
  display.*which = on;
  // Member pointers compare equal only for the same member, so one key at most is written.
  for (const auto& [each, key] : kSwitchKeys) {
    if (each == which) ProfAppWriteYesNo(key, on);
  }
}

void PdmDisplaySetFont(PdmDisplay& display, PdmFont which, Font font) {
  display.*which = font;
  for (const auto& [each, key] : kFontKeys) {
    if (each == which) FontWriteSetting(key, font);
  }
}

const std::string& PdmShownText(const PdmDisplay& display, const DictObject& object) {
  return display.names ? object.Name() : object.Code();
}
