// The resource compiler names the columns of a grid's layout, and refuses a layout that does not
// name each column once.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/encoding.h"
#include "support/files.h"

namespace {

using testing::HasSubstr;

struct Compiled {
  bool ok;
  std::string errors;
  std::string header;
};

// Puts the columns as they are under one list of a single source file, so the caller must indent
// them by six blanks. The tool gets relative paths, which requires the scratch directory to be the
// current one. Its error output goes to a file, from which the tests read the reason for a
// refusal.
Compiled CompileLayout(std::string_view columns) {
  std::filesystem::create_directory("source");
  WriteScratch("source/parts.yaml", fmt::format("lists:\n  PartList:\n    columns:\n{}", columns));
  const std::string command = fmt::format("'{}' source output 2>errors.txt",
                                          PathToNative(SourcePath("tools/compile-resources")));
  const bool ok = std::system(command.c_str()) == 0;
  // The header takes its name from the source file: parts.yaml becomes res/parts.h.
  return {ok, ReadBytes(ScratchPath("errors.txt")), ReadBytes(ScratchPath("output/res/parts.h"))};
}

// Numbers follow the order of the layout and count hidden columns too, so name gets 1 because the
// hidden position comes before it. The field data_type becomes kDataType, and the count closes the
// list with 4.
TEST(ResourceCompiler, NamesEveryColumnOfALayoutByItsField) {
  const Compiled compiled = CompileLayout(
      "      - {field: position, hidden: true}\n"
      "      - {title: Name, field: name, width: 100}\n"
      "      - {field: data_type, hidden: true}\n"
      "      - {title: P, field: primary, check: true}\n");
  ASSERT_TRUE(compiled.ok) << compiled.errors;
  EXPECT_THAT(compiled.header, HasSubstr("namespace col::part_list {\n"
                                         "inline constexpr int kPosition{0};\n"
                                         "inline constexpr int kName{1};\n"
                                         "inline constexpr int kDataType{2};\n"
                                         "inline constexpr int kPrimary{3};\n"
                                         "inline constexpr int kColumnCount{4};\n"));
}

TEST(ResourceCompiler, RefusesALayoutThatDoesNotNameEachColumnOnce) {
  // Each case breaks one rule, and the error is a part of the message expected. In the last one
  // the field itself is well formed, but column_count would become kColumnCount, the name already
  // taken by the number of columns.
  const struct {
    const char* columns;
    const char* error;
  } cases[] = {
      {"      - {title: Name, field: name}\n      - {title: P, check: true}\n", "needs a field"},
      {"      - {title: Name, field: Name}\n", "needs a field in lower case"},
      {"      - {title: Name, field: name}\n      - {title: N, field: name}\n",
       "field name is given twice"},
      {"      - {title: Count, field: column_count}\n", "already defined"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.columns);
    const Compiled compiled = CompileLayout(one.columns);
    EXPECT_FALSE(compiled.ok);
    EXPECT_THAT(compiled.errors, HasSubstr(one.error));
  }
}

}  // namespace
