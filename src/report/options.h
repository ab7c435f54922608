// What every report of a run shares: where it goes, its fonts and switches, and its paper.
// Lengths are in twips, 1440 to the inch.
#pragma once

#include <array>
#include <string>

#include "foundation/draw/font.h"
#include "platform/types.h"

inline constexpr int kTwipsPerInch = 1440;
// A cell of the grid that text files are laid out on. Other outputs use it as a unit.
inline constexpr int kRptCharWidth = 144;
inline constexpr int kRptCharHeight = 240;

constexpr int RptChars(int count) { return count * kRptCharWidth; }
int RptMmToTwips(double millimetres);

enum class RptOutputMode { kPrinter, kText, kRtfWord, kRtfWordPerfect, kRtfReduced, kRtfAmiPro };

constexpr bool RptIsRtf(RptOutputMode mode) { return mode >= RptOutputMode::kRtfWord; }
// Whether the word processor repeats the page header and footer by itself, in the margins.
constexpr bool RptHasSections(RptOutputMode mode) {
  return mode == RptOutputMode::kRtfWord || mode == RptOutputMode::kRtfAmiPro;
}

enum class RptBorder { kSingle, kDouble, kNoGraphics, kNone };
enum class RptUnit { kMillimetre, kInch, kCharacter };
// The first two columns of object lists. The settings file holds these numbers.
enum class RptListMode { kNameAndCode = 1, kNameAndLabel = 2, kCodeAndLabel = 3 };

struct RptMargins {
  int left = 510;
  int right = 680;
  int top = 566;
  int bottom = 566;

  bool operator==(const RptMargins&) const = default;
};

struct RptPageSetup {
  std::string paper_name;  // one of the printer's; empty for a size of the user's
  Size paper;              // as it is turned
  bool landscape = false;
  RptUnit unit = RptUnit::kInch;  // in which the user sees lengths
  RptMargins margins;
};

// What the Default button restores.
struct RptLayoutOptions {
  FontSpec body_font{"Arial", 10};
  FontSpec header_font{"Arial", 10};
  FontSpec footer_font{"Arial", 10};
  bool page_break = true;  // each item begins a page
  bool with_header = true;
  bool with_footer = true;
  RptListMode list_mode = RptListMode::kNameAndCode;
  std::array<int, 6> list_widths{30, 30, 20, 40, 20, 40};  // in characters, two for each mode
  bool word_wrap = true;                                   // only kept and shown
  bool sort_by_name = true;
};

inline constexpr int kRptLastPage = 9999;
// Of the page header's or footer's text, as the dialog takes it.
inline constexpr int kRptMaxBandText = 131;

struct RptOptions : RptLayoutOptions {
  RptOutputMode mode = RptOutputMode::kPrinter;
  std::string output_path;
  RptBorder border = RptBorder::kSingle;
  RptPageSetup page;
  // With text variables; a backslash and t separates the three parts, a backslash and l lines.
  std::string header_text;
  std::string footer_text;
  bool graphics_one_page = true;

  int copies = 1;
  bool all_pages = true;
  int from_page = 1;  // these two count from 1, whatever number the first page bears
  int to_page = kRptLastPage;
  int first_page_number = 1;
};

// The first call takes the paper from the printer.
RptOptions& RptGetOptions();
void RptTakePrinterPaper(RptPageSetup& page);
// Directs the next report to the printer, on its paper.
void RptUsePrinter();
// For one of the file modes. The file is proposed under the document's name, where the last report
// was written. False when the user names no file.
[[nodiscard]] bool RptAskOutputFile(Window owner, std::string_view document);
// Of the first (0) or second (1) column of an object list.
int RptListColumnWidth(RptListMode mode, int column);

// The bands of a page, from the top left corner of its margins. The header lies at the top.
struct RptGeometry {
  Size area;
  int body_top = 0;
  int body_bottom = 0;
  int footer_top = 0;
};

RptGeometry RptPageGeometry(const RptOptions& options);
// Whether the margins leave room for a header, a footer and some lines, in every output mode.
bool RptPageFits(const RptPageSetup& page);
