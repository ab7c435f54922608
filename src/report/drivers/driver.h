// What turns the pages of a report into output, following the options as they were at its start.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/file_stream.h"
#include "report/options.h"
#include "report/page.h"

// Both calls are false when the output has failed, which the user has been told, or was cancelled.
class RptDriver {
 public:
  virtual ~RptDriver() = default;
  [[nodiscard]] virtual bool Emit(const RptPage& page) = 0;
  [[nodiscard]] virtual bool End() = 0;

 protected:
  const RptOptions& options_ = RptGetOptions();
  const RptGeometry geometry_ = RptPageGeometry(options_);
};

// Pages of characters in the OEM code page, each ended by a form feed. Pictures are left out.
std::unique_ptr<RptDriver> RptTxtBegin(std::unique_ptr<FileStream> file);
// In the dialect of the output mode.
std::unique_ptr<RptDriver> RptRtfBegin(std::unique_ptr<FileStream> file);
// Null when the job does not start.
std::unique_ptr<RptDriver> RptPrnBegin(Window owner, std::string_view document);
