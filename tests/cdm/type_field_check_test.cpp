/*
 * Checks the three fields of a type, and the result made of them, inside a small sample dialog.
 * Pressing OK runs the check, which may rewrite the fields, refuse them or ask a question; only
 * after it succeeds does `accepted` record what they hold. The last test fills the same fields
 * from the dialog of types instead.
 */
#include <gmock/gmock.h>

#include "cdm/type_dialog.h"
#include "support/sample_dialogs.h"

namespace {

using testing::HasSubstr;

constexpr CdmTypeFields kFields{.type = 101, .length = 102, .precision = 103, .result = 104};

// Its OK checks the fields, asking about a type that is not conceptual, and keeps what they hold
// then: "TYPE|LENGTH|PRECISION|RESULT".
class TypeFields : public DlgProc {
 public:
  std::string accepted;

 private:
  bool OnOk() override {
    // Returning false keeps the dialog open and leaves `accepted` empty. The texts are read only
    // after the check, since it rewrites them: "va" and "30" become "VA", "30" and the result
    // "VA30".
    if (!CdmTypeFieldCheck(window, nullptr, kFields, /*ask=*/true)) return false;
    for (int control : {kFields.type, kFields.length, kFields.precision}) {
      accepted += DlgGetText(window, control) + "|";
    }
    accepted += DlgGetText(window, kFields.result);
    return true;
  }
};

class CdmTypeFieldChecks : public SampleDialogTest {
 protected:
  WindowDriver Open(TypeFields& proc, const char* type, const char* length, const char* precision) {
    WindowDriver dialog = RunModal(dlg::kSampleTypeFields, proc);
    dialog.Control("Type").Fill(type);
    dialog.Control("Length").Fill(length);
    dialog.Control("Precision").Fill(precision);
    // OK is pressed here, so the dialog returned may already be closed.
    dialog.Press("OK");
    return dialog;
  }
};

TEST_F(CdmTypeFieldChecks, WriteAUsableTypeInItsPlainForm) {
  struct Case {
    const char* type;
    const char* length;
    const char* precision;
    const char* accepted;
  };
  for (const Case& c : {Case{"", "", "", "A|10||A10"}, Case{"va", "30", "", "VA|30||VA30"},
                        Case{"n", "8", "0", "N|8||N8"}, Case{"I", "", "", "I|||I"}}) {
    // A new object for each case, because OnOk() appends to `accepted`.
    TypeFields proc;
    const WindowDriver dialog = Open(proc, c.type, c.length, c.precision);
    EXPECT_FALSE(dialog.IsOpen()) << c.type;
    EXPECT_EQ(proc.accepted, c.accepted);
  }
}

TEST_F(CdmTypeFieldChecks, RefuseAPrecisionNotBelowTheLengthAndAskAboutAnOtherType) {
  TypeFields proc;
  // The precision has to be strictly below the length, so 5 with 5 is refused.
  const WindowDriver dialog = Open(proc, "N", "5", "5");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("smaller than the length"));
  EXPECT_TRUE(dialog.IsOpen());

  dialog.Control("Type").Fill("STRING");
  dialog.Control("Precision").Fill("");
  dialog.Press("OK");
  // No sends the user back to the open dialog, and the next OK asks again; the earlier answer is
  // not remembered.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("\"STRING5\" is not a conceptual"));
  EXPECT_TRUE(dialog.IsOpen());
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("STRING5"));
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(proc.accepted, "STRING|5||STRING5");
}

TEST_F(CdmTypeFieldChecks, TheDialogOfTypesFillsTheFields) {
  TypeFields proc;
  const WindowDriver fields = RunModal(dlg::kSampleTypeFields, proc);
  fields.Control("Type").Fill("N");
  fields.Control("Length").Fill("10");
  fields.Control("Precision").Fill("2");
  bool chosen = false;
  app.Run([&] { chosen = CdmTypeDialogForFields(fields.window(), kFields); });
  WindowDriver types = app.Dialog(" Conceptual Data Types ");
  EXPECT_TRUE(types.Control("Number (N)").IsChecked());
  types.Press("Variable Characters (VA)");
  types.Control("Length").Fill("40");
  types.Press("OK");
  EXPECT_TRUE(chosen);
  EXPECT_EQ(fields.Control("Type").Text(), "VA");
  EXPECT_EQ(fields.Control("Length").Text(), "40");
  // The 2 that was there is cleared, since the chosen type has no precision.
  EXPECT_EQ(fields.Control("Precision").Text(), "");
  fields.Press("Cancel");
}

}  // namespace
