// Lets the user choose among the DBMSs that the definition files describe, and among their types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

struct ModelRecord;

// Lists the DBMSs of a directory; an empty one stands for the one in use. The choice is kept, and
// is at first the DBMS of the definition file `preferred`, or else the DBMS that was chosen last.
void DbmsComboFill(Window dialog, int combo, std::string_view directory = {},
                   std::string_view preferred = {});
// Asks for a directory and refills the combo box from it.
void DbmsComboChooseDirectory(Window dialog, int combo);
// False when no DBMS of the list has that definition file.
bool DbmsComboSelectDef(Window dialog, int combo, std::string_view def_path);
// The path of the chosen definition, which is remembered. Nothing, after a report, without one.
std::optional<std::string> DbmsComboGetDef(Window dialog, int combo);

// The path of the chosen definition. Nothing when cancelled. The DBMS of `preferred`, a definition
// file, is offered first.
std::optional<std::string> GenTargetDbmsDialog(Window owner, std::string_view preferred = {});

// What the generation of a physical model from a conceptual one is asked for.
struct GenPdmParams {
  std::string def_path;
  std::string model_file;
  std::string table_prefix;     // at most 4 characters
  int32_t index_threshold = 0;  // a table of fewer rows gets no foreign-key index; 0 for none
  bool preserve_modifications = false;
  bool preserve_graphics = false;
  bool preserve_synonyms = false;
  bool generate_sub_models = false;
  bool display_warnings = false;
};

// False when cancelled. Generating the sub-models is offered only for a sub-model.
bool GenPdmDialog(Window owner, bool of_sub_model, GenPdmParams& params);

// Adds the data types of the model's DBMS to a list or combo box. False when it has none.
bool DbmsFillTypeList(Window dialog, int control, const ModelRecord& model);
