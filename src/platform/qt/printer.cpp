/*
 * Lists printers and papers, reads page metrics, runs the page setup dialog and prints documents
 * through QPrinter. MakePrinter turns a PrinterSetup into a configured QPrinter, or null, and the
 * metrics, the dialog and the jobs all start from it. A job goes through Start, then drawing and
 * EndPage for each page, then End. Until End the pages are only recordings held in memory; End
 * replays them onto the printer, or into a temporary PDF that is checked before it reaches the
 * target file.
 */
#include "platform/printer.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/files.h"
#include "platform/qt/convert.h"
#include "platform/qt/page_canvas.h"
#include "platform/qt/painter_canvas.h"
#include "platform/qt/registry.h"
#include "platform/system.h"

namespace {

// Pages reach every printer as outlines, so this only sets the grid that they are laid out on.
constexpr int kDotsPerInch = 300;
// 300 / 96 = 3.125, so a dash one screen pixel long comes out about three dots long.
constexpr qreal kDotsPerScreenPixel = kDotsPerInch / 96.0;

// The first entry is also the paper that the PDF printer starts with.
constexpr QPageSize::PageSizeId kPdfPapers[] = {
    QPageSize::A4, QPageSize::A5,     QPageSize::A3,    QPageSize::A2,     QPageSize::A1,
    QPageSize::A0, QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid};

QList<QPageSize> PapersOf(std::string_view printer) {
  if (printer != kPdfPrinter) return QPrinterInfo::printerInfo(ToQt(printer)).supportedPageSizes();
  QList<QPageSize> papers;
  for (QPageSize::PageSizeId id : kPdfPapers) papers.append(QPageSize(id));
  return papers;
}

// A paper is named by its standard key, or else "Custom.WxH" in points.
std::string NameOf(const QPageSize& paper) {
  if (paper.id() != QPageSize::Custom) return FromQt(paper.key());
  const QSize points = paper.sizePoints();
  return FromQt(QString("Custom.%1x%2").arg(points.width()).arg(points.height()));
}

QPageSize PaperNamed(std::string_view name) {
  const QString key = ToQt(name);
  // "Custom.200x300" splits into 200 and 300 points. Qt matches sizes loosely, so one close to a
  // standard paper comes back as that paper.
  if (key.startsWith("Custom.")) {
    const QString size = key.section('.', 1);
    return QPageSize(QSize(size.section('x', 0, 0).toInt(), size.section('x', 1).toInt()));
  }
  for (int number = 0; number <= QPageSize::LastPageSize; ++number) {
    const auto id = static_cast<QPageSize::PageSizeId>(number);
    if (!key.isEmpty() && QPageSize::key(id) == key) return QPageSize(id);
  }
  // An invalid size, which MakePrinter takes to mean that the printer keeps the paper it has.
  return {};
}

// The whole paper is drawn on: the program keeps its own margins.
std::unique_ptr<QPrinter> MakePrinter(const PrinterSetup& setup) {
  SysStart();
  std::unique_ptr<QPrinter> printer;
  if (setup.name == kPdfPrinter) {
    printer = std::make_unique<QPrinter>(QPrinterInfo());
    printer->setOutputFormat(QPrinter::PdfFormat);
    // This comes before the setup's own paper is applied, so A4 holds when the setup names none
    // that is known.
    printer->setPageSize(QPageSize(kPdfPapers[0]));
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(setup.name));
    // A printer that is no longer installed ends here, and the callers report null as their own
    // failure.
    if (info.isNull()) return nullptr;
    printer = std::make_unique<QPrinter>(info);
  }
  printer->setResolution(kDotsPerInch);
  printer->setFullPage(true);
  if (const QPageSize paper = PaperNamed(setup.paper); paper.isValid()) printer->setPageSize(paper);
  printer->setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return printer;
}

class PrinterCanvas : public PainterCanvas {
 public:
  PrinterCanvas() : PainterCanvas(kDotsPerScreenPixel) {}

  // The page is measured in dots at the resolution set by MakePrinter: upright A4 is about 2480 by
  // 3508. Draw only after this returns true.
  bool Open(QPrinter& printer) {
    page_ = printer.pageLayout().fullRectPixels(kDotsPerInch);
    return painter_.begin(&printer);
  }
  bool Close() { return painter_.end(); }

 private:
  QRect Prepare() override { return page_; }

  QRect page_;
};

// Pages are kept until the end, and a file is written beside its target, so that a job that is
// given up leaves nothing behind.
class QtPrintJob : public PrintJob {
 public:
  QtPrintJob(std::unique_ptr<QPrinter> printer, const PrinterSetup& setup)
      : printer_(std::move(printer)), setup_(setup) {}

  std::shared_ptr<Canvas> canvas() override { return canvas_; }

  bool Start(std::string_view document) override {
    // Drops whatever was drawn before the job, so that it does not end up on the first page.
    canvas_->TakePage();
    pages_.clear();
    printer_->setDocName(ToQt(document));
    const bool to_file = !setup_.output_file.empty();
    if (to_file) file_ = SysFileWriter::Open(setup_.output_file);
    // The PDF printer without an output file has nowhere to put its pages, so it does not start.
    started_ = to_file ? file_ != nullptr : setup_.name != kPdfPrinter;
    return started_;
  }

  void SetCopies(int copies) override { copies_ = std::max(1, copies); }

