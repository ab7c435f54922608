// What an export keeps for PowerBuilder: display formats and edit styles as physical objects,
// client forms of the server rules, and the column properties of domains. Only a build with the
// PowerBuilder extensions takes them, into the model's lists and the objects' attributes.
#include "res/cdm/erx/powerbuilder.h"

#include <array>
#include <cstdio>

#include "cdm/erx/steps.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "tools/pb/pb_lists.h"

namespace {

using enum ExaConstantNames;

// Rows of the physical objects with these two types are taken here; other types are left to the
// caller.
constexpr char kFormatObject[] = "CP_DFM";
constexpr char kEditStyleObject[] = "CP_EST";
constexpr int kMaxPbName = 30;
constexpr int kMaxPbProperty = 80;
constexpr int kCharacterClass = 80;
constexpr int kUpperCase = 27;
constexpr int kLowerCase = 28;

// The gate of the steps below: null without the extensions, or when the import does not go into a
// physical model. They then leave the model alone.
PbLists* ListsOf(ErxRun& run) {
  return CfgPbExtensions() && run.settings.into_physical ? PbListsOf(run.model) : nullptr;
}

// "@col" is the column in a client rule; an "@column" that is there already stays.
std::string RuleFromClientRule(std::string_view text) {
  std::string rule;
  for (size_t at = 0; at < text.size();) {
    // The second test looks three characters past the match, which cannot run beyond the end
    // because "@col" has already matched. "@col > 0" becomes "@column > 0", while "@column > 0" is
    // copied character by character.
    if (text.substr(at, 4) == "@col" && text.substr(at + 4, 3) != "umn") {
      // The replacement goes in whole or not at all, so the limit never leaves half of "@column".
      if (rule.size() + 7 > kMaxPbText) break;
      rule += "@column";
      at += 4;
    } else {
      if (rule.size() + 1 > kMaxPbText) break;
      rule += text[at++];
    }
  }
  return rule;
}

// Without a tab find gives npos, and the whole line is the value.
std::string_view BeforeTab(std::string_view line) { return line.substr(0, line.find('\t')); }

// Empty when the line has no tab, that is, when a value has no display text.
std::string_view AfterTab(std::string_view line) {
  const size_t tab = line.find('\t');
  return tab == line.npos ? std::string_view() : line.substr(tab + 1);
}

std::vector<std::string> LinesOf(std::string_view values) { return StrTokens(values, "\r\n"); }

// Builds a test from a list of values. The lines "1", tab, "Yes" and "2", tab, "No" give "@column
// = 1 OR @column = 2". A term that does not fit ends the list, so the rule stays complete up to
// its last term.
std::string RuleFromValues(std::string_view values) {
  std::string rule;
  for (const std::string& line : LinesOf(values)) {
    std::string term = (rule.empty() ? "" : " OR ") + std::string("@column = ");
    term += BeforeTab(line);
    if (rule.size() + term.size() > kMaxPbText) break;
    rule += term;
  }
  return rule;
}

std::string Cut(std::string_view text, size_t limit) { return std::string(text.substr(0, limit)); }

// ---- Edit styles ----

struct KindBits {
  int kind;
  std::string_view code;
  int bit;
};

// These bits run from 19 to 31, clear of the kind flags in kKinds, which take bits 0 to 5. The
// bits that Set passes to Case must stay clear of the entries of the same kind.
constexpr KindBits kBits[] = {
    {85, "ESCLFT", 31}, {85, "ESC3ST", 30}, {85, "ESC3D", 29},  {85, "ESCSCL", 28},
    {86, "ESRLFT", 31}, {86, "ERS3D", 30},  {86, "ESRSCL", 29}, {87, "ESLSRT", 31},
    {87, "ESLEDT", 30}, {87, "ESLHSC", 29}, {87, "ESLVSC", 28}, {87, "ESLLST", 27},
    {87, "ESLARR", 26}, {87, "ESLNUL", 23}, {87, "ESLREQ", 22}, {88, "ESDEDT", 31},
    {88, "ESDHSC", 30}, {88, "ESDVSC", 29}, {88, "ESDLST", 28}, {88, "ESDHBR", 25},
    {88, "ESDSPL", 24}, {88, "ESDNUL", 23}, {88, "ESDREQ", 22}, {88, "ESDARR", 21},
    {89, "ESESEL", 29}, {89, "ESEPAS", 28}, {89, "ESEHSC", 27}, {89, "ESEBSC", 26},
    {89, "ESEHBR", 25}, {89, "ESEVBR", 24}, {89, "ESECOD", 23}, {89, "ESEVAL", 22},
    {89, "ESERO", 21},  {89, "ESENUL", 20}, {89, "ESEREQ", 19}, {90, "ESMREQ", 31},
    {90, "ESMSKP", 30}, {90, "ESMSPN", 29}, {90, "ESMRO", 28},  {90, "ESMCOD", 27},
};

// ES_TYP: the kind, the flag of the head row, the rows that it makes and their reserved texts.
struct StyleKind {
  int kind;
  uint32_t flag;
  int rows;  // beyond the head
};

// Indexed by the value of ES_TYP, so the order matters: value 3 gives kind 88 with flag 16 and the
// rows 2 and 3 beside the head.
constexpr std::array<StyleKind, 6> kKinds = {
    {{85, 4, 2}, {86, 8, 0}, {87, 2, 0}, {88, 16, 2}, {89, 1, 1}, {90, 32, 1}}};

// The cells of one property row. Which of the three values counts depends on the code.
struct PropertyRow {
  std::string_view code;
  int32_t value;     // PHYS_OBJ_PROP_VALUE
  int32_t number;    // PHYS_OBJ_PROP_IVAL
  std::string text;  // PHYS_OBJ_PROP_SVAL
};

// Writes the properties of one edit style into its rows. It is made anew for each property row, so
// what has to last is kept in the entry: the head and the further rows by sequence. Those pointers
// require that the lists do not move their rows when one is added.
class EditStyle {
 public:
  EditStyle(ErxRun& run, PbLists& lists, ErxPbEditStyleEntry& entry)
      : run_(run), lists_(lists), entry_(entry) {}

