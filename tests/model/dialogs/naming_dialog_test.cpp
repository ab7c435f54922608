/*
 * Checks that the naming dialog stores the rules for names and codes together, or neither when a
 * list is malformed. Results are read back through the naming functions that use those rules.
 */
#include "model/dialogs/naming_dialog.h"

#include "model/naming.h"
#include "res/model/dialogs/naming_dialog.h"
#include "support/model_dialog_test.h"

namespace {

namespace ids = id::name_and_code;

using NamingDialog = ModelDialogTest;

TEST_F(NamingDialog, StoresBothPagesInTheSettings) {
  const auto dialog = Open(NameChkDialog);
  dialog.Control(ids::kNameLength).Fill("99");
  dialog.Control(ids::kNameValid).Fill("'a'-'z'");
  EXPECT_FALSE(dialog.Control(ids::kNameAll).IsChecked());
  app.Keys("Alt+C, Alt+M").Type("8").Keys("Alt+L");
  EXPECT_FALSE(dialog.Control(ids::kCodeUpper).IsChecked());
  dialog.Screenshot("naming");
  app.Keys("Enter");

  // The rules in memory are reset first, so the values checked below must come from the settings.
  NameChkRulesOf(ObjText::kCode) = {};
  NameChkReadIni();
  // Lower case, a blank turned into an underscore, then a cut at 8 characters.
  EXPECT_EQ(NameChkCopyCode("Order Lines"), "order_li");
  EXPECT_EQ(NameChkCopyName("Order"), "_rder");
  // The 99 entered was limited to 30.
  EXPECT_EQ(NameChkRulesOf(ObjText::kName).max_length, 30);
}

TEST_F(NamingDialog, AMalformedListIsShownAndNothingIsStored) {
  const auto dialog = Open(NameChkDialog);
  dialog.Press(ids::kNameUpper);
  dialog.Press(ids::kCode);
  dialog.Control(ids::kCodeInvalid).Fill("a-z");
  dialog.Press(ids::kName);
  dialog.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "Invalid value.");
  EXPECT_TRUE(dialog.Control(ids::kCodeInvalid).HasFocus());
  EXPECT_FALSE(NameChkRulesOf(ObjText::kName).upper_case);

  dialog.Press(ids::kDefault);
  dialog.Press("OK");
  EXPECT_TRUE(accepted);
  EXPECT_FALSE(NameChkRulesOf(ObjText::kName).upper_case);
}

}  // namespace
