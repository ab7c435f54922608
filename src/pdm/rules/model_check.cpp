#include "pdm/rules/model_check.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "foundation/text_vars.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/rules/code_rules.h"
#include "pdm/rules/key_indexes.h"
#include "platform/window.h"
#include "res/pdm/rules/rules.h"
#include "ui/messages_window.h"

namespace {

// Each of these returns the number of errors that it found.

// A type that was cut inside a literal, as older versions did to long enumerations, would leave a
// quote open and take the rest of the script with it.
int CheckTypeQuotes(Window owner, const DictTable& table) {
  int errors = 0;
  for (const DictColumn* column : ColumnsOf(table)) {
    if (std::ranges::count(column->data_type, '\'') % 2 == 0) continue;
    TextVarSet("COLUMN", column->Name());
    TextVarSet("DATATYPE", column->data_type);
    MsgWndAppendString(owner, str::kTypeWithOpenQuote);
    ++errors;
  }
  return errors;
}

int CheckTables(Window owner, ModelRecord& model) {
  MsgWndAppendString(owner, str::kCheckingTables);
  PdmTableCodesUnique(ModelDbmsDef(model), model, RenameLog::To(owner));
  int errors = 0;
  for (const DictTable* table : ModelListOfClassOwn<DictTable>(model)) {
    ObjSetVarName(*table);
    if (ColumnsOf(*table).empty()) {
      MsgWndAppendString(owner, str::kTableWithoutColumn);
      ++errors;
      continue;
    }
    errors += CheckTypeQuotes(owner, *table);
    if (PrimaryKeyOf(*table).empty()) MsgWndAppendString(owner, str::kTableWithoutPrimaryKey);
    if (IndexesOf(*table).empty()) MsgWndAppendString(owner, str::kTableWithoutIndex);
  }
  return errors;
}

// A view that selects nothing is left out of scripts, which is no error.
int CheckViews(Window owner, ModelRecord& model) {
  for (const DictView* view : ModelListOfClassOwn<DictView>(model)) {
    if (!view->generate || !QryIsEmpty(view->query)) continue;
    ObjSetVarName(*view);
    MsgWndAppendString(owner, str::kViewWithoutQuery);
  }
  return 0;
}

int CheckReferences(Window owner, ModelRecord& model) {
  MsgWndAppendString(owner, str::kCheckingReferences);
  PdmRefCodesUnique(ModelDbmsDef(model), model, RenameLog::To(owner));
  int errors = 0;
  for (const DictReference* reference : ModelListOfClassOwn<DictReference>(model)) {
    if (!JoinsOf(*reference).empty()) continue;
    ObjSetVarCode(*reference);
    TextVarSet("OBJNAME1", reference->Parent().Name());
    TextVarSet("OBJNAME2", reference->Child().Name());
    MsgWndAppendString(owner, str::kReferenceWithoutColumn);
    MsgWndAppendString(owner, str::kReferenceWithoutColumnEnd);
    ++errors;
  }
  return errors;
}

// Indexes and alternate keys alike.
template <typename T>
int CheckHaveColumns(Window owner, const PtrList<T>& objects, StringId message) {
  int errors = 0;
  for (const T* object : objects) {
    if (!ColumnsOf(*object).empty()) continue;
    ObjSetVarCode(*object);
    TextVarSet("TABLE", object->Table().Name());
    MsgWndAppendString(owner, message);
    ++errors;
  }
  return errors;
}

int CheckIndexes(Window owner, ModelRecord& model) {
  MsgWndAppendString(owner, str::kCheckingIndexes);
  PdmIndexCodesUnique(ModelDbmsDef(model), model, RenameLog::To(owner));
  PdmIndexKeyFlagsAll(model);
  return CheckHaveColumns(owner, ModelListOfClassOwn<DictIndex>(model), str::kIndexWithoutColumn);
}

int CheckAltKeys(Window owner, ModelRecord& model) {
  const PtrList<DictAltKey> keys = ModelListOfClassOwn<DictAltKey>(model);
  if (!keys.empty()) MsgWndAppendString(owner, str::kCheckingAltKeys);
  return CheckHaveColumns(owner, keys, str::kAltKeyWithoutColumn);
}

}  // namespace

bool PdmCheckModel(Window owner, ModelRecord& model) {
  const WaitCursor wait;
  ModelSetVarName(model);
  MsgWndClear();
  MsgWndAppendString(owner, str::kCheckingModel);
  MsgWndAppendText(owner, "");

  int errors = 0;
  for (const auto check : {CheckTables, CheckViews, CheckReferences, CheckIndexes, CheckAltKeys}) {
    errors += check(owner, model);
  }

  MsgWndAppendText(owner, "");
  TextVarSet("@NBERR", errors);
  MsgWndAppendString(owner, errors == 0 ? str::kModelCorrect : str::kModelIncorrect);
  return errors == 0;
}