  bool SetKind(int32_t value) {
    // An unknown value is passed over and the head keeps its type. While that type is 0,
    // ErxPbPhysObjProperty does not pass on the other properties of the style.
    if (value < 0 || value >= std::ssize(kKinds)) return true;
    const StyleKind& kind = kKinds[static_cast<size_t>(value)];
    PbEditStyle& head = *entry_.head;
    head.type = kind.kind;
    // Assigned, not added, so this has to come before the bits that Set puts in.
    head.flag = kind.flag;
    // Makes the rows of the kind even if no later property fills them; sequence 1 is the head.
    for (int sequence = 2; sequence <= kind.rows + 1; ++sequence) Row(sequence);
    if (kind.kind == kPbEditMask) {
      // Three places that SetReserved overwrites one by one.
      head.reserved = "00 ";
      Row(2).reserved = "0";
    }
    return true;
  }

  // Tries the single bits first, then the properties that the kind of the style treats in its own
  // way. A code that the kind does not know changes nothing.
  void Set(const PropertyRow& row) {
    PbEditStyle& head = *entry_.head;
    for (const KindBits& bits : kBits) {
      if (bits.kind == head.type && bits.code == row.code) {
        // The row counts by being there; its value is not looked at.
        head.flag |= 1u << bits.bit;
        return;
      }
    }
    const std::string number = std::to_string(row.number);
    const std::string text = Cut(row.text, kMaxPbText);
    // The low byte of the number as one character: 65 gives "A".
    const std::string character(1, static_cast<char>(row.number & 0xFF));
    switch (head.type) {
      case kPbEditCheckBox:
        // The value of ES_VLD is the id of a validation rule, so the rules must be in the maps
        // before the styles are read.
        if (row.code == "ES_VLD") CheckBoxValues(row.value);
        break;
      case kPbEditRadioButtons:
        if (row.code == "ESRACR") head.edit = number;
        // The pairs start at row 2 here. For the kinds that pass 3, row 2 is taken by their own
        // properties.
        if (row.code == "ES_VLD") CodeTable(row.value, 2);
        break;
      case kPbEditDropDownList:
        if (row.code == "ESLCAS") Case(row.number, 25, 24);
        if (row.code == "ESLACC") head.reserved = character;
        if (row.code == "ESLLIM") head.edit = number;
        if (row.code == "ES_VLD") CodeTable(row.value, 2);
        break;
      case kPbEditDropDownDataWindow:
        if (row.code == "ESDCAS") Case(row.number, 27, 26);
        if (row.code == "ESDACC") Row(2).reserved = character;
        if (row.code == "ESDLIM") head.reserved = number;
        if (row.code == "ESDWID") Row(3).reserved = number + "%";
        if (row.code == "ESDNAM") head.edit = text;
        if (row.code == "ESDDAT") Row(2).edit = text;
        if (row.code == "ESDDSP") Row(3).edit = text;
        break;
      case kPbEditEdit:
        if (row.code == "ESECAS") Case(row.number, 31, 30);
        if (row.code == "ESELIM") head.edit = number;
        if (row.code == "ESEFOR") Row(2).edit = text;
        if (row.code == "ESEFOC") Row(2).reserved = "1";
        if (row.code == "ESEACC") head.reserved = character;
        if (row.code == "ES_VLD") CodeTable(row.value, 3);
        break;
      case kPbEditMask:
        // Moves the range 80 to 84 to the digits 0 to 4: 82 puts "2" at the first place.
        if (row.code == "ESMTYP" && row.number >= 80 && row.number <= 84) {
          SetReserved(0, static_cast<char>('0' + row.number - 80));
        }
        if (row.code == "ESCREC") SetReserved(1, '1');
        if (row.code == "ESMACC") SetReserved(2, character[0]);
        if (row.code == "ESMFOR") head.edit = text;
        if (row.code == "ESMINC") Row(2).reserved = number;
        // The minimum goes in front with a tab and the maximum behind with a tilde, so the two
        // rows may come in either order: 1 and 9 give "1", tab, "~9" both ways.
        if (row.code == "ESMMIN") Row(2).edit = Cut(text + "\t" + Row(2).edit, kMaxPbText);
        if (row.code == "ESMMAX") Row(2).edit = Cut(Row(2).edit + "~" + text, kMaxPbText);
        if (row.code == "ES_VLD") CodeTable(row.value, 3);
        break;
      default:
        break;
    }
  }

