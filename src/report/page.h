// A page of a report as it goes to a driver: paragraphs, tables and pictures, one below the other.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/draw/metafile.h"
#include "platform/flags.h"

enum class RptText {
  kBold = 0x100,
  kUnderline = 0x400,
  kLiteral = 0x800,  // no text variables are expanded
  kTab = 0x1000,     // the text goes to the next tab stop
  kBreak = 0x2000,   // the line ends after it
  kWrap = 0x4000,
};
using RptTextFlags = Flags<RptText>;

enum class RptStyle { kPlain, kBox, kShadowBox };
enum class RptAlign { kLeft, kCenter, kRight };
// Which of the three fonts a text is in.
enum class RptRole { kBody, kHeader, kFooter };

struct RptTab {
  int position = 0;  // from the left margin
  RptAlign align = RptAlign::kLeft;
};

// Where a block lies between the margins, and the room inside its frame.
struct RptLayout {
  bool Framed() const { return style != RptStyle::kPlain; }

  RptStyle style = RptStyle::kPlain;
  int left_indent = 0;
  int right_indent = 0;
  int width = 0;
  int line_height = 0;
  int pad = 0;  // at either side
  int space_top = 0;
  int space_bottom = 0;
};

struct RptRun {
  std::string text;
  RptTextFlags flags;
  std::optional<RptTab> stop;  // none for a tab after the last stop too
};

struct RptLine {
  std::vector<RptRun> runs;
  bool wraps = false;  // it ends because it is full
};

struct RptParagraph : RptLayout {
  RptRole role = RptRole::kBody;
  bool centered = false;
  std::vector<RptTab> tabs;
  std::vector<RptLine> lines;
};

// The blanks around the text of a cell in a text file.
enum class RptPad { kNone, kBefore, kBoth };

struct RptColumn {
  int BlanksBefore() const { return pad != RptPad::kNone; }
  int BlanksAfter() const { return pad == RptPad::kBoth; }

  std::string title;
  int max_chars = 0;
  int width = 0;
  RptPad pad = RptPad::kBoth;
};

// A literal text for each column.
using RptRow = std::vector<std::string>;

struct RptTable : RptLayout {
  std::vector<RptColumn> columns;
  std::vector<RptRow> rows;
  std::vector<int> lines;  // of each row, counted as it was added; may be shorter than the rows
};

// It lies in the middle of its frame.
struct RptPicture : RptLayout {
  PictMetafile metafile;
  Size size;
  int frame_height = 0;
};

using RptBlock = std::variant<RptParagraph, RptTable, RptPicture>;

struct RptPage {
  int index = 1;
  int number = 1;              // the one that it bears
  bool starts_section = true;  // its header and footer may differ from those before
  std::optional<RptParagraph> header;
  std::optional<RptParagraph> footer;
  std::vector<RptBlock> blocks;
};
