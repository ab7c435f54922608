// Printers, their paper and their jobs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

class Canvas;

// Always among the printers. It needs an output file.
inline constexpr char kPdfPrinter[] = "PDF";

struct PrinterSetup {
  std::string name = kPdfPrinter;
  std::string output_file;  // when given, any printer writes this PDF file instead of printing
  std::string paper;        // the name of one of PrinterPapers; empty for the printer's own
  bool landscape = false;
};

struct PrinterPaper {
  std::string name;
  Size tenths_of_mm;  // upright
};

// Of the paper as it is turned.
struct PrinterMetrics {
  Size page_dots;
  Size paper_mm;
  Point offset_mm;  // where the printable area, and the canvas's origin, lies on the paper
  int dpi = 0;
};

std::vector<std::string> PrinterNames();
// The system's default printer, or else the PDF printer.
std::string PrinterDefaultName();
std::vector<PrinterPaper> PrinterPapers(std::string_view printer);
// None for a printer that does not exist.
std::optional<PrinterMetrics> PrinterReadMetrics(const PrinterSetup& setup);
// Lets the user choose the paper and its orientation. False when cancelled.
bool PrinterSetupDialog(Window owner, PrinterSetup& setup);

// One document. A job that is destroyed before End is aborted: nothing is printed, and a file
// that it was to replace stays as it was.
class PrintJob {
 public:
  // Null for a printer that does not exist.
  static std::unique_ptr<PrintJob> Open(const PrinterSetup& setup);
  virtual ~PrintJob() = default;

  // In printer dots. What is drawn outside Start and End is lost.
  virtual std::shared_ptr<Canvas> canvas() = 0;
  [[nodiscard]] virtual bool Start(std::string_view document) = 0;
  // How often each page that is ended from now on comes out.
  virtual void SetCopies(int copies) = 0;
  // The next drawing begins a new page.
  [[nodiscard]] virtual bool EndPage() = 0;
  [[nodiscard]] virtual bool End() = 0;
};
