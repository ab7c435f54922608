// What the symbols of a physical model show, and in which fonts. The choices hang on the root
// model, so all its windows agree. A model starts with those of the settings.
#pragma once

#include <string>

#include "foundation/draw/font.h"

struct DictObject;
struct ModelRecord;

struct PdmDisplay {
  PdmDisplay();

  bool names = false;  // else codes
  bool primary_keys = true;
  bool columns = true;  // those outside the primary key
  bool data_types = true;
  bool key_marks = false;
  bool null_marks = false;
  bool reference_name = false;
  bool reference_join = true;
  bool view_columns = true;
  bool view_data_types = true;
  bool view_formulas = true;
  bool view_tables = true;
  bool relational = true;  // else CODASYL, whose arrows point at the child

  Font table_title_font;
  Font primary_key_font;
  Font column_font;
  Font reference_font;
  Font view_title_font;
  Font view_column_font;
  Font view_formula_font;  // kept with the others; formulas are drawn like columns
  Font view_table_font;
};

using PdmSwitch = bool PdmDisplay::*;
using PdmFont = Font PdmDisplay::*;

PdmDisplay& PdmDisplayOf(const ModelRecord& model);
// These write the setting too, and redraw nothing.
void PdmDisplaySet(PdmDisplay& display, PdmSwitch which, bool on);
void PdmDisplaySetFont(PdmDisplay& display, PdmFont which, Font font);

// The object's name or its code.
const std::string& PdmShownText(const PdmDisplay& display, const DictObject& object);
