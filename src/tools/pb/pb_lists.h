// The three lists that a physical model keeps for PowerBuilder: display formats, validation rules
// and the rows of edit styles. Columns and domains name their entries through the extended
// attributes PB_FormatCode, PB_ValidCode and PB_EditCode, and the constant lists "(PB_Format)",
// "(PB_Valid)" and "(PB_Edit)" mirror the names, so that those attributes offer them.
//
// The lists live and die with the model's extended-attribute store, in every build. What fills
// and uses them runs only with the PowerBuilder extensions built in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/list.h"
#include "model/object.h"
#include "platform/flags.h"

struct ExaStore;
struct ModelRecord;

inline constexpr int kMaxPbText = 254;
inline constexpr int kMaxPbReserved = 32;

inline constexpr char kPbFormatAttribute[] = "PB_FormatCode";
inline constexpr char kPbValidAttribute[] = "PB_ValidCode";
inline constexpr char kPbEditAttribute[] = "PB_EditCode";
inline constexpr char kPbFormatList[] = "(PB_Format)";
inline constexpr char kPbValidList[] = "(PB_Valid)";
inline constexpr char kPbEditList[] = "(PB_Edit)";
// The value of an attribute that asks for the entry made from the object itself.
inline constexpr char kPbDefaultValue[] = "(Default)";

// Edit-style kinds.
inline constexpr int kPbEditCheckBox = 85;
inline constexpr int kPbEditRadioButtons = 86;
inline constexpr int kPbEditDropDownList = 87;
inline constexpr int kPbEditDropDownDataWindow = 88;
inline constexpr int kPbEditEdit = 89;
inline constexpr int kPbEditMask = 90;

struct PbEntry {
  int32_t id = 0;
  std::string name;
  int type = 0;  // the type code of tools/type_class.h, or for an edit style its kind
  int32_t counter = 1;
  Flags<ObjFlag> flags = ObjFlag::kNew;
};

struct PbFormat : PbEntry {
  std::string text;
  int32_t owner = 0;  // the persistent id of the column or domain whose default entry it is
};

struct PbValidation : PbEntry {
  std::string rule;
  std::string message;
  int32_t owner = 0;
};

// An edit style is the rows of one name, numbered from 1; row 1 is its head.
struct PbEditStyle : PbEntry {
  std::string edit;
  int sequence = 0;
  uint32_t flag = 0;
  std::string reserved;
};

struct PbLists {
  std::vector<std::unique_ptr<PbFormat>> formats;
  std::vector<std::unique_ptr<PbValidation>> validations;
  std::vector<std::unique_ptr<PbEditStyle>> edit_styles;
};

// ---- The lists of a model ----

// Called when the store is made and freed.
void PbListsInit(const ModelRecord& model);
void PbListsFree(const ModelRecord& model);
// The lists of the model's root. Null when it has no store.
PbLists* PbListsOf(const ModelRecord& model);

// ---- Each list. A new entry takes the next id of its list, counted across all models. ----

PbFormat& PbFormatNew(PbLists& lists);
PbValidation& PbValidationNew(PbLists& lists);
PbEditStyle& PbEditStyleNew(PbLists& lists);

// In list order; with kSkip, without the entries flagged deleted.
PtrList<PbFormat> PbFormats(const PbLists& lists, Deleted deleted = Deleted::kSkip);
PtrList<PbValidation> PbValidations(const PbLists& lists, Deleted deleted = Deleted::kSkip);
PtrList<PbEditStyle> PbEditStyles(const PbLists& lists, Deleted deleted = Deleted::kSkip);
// The rows of sequence 1.
PtrList<PbEditStyle> PbEditStyleHeads(const PbLists& lists);

// An entry flagged new goes at once; another one is flagged deleted and stays.
void PbFormatDelete(PbLists& lists, const PbFormat& format);
void PbValidationDelete(PbLists& lists, const PbValidation& validation);
void PbEditStyleDelete(PbLists& lists, const PbEditStyle& row);
// Every row of the style.
void PbEditStyleDeleteByName(PbLists& lists, std::string_view name);

// Gives an entry the id that a file holds for it. The counter then stands at the highest id
// given, and an id drawn just before for the entry is given back.
void PbFormatSetId(PbFormat& format, int32_t id);
void PbValidationSetId(PbValidation& validation, int32_t id);
void PbEditStyleSetId(PbEditStyle& row, int32_t id);
// Once no model is left: ids are drawn again from the first.
void PbListsForgetIds();

// By exact name; an edit style gives its first row of that name.
PbFormat* PbFormatFind(const PbLists& lists, std::string_view name);
PbValidation* PbValidationFind(const PbLists& lists, std::string_view name);
PbEditStyle* PbEditStyleFind(const PbLists& lists, std::string_view name);
// Null for sequence 0.
PbEditStyle* PbEditStyleFindRow(const PbLists& lists, std::string_view name, int sequence);

// Makes the constant list of each hold one constant for each name, whose value is the name.
void PbFormatSyncConstants(ExaStore& store, const PbLists& lists);
void PbValidationSyncConstants(ExaStore& store, const PbLists& lists);
void PbEditStyleSyncConstants(ExaStore& store, const PbLists& lists);

// ---- Code tables of edit styles, a line of a value, a tab and what it shows for each pair of
// rows after the head rows. Radio buttons and drop-down lists have one head row, edits and edit
// masks two; other kinds have no code table. ----

// Each line begins with CR LF. Empty when the style has no code table or no pair.
std::string PbEditStyleCodeTableText(const PbLists& lists, std::string_view name);
// Appends the rows of the table after the head row; the number of lines read.
int PbEditStyleRowsFromCodeTable(PbLists& lists, const PbEditStyle& head, std::string_view text);
