/*
 * Loads, changes and saves what a conceptual model's symbols show. Two tables tie members to
 * setting keys, so the constructor and the setters share one list; a new choice needs a row there
 * to be kept.
 */
#include "cdm/display.h"

#include <utility>

#include "foundation/settings.h"
#include "model/model.h"

namespace {

constexpr std::pair<CdmSwitch, const char*> kSwitchKeys[] = {
    {&CdmDisplay::names, "CdmShowName"},      {&CdmDisplay::identifiers, "CdmShowIdtf"},
    {&CdmDisplay::properties, "CdmShowProp"}, {&CdmDisplay::data_types, "CdmShowDttp"},
    {&CdmDisplay::link_names, "CdmShowLink"},
};

constexpr std::pair<CdmFont, const char*> kFontKeys[] = {
    {&CdmDisplay::entity_name_font, "EntityFontName"},
    {&CdmDisplay::entity_identifier_font, "EntityFontIdtf"},
    {&CdmDisplay::entity_property_font, "EntityFontProp"},
    {&CdmDisplay::association_name_font, "AssociationFontName"},
    {&CdmDisplay::association_property_font, "AssociationFontProp"},
    {&CdmDisplay::link_name_font, "LinkFontName"},
    {&CdmDisplay::link_cardinality_font, "LinkFontCard"},
};

}  // namespace

CdmDisplay::CdmDisplay() {
  // The member's present value serves as the fallback for a missing setting, so the defaults in
  // the struct apply.
  for (const auto& [which, key] : kSwitchKeys) this->*which = ProfAppReadYesNo(key, this->*which);
  for (const auto& [which, key] : kFontKeys) {
    this->*which = FontGet(FontValidateSpec(FontReadSetting(key)));
  }
  // Has no key of its own, so it is copied once the link name font has been read.
  role_font = link_name_font;
}

CdmDisplay& CdmDisplayOf(const ModelRecord& model) { return ModelAttachment<CdmDisplay>(model); }

void CdmDisplaySet(CdmDisplay& display, CdmSwitch which, bool on) {
  display.*which = on;
  for (const auto& [each, key] : kSwitchKeys) {
    // A switch without a row changes in memory only.
    if (each == which) ProfAppWriteYesNo(key, on);
  }
}

void CdmDisplaySetFont(CdmDisplay& display, CdmFont which, Font font) {
  display.*which = font;
  // An empty key, as for the role font, means the font is not written to the settings.
  if (const char* key = CdmFontKey(which); *key) FontWriteSetting(key, font);
}

const char* CdmFontKey(CdmFont which) {
  for (const auto& [each, key] : kFontKeys) {
    if (each == which) return key;
  }
  return "";
}

const std::string& CdmShownText(const CdmDisplay& display, const DictObject& object) {
  return display.names ? object.Name() : object.Code();
}
