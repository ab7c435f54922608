// The editor's commands of the File and Edit menus.
#include "diagram/editor/command_table.h"
#include "diagram/editor/edit.h"
#include "diagram/editor/gestures.h"
#include "diagram/print/graphics.h"
#include "diagram/print/printer.h"
#include "diagram/shapes.h"
#include "diagram/undo.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "platform/loop.h"
#include "res/diagram/editor.h"
#include "res/ui/tool_bar.h"
#include "ui/frame.h"

namespace {

// After the command has returned, since the window may go.
void PostClose(Window window) {
  // The window is captured by value, so the posted call doesn't depend on the editor or the target
  // still being there.
  LoopPost(window, [window] { WinClose(window); });
}

// Makes a command that is enabled only with a selection and ends the undo before it runs, even for
// one that merely copies. The function is copied into the command, and any result it returns, such
// as that of GedDeleteSelection, is dropped.
GedCommand OnSelection(int id, std::function<void(GedData&)> run) {
  return {.id = id,
          .run =
              [run](const GedTarget& t) {
                GedUndoClear(t.diagram);
                run(t.editor);
              },
          .enabled = [](const GedTarget& t) { return t.AnySelected(); }};
}

void Print(const GedTarget& t, SelectedOnly selected_only) {
  const Window window = t.editor.window;
  PrnPrintDiagram(window, StrNormalizeBlanks(WinText(window)), t.diagram, t.view.print_scale,
                  selected_only);
}

void ChoosePrinter(const GedTarget& t) { PrnChooseDialog(t.editor.window); }

void Undo(const GedTarget& t) {
  // What the group pointer gathered is dropped before the restore changes the diagram's symbols.
  GedClearHotSymbol(t.editor);
  GedUndoRestore(t.diagram);
}

void Cut(GedData& editor) {
  // The symbols go only once their picture is on the clipboard, so a failed copy loses nothing. If
  // the user then declines the deletion, the picture stays there.
  if (GedCopyToClipboard(editor)) GedDeleteSelection(editor);
}

void CreateSynonyms(GedData& editor) {
  // The switch is looked at when the command runs; the enabling from OnSelection depends on the
  // selection alone.
  if (CfgSynonyms()) GedCreateSynonyms(editor);
}

void ModifyText(const GedTarget& t) {
  // Nothing happens unless a single symbol is selected and it is a text.
  TextSymbol* symbol = SymAs<TextSymbol>(GobjGroupSingleSelected(t.diagram));
  if (symbol) GedEditText(t.editor, *symbol);
}

}  // namespace

// Each entry pairs a command with what it runs and, where given, a test for enabling it. Undo must
// not be built with OnSelection, which would clear the very undo that it is to restore. Paste
// depends on the clipboard and not on the selection. Closing the window and leaving the program
// differ only in the window that is posted for closing.
std::vector<GedCommand> GedEditCommands() {
  return {
      {cmd::kClose, [](const GedTarget& t) { PostClose(t.editor.window); }},
      {cmd::kExitProgram, [](const GedTarget&) { PostClose(FrameGetWindow()); }},
      {cmd::kPrintGraphics, [](const GedTarget& t) { Print(t, SelectedOnly::kNo); }},
      {.id = cmd::kPrintSelection,
       .run = [](const GedTarget& t) { Print(t, SelectedOnly::kYes); },
       .enabled = [](const GedTarget& t) { return t.AnySelected(); }},
      {cmd::kPrinterSetup, ChoosePrinter},
      {.id = cmd::kUndo,
       .run = Undo,
       .enabled = [](const GedTarget& t) { return GedUndoAvailable(t.diagram); }},
      OnSelection(cmd::kCut, Cut),
      OnSelection(cmd::kCopy, [](GedData& editor) { GedCopyToClipboard(editor); }),
      {.id = cmd::kPaste,
       .run = [](const GedTarget& t) { GedPasteFromClipboard(t.editor); },
       .enabled = [](const GedTarget&) { return ClipHasFormat(); }},
      OnSelection(cmd::kDeleteSymbols, GedDeleteSelection),
      OnSelection(cmd::kDuplicate, GedDuplicateSelection),
      OnSelection(cmd::kCreateSynonym, CreateSynonyms),
      {cmd::kSelectAll,
       [](const GedTarget& t) { t.ForEach(GobjAction::kSelect, GobjFilter::kAll); }},
      {cmd::kModifyText, ModifyText},
      {cmd::kImportImage, [](const GedTarget& t) { GedImportImage(t.editor); }},
      {.id = cmd::kExportImage,
       .run = [](const GedTarget& t) { GedExportImage(t.editor); },
       .enabled = [](const GedTarget& t) { return t.AnySelected(); }},
      GedSwitch(
          cmd::kExportInColor, [](const GedTarget&) { return DcGetExportColor(); },
          [](const GedTarget&, bool on) { DcSetExportColor(on); }),
  };
}