 private:
  // Finds the row of that sequence or adds it, so a row is made once however many properties write
  // to it.
  PbEditStyle& Row(int sequence) {
    PbEditStyle*& row = entry_.rows[sequence];
    if (!row) row = &ErxPbEditStyleAddRow(lists_, *entry_.head, sequence);
    return *row;
  }

  // A value other than the two leaves both bits as they are.
  void Case(int32_t value, int upper_bit, int lower_bit) {
    if (value == kUpperCase) entry_.head->flag |= 1u << upper_bit;
    if (value == kLowerCase) entry_.head->flag |= 1u << lower_bit;
  }

  void SetReserved(size_t at, char c) {
    std::string& reserved = entry_.head->reserved;
    // Fills with blanks up to the place, so a character can be set in a text that is still too
    // short.
    if (reserved.size() <= at) reserved.resize(at + 1, ' ');
    reserved[at] = c;
  }

  // Null both for an unknown rule and for one without a list of values; the callers then leave the
  // rows alone.
  const std::string* ValuesOf(int32_t rule_id) const {
    const ErxRuleEntry* rule = run_.maps.rules.Find(ErxId(rule_id));
    return rule && !rule->values.empty() ? &rule->values : nullptr;
  }

  // Takes up to three lines. The first gives the value of row 2 and, after its tab, the text of
  // the head; the second and third give just the values of the rows 3 and 4.
  void CheckBoxValues(int32_t rule_id) {
    const std::string* values = ValuesOf(rule_id);
    if (!values) return;
    const std::vector<std::string> lines = LinesOf(*values);
    if (lines.size() > 0) {
      Row(2).edit = Cut(BeforeTab(lines[0]), kMaxPbText);
      entry_.head->edit = Cut(AfterTab(lines[0]), kMaxPbText);
    }
    if (lines.size() > 1) Row(3).edit = Cut(BeforeTab(lines[1]), kMaxPbText);
    if (lines.size() > 2) Row(4).edit = Cut(BeforeTab(lines[2]), kMaxPbText);
  }

