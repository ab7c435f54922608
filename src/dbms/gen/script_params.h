// The dialogs that collect the choices for a script, and what they have in common.
#pragma once

#include <string>
#include <string_view>

#include "dbms/def/dbms_def.h"
#include "dbms/def/gen_options.h"
#include "model/dialogs/object_selection.h"
#include "ui/dialog.h"

// True when the user accepted. The choices are then in the model's generation options, and their
// directory exists and is the current one. A model without a DBMS gets no dialog.
bool GenParamsDialog(Window owner, ModelRecord& model);
bool ModDbParamsDialog(Window owner, ModelRecord& model);

// Works the controls that those dialogs share, under the ids that the creation dialog gives them.
// A derived dialog adds its own in the three calls at the foot, and passes on the clicks that it
// does not know.
class ScriptParamsDialog : public DlgProc {
 protected:
  // `file` is the option that names the script, and `default_file` is proposed without one.
  ScriptParamsDialog(int help_context, ModelRecord& model, std::string GenOptions::*file,
                     std::string default_file);

  void OnClicked(int control) override;
  void Offer(int control, bool available);  // a box that is not available is also cleared

  virtual void ShowOptions() = 0;
  // At the start, and whenever "ODBC Syntax" has changed `def_`.
  virtual void OfferWhatDbmsHas() = 0;
  virtual void StoreOptions() = 0;
  // Before an execution. False keeps the dialog open.
  virtual bool Connect();

  ModelRecord& model_;
  GenOptions& options_;
  DbmsDef def_;

 private:
  void OnInit() final;
  enum class Then { kWrite, kExecute };

  bool OnOk() final { return Accept(Then::kWrite); }

  void OfferChoices();
  void ChooseFile();
  void ChooseDirectory();
  void SwitchSyntax();
  std::string ScriptPath() const;
  bool CheckFile();
  bool Accept(Then then);

  std::string GenOptions::*file_;
  std::string default_file_;
  GenSelection<DictTable> tables_;
};

inline constexpr char kArchiveFilter[] =
    "Archived PDM (*.apm)|*.apm|PDM Model (*.pdm)|*.pdm|All (*.*)|*.*|";

// The stem alone when there is no extension.
std::string ScriptDefaultFile(std::string_view stem, std::string_view extension);

// Lets the user change a selection. One that is left empty stands for all objects.
template <typename T>
void GenChooseSelection(Window owner, const ModelRecord& model, GenSelection<T>& selection) {
  ObjList chosen;
  for (const Handle<T>& object : selection.value_or(std::vector<Handle<T>>{})) {
    if (object) chosen.Add(*object.Get());
  }
  if (!DictSelectDialog(owner, model, T::kClass, chosen)) return;
  const PtrList<T> objects = chosen.Of<T>();
  selection.reset();
  if (!objects.empty()) selection.emplace(objects.begin(), objects.end());
}
