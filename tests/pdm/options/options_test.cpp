/*
 * Checks physical option text against one small definition list, in which next exists both at the
 * top level and inside storage. Typed text is normalized into definition order, stored text is
 * parsed into a table and rebuilt, and marks set on single rows are spread through their blocks
 * before the text is built again. Parsing and marking change the table in place, so each test that
 * needs one loads its own.
 */
#include <gmock/gmock.h>

#include "pdm/options/option_text.h"
#include "platform/encoding.h"

namespace {

constexpr char kDefinitions[] = R"(next %d
next extent %d
:
<mode> %s : list=online|read only
storage : comp=yes, separator=yes, parenthesis=yes
{
initial %s : default=10K
next %s
}
using : composite=yes
{
  pool : composite=yes
  {
    size %d
  }
  cache : composite=yes
  {
    pages %d
  }
}
nosort)";

std::string Normalized(std::string_view text, PhysOptForce force = PhysOptForce::kYes) {
  return TextWithLf(PhysOptNormalize(kDefinitions, text, force));
}

// An unknown name gives table.size(), which is no valid index, so callers pass names found in
// kDefinitions.
int IndexOf(const PhysOptTable& table, std::string_view name) {
  return std::ranges::find(table, name, &PhysOptRow::Name) - table.begin();
}

TEST(PhysicalOptions, ReadsAttributes) {
  const char* attributes = R"(list="a,b | c||", DEFAULT = 5, category=Storage)";
  EXPECT_THAT(PhysOptGetList(attributes), testing::ElementsAre("a,b", "c"));
  EXPECT_EQ(PhysOptGetDefault(attributes), "5");
  EXPECT_EQ(PhysOptFlags(attributes), Flags({PhysOptFlag::kList, PhysOptFlag::kStorage}));
}

TEST(PhysicalOptions, NormalizesTypedText) {
  // A lone initial 1M brings its storage block along, since initial is defined only there; next
  // goes to the top level unless it is typed inside the parentheses.
  const std::pair<const char*, const char*> cases[] = {
      {"NOSORT next extent 5", "next extent 5\nnosort"},
      {"nextval 3 odd, next 4", "next 4\nnextval 3\nodd"},
      {"READ ONLY", "<mode> read only"},
      {"next (a, (b)) nosort", "next (a, (b))\nnosort"},
      {"storage(next 2M,\r\ninitial 1M) next 7",
       "next 7\nstorage\n(\n   initial 1M,\n   next 2M\n)"},
      {"storage", "storage"},
      {"initial 1M", "storage\n(\n   initial 1M\n)"},
      {"using pool size 3", "using\n{\n   pool\n   {\n      size 3\n   }\n}"}};
  for (const auto& [typed, stored] : cases) {
    EXPECT_EQ(Normalized(typed), stored);
    // Stored text must be a fixed point, or saving it repeatedly would keep changing it.
    EXPECT_EQ(Normalized(stored), stored);
  }
  // With kNo the typed order stays, whereas kYes would put next 1 before nosort.
  EXPECT_EQ(Normalized("nosort\r\nnext 1", PhysOptForce::kNo), "nosort\nnext 1");
}

TEST(PhysicalOptions, ReadsStoredTextIntoItsBlocks) {
  const std::string stored =
      "next 1 or so\r\n<mode> online\r\nstorage\r\n(\r\n   initial 1M,\r\n   next 2M\r\n)";
  PhysOptTable table = PhysOptLoadList(kDefinitions);
  // Lines that match no definition come back to the caller and leave the table's own text
  // untouched.
  EXPECT_EQ(PhysOptParseText(table, stored + "\r\nodd  one\r\n(\r\na\r\n)"),
            "odd one\r\n(\r\na\r\n)");
  EXPECT_EQ(PhysOptBuildText(table), stored);
}

TEST(PhysicalOptions, MarksFollowTheBlocks) {
  PhysOptTable table = PhysOptLoadList(kDefinitions);
  // The calls share one table, so they build on each other: clearing cache drops pages 1 but keeps
  // the size 1 set before it, and clearing using empties the text.
  const auto use = [&](std::string_view name, bool used) {
    table[IndexOf(table, name)].used = used;
    table[IndexOf(table, name)].value = "1";
    PhysOptPropagateUse(table, IndexOf(table, name));
    return TextWithLf(PhysOptBuildText(table));
  };
  EXPECT_EQ(use("pages", true), "using\n{\n   cache\n   {\n      pages 1\n   }\n}");
  use("size", true);
  EXPECT_EQ(use("cache", false), "using\n{\n   pool\n   {\n      size 1\n   }\n}");
  EXPECT_EQ(use("using", false), "");
}

TEST(PhysicalOptions, ScriptsGetNeitherMarkersNorBraces) {
  EXPECT_EQ(PhysOptStripMarkers("a\r\n{\r\n   <m> on\r\n   {\r\n}\r\n(\r\nb > 1 < 2\r\n)"),
            "a\r\n   on\r\n(\r\nb > 1 < 2\r\n)");
}

}  // namespace
