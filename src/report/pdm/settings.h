// What the report of a physical model holds. The switches are shared by all models and kept with
// the report type; the objects that were chosen for cards stay with their model.
#pragma once

#include <optional>

#include "model/object_list.h"

// Each kind of card heeds those that apply to it.
struct PdmRptCardOptions {
  bool wanted = false;
  bool page = false;  // each card begins a page
  bool rules = true;
  bool description = true;
  bool annotation = false;
  bool checks = true;
  bool attributes = false;
  bool references = true;

  // Business rules
  bool client_expression = true;
  bool server_expression = true;

  // Tables, whose `checks` are those of their columns
  bool columns = true;
  bool column_rules = false;
  bool column_descriptions = false;
  bool column_annotations = false;
  bool indexes = true;

  // Triggers, in their list too
  bool user_defined_only = true;
};

struct PdmRptSettings {
  bool title = true;
  bool contents = true;
  bool graphics = false;
  bool model_card = true;

  bool rule_list = true;
  bool domain_list = true;
  bool column_list = false;
  bool table_list = true;
  bool index_list = true;
  bool view_list = false;
  bool trigger_list = false;
  bool procedure_list = false;
  bool annotation_list = false;

  PdmRptCardOptions rule{.attributes = true};
  PdmRptCardOptions domain{.wanted = true, .attributes = true};
  PdmRptCardOptions column{.attributes = true};
  PdmRptCardOptions table{.wanted = true, .page = true, .checks = false};
  PdmRptCardOptions reference;
  PdmRptCardOptions view;
  PdmRptCardOptions trigger;
  PdmRptCardOptions procedure;
  PdmRptCardOptions tablespace;
  PdmRptCardOptions storage;

  bool attribute_items = false;  // the next three as a whole
  bool constant_list = true;
  bool attribute_cards = true;
  bool value_cards = true;
};

// None stands for all objects. One that is deleted later drops out.
using PdmRptSelection = std::optional<ObjList>;

struct PdmRptSelections {
  PdmRptSelection rules;
  PdmRptSelection domains;
  PdmRptSelection tables;
  PdmRptSelection references;
  PdmRptSelection views;
  PdmRptSelection triggers;  // their tables
  PdmRptSelection procedures;
  PdmRptSelection tablespaces;
  PdmRptSelection storages;
};

PdmRptSettings& PdmRptGetSettings();
PdmRptSelections& PdmRptGetSelections(const ModelRecord& model);

// Makes the report types those of physical models, and loads the default one.
void PdmRptLoadSettings();
// The next load starts again from the defaults, as the first did.
void PdmRptForgetSettings();
// The switches, and the engine's header, footer and graphics option.
void PdmRptSetDefaults();