  // Line k makes the rows first + 2k and first + 2k + 1; the value goes to the higher.
  void CodeTable(int32_t rule_id, int first) {
    const std::string* values = ValuesOf(rule_id);
    if (!values) return;
    // With first 2 and the lines "1", tab, "Yes" and "2", tab, "No", row 3 gets "1", row 2 "Yes",
    // row 5 "2" and row 4 "No".
    int sequence = first;
    for (const std::string& line : LinesOf(*values)) {
      Row(sequence + 1).edit = Cut(BeforeTab(line), kMaxPbText);
      Row(sequence).edit = Cut(AfterTab(line), kMaxPbText);
      sequence += 2;
    }
  }

  ErxRun& run_;
  PbLists& lists_;
  ErxPbEditStyleEntry& entry_;
};

// Replaces the two attribute variables of the export with the column variables: "%AttDef:" becomes
// "%ColumnLabel%:". The limit applies to the expanded text, and a variable that does not fit ends
// it rather than being cut.
std::string Expanded(std::string_view text) {
  std::string expanded;
  for (size_t at = 0; at < text.size();) {
    std::string_view piece = text.substr(at, 1);
    size_t taken = 1;
    if (text.substr(at, 8) == "%AttName") {
      piece = "%ColumnName%";
      taken = 8;
    } else if (text.substr(at, 7) == "%AttDef") {
      piece = "%ColumnLabel%";
      taken = 7;
    }
    if (expanded.size() + piece.size() > kMaxPbProperty) break;
    expanded += piece;
    at += taken;
  }
  return expanded;
}

std::string Hundredths(double value) {
  // Room enough for an int32_t divided by the factors used below, with sign and two decimals.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Also keeps out -1, which marks a field that was not set.
bool InShort(int32_t value) { return value >= 0 && value <= 65535; }

// The label of a column is never centred.
enum class Alignments { kLeftOrRight, kWithCentre };

// Other codes give an empty text, which SetValue does not store.
std::string_view Justification(int32_t code, Alignments alignments) {
  if (code == 23) return "Left";
  if (code == 24) return "Right";
  if (code == 25 && alignments == Alignments::kWithCentre) return "Center";
  return {};
}

void SetValue(DictObject& object, std::string_view attribute, std::string_view value) {
  // An empty value leaves the attribute as it is instead of clearing it. The result of the call is
  // dropped on purpose, as one attribute does not stop the import.
  if (!value.empty()) std::ignore = ExaSetValue(object, attribute, value, kTranslate);
}

}  // namespace

// The new row repeats the name, type and counter of the head as they are now, so the head must
// have its type before rows are added.
PbEditStyle& ErxPbEditStyleAddRow(PbLists& lists, const PbEditStyle& head, int sequence) {
  PbEditStyle& row = PbEditStyleNew(lists);
  row.name = head.name;
  row.type = head.type;
  row.counter = head.counter;
  row.sequence = sequence;
  return row;
}

// Makes a validation for each server rule that has a client form or a list of values. The rule
// entries must be in the maps already. Without the lists this counts as done; false means that the
// section is not in the export.
bool ErxPbImportValidationRules(ErxRun& run) {
  PbLists* lists = ListsOf(run);
  if (!lists) return true;
  using L = ErxLayoutValidationRule;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    if (rows.Text(L::kRuleType) != kErxServerRuleType) continue;
    ErxRuleEntry* entry = run.maps.rules.Find(ErxId(rows.Long(L::kRuleId)));
    if (!entry || (entry->client_type != 0 && entry->client_type != 2)) continue;
    const bool has_client_rule = rows.Long(L::kClientRule) != 0;
    // With neither a client rule nor values there would be nothing to test.
    if (!has_client_rule && entry->values.empty()) continue;
    PbValidation& rule = PbValidationNew(*lists);
    // The link that ErxPbApplyAttributes follows from a domain to its validation.
    entry->pb_rule = &rule;
    rule.name = rows.Text(L::kRuleName, kMaxPbName);
    rule.message = rows.Text(L::kClientWarning, kMaxPbText);
    if (rule.message.empty()) rule.message = StrLoadRes(str::kPbRuleMessage);
    rule.type = kCharacterClass;
    // The client rule wins over the values. It is cut to 255 characters before "@col" is expanded,
    // and the expansion then has its own limit.
    rule.rule = has_client_rule ? RuleFromClientRule(Cut(rows.CellTextHandle(L::kClientRule), 255))
                                : RuleFromValues(entry->values);
  }
  return true;
}