  bool EndPage() override {
    // Copies are repeated page by page: two copies of pages A and B print as A A B B. Only the
    // pointer is repeated, not the recording.
    if (started_) pages_.insert(pages_.end(), copies_, canvas_->TakePage());
    return started_;
  }

  bool End() override {
    // Figures drawn since the last EndPage still make a page, so the caller need not end the last
    // one.
    if (!canvas_->IsBlank() && !EndPage()) return false;
    // A second End without a new Start fails here instead of printing the pages again.
    if (!std::exchange(started_, false)) return false;
    // Without a file, a job with no pages succeeds and leaves the printer untouched.
    return file_ ? PrintToFile() : pages_.empty() || PrintPages();
  }

 private:
  bool PrintPages() {
    PrinterCanvas paper;
    if (!paper.Open(*printer_)) return false;
    bool printed = true;
    for (size_t i = 0; printed && i < pages_.size(); ++i) {
      // Opening the painter has already begun the first page, so only later ones need newPage.
      printed = i == 0 || printer_->newPage();
      PageCanvas::Draw(*pages_[i], paper);
    }
    if (!printed) printer_->abort();
    return paper.Close() && printed && printer_->printerState() != QPrinter::Error;
  }

  bool PrintToFile() {
    const std::optional<std::string> draft = SysMakeTempFile("print", "pdf");
    if (!draft) return false;
    // Kept across the change of output format and set again below, so that the paper and
    // orientation hold for the draft.
    const QPageLayout layout = printer_->pageLayout();
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(ToQt(*draft));
    printer_->setPageLayout(layout);
    // PrintPages has closed its painter by the time it returns, so the draft is finished when it
    // is read.
    const std::string pdf = PrintPages() ? SysReadFile(*draft).value_or("") : "";
    SysDeleteFile(*draft);
    // Qt does not notice a full disk.
    const bool whole = pdf.find("%%EOF", pdf.size() - std::min<size_t>(pdf.size(), 16)) != pdf.npos;
    // A complete PDF has its end marker in the last 16 bytes; for 1000 bytes the search starts at
    // 984. Without the marker the target is not written.
    return whole && file_->Write(pdf) && file_->Commit();
  }

  std::unique_ptr<QPrinter> printer_;
  PrinterSetup setup_;
  // Null when the job goes to a device; End chooses its route by this.
  std::unique_ptr<SysFileWriter> file_;
  std::shared_ptr<PageCanvas> canvas_ = std::make_shared<PageCanvas>();
  std::vector<std::shared_ptr<const PageCanvas::Page>> pages_;
  int copies_ = 1;
  bool started_ = false;
};

}  // namespace

std::vector<std::string> PrinterNames() {
  SysStart();
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    // A device with the PDF printer's name is left out, so that the name appears once, at the end.
    if (name != kPdfPrinter) names.push_back(PathFromQt(name));
  }
  names.emplace_back(kPdfPrinter);
  return names;
}

std::string PrinterDefaultName() {
  SysStart();
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? kPdfPrinter : PathFromQt(name);
}

std::vector<PrinterPaper> PrinterPapers(std::string_view printer) {
  SysStart();
  std::vector<PrinterPaper> papers;
  for (const QPageSize& paper : PapersOf(printer)) {
    // In tenths of a millimetre: A4 becomes 2100 by 2970.
    papers.push_back({NameOf(paper), FromQt((paper.size(QPageSize::Millimeter) * 10).toSize())});
  }
  return papers;
}

std::optional<PrinterMetrics> PrinterReadMetrics(const PrinterSetup& setup) {
  const std::unique_ptr<QPrinter> printer = MakePrinter(setup);
  if (!printer) return {};
  // The layout has the orientation applied, so landscape swaps width and height in both sizes.
  // Millimetres are rounded: Letter, 215.9 by 279.4, reads 216 by 279.
  const QPageLayout layout = printer->pageLayout();
  return PrinterMetrics{
      .page_dots = FromQt(layout.fullRectPixels(kDotsPerInch).size()),
      .paper_mm = FromQt(layout.fullRect(QPageLayout::Millimeter).size().toSize()),
      .dpi = kDotsPerInch};
}

bool PrinterSetupDialog(Window owner, PrinterSetup& setup) {
  const std::unique_ptr<QPrinter> printer = MakePrinter(setup);
  if (!printer) return false;
  const ArrowCursor arrow;
  // The owner may be destroyed while the dialog runs, and the pointer then turns null.
  const QPointer<QWidget> above = OwnerWidget(owner);
  QPageSetupDialog dialog(printer.get(), above);
  // The margins and the pages to a sheet are the program's own business.
  for (const char* name : {"groupBox", "pagesPerSheetButtonGroup"}) {
    if (auto* group = dialog.findChild<QWidget*>(name)) group->hide();
  }
  const int result = dialog.exec();
  if (above) above->activateWindow();
  // On cancel the setup stays as it was.
  if (result != QDialog::Accepted) return false;
  setup.paper = NameOf(printer->pageLayout().pageSize());
  setup.landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
  return true;
}

std::unique_ptr<PrintJob> PrintJob::Open(const PrinterSetup& setup) {
  std::unique_ptr<QPrinter> printer = MakePrinter(setup);
  if (!printer) return nullptr;
  return std::make_unique<QtPrintJob>(std::move(printer), setup);
}
