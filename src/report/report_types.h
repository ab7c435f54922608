// Report types: named sets of options, each a section of the settings file of a kind of report.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/settings.h"

inline constexpr int kMaxReportTypeName = 30;

struct RptIniContext {
  std::string prefix;  // of the file's name
  // For the keys that the kind of report adds to the engine's.
  std::function<void(const ProfSection& type)> load;
  std::function<void(const ProfSection& type)> save;
};

// Comes before any of the others.
void RptIniSetContext(RptIniContext context);
// The paper and the margins stay.
void RptIniDefaults();

std::vector<std::string> RptIniTypes();
// Empty when there is none.
const std::string& RptIniCurrentType();
// No type is current until one is loaded.
void RptIniForgetType();

// These make the type the current one. Margins that do not fit the paper load as the usual ones.
void RptIniLoadType(std::string_view type);
// The one that was last saved, or else the first.
void RptIniLoadDefaultType();
// A new name joins the list. The type becomes the default one.
void RptIniSaveType(std::string_view type);
void RptIniSaveCurrentType();
// No type is current afterwards, and the options stay as they are.
void RptIniDeleteCurrentType();
