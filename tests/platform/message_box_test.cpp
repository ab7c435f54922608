/*
 * Checks that a message box joins a final question mark to the word before it without changing the
 * text its caller sees.
 */
#include <QApplication>
#include <QMessageBox>

#include "platform/dialog.h"
#include "support/driver.h"

namespace {

using MessageBox = AppTest;

TEST_F(MessageBox, KeepsAQuestionMarkOnTheLineOfItsLastWord) {
  app.Start();
  constexpr char kText[] = "Do you want to cancel all the changes you have made in this window ?";
  BoxAnswer answer = BoxAnswer::kNone;
  app.Run([&] {
    answer = BoxShow({}, {.caption = "Note", .text = kText, .buttons = BoxButtons::kYesNo});
  });
  const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  ASSERT_TRUE(box);
  // A no-break space replaces the plain one in the box; the driver reports the plain one again
  // below.
  EXPECT_TRUE(box->text().endsWith(QString(QChar::Nbsp) + u'?'));
  EXPECT_EQ(app.TakeMessageBox("No"), kText);
  EXPECT_EQ(answer, BoxAnswer::kNo);
}

}  // namespace
