// Deleting symbols, after asking what is to become of their model objects.
#include "res/diagram/deletion.h"

#include "diagram/editor/edit.h"
#include "diagram/editor/editor.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::deletion_choice;

// Names one setting for both the read and the write below, so the two can't drift apart.
constexpr char kConfirmDeleteKey[] = "ConfirmDelete";

// Ties each radio button to the kind of undo that it stands for. OnInit checks a button by this
// table and OnOk reads the answer back through it, so a new choice needs only a new pair.
constexpr DlgRadio<UndoKind> kChoices[] = {{ids::kDelete, UndoKind::kDeleteWithObjects},
                                           {ids::kDetach, UndoKind::kDeleteSymbols}};

// The first text is for the plain yes or no box, the other four for the dialog with two choices.
struct Wording {
  StringId confirm;
  StringId question;
  StringId with_objects;
  StringId detach;
  StringId detach_in_sub_model;
};

constexpr Wording kOfSelection{str::kConfirmDeleteSymbols, str::kHowToDeleteSymbols,
                               str::kDeleteSymbolsAndObjects, str::kDetachSymbols,
                               str::kDetachSymbolsFromSubModel};
constexpr Wording kOfOneSymbol{str::kConfirmDeleteSymbol, str::kHowToDeleteSymbol,
                               str::kDeleteSymbolAndObject, str::kDetachSymbol,
                               str::kDetachSymbolFromSubModel};

class DeletionDialog : public DlgProc {
 public:
  // The kind goes both ways: it comes in as the choice to preselect and leaves as the user's
  // answer. All three arguments are held by reference and must outlive the dialog.
  DeletionDialog(const GobjContainer& diagram, const Wording& wording, UndoKind& kind)
      : DlgProc(help::kDeletionChoice), diagram_(diagram), wording_(wording), kind_(kind) {}

 private:
  void OnInit() override {
    const bool in_sub_model = GobjHasParent(diagram_);
    if (in_sub_model) DlgSetTitle(window, str::kConfirmDeletionInSubModel);
    DlgSetTextRes(window, ids::kQuestion, wording_.question);
    DlgSetTextRes(window, ids::kDelete, wording_.with_objects);
    DlgSetTextRes(window, ids::kDetach,
                  in_sub_model ? wording_.detach_in_sub_model : wording_.detach);
    DlgSetRadio(window, kChoices, kind_);
  }

  bool OnOk() override {
    kind_ = DlgGetRadio(window, kChoices);
    return true;
  }

  const GobjContainer& diagram_;
  const Wording& wording_;
  UndoKind& kind_;
};

// Whether deleting them would delete model objects. One synonym leaves its object to the others.
template <typename Symbols>
bool HaveModelObjects(const Symbols& symbols) {
  // The count takes no notice of which chain a synonym is in, so two synonyms of different objects
  // lead to the question as well.
  int synonyms = 0;
  for (const SymObject* symbol : symbols) {
    if (const GobjGroup* group = SymAs<GobjGroup>(symbol)) {
      if (HaveModelObjects(group->members)) return true;
    } else if (symbol->InSynonymChain()) {
      ++synonyms;
    } else if (symbol->object) {
      return true;
    }
  }
  return synonyms > 1;
}

// A sub-model, such as that of a query, only lets go of its objects. Where users have sub-models,
// Shift turns the choice round.
UndoKind UsualDeletion(const GobjContainer& diagram) {
  // The inequality is an exclusive or. In a root diagram without Shift it is false != false, so
  // objects go too; in a sub-model with Shift it is true != true, with the same result.
  const bool detach = GobjHasParent(diagram) != (CfgSubModels() && WndKeyShiftDown());
  return detach ? UndoKind::kDeleteSymbols : UndoKind::kDeleteWithObjects;
}

// Nothing when the user declines.
std::optional<UndoKind> ConfirmDeletion(GedData& editor, const Wording& wording) {
  // Such a window has only one possible answer, so nothing is asked.
  if (!editor.MayDeleteObjects()) return UndoKind::kDeleteSymbols;
  UndoKind kind = UsualDeletion(GedDiagram(editor));
  // Taking out mere symbols needs no question, except where sub-models are in use, since the
  // dialog then offers the other choice too.
  const bool harmless = kind == UndoKind::kDeleteSymbols && !CfgSubModels();
  if (harmless || !GedGetConfirmDelete()) return kind;
  // The dialog changes the kind through its reference, so the kind may be read only after this.
  // The yes or no box leaves the usual kind as it is.
  const bool agreed =
      CfgSubModels()
          ? DlgRunModal(editor.window, dlg::kDeletionChoice,
                        DeletionDialog(GedDiagram(editor), wording, kind)) == kDlgAccepted
          : MsgAskYes(editor.window, wording.confirm);
  return agreed ? std::optional(kind) : std::nullopt;
}

bool Delete(GedData& editor, const std::vector<SymObject*>& symbols, const Wording& wording) {
  // Without model objects at stake there is no question. A refusal returns before anything in the
  // diagram is touched.
  const std::optional<UndoKind> kind =
      HaveModelObjects(symbols) ? ConfirmDeletion(editor, wording) : UndoKind::kDeleteWithObjects;
  if (!kind) return false;
  GedClearHotSymbol(editor);
  GedUndoBegin(GedDiagram(editor), *kind);
  for (SymObject* symbol : symbols) GedUndoSave(GedDiagram(editor), *symbol);
  return true;
}

}  // namespace

bool GedGetConfirmDelete() {
  // Without the preference options the stored value is ignored and the question is asked.
  return !CfgPrefOptions() || ProfAppReadYesNo(kConfirmDeleteKey, true);
}

void GedSetConfirmDelete(bool confirm) { ProfAppWriteYesNo(kConfirmDeleteKey, confirm); }

bool GedDeleteSelection(GedData& editor) {
  // Earlier undo ends here, before the question, and so is gone even when the user declines.
  GedUndoClear(editor);
  return Delete(editor, GobjGroupSelected(GedDiagram(editor)), kOfSelection);
}

bool GedDeleteSymbol(GedData& editor, SymObject& symbol) {
  GedUndoClear(editor);
  return Delete(editor, {&symbol}, kOfOneSymbol);
}
