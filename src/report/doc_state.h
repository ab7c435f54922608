// The state of the open report, for the engine's own files.
#pragma once

#include <memory>

#include "foundation/text_vars.h"
#include "report/drivers/driver.h"

struct RptTocEntry {
  std::string text;
  int page = 0;
};

struct RptDocState {
  int RoomLeft() const { return geometry.body_bottom - y; }

  Window owner;
  std::unique_ptr<RptDriver> driver;
  bool failed = false;
  RptGeometry geometry;
  RptPage page;
  int y = 0;  // where the next block or line goes

  // The block that is being filled joins the page when it ends, or in parts as pages fill.
  std::optional<RptParagraph> paragraph;
  bool line_open = false;
  std::optional<RptTable> table;

  std::vector<RptTocEntry> contents;
  TextVars vars;
};

// A report must be open.
RptDocState& RptGetDocState();
