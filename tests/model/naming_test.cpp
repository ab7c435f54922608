/*
 * Judges and repairs names and codes by rules that NameChkRulesOf holds for each kind of text. The
 * rules are shared state: a test sets them first, and the later checks and copies follow them.
 * Repairing converts the case, puts an underscore for a character that is not allowed and cuts
 * what is too long.
 */
#include "model/naming.h"

#include <gtest/gtest.h>

#include "foundation/settings.h"

namespace {

TEST(Naming, ChecksAndRepairsByTheDefaults) {
  EXPECT_EQ(NameChkCopyCode("d\xE9j\xE0 vu"), "DEJA_VU");
  EXPECT_EQ(NameChkCopyName("d\xE9j\xE0*vu"), "d\xE9j\xE0_vu");
  std::string code = "Order Line";
  EXPECT_FALSE(NameChkValidCode(code));
  EXPECT_FALSE(NameChkAccepts(code, ObjText::kCode));
  EXPECT_TRUE(NameChkAccepts("d\xE9j\xE0", ObjText::kCode));

  // A rule of one's own replaces the default check of characters, so the space now passes. The ten
  // characters pass too, because length is a matter of cutting and not of refusal.
  NameChkRulesOf(ObjText::kCode).max_length = 5;
  EXPECT_TRUE(NameChkAccepts(code, ObjText::kCode));
  // The argument is rewritten in place: Order Line is put in capitals and cut to five characters.
  EXPECT_TRUE(NameChkValidCode(code));
  EXPECT_EQ(code, "ORDER");
  // The limit of 5 is still set but no longer counts, so all nine letters stay.
  NameChkRulesOf(ObjText::kCode).use_defaults = true;
  EXPECT_EQ(NameChkCopyCode("customers"), "CUSTOMERS");
}

TEST(Naming, ReadsCharacterLists) {
  const struct {
    const char* list;
    bool well_formed;
    // What ab"1$ becomes under the list. In the last case reading stops at the bare b: the a
    // before it stays allowed, while the digits after it do not count, so the 1 is replaced too.
    const char* repaired;
  } cases[] = {
      {"", true, "ab\"1$"},
      {"'a'-'z'", true, "ab___"},
      {R"( "$" , '0'-'9')", true, "___1$"},
      {R"("a"")", true, "a_\"__"},
      {R"("ab)", true, "ab___"},
      {R"("")", true, "ab\"1$"},
      {"a-z", false, "_____"},
      {"'a'-'a', b, '0'-'9'", false, "a____"},
  };
  for (const auto& c : cases) {
    NameChkRulesOf(ObjText::kName) = {.valid_chars = c.list};
    EXPECT_EQ(NameChkListValid(c.list), c.well_formed) << c.list;
    EXPECT_EQ(NameChkCopyName("ab\"1$"), c.repaired) << c.list;
  }
}

TEST(Naming, SurvivesTheSettingsFile) {
  NameChkRulesOf(ObjText::kCode).valid_chars = "'A'-'Z'";
  NameChkRulesOf(ObjText::kName).lower_case = true;
  NameChkWriteIni();
  ProfAppWriteString("InvldChrCode", "XY");
  ProfAppWriteInt("LengthCode", 500);
  // Both are emptied so that what follows can come from the settings alone.
  NameChkRulesOf(ObjText::kCode) = NameChkRulesOf(ObjText::kName) = {};

  NameChkReadIni();
  // The text is put in capitals first, so w passes as W. X is in the list of refused characters,
  // and 1 is outside A to Z.
  EXPECT_EQ(NameChkCopyCode("wx1"), "W__");
  // The stored length of 500 is not taken over; 30 applies instead.
  EXPECT_EQ(NameChkCopyCode(std::string(40, 'A')), std::string(30, 'A'));
  EXPECT_EQ(NameChkCopyName("A+B"), "a_b");
}

// A check prepares the rules once and judges every text of a model with them.
TEST(Naming, PreparedRulesJudgeLikeTheRulesInForce) {
  NameChkRulesOf(ObjText::kCode).max_length = 5;
  NameChkRulesOf(ObjText::kName) = {.lower_case = true, .valid_chars = "'a'-'z'"};
  const ObjText texts[] = {ObjText::kName, ObjText::kCode};
  const NameChkPrepared prepared[] = {NameChkPrepare(ObjText::kName),
                                      NameChkPrepare(ObjText::kCode)};
  for (const char* text :
       {"Order Line", "ORDER LINE", "OrderLine", "d\xE9j\xE0", "\xC9t\xE9", "abc$", "A\tB", ""}) {
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(NameChkAccepts(prepared[i], text), NameChkAccepts(text, texts[i])) << text;
    }
  }
  // Comparing the two overloads would not show an error they share, so these results are spelled
  // out. The capitals pass because the case is converted before the list is applied.
  EXPECT_TRUE(NameChkAccepts(prepared[0], "OrderLine"));
  EXPECT_FALSE(NameChkAccepts(prepared[0], "Order Line"));
  EXPECT_TRUE(NameChkAccepts(prepared[1], "ORDER LINE"));
}

}  // namespace
