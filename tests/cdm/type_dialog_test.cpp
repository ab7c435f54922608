/*
 * Drives the dialog that chooses a conceptual data type through its rows, its three fields and its
 * buttons. Open() starts it on a given type, the test presses and fills controls, and after
 * closing it compares `type_` and `accepted_` with what was expected.
 */
#include "cdm/type_dialog.h"

#include "support/driver.h"

namespace {

using testing::HasSubstr;

class CdmTypeChoice : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app.Start();
  }

  // Opens the dialog on `type`; the result arrives when it closes.
  WindowDriver Open(DataTypeParts type) {
    type_ = std::move(type);
    app.Run([&] { accepted_ = CdmTypeDialog({}, type_); });
    return app.Dialog(" Conceptual Data Types ");
  }

  // Members and not locals of Open(), because the dialog still writes to them after Open() has
  // returned.
  DataTypeParts type_;
  bool accepted_ = false;
};

TEST_F(CdmTypeChoice, OpensOnTheRowOfTheTypeOrOnOther) {
  WindowDriver dialog = Open({"N", 10, 2});
  dialog.Screenshot("cdm_type_dialog");
  EXPECT_TRUE(dialog.Control("Number (N)").IsChecked());
  EXPECT_EQ(dialog.Control("Code").Text(), "N");
  EXPECT_EQ(dialog.Control("Length").Text(), "10");
  EXPECT_EQ(dialog.Control("Precision").Text(), "2");
  // A listed row fixes the code, so the field can be edited only under Other, as the VARCHAR2 case
  // below shows.
  EXPECT_FALSE(dialog.Control("Code").IsEnabled());
  dialog.Press("Help");
  const WindowDriver viewer = app.Dialog("Help");
  EXPECT_EQ(viewer.Child("HelpView").Text(), "Conceptual Data Types");
  viewer.Press("Close");
  dialog.Press("Cancel");
  EXPECT_FALSE(accepted_);
  EXPECT_EQ(type_, (DataTypeParts{"N", 10, 2}));

  dialog = Open({"VARCHAR2", 20});
  EXPECT_TRUE(dialog.Control("Other").IsChecked());
  EXPECT_EQ(dialog.Control("Code").Text(), "VARCHAR2");
  EXPECT_TRUE(dialog.Control("Code").IsEnabled());
  dialog.Press("OK");
  EXPECT_TRUE(accepted_);
  EXPECT_EQ(type_, (DataTypeParts{"VARCHAR2", 20}));
}

TEST_F(CdmTypeChoice, ARowThatNeedsALengthRefusesNoneAndOneWithoutTakesNone) {
  WindowDriver dialog = Open({"N", 10, 2});
  dialog.Press("Characters (A)");
  dialog.Control("Length").Fill("");
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), testing::Not(testing::IsEmpty()));
  ASSERT_TRUE(dialog.IsOpen());
  // The length is still empty, yet OK now succeeds: this row does not need one, and 0 stands for
  // none.
  dialog.Press("Long Characters (LA)");
  dialog.Press("OK");
  EXPECT_EQ(type_, (DataTypeParts{"LA", 0, 0}));

  dialog = Open({"N", 10, 2});
  dialog.Press("Integer (I)");
  EXPECT_FALSE(dialog.Control("Length").IsEnabled());
  EXPECT_EQ(dialog.Control("Precision").Text(), "");
  dialog.Press("OK");
  EXPECT_EQ(type_, (DataTypeParts{"I", 0, 0}));

  dialog = Open({"N", 10, 2});
  // Other keeps the code N but drops the demands of the row, so an empty length is accepted.
  dialog.Press("Other");
  dialog.Control("Length").Fill("");
  dialog.Press("OK");
  EXPECT_EQ(type_, (DataTypeParts{"N", 0, 0}));

  dialog = Open({"DECIMAL", 10, 2});
  dialog.Control("Precision").Fill("");
  dialog.Press("OK");
  EXPECT_EQ(type_, (DataTypeParts{"DECIMAL", 10, 0}));
}

}  // namespace