// Brings the constants of the store in line with the lists, so it belongs after the steps that add
// formats, validations and edit styles.
bool ErxPbSyncConstants(ErxRun& run) {
  PbLists* lists = ListsOf(run);
  ExaStore* store = ExaStoreOf(run.model);
  if (!lists || !store) return true;
  PbFormatSyncConstants(*store, *lists);
  PbValidationSyncConstants(*store, *lists);
  PbEditStyleSyncConstants(*store, *lists);
  return true;
}

// True means that the row was taken as a format or an edit style; false leaves it to the caller.
// The id is kept because the property rows and the domains refer to these objects by it.
bool ErxPbPhysicalObject(ErxRun& run, const ErxTable<ErxLayoutPhysicalObject>& row) {
  using L = ErxLayoutPhysicalObject;
  const std::string& type = row.Text(L::kObjectType);
  PbLists* lists = ListsOf(run);
  if (!lists || (type != kFormatObject && type != kEditStyleObject)) return false;
  const auto id = static_cast<uint32_t>(row.Long(L::kObjectId));
  ModelSetModified(run.model);
  if (type == kFormatObject) {
    PbFormat& format = PbFormatNew(*lists);
    format.name = row.Text(L::kObjectName, kMaxPbName);
    run.maps.pb_formats.Add(id, &format);
  } else {
    PbEditStyle& head = PbEditStyleNew(*lists);
    head.sequence = 1;
    head.name = row.Text(L::kObjectName, kMaxPbName);
    run.maps.pb_edit_styles.Add(id, {.head = &head});
  }
  return true;
}

// Returns as ErxPbPhysicalObject does. A row of a known type whose id was never added is still
// taken, but changes nothing.
bool ErxPbPhysObjProperty(ErxRun& run, const ErxTable<ErxLayoutPhysObjPropValue>& row) {
  using L = ErxLayoutPhysObjPropValue;
  const std::string& type = row.Text(L::kObjectType);
  PbLists* lists = ListsOf(run);
  if (!lists || (type != kFormatObject && type != kEditStyleObject)) return false;
  const auto id = static_cast<uint32_t>(row.Long(L::kObjectId));
  const std::string& code = row.Text(L::kPropId);
  if (type == kFormatObject) {
    PbFormat** format = run.maps.pb_formats.Find(id);
    if (!format) return true;
    if (code == "DF_FOR") (*format)->text = row.Text(L::kPropStrValue, kMaxPbText);
    const int32_t type_class = row.Long(L::kPropIntValue);
    // Outside the range the format keeps the type it has.
    if (code == "DF_TYP" && type_class >= 80 && type_class <= 84) (*format)->type = type_class;
    return true;
  }
  ErxPbEditStyleEntry* entry = run.maps.pb_edit_styles.Find(id);
  if (!entry) return true;
  EditStyle style(run, *lists, *entry);
  if (code == "ES_TYP") return style.SetKind(row.Long(L::kPropIntValue));
  // The meaning of a property depends on the kind, so rows that come before ES_TYP are passed
  // over.
  if (entry->head->type != 0) {
    style.Set(
        {code, row.Long(L::kPropValue), row.Long(L::kPropIntValue), row.Text(L::kPropStrValue)});
  }
  return true;
}

// Stores one property of a domain in its entry. Nothing is looked up yet: the ids are resolved in
// ErxPbApplyAttributes, when the objects they name are known.
void ErxPbDomainProperty(ErxRun& run, const ErxTable<ErxLayoutDomainPropValue>& row,
                         ErxDomainEntry& entry) {
  if (!ListsOf(run)) return;
  using L = ErxLayoutDomainPropValue;
  ErxPbDomainFields& pb = entry.pb;
  const std::string& code = row.Text(L::kPvType);
  // The ids of objects of the export, then plain numbers.
  const std::pair<std::string_view, int32_t*> ids[] = {
      {"CD_PED", &pb.edit_style}, {"CD_PMK", &pb.format}, {"CD_PIN", &pb.initial_value}};
  const std::pair<std::string_view, int32_t*> numbers[] = {
      {"CD_PHT", &pb.height},        {"CD_PWD", &pb.width},          {"CD_PJT", &pb.data_justify},
      {"CD_PLP", &pb.label_justify}, {"CD_PHP", &pb.header_justify}, {"CD_PBM", &pb.bitmap},
      {"CD_PCS", &pb.letter_case}};
  for (const auto& [name, field] : ids) {
    if (code == name) *field = row.Long(L::kPvIdVal);
  }
  for (const auto& [name, field] : numbers) {
    if (code == name) *field = row.Long(L::kPvIntVal);
  }
  if (code == "CD_PCM") pb.comment = Expanded(row.Text(L::kPvStrVal));
  if (code == "CD_PHD") pb.header = Expanded(row.Text(L::kPvStrVal));
  if (code == "CD_PLB") pb.label = Expanded(row.Text(L::kPvStrVal));
}

