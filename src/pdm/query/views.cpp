/*
 * Creates views and changes their tables and SQL, running a dialog for each choice and stopping
 * when it is cancelled. The functions that take a query or an object list work on whatever the
 * caller passes, so they serve a view's own fields as well as separate copies. The functions that
 * take a view pass those fields on and finish with PdmViewChanged, which the others leave to their
 * caller.
 */
#include "pdm/query/views.h"

#include "diagram/editor/editor.h"
#include "model/dialogs/object_selection.h"
#include "model/object_symbols.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/query/sql_editor.h"
#include "pdm/rules/view_query.h"
#include "pdm/symbols/symbols.h"
#include "res/pdm/query/views.h"

namespace {

// The new symbol takes the place of the selection, in both senses.
void AddSelectedSymbol(ModelRecord& model, DictView& view) {
  GobjContainer& diagram = *model.diagram.Get();
  std::optional<GeoPoint> center;
  // The bounds must be taken before the selection is cleared below. With nothing selected, the
  // center stays empty and PdmAddSymbol gets no position.
  if (const auto bounds = GobjSelectionBounds(diagram)) center = GeoRectCenter(*bounds);
  GedDeselectAll(*diagram.editor);
  SymSelect(diagram.context, *PdmAddSymbol(model, view, center));
}

}  // namespace

DictView* QryNewViewFromSelection(Window owner, ModelRecord& model) {
  ObjList objects = QrySelectedObjects(*model.diagram.Get());
  // The user is asked only when the diagram's selection yields no objects; cancelling returns
  // before a view is created.
  if (objects.Empty() && !QryChooseObjects(owner, model, str::kChooseQueryObjects, objects)) {
    return nullptr;
  }
  DictView& view = QryNewView(model, objects);
  AddSelectedSymbol(model, view);
  ObjSetModified(view);
  return &view;
}

bool PdmViewChooseObjects(Window owner, DictView& view) {
  if (!QryChooseObjects(owner, view.Model(), str::kChooseViewObjects, view.objects)) return false;
  // The object list was edited in place, so the query has to be brought in line with it before the
  // view is redrawn.
  QryUpdateFromTables(view.query, view.objects, view.Model());
  PdmViewChanged(view);
  return true;
}

bool PdmViewEditSql(Window owner, DictView& view) {
  if (!QryEditSql(owner, view.Model(), view.query, view.objects)) return false;
  PdmViewChanged(view);
  return true;
}

bool QryChooseObjects(Window owner, const ModelRecord& model, StringId caption, ObjList& objects) {
  const ObjSelectSpec spec{
      .caption = caption, .classes = {ObjClass::kTable, ObjClass::kReference}, .links = true};
  if (!SubModelSelectDialog(owner, model, spec, objects)) return false;
  ObjListRemoveDanglingLinks(objects);
  return true;
}

bool QryEditSql(Window owner, ModelRecord& model, QryBuf& query, ObjList& objects) {
  // The editor works on generated text, not on the query, so cancelling leaves both the query and
  // the objects untouched.
  std::string text = QryBuildSql(query, QrySqlText::kWhole);
  if (!PdmSqlEditText(owner, model, text)) return false;
  // The text is parsed back into the query's structure, and the object list is passed along so
  // that it can follow the edit.
  QryApplyEdit(query, QryParseSql(text), model, objects);
  return true;
}

bool PdmSqlEditText(Window owner, ModelRecord& model, std::string& text) {
  return ScriptQueryEditorDialog(owner, model, kSqlEdQuery | Flags{SqlEdFlag::kRules}, text);
}

void PdmViewChanged(DictView& view) {
  ObjRedrawSymbols(view);
  ObjSetModified(view);
}
