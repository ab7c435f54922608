// What the symbols of a conceptual model show, and in which fonts. The choices hang on the root
// model, so that all its windows agree; a model starts with those of the settings.
#pragma once

#include <string>

#include "foundation/draw/font.h"

struct DictObject;
struct ModelRecord;

struct CdmDisplay {
  CdmDisplay();

  bool names = false;  // else codes
  bool identifiers = true;
  bool properties = true;  // the attributes that are no identifiers
  bool data_types = true;
  bool link_names = true;  // and the roles of relationships

  Font entity_name_font;
  Font entity_identifier_font;
  Font entity_property_font;
  Font association_name_font;
  Font association_property_font;
  Font link_name_font;
  Font link_cardinality_font;
  Font role_font;  // of relationships; not among the preferences, it follows the link names
};

using CdmSwitch = bool CdmDisplay::*;
using CdmFont = Font CdmDisplay::*;

CdmDisplay& CdmDisplayOf(const ModelRecord& model);
// These write the setting too, and redraw nothing.
void CdmDisplaySet(CdmDisplay& display, CdmSwitch which, bool on);
void CdmDisplaySetFont(CdmDisplay& display, CdmFont which, Font font);
// The key under which the font is kept; empty for the role font.
const char* CdmFontKey(CdmFont which);

// The object's name or its code.
const std::string& CdmShownText(const CdmDisplay& display, const DictObject& object);
