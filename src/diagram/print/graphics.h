// Printing a diagram, or its selection, over as many sheets as it takes.
#pragma once

#include <string_view>
#include <vector>

#include "diagram/pages.h"

// What is printed, cut into pages. These are numbered from 0, row by row from the top left.
struct PrnTiling {
  PrnTiling(const GobjGroup& diagram, double scale, SelectedOnly selected_only);

  int PageCount() const { return grid.rows * grid.columns; }
  GeoRect PageRect(int index) const;
  // Draws the symbols that meet the clip, without handles.
  void Draw(DrawContext& context, const GeoRect& clip) const;

  const GobjGroup& diagram;
  double scale;
  SelectedOnly selected_only;
  GeoRect page;
  PageGrid grid;
};

struct PrnGraphicsOptions {
  int copies = 1;
  bool sorted = false;  // the whole set of pages once for each copy
  bool reversed = false;
  bool frame = false;
  bool corner_marks = false;
  bool color = false;
  std::vector<int> pages;  // ascending
};

// Asks for the options and prints. False when nothing was printed.
bool PrnPrintDiagram(Window owner, std::string_view document, const GobjGroup& diagram,
                     double scale, SelectedOnly selected_only);

// False when it is cancelled, or no page is chosen.
bool PrnGraphicsDialog(Window owner, const PrnTiling& tiling, PrnGraphicsOptions& options);
bool PrnPrintPages(Window owner, std::string_view document, const PrnTiling& tiling,
                   const PrnGraphicsOptions& options);