// Fills the gaps of a domain from its parent: a number of -1 or an empty text counts as not set,
// and what the domain has itself stays. For several levels the parent must have been completed
// first.
void ErxPbInherit(const ErxPbDomainFields& parent, ErxPbDomainFields& fields) {
  for (auto member : {&ErxPbDomainFields::edit_style, &ErxPbDomainFields::format,
                      &ErxPbDomainFields::initial_value, &ErxPbDomainFields::height,
                      &ErxPbDomainFields::width, &ErxPbDomainFields::data_justify,
                      &ErxPbDomainFields::label_justify, &ErxPbDomainFields::header_justify,
                      &ErxPbDomainFields::bitmap, &ErxPbDomainFields::letter_case}) {
    if (fields.*member == -1) fields.*member = parent.*member;
  }
  for (auto member :
       {&ErxPbDomainFields::comment, &ErxPbDomainFields::header, &ErxPbDomainFields::label}) {
    if ((fields.*member).empty()) fields.*member = parent.*member;
  }
}

// Turns the fields of a domain into attributes of the object. An id that is not in the maps leaves
// its attribute unset, so formats, styles, defaults and rules have to be read before.
void ErxPbApplyAttributes(ErxRun& run, const ErxDomainEntry& entry, DictObject& object,
                          DictChecks& checks) {
  if (!ListsOf(run)) return;
  const ErxPbDomainFields& pb = entry.pb;
  if (pb.edit_style != -1) {
    if (const auto* style = run.maps.pb_edit_styles.Find(ErxId(pb.edit_style))) {
      SetValue(object, kPbEditAttribute, style->head->name);
    }
  }
  if (pb.format != -1) {
    if (PbFormat* const* format = run.maps.pb_formats.Find(ErxId(pb.format))) {
      SetValue(object, kPbFormatAttribute, (*format)->name);
    }
  }
  if (pb.initial_value != -1) {
    if (const auto* value = run.maps.defaults.Find(ErxId(pb.initial_value))) {
      SetValue(object, "PB_InitValue", value->client_value);
    }
  }
  if (entry.rule && entry.rule->pb_rule) {
    const PbValidation& rule = *entry.rule->pb_rule;
    SetValue(object, kPbValidAttribute, rule.name);
    SetValue(object, "PB_ValidText", rule.rule);
    SetValue(object, "PB_ValidMsg", rule.message);
  }
  // A height of 757 gives "5.00", and a width of 346 gives "2.00" with the factor on the next
  // line.
  if (pb.height != -1) SetValue(object, "PB_Height", Hundredths(pb.height / 151.4));
  if (pb.width != -1) SetValue(object, "PB_Width", Hundredths(pb.width / 173.0));
  if (InShort(pb.data_justify)) {
    SetValue(object, "PB_DataJustify", Justification(pb.data_justify, Alignments::kWithCentre));
  }
  if (InShort(pb.header_justify)) {
    SetValue(object, "PB_HeaderJustify", Justification(pb.header_justify, Alignments::kWithCentre));
  }
  if (InShort(pb.label_justify)) {
    SetValue(object, "PB_LabelJustify", Justification(pb.label_justify, Alignments::kLeftOrRight));
  }
  if (pb.bitmap == 89) SetValue(object, "PB_BitMap", "TRUE");
  SetValue(object, "PB_Comment", pb.comment);
  SetValue(object, "PB_Header", pb.header);
  SetValue(object, "PB_Label", pb.label);
  // The checks are only ever switched on here; another value leaves them as they were.
  if (pb.letter_case == kUpperCase) checks.upper_case = true;
  if (pb.letter_case == kLowerCase) checks.lower_case = true;
}
