// The texts of a Rich Text file, and what stands before its first page.
#pragma once

#include <string>
#include <string_view>

#include "report/options.h"

// Plain ASCII that reads as the text, whatever this holds, characters beyond the code page too.
// Control characters but the tab are lost.
std::string RptRtfEscape(std::string_view text);
// The same, added to the end of `rtf`.
void RptRtfEscapeTo(std::string& rtf, std::string_view text);
// The fonts, colours and styles, the paper and its margins. The fonts, and AMI Pro's styles, are
// numbered like RptRole.
std::string RptRtfHeader(const RptOptions& options);
