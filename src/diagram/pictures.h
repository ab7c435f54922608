// Symbols that hold a picture, and the picture of a set of symbols.
#pragma once

#include <memory>
#include <optional>

#include "diagram/group.h"
#include "foundation/draw/bitmap.h"
#include "foundation/draw/metafile.h"

struct MetafileSymbol : SymObject {
  MetafileSymbol(const GeoRect& rect, PictMetafile picture);

  PictMetafile picture;
};

struct BitmapSymbol : SymObject {
  BitmapSymbol(const GeoRect& rect, PictBitmap bitmap);

  PictBitmap bitmap;
};

// Null without a picture.
std::unique_ptr<MetafileSymbol> GobjMetafileCreate(const GeoRect& rect, PictMetafile picture);
std::unique_ptr<BitmapSymbol> GobjBitmapCreate(const GeoRect& rect, PictBitmap bitmap);

// A picture of the members; with `clip`, of those wholly inside it. Null without any.
PictMetafile GobjSelectionMetafile(const GobjGroup& group, SelectedOnly selected_only,
                                   const std::optional<GeoRect>& clip = {});
