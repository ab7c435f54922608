// Pictures and texts on their way between a diagram and files or the clipboard.
#include "diagram/editor/edit.h"
#include "diagram/editor/gestures.h"
#include "diagram/pictures.h"
#include "diagram/shapes.h"
#include "foundation/file_name.h"
#include "foundation/text_vars.h"
#include "res/diagram/editor.h"
#include "ui/file_dialog.h"

namespace {

bool IsMetafileName(std::string_view path) { return FileHasExt(path, "WMF"); }

// These extensions are all read and written as bitmaps.
bool IsBitmapName(std::string_view path) {
  return FileHasExt(path, "BMP") || FileHasExt(path, "DIB") || FileHasExt(path, "RLE");
}

// Each of these has its natural size, in the middle of the window.
std::unique_ptr<SymObject> SymbolOf(DrawContext&, std::monostate) { return nullptr; }

// The rectangle starts as the visible area, and PictMetafileExtent adjusts it to the picture. Null
// stands for a failed read, which Insert reports as false.
std::unique_ptr<SymObject> SymbolOf(DrawContext& context, const PictMetafile& picture) {
  if (!picture) return nullptr;
  GeoRect rect = context.visible;
  PictMetafileExtent(*picture, rect);
  return GobjMetafileCreate(rect, picture);
}

std::unique_ptr<SymObject> SymbolOf(DrawContext& context, const PictBitmap& bitmap) {
  if (!bitmap) return nullptr;
  GeoRect rect = context.visible;
  PictBitmapExtent(*bitmap, rect);
  return GobjBitmapCreate(rect, bitmap);
}

// An empty text makes no symbol, so pasting one leaves the diagram and its selection unchanged.
std::unique_ptr<SymObject> SymbolOf(DrawContext& context, const std::string& text) {
  if (text.empty()) return nullptr;
  const Font font = FontGetDefaultText();
  return GobjTextCreate(TextFitRect(context, text, font, context.visible), text, font,
                        kNewTextFormat);
}

// The new symbol is the only selected one.
bool Insert(GedData& editor, const ClipData& data) {
  DrawContext& context = GedContext(editor);
  // The overload of SymbolOf is picked by the type the data holds. A new type in ClipData needs an
  // overload of its own, or this does not compile.
  std::unique_ptr<SymObject> symbol =
      std::visit([&context](const auto& content) { return SymbolOf(context, content); }, data);
  // Tested before the deselection, so failed input keeps the current selection.
  if (!symbol) return false;
  GedDeselectAll(editor);
  // The group takes ownership here. The pointer is empty afterwards, so the code goes on with the
  // returned reference.
  SymObject& member = GobjGroupAddMember(GedDiagram(editor), std::move(symbol));
  SymSelect(&context, member);
  SymInvalidate(&context, member);
  return true;
}

// Null unless the selection is one bitmap.
PictBitmap SelectedBitmap(GedData& editor) {
  const BitmapSymbol* symbol = SymAs<BitmapSymbol>(GobjGroupSingleSelected(GedDiagram(editor)));
  return symbol ? symbol->bitmap : nullptr;
}

PictMetafile PictureOfSelection(GedData& editor) {
  return GobjSelectionMetafile(GedDiagram(editor), SelectedOnly::kYes);
}

}  // namespace

bool GedImportImage(GedData& editor) {
  GedUndoClear(editor);
  const std::optional<std::string> path = FileDlgRun(
      editor.window, {.title = str::kImportImageTitle,
                      .filter = StrLoadRes(str::kMetafileFilter) + StrLoadRes(str::kBitmapFilter)});
  if (!path) return false;
  // The extension alone decides which reader is used. A name with neither kind of extension
  // imports nothing.
  if (IsMetafileName(*path)) return Insert(editor, PictReadPlaceableFile(editor.window, *path));
  return IsBitmapName(*path) && Insert(editor, PictReadBmpFile(editor.window, *path));
}

bool GedExportImage(GedData& editor) {
  // A single selected bitmap can be saved as a bitmap or a metafile; any other selection only as a
  // metafile. So "plan.bmp" for two symbols becomes "plan.bmp.wmf".
  const PictBitmap bitmap = SelectedBitmap(editor);
  std::optional<std::string> path = FileDlgChooseSave(
      editor.window, {.title = str::kExportImageTitle,
                      .filter = StrLoadRes(bitmap ? str::kBitmapFilter : str::kMetafileFilter)});
  if (!path) return false;
  // A name such as "shop diagram.v2" says nothing of the kind of picture: it gets the usual one.
  if (!IsMetafileName(*path) && !(bitmap && IsBitmapName(*path))) {
    *path += bitmap ? ".bmp" : ".wmf";
  }
  // Asked after the extension is added, so the question is about the file that is really written.
  if (!FileDlgMayReplace(editor.window, *path)) return false;
  // The appended ".wmf" must be recognised here, which relies on FileHasExt ignoring case.
  if (IsMetafileName(*path)) {
    const PictMetafile picture = PictureOfSelection(editor);
    return picture && PictWritePlaceableFile(editor.window, *path, *picture);
  }
  // The bitmap cannot be null here: without one, the name was given a metafile extension above and
  // the branch before this has returned.
  return PictWriteBmpFile(editor.window, *path, *bitmap);
}

// One selected bitmap is copied as itself, so its pixels are not wrapped in a metafile; anything
// else is copied as a picture of the selection.
bool GedCopyToClipboard(GedData& editor, ClipCopy mode) {
  const WaitCursor wait;
  const PictBitmap bitmap = SelectedBitmap(editor);
  return bitmap ? ClipSetData(bitmap, mode) : ClipSetData(PictureOfSelection(editor), mode);
}

bool GedPasteFromClipboard(GedData& editor) {
  const WaitCursor wait;
  GedUndoClear(editor);
  // Clipboard contents that yield no symbol, such as std::monostate, make this false.
  return Insert(editor, ClipGetData());
}
