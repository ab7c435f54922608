// The rows of a symbol section as they are read, before any symbol is made of them. Whatever the
// file held, their values are safe to use.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagram/links/polyline.h"
#include "diagram/pictures.h"
#include "model/file/graph_file.h"
#include "model/file/section.h"

// By the numbers that the file gives them.
struct FileLooks {
  std::map<int32_t, Font> fonts;
  std::map<int32_t, Pen> pens;
  std::map<int32_t, Brush> brushes;
};

struct SymbolRow {
  Flags<SymState> state;
  Flags<SymView> view;  // without the flags that tell its place among its object's symbols
  SymClassId class_id = SymClassId::kNone;
  int32_t number = 0;
  int32_t order = 0;
  int32_t object_id = 0;
  int32_t synonym_place = 0;  // from 2 for a further symbol of a chain, else 0
  // The numbers of other symbols, or 0.
  int32_t diagram = 0;
  int32_t group = 0;
  int32_t from = 0;
  int32_t to = 0;

  GeoRect rect;
  std::vector<GeoPoint> points;
  Routing routing = Routing::kFree;
  std::array<std::optional<DecorKind>, std::size(kRoutePlaces)> decors;

  std::optional<Pen> pen;
  std::optional<Brush> brush;
  Color text_color = kBlack;
  std::string text;
  Font font;
  DcTextFlags format;
  PictMetafile picture;
  PictBitmap bitmap;
};

// Reads the section when its name is that of the fonts, the pens or the brushes.
bool GraphFileReadLooks(FileStream& stream, std::string_view name, FileLooks& looks);
// Without the deleted ones, and those that lack some of their points.
std::vector<SymbolRow> GraphFileReadSymbolRows(FileStream& stream, const FileLooks& looks);
// Makes the symbols of one diagram.
void GraphFileBuildSymbols(const std::vector<SymbolRow>& rows, GobjContainer& diagram,
                           GraphReading reading, const SymbolFactory& factory,
                           std::vector<Handle<SymObject>>* added = nullptr);
