#include "cdm/type_dialog.h"

#include <string>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "pdm/types/conceptual_types.h"
#include "res/cdm/type_dialog.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/lists/data_list.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::cdm_data_type;

constexpr int kFirstRow = 202;
constexpr int kOther = 227;
constexpr int kMaxLength = 99999999;
constexpr int kMaxPrecision = 99;

class TypeDialog : public DlgProc {
 public:
  explicit TypeDialog(DataTypeParts& type) : DlgProc(help::kCdmDataType), type_(type) {}

 private:
  void OnInit() override {
    DlgSetLimit(window, ids::kCode, 30);
    DlgSetLimit(window, ids::kLength, 8);
    DlgSetLimit(window, ids::kPrecision, 2);
    const std::string given = CdmTypeCompose(type_);
    const std::optional<DataTypeParts> parsed = CdmTypeParse(given);
    const CdmTypeEntry* entry = parsed ? CdmTypeFind(parsed->name) : nullptr;
    DlgSetText(window, ids::kCode, entry ? std::string(entry->code) : type_.name);
    SetNumber(ids::kLength, parsed ? parsed->length : type_.length);
    SetNumber(ids::kPrecision, parsed ? parsed->precision : type_.precision);
    Choose(entry ? kFirstRow + Row(*entry) : kOther);
  }

  void OnClicked(int control) override {
    if (control >= kFirstRow && control <= kOther) Choose(control);
  }

  bool OnOk() override {
    if (!DlgHasText(window, ids::kCode, Required::kYes)) return false;
    DataTypeParts chosen{DlgGetText(window, ids::kCode)};
    const CdmTypeEntry* entry = Chosen();
    if (!entry) {
      const bool has_length = DlgHasText(window, ids::kLength);
      if (has_length && !DlgCheckLong(window, ids::kLength, {.min = 1, .max = kMaxLength}))
        return false;
      chosen.length = has_length ? DlgGetLong(window, ids::kLength).value_or(0) : 0;
      // An emptied precision field gives none.
      if (has_length && DlgHasText(window, ids::kPrecision)) {
        if (!DlgCheckInt(window, ids::kPrecision, {.min = 0, .max = kMaxPrecision})) return false;
        chosen.precision = DlgGetLong(window, ids::kPrecision).value_or(0);
      }
    } else {
      chosen.name = StrUpper(chosen.name);
      if (entry->TakesLength()) {
        if (!DlgCheckLong(window, ids::kLength,
                          {.min = 1, .max = kMaxLength, .required = entry->NeedsLength()})) {
          return false;
        }
        chosen.length = DlgGetLong(window, ids::kLength).value_or(0);
      }
      if (entry->TakesPrecision()) {
        if (!DlgCheckInt(window, ids::kPrecision,
                         {.min = 0, .max = kMaxPrecision, .required = false})) {
          return false;
        }
        chosen.precision = DlgGetLong(window, ids::kPrecision).value_or(0);
      }
    }
    if (chosen.length == 0) chosen.precision = 0;
    type_ = std::move(chosen);
    return true;
  }

  static int Row(const CdmTypeEntry& entry) {
    return static_cast<int>(&entry - CdmTypeTable().data());
  }

  // The row of the checked button; null for the other type.
  const CdmTypeEntry* Chosen() const {
    const auto table = CdmTypeTable();
    for (size_t row = 0; row < table.size(); ++row) {
      if (DlgIsChecked(window, kFirstRow + static_cast<int>(row))) return &table[row];
    }
    return nullptr;
  }

  void SetNumber(int control, int value) {
    DlgSetText(window, control, value > 0 ? std::to_string(value) : std::string());
  }

