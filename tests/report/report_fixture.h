// Reports without a window, and what they say page by page.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "report/options.h"
#include "support/messages.h"

class ReportTest : public testing::Test {
 protected:
  // Directs the next report to a scratch file of that name, also from the printer.
  void Use(RptOutputMode mode, std::string_view name);
  // Of a text file or from the printer, with runs of blanks and line ends made one blank.
  std::vector<std::string> Pages() const;

  CapturedMessages messages;
  RptOptions& options = RptGetOptions();
  std::string path;
};

int Occurrences(std::string_view text, std::string_view wanted);
