// Alternate Keys.

#include "dbms/def/model_dbms.h"
#include "model/message_vars.h"
#include "pdm/dialogs/column_set_dialog.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/option_dialogs.h"
#include "res/pdm/dialogs/indexes.h"

namespace {

namespace ids = id::alt_keys;

namespace cols = col::mpdlist_akey;
namespace member_cols = col::key_members;
// MemberList finds its cells by fixed positions, while the numbers here come from the resource
// header. If the two drift apart the build stops, instead of names landing in the wrong cells. The
// count equals kFirstExtra because this list adds no columns of its own.
static_assert(member_cols::kPosition == MemberList::kPosition &&
              member_cols::kName == MemberList::kName && member_cols::kCode == MemberList::kCode &&
              member_cols::kColumnCount == MemberList::kFirstExtra);

class KeyColumns : public MemberList {
 public:
  explicit KeyColumns(DictTable& table)
      : MemberList(table, ObjClass::kAltKeyColumn,
                   {.list = ids::kColumns,
                    .name = ids::kColumnName,
                    .code = ids::kColumnCode,
                    .create = ids::kCreate,
                    .modify = ids::kModify,
                    .remove = ids::kRemove,
                    .choose = ids::kAdd}) {}

 private:
  // The result of the cast is used without a test, so the link handed over must be an alternate
  // key.
  DictLink& NewMember(DictLink& key, DictColumn& column) override {
    return DictNewAltKeyColumn(*ObjCast<DictAltKey>(&key), column);
  }
};

class AltKeyDialog : public ColumnSetDialog<DictAltKey, KeyColumns> {
 public:
  explicit AltKeyDialog(DictTable& table)
      : ColumnSetDialog(
            table, {cols::kName, cols::kCode},
            {.grid = ids::kGrid,
             .help_context = help::kAltKeys,
             .columns = DataTblColumnsAt(cols::kColumnCount, {{cols::kName, DictNameColumn()},
                                                              {cols::kCode, DictNameColumn()}}),
             .row_buttons = {ids::kOptions}}) {}

 private:
  void OnOpen() override {
    DlgSetTitle(window, str::kAltKeysOfTable);
    ColumnSetDialog::OnOpen();
  }

  void UpdateButtons(const DataTblRow* current) override {
    ColumnSetDialog::UpdateButtons(current);
    // This comes after the base class has set the buttons, so that a DBMS without options has the
    // last word on this one.
    if (!ModelDbmsDef(model).enable_option) DlgDisableItem(window, ids::kOptions);
  }

  RowCheck CheckRow(DataTblRow&) override {
    // A code used elsewhere is reported and faulted in the code cell. Only one that passes goes on
    // to CheckUniqueCode, whose verdict is then the row's.
    if (!CodeUsedElsewhere()) return CheckUniqueCode();
    DictReportCodeExists(window, ObjClass::kAltKey, CurrentCode());
    return FaultInColumn(cols::kCode);
  }

  DictAltKey& CreateObject(DataTblRow&) override { return DictNewAltKey(table); }

  // The button's number is ignored because kOptions is the only row button given to the base
  // class. The options are edited in place, and the key is marked as modified only when the
  // options dialog returns true.
  void OnObjectButton(int, DataTblRow&, DictAltKey& key) override {
    DictSetVarClassName(ObjClass::kAltKey, CurrentName());
    const std::string& definitions = ModelDbmsDef(model).alt_key_options.definitions;
    if (PhysOptDlgOptions(window, str::kOptionsOfAltKey, model, definitions, key.options)) {
      ObjSetModified(key);
    }
  }
};

}  // namespace

bool PdmDlgAltKeys(Window owner, DictTable& table) {
  return DlgRunModal(owner, dlg::kAltKeys, AltKeyDialog(table)) == kDlgAccepted;
}
