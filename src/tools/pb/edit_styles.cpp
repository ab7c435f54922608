/*
 * Converts an edit style between the editor's flat fields and its stored rows, which share a name
 * and are numbered from 1. Reading takes the head row and then fetches the numbered rows after it;
 * writing appends rows through one counter, so both sides must agree on what each number holds for
 * a kind. A batch of edits first clears or renames the attribute values that name the styles, then
 * deletes the old rows and only then writes new ones.
 */
#include "tools/pb/edit_styles.h"

#include <array>

#include "foundation/text.h"
#include "model/exa_store.h"
#include "tools/pb/attr_values.h"
#include "tools/pb/list_edits.h"

namespace {

using namespace pb_edit;

// The case bits sit at different places in each kind, so a bit means nothing without its kind:
// kListLower and kDddwSplitHScroll are both 0x01000000.
struct KindCase {
  int kind;
  uint32_t lower;
  uint32_t upper;
};
constexpr std::array<KindCase, 3> kCases{{{kPbEditDropDownList, kListLower, kListUpper},
                                          {kPbEditDropDownDataWindow, kDddwLower, kDddwUpper},
                                          {kPbEditEdit, kEditLower, kEditUpper}}};

// Null for a kind without case bits, such as a check box, so callers must test the result.
const KindCase* CaseOf(int kind) {
  for (const KindCase& entry : kCases) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

// Keeps options and kind value from overwriting each other in the flag word: a required edit is
// stored as 0x00080000 | 0x01 = 0x00080001.
constexpr uint32_t kKindMask = 0x0000FFFF;

// The mask types by the digit that the reserved text of an edit mask begins with.
constexpr std::array<int, 5> kMaskTypes{80, 81, 82, 83, 84};

// The search starts at 1 because '0' is also the fallback: an unknown or empty type is written as
// '0', the digit of type 80.
char MaskTypeDigit(std::string_view type) {
  for (size_t k = 1; k < kMaskTypes.size(); ++k) {
    if (StrIEqual(type, PbTypeText(kMaskTypes[k]))) return static_cast<char>('0' + k);
  }
  // The type of the older files.
  return StrIEqual(type, "DateTime") ? '4' : '0';
}

std::string MaskTypeOfDigit(char digit) {
  if (digit < '0' || digit > '4') return "";
  return std::string(PbTypeText(kMaskTypes[digit - '0']));
}

std::string Number(std::string_view text) { return StrFromLong(StrToLong(text)); }

class Writer {
 public:
  Writer(PbLists& lists, const PbEditStyleFields& fields) : lists_(lists), fields_(fields) {}

  // The order of calls decides the row numbers that PbEditStyleRead asks for. PbEditStyleWrite
  // holds the head's reference across later calls, so adding a row to the lists must not move the
  // existing ones.
  PbEditStyle& Row(std::string_view edit, std::string_view reserved = {}) {
    PbEditStyle& row = PbEditStyleNew(lists_);
    row.name = StrTruncate(fields_.name, kMaxNameLength);
    row.type = fields_.kind;
    row.sequence = ++sequence_;
    row.edit = StrTruncate(edit, kMaxPbText);
    row.reserved = StrTruncate(reserved, kMaxPbReserved);
    row.flags.Set(ObjFlag::kModified);
    last_ = &row;
    return row;
  }

  // Needs an earlier Row call, since the pairs are attached after the last row written and last_
  // is null until then.
  void CodeTable() { PbEditStyleRowsFromCodeTable(lists_, *last_, fields_.code_table); }

 private:
  PbLists& lists_;
  const PbEditStyleFields& fields_;
  int sequence_ = 0;
  PbEditStyle* last_ = nullptr;
};

// The rows after the head, as long as they are there.
class Reader {
 public:
  Reader(const PbLists& lists, const PbEditStyle& head) : lists_(lists), name_(head.name) {}

  // Once a row is missing, later calls give null even if their row exists, so ask in ascending
  // order.
  const PbEditStyle* Row(int sequence) {
    if (ended_) return nullptr;
    const PbEditStyle* row = PbEditStyleFindRow(lists_, name_, sequence);
    ended_ = row == nullptr;
    return row;
  }

 private:
  const PbLists& lists_;
  std::string name_;
  bool ended_ = false;
};

}  // namespace

uint32_t PbEditKindValue(int kind) {
  switch (kind) {
    case kPbEditEdit:
      return 0x01;
    case kPbEditDropDownList:
      return 0x02;
    case kPbEditCheckBox:
      return 0x04;
    case kPbEditRadioButtons:
      return 0x08;
    case kPbEditDropDownDataWindow:
      return 0x10;
    case kPbEditMask:
      return 0x20;
    default:
      return 0;
  }
}

std::string_view PbEditCaseText(int kind, uint32_t options) {
  const KindCase* bits = CaseOf(kind);
  if (!bits) return "Any";
  if (options & bits->upper) return "UPPER";
  return options & bits->lower ? "lower" : "Any";
}

uint32_t PbEditWithCase(int kind, uint32_t options, std::string_view text) {
  const KindCase* bits = CaseOf(kind);
  if (!bits) return options;
  // Both bits go first, or changing UPPER to lower would leave both set and still read as UPPER.
  // For a drop-down list, 0x02000000 with "lower" becomes 0x01000000.
  options &= ~(bits->lower | bits->upper);
  if (text == "lower") options |= bits->lower;
  if (text == "UPPER") options |= bits->upper;
  return options;
}

PbEditStyleFields PbEditStyleRead(const PbLists& lists, const PbEditStyle& head) {
  PbEditStyleFields fields{.name = head.name,
                           .kind = head.type,
                           .options = head.flag & ~kKindMask,
                           .code_table = PbEditStyleCodeTableText(lists, head.name)};
  Reader rows(lists, head);
  switch (head.type) {
    case kPbEditDropDownList:
    case kPbEditRadioButtons:
      fields.text = Number(head.edit);
      fields.accelerator = head.reserved;
      break;
    case kPbEditDropDownDataWindow:
      fields.text = head.edit;
      fields.limit = Number(head.reserved);
      if (const PbEditStyle* row = rows.Row(2)) {
        fields.data_column = row->edit;
        fields.accelerator = row->reserved;
      }
      if (const PbEditStyle* row = rows.Row(3)) {
        fields.display_column = row->edit;
        fields.width = Number(row->reserved);
      }
      break;
    case kPbEditCheckBox:
      fields.text = head.edit;
      if (const PbEditStyle* row = rows.Row(2)) fields.checked = row->edit;
      if (const PbEditStyle* row = rows.Row(3)) fields.unchecked = row->edit;
      if (const PbEditStyle* row = rows.Row(4)) fields.third_state = row->edit;
      break;
    case kPbEditMask: {
      fields.text = head.edit;
      const std::string& reserved = head.reserved;
      // The reserved text is a type digit, a focus flag and then the accelerator: "31a" gives type
      // 83, a focus rectangle and accelerator "a". The size checks let shorter text leave the
      // later parts empty.
      fields.mask_type = reserved.empty() ? "" : MaskTypeOfDigit(reserved[0]);
      fields.focus_rectangle = reserved.size() > 1 && reserved[1] == '1';
      fields.accelerator = reserved.size() > 2 ? reserved.substr(2) : "";
      if (const PbEditStyle* row = rows.Row(2)) {
        fields.increment = Number(row->reserved);
        // "1~100" splits into minimum "1" and maximum "100"; without a tilde both stay empty,
        // though the increment is still read.
        if (const size_t tilde = row->edit.find('~'); tilde != std::string::npos) {
          fields.minimum = row->edit.substr(0, tilde);
          fields.maximum = row->edit.substr(tilde + 1);
        }
      }
      break;
    }
    case kPbEditEdit:
      fields.text = head.edit;
      fields.accelerator = head.reserved;
      if (const PbEditStyle* row = rows.Row(2)) {
        fields.display_format = row->edit;
        fields.focus_rectangle = row->reserved.starts_with('1');
      }
      break;
    default:
      break;
  }
  return fields;
}

PbEditStyle& PbEditStyleWrite(PbLists& lists, const PbEditStyleFields& given) {
  PbEditStyleFields fields = given;
  const bool has_code_table = !StrIsBlank(fields.code_table);
  // Done before any row is written, because the same bit later decides both the flag word and
  // whether the range row exists.
  if (fields.kind == kPbEditMask && (fields.options & kMaskSpin) &&
      StrIEqual(fields.mask_type, "String") && !has_code_table) {
    fields.options &= ~kMaskSpin;
  }
  Writer rows(lists, fields);
  PbEditStyle* head = nullptr;
  switch (fields.kind) {
    case kPbEditDropDownList:
      head = &rows.Row(Number(fields.text), fields.accelerator);
      rows.CodeTable();
      break;
    case kPbEditRadioButtons:
      head = &rows.Row(Number(fields.text));
      rows.CodeTable();
      break;
    case kPbEditDropDownDataWindow:
      head = &rows.Row(fields.text, Number(fields.limit));
      rows.Row(fields.data_column, fields.accelerator);
      rows.Row(fields.display_column, Number(fields.width));
      break;
    case kPbEditCheckBox:
      head = &rows.Row(fields.text);
      rows.Row(fields.checked);
      rows.Row(fields.unchecked);
      if (fields.options & kCheckThreeStates) rows.Row(fields.third_state);
      break;
    case kPbEditMask: {
      // The braces make a two-character string; with parentheses, '4' and '1' would mean 52 copies
      // of '1'.
      std::string reserved{MaskTypeDigit(fields.mask_type), fields.focus_rectangle ? '1' : '0'};
      head = &rows.Row(fields.text, reserved + fields.accelerator);
      if (fields.options & kMaskSpin) {
        rows.Row(Number(fields.minimum) + "~" + Number(fields.maximum), Number(fields.increment));
        rows.CodeTable();
      }
      break;
    }
    // Also takes unknown kinds, so head is set on every path before it is used below.
    default:
      head = &rows.Row(fields.text, fields.accelerator);
      rows.Row(fields.display_format, fields.focus_rectangle ? "1" : "0");
      rows.CodeTable();
      break;
  }
  head->flag = PbEditKindValue(fields.kind) | (fields.options & ~kKindMask);
  return *head;
}

bool PbEditStyleIsUsed(const ModelRecord& model, std::string_view name) {
  return PbAttrValueUsed(model, kPbEditAttribute, name);
}

std::optional<std::vector<PbEditStyle*>> PbEditStyleApplyEdits(
    const ModelRecord& model, const std::vector<PbEditStyleEdit>& edits) {
  PbLists* lists = PbListsOf(model);
  ExaStore* store = ExaStoreOf(model);
  if (!lists || !store) return std::nullopt;

  std::vector<PbValueChange> renames;
  std::vector<std::string> replaced;
  for (const PbEditStyleEdit& edit : edits) {
    if (!edit.head) continue;
    if (edit.fields) {
      renames.push_back({edit.head->name, edit.fields->name});
      replaced.push_back(edit.head->name);
    } else {
      // Clearing at once while renames wait matters when A is deleted and B becomes A: cleared
      // later, B's users would be lost too.
      PbAttrClearValue(model, kPbEditAttribute, edit.head->name);
      replaced.push_back(edit.head->name);
    }
  }
  // Swapping A and B one at a time would first turn A into B and then both into A.
  PbAttrRenameValues(model, kPbEditAttribute, renames);
  // The heads may be freed from here on.
  for (const std::string& name : replaced) PbEditStyleDeleteByName(*lists, name);

  std::vector<PbEditStyle*> written;
  for (const PbEditStyleEdit& edit : edits) {
    written.push_back(edit.fields ? &PbEditStyleWrite(*lists, *edit.fields) : nullptr);
  }
  PbEditStyleSyncConstants(*store, *lists);
  if (!edits.empty()) ExaStoreSetModified(*store);
  return written;
}