  void Choose(int button) {
    for (int each = kFirstRow; each <= kOther; ++each) DlgSetChecked(window, each, each == button);
    if (button == kOther) {
      DlgEnableItems(window, {ids::kCode, ids::kLength, ids::kPrecision}, true);
      DlgFocusItem(window, ids::kCode);
      return;
    }
    const CdmTypeEntry& entry = CdmTypeTable()[button - kFirstRow];
    DlgSetText(window, ids::kCode, std::string(entry.code));
    DlgEnableItem(window, ids::kLength, entry.TakesLength());
    if (entry.TakesLength()) {
      DlgFocusItem(window, ids::kLength);
    } else {
      DlgSetText(window, ids::kLength, "");
    }
    DlgEnableItem(window, ids::kPrecision, entry.TakesPrecision());
    if (!entry.TakesPrecision()) DlgSetText(window, ids::kPrecision, "");
    DlgEnableItem(window, ids::kCode, false);
  }

  DataTypeParts& type_;
};

}  // namespace

bool CdmTypeDialog(Window owner, DataTypeParts& type) {
  TypeDialog dialog(type);
  return DlgRunModal(owner, dlg::kCdmDataType, dialog) == kDlgAccepted;
}

namespace {

int FieldNumber(Window dialog, int control) {
  if (control <= 0 || !DlgHasText(dialog, control)) return 0;
  return DlgGetLong(dialog, control).value_or(0);
}

void SetField(Window dialog, int control, int value) {
  if (control > 0) DlgSetText(dialog, control, value != 0 ? std::to_string(value) : std::string());
}

}  // namespace

bool CdmTypeDialogForFields(Window dialog, const CdmTypeFields& fields) {
  if (fields.type <= 0) return false;
  DataTypeParts type{DlgGetText(dialog, fields.type), FieldNumber(dialog, fields.length),
                     FieldNumber(dialog, fields.precision)};
  if (!CdmTypeDialog(dialog, type)) return false;
  DlgSetText(dialog, fields.type, type.name);
  SetField(dialog, fields.length, type.length);
  SetField(dialog, fields.precision, type.length != 0 ? type.precision : 0);
  return true;
}

bool CdmTypeFieldCheck(Window dialog, const DataTblList* list, const CdmTypeFields& fields,
                       bool ask) {
  if (!DlgHasText(dialog, fields.type)) {
    DlgSetText(dialog, fields.type, "A");
    SetField(dialog, fields.length, 10);
    SetField(dialog, fields.precision, 0);
    if (fields.result > 0) DlgSetText(dialog, fields.result, "A10");
    return true;
  }
  if (fields.length > 0 && !DlgCheckLong(dialog, fields.length, {.min = 0, .max = kMaxLength})) {
    return false;
  }
  if (fields.precision > 0 &&
      !DlgCheckInt(dialog, fields.precision, {.min = 0, .max = kMaxPrecision})) {
    return false;
  }
  DataTypeParts type{DlgGetText(dialog, fields.type), FieldNumber(dialog, fields.length),
                     FieldNumber(dialog, fields.precision)};
  if (type.precision > 0 && type.precision >= type.length) {
    MsgFieldError(dialog, fields.length, str::kCdmPrecisionNotBelowLength);
    return false;
  }
  SetField(dialog, fields.length, type.length);
  SetField(dialog, fields.precision, type.precision);
  std::string composed = CdmTypeCompose(type);
  if (const std::optional<DataTypeParts> parsed = CdmTypeParse(composed)) {
    composed = StrUpper(composed);
    DlgSetText(dialog, fields.type, parsed->name);
    SetField(dialog, fields.length, parsed->length);
    SetField(dialog, fields.precision, parsed->precision);
  } else if (ask) {
    const bool changed = !list || DataTblDlgRowChanged(*list, fields.type) ||
                         (fields.length > 0 && DataTblDlgRowChanged(*list, fields.length)) ||
                         (fields.precision > 0 && DataTblDlgRowChanged(*list, fields.precision));
    if (changed) {
      TextVarSet("DATATYPE", composed);
      if (!MsgAskYes(dialog, str::kCdmTypeNotConceptual)) {
        DlgFocusItem(dialog, fields.type);
        return false;
      }
    }
  }
  if (fields.result > 0) DlgSetText(dialog, fields.result, composed);
  return true;
}
