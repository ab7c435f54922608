/*
 * Registers the symbols that show a metafile or a bitmap, and makes a metafile out of a set of
 * members. The two classes run in parallel: each has its own functions for drawing, natural size
 * and copying, which registration puts into the slots of its class. The drawing functions follow
 * the picture without a test, so the create functions refuse to make a symbol without one.
 */
#include "diagram/pictures.h"

#include <vector>

#include "diagram/builtin.h"

namespace {

void MetafileDraw(DrawContext& context, const MetafileSymbol& symbol) {
  // In shadow mode a plain rectangle stands in for the picture.
  if (DrawIsShadowMode(context)) return RectangleDraw(context, symbol);
  DrawMetafile(context, *symbol.picture, symbol.rect);
}

void BitmapDraw(DrawContext& context, const BitmapSymbol& symbol) {
  if (DrawIsShadowMode(context)) return RectangleDraw(context, symbol);
  DrawBitmap(context, *symbol.bitmap, symbol.rect, PictFit::kStretch);
}

GeoRect MetafileNaturalSize(DrawContext&, const MetafileSymbol& symbol) {
  // The symbol's own rectangle is the starting value, which the extent function adjusts in this
  // copy. The symbol keeps its size.
  GeoRect rect = symbol.rect;
  PictMetafileExtent(*symbol.picture, rect);
  return rect;
}

GeoRect BitmapNaturalSize(DrawContext&, const BitmapSymbol& symbol) {
  GeoRect rect = symbol.rect;
  PictBitmapExtent(*symbol.bitmap, rect);
  return rect;
}

std::unique_ptr<SymObject> MetafileDuplicate(const MetafileSymbol& symbol, const SymCopyRequest&) {
  // Never null here, as the symbol being copied has a picture, so the attributes can be copied
  // without a test.
  auto copy = GobjMetafileCreate(symbol.rect, symbol.picture);
  SymCopyAttributes(*copy, symbol);
  return copy;
}

std::unique_ptr<SymObject> BitmapDuplicate(const BitmapSymbol& symbol, const SymCopyRequest&) {
  auto copy = GobjBitmapCreate(symbol.rect, symbol.bitmap);
  SymCopyAttributes(*copy, symbol);
  return copy;
}

}  // namespace

void PicturesRegisterClasses() {
  SymClass bitmap = SymInitClass(SymClassId::kBitmap, "Bitmap");
  bitmap.copyable = true;
  bitmap.methods.draw = kSlot<BitmapDraw>;
  bitmap.methods.natural_size = kSlot<BitmapNaturalSize>;
  bitmap.methods.duplicate = kSlot<BitmapDuplicate>;
  // The class is moved away here, so all its slots must be filled before.
  SymRegisterClass(std::move(bitmap));

  SymClass metafile = SymInitClass(SymClassId::kMetafile, "Metafile");
  metafile.copyable = true;
  metafile.methods.draw = kSlot<MetafileDraw>;
  metafile.methods.natural_size = kSlot<MetafileNaturalSize>;
  metafile.methods.duplicate = kSlot<MetafileDuplicate>;
  SymRegisterClass(std::move(metafile));
}

// Callers that construct a symbol directly, past GobjMetafileCreate, must bring a picture
// themselves.
MetafileSymbol::MetafileSymbol(const GeoRect& rect, PictMetafile picture)
    : SymObject(SymClassId::kMetafile, rect), picture(std::move(picture)) {
  kind.Set(SymKind::kMetafile);
}

BitmapSymbol::BitmapSymbol(const GeoRect& rect, PictBitmap bitmap)
    : SymObject(SymClassId::kBitmap, rect), bitmap(std::move(bitmap)) {
  kind.Set(SymKind::kBitmap);
}

std::unique_ptr<MetafileSymbol> GobjMetafileCreate(const GeoRect& rect, PictMetafile picture) {
  return picture ? std::make_unique<MetafileSymbol>(rect, std::move(picture)) : nullptr;
}

std::unique_ptr<BitmapSymbol> GobjBitmapCreate(const GeoRect& rect, PictBitmap bitmap) {
  return bitmap ? std::make_unique<BitmapSymbol>(rect, std::move(bitmap)) : nullptr;
}

PictMetafile GobjSelectionMetafile(const GobjGroup& group, SelectedOnly selected_only,
                                   const std::optional<GeoRect>& clip) {
  std::vector<const SymObject*> shown;
  GeoRect area;
  // The members are gathered in the order of the group's list, and the recording below draws them
  // in that order, so that overlaps look as they do in the diagram.
  for (const SymObject* member : group.members) {
    if (member->Hidden() || (selected_only == SelectedOnly::kYes && !member->Selected())) continue;
    const GeoRect bounds = SymGetRect(*member);
    // A member that only partly lies in the clip is left out whole, and does not widen the area
    // either.
    if (clip && !GeoRectContains(*clip, bounds)) continue;
    shown.push_back(member);
    area = GeoRectUnion(area, bounds);
  }
  if (shown.empty()) return nullptr;
  const auto* metafile = SymAs<MetafileSymbol>(shown.front());
  // A lone metafile symbol gives its own picture, rather than a recording that plays it.
  if (metafile && shown.size() == 1) return metafile->picture;
  // The function refers to `shown` on this stack, so it must not be kept beyond the call.
  return DrawRecordMetafile(area, [&](DrawContext& context) {
    for (const SymObject* member : shown) SymDraw(context, *member);
  });
}
