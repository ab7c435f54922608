// The import of an ERwin export into a physical model: the record of one run, which the steps
// share, and the command that asks for the file and shows the result.
//
// The steps fill a model of their own that no window shows yet, and read the diagram into a list
// of symbols to place. Only when every step has succeeded does the model go to a window, so a
// failed import leaves every window as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cdm/erx/file_check.h"
#include "cdm/erx/maps.h"
#include "cdm/erx/reader.h"
#include "cdm/erx/unique.h"
#include "dbms/def/type_map.h"
#include "foundation/draw/font.h"
#include "foundation/draw/geometry.h"
#include "model/model.h"
#include "platform/types.h"

struct PdmEditor;

// What the export's options say for the whole import.
struct ErxSettings {
  bool into_physical = true;  // false for the import into a conceptual model
  std::string target_code;    // "TD_OR", "TD_SS" ...: target rows count only when theirs is this
  int target_version = 0;     // for the Access, Oracle and Watcom targets
  int shadow_option = 0;      // not 0: table symbols get a shadow
  int32_t text_color_option = 0;  // the colour id of the table symbols' text
};

// The texts with which option texts are written, as they stand, blanks and line ends included.
struct ErxKeywords {
  std::string initial;           // "   initial "
  std::string next;              // "   next "
  std::string min_extents;       // "   minextents "
  std::string max_extents;       // "   maxextents "
  std::string pct_increase;      // "   pctincrease "
  std::string free_lists;        // "   freelists "
  std::string free_list_groups;  // "   freelists groups "
  std::string pct_free;          // "   pctfree "
  std::string pct_used;          // "   pctused "
  std::string ini_trans;         // "   initrans "
  std::string max_trans;         // "   maxtrans "
  std::string default_storage;   // "   default storage" CR LF "(" CR LF
  std::string storage;           // "   storage" CR LF "(" CR LF
  std::string tablespace;        // "tablespace "
  std::string using_index;       // "using index" CR LF "{" CR LF
  std::string no_sort;           // "nosort"
  std::string oracle;            // "TD_OR"
  std::string sql_server;        // "TD_SS"
  std::string sybase;            // "TD_SY"
};

// From the string table; nothing when a text is missing.
std::optional<ErxKeywords> ErxKeywordsLoad();

struct ErxRun;
// The keyword of a storage property (PP_INI, PP_NXT ...), or null when the property is none or
// the target writes no such line (free lists before Oracle 7).
const std::string* ErxStorageKeyword(const ErxRun& run, std::string_view property);

// A symbol that the diagram step found, to be placed once the model has its window.
struct ErxPlacement {
  enum class Kind { kTable, kReference, kText };
  Kind kind = Kind::kTable;
  ModelRecord* sub_model = nullptr;  // whose diagram shows it; none for the root's
  Handle<DictObject> object;         // the table or the reference
  GeoRect rect;                      // of a table or a text, in model units
  std::optional<Color> pen;          // of a table, or of a reference
  std::optional<Color> brush;
  std::optional<Color> text_color;
  bool shadow = false;
  bool parent_look = false;  // a reference drawn in the pen and text colour of its parent
  std::string text;          // of a text symbol
  std::optional<FontSpec> font;
};

// One import, from the opening of the export to the list of its symbols.
struct ErxRun {
  ErxRun(Window window, const ErxFile& file, ModelRecord& model)
      : window(window), file(file), model(model) {}

  Window window;  // the owner of messages
  const ErxFile& file;
  ModelRecord& model;  // the root model that the steps fill
  ErxSettings settings;
  ErxKeywords keywords;
  ErxMaps maps;
  ErxUniqueTexts unique;         // the codes and names of the imported objects
  DbmsTypeMap conceptual_types;  // of the export's DBMS, in an import into a conceptual model

  // The lists of single steps, each made and dropped by the steps that use it.
  std::vector<ErxSubtypeEntry> subtypes;
  std::vector<ErxDisplayEntry> displays;
  std::vector<ErxTextBlockEntry> text_blocks;
  std::vector<ErxPlacement> placements;

  std::optional<ErxDamage> damage;  // that stopped the run before its steps
  ErxSkips skips;

  bool IsTarget(std::string_view code) const { return code == settings.target_code; }
};

// Runs every step on the model, which is new, empty and shown by no window. False at the first
// step that fails; the later ones do not run. Either way every object has its own id back.
[[nodiscard]] bool ErxImportRun(ErxRun& run);

// Looks at the whole export before the steps: false when it is damaged.
[[nodiscard]] bool ErxCheckRun(ErxRun& run);
// After a failed run: error 16300, with the line of the damage that stopped it.
void ErxShowFailure(const ErxRun& run);
// After a run that succeeded: one line in the Messages window for each kind of row that it passed
// over, with their count.
void ErxShowSkips(const ErxRun& run);

// Gives every object of the model its persistent id back as its id.
void ErxRestoreIds(ModelRecord& model);

struct ErxImported {
  std::unique_ptr<ModelRecord> model;
  std::vector<ErxPlacement> placements;
};

// Reads an export into a new model. Nothing after message 16300 (or the message of what failed).
std::optional<ErxImported> ErxImportBytes(Window owner, std::string bytes);

// Places the symbols in the diagrams of the model and its sub-models, once the model has one:
// references first, then tables, then texts.
void ErxPlaceSymbols(ModelRecord& model, const std::vector<ErxPlacement>& placements);

// An export that the user chose, read whole.
struct ErxChosenExport {
  std::string path;
  std::string bytes;
};

// Asks for an export where the last import came from and reads it. Nothing on Cancel or when the
// file cannot be read, which is said.
std::optional<ErxChosenExport> ErxChooseExport(Window owner);
// Remembers where an export that was imported came from.
void ErxRememberExportDir(std::string_view path);
// Whether a window's model holds nothing, so that an import may fill it.
bool ErxModelIsEmpty(const ModelRecord& model);

// The command File > Import: asks for the export, and shows the model in this window when it is
// empty, else in a new one. False when nothing was imported.
bool ErxImportCommand(PdmEditor& editor);
