// Pictures as WMF metafiles: recording a drawing, playing one, and their placeable files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/draw/draw_context.h"

struct PictMetafileData {
  Size extent;       // in hundredths of a millimetre
  std::string bits;  // the metafile's header and records, as they were read
  // The placeable header that they came with, written out again as it was. For records that set
  // no window, its box does.
  std::string header;
  bool header_sets_window = false;
};
// Never changed, so a copy shares it. Null for none, and for bytes that are refused.
using PictMetafile = std::shared_ptr<const PictMetafileData>;

// Records what `draw` draws on the context that it is given: at true size, in colour only with
// the export setting. `area` is the part of the model that the picture shows.
PictMetafile DrawRecordMetafile(const GeoRect& area, const std::function<void(DrawContext&)>& draw);

// Gives the rectangle, about its centre, the picture's size.
void PictMetafileExtent(const PictMetafileData& picture, GeoRect& rect);
void PictPlayMetafile(const DcState& dc, const PictMetafileData& picture, const Rect& rect);
void DrawMetafile(const DrawContext& context, const PictMetafileData& picture, const GeoRect& rect);

// The bytes of a placeable file: the bits after a header of 22 bytes.
PictMetafile PictMetafileFromPlaceable(std::string_view bytes);
std::string PictMetafileToPlaceable(const PictMetafileData& picture);

// A file that cannot be read or written is reported; one that holds no picture is not.
PictMetafile PictReadPlaceableFile(Window owner, std::string_view path);
[[nodiscard]] bool PictWritePlaceableFile(Window owner, std::string_view path,
                                          const PictMetafileData& picture);
