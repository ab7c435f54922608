/*
 * Creates dialogs from their templates and measures the resulting Qt widgets, at normal size and
 * at twice the size. ExpectEveryTemplateTidy goes through all dialog resources and hands each page
 * to ExpectTidy, which checks the size of the dialog and then the controls in and outside its
 * scroll area. The last two tests take single dialogs and check how they behave when room is
 * short. Whatever touches a window runs inside app.Run, and each dialog is destroyed before its
 * test ends.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "platform/dialog.h"
#include "platform/qt/registry.h"
#include "platform/system.h"
#include "platform/window.h"
#include "support/driver.h"

namespace {

using DialogTemplates = AppTest;

// A dialog too large for the screen scrolls its controls; what the scroll area shows is checked
// apart from the rest.
std::vector<QWidget*> ShownLeaves(const QWidget& within, const QWidget* apart) {
  std::vector<QWidget*> leaves;
  for (QWidget* widget : within.findChildren<QWidget*>()) {
    if (apart && apart->isAncestorOf(widget)) continue;
    // A leaf is placed by its parent's layout and has no layout of its own. Mere containers are
    // left out, as they would overlap everything inside them.
    const bool laid_out = widget->parentWidget()->layout() && !widget->layout();
    // Children of a known control, such as the inner widgets of a list, belong to that control and
    // are not judged separately.
    const bool is_part = RecordOf(widget->parentWidget())->control != ControlKind::kOther;
    if (widget->isVisible() && laid_out && !is_part) leaves.push_back(widget);
  }
  return leaves;
}

void ExpectLeavesTidy(const QWidget& within, const QWidget* apart) {
  QRegion taken;
  for (const QWidget* widget : ShownLeaves(within, apart)) {
    const std::string text = widget->property("text").toString().toStdString();
    // Positions are taken relative to the common ancestor, so that widgets with different parents
    // can be compared.
    const QRect place(widget->mapTo(&within, QPoint()), widget->size());
    if (place.isEmpty() || widget->inherits("QHeaderView")) continue;
    EXPECT_TRUE(within.rect().contains(place)) << text;
    // Tested before the widget's own place is added, or each widget would collide with itself.
    EXPECT_FALSE(taken.intersects(place)) << text;
    taken += place;

    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_GE(label->width(), label->minimumSizeHint().width()) << text;
      // A label that wraps needs more height the narrower it is, so the height is asked for at its
      // present width.
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << text;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      // With TextShowMnemonic the ampersand that marks the shortcut key does not count towards the
      // width.
      EXPECT_GE(button->width(),
                button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width())
          << text;
    }
  }
}

void ExpectTidy(const QWidget& dialog) {
  EXPECT_LE(dialog.minimumWidth(), SysWorkArea().Width());
  // The height has to stay 32 below the work area: with a work area of 360, at most 328.
  EXPECT_LE(dialog.minimumHeight(), SysWorkArea().Height() - 32);
  // Only a scroll area directly under the dialog is the one that scrolls its controls; one deeper
  // inside would belong to some control.
  const auto* scrolled = dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  ExpectLeavesTidy(dialog, scrolled);
  // Measured against the whole scrolled content, not the visible part, so controls that are
  // scrolled out of sight still count as inside.
  if (scrolled) ExpectLeavesTidy(*scrolled->widget(), nullptr);
}

void ExpectEveryTemplateTidy(AppDriver& app, std::string_view shot_prefix) {
  for (const std::string& number : ResNames("dialog")) {
    const std::string name = ResLoad("dialog", number)["name"].text;
    SCOPED_TRACE(name);
    Window dialog;
    app.Run([&] {
      dialog = DialogCreate({}, DialogId{std::stoi(number)}, std::make_shared<WindowProc>());
    });
    ASSERT_TRUE(dialog);
    ExpectTidy(*WidgetOf(dialog));
    WindowDriver(dialog).Screenshot(std::string(shot_prefix) + name);
    for (QStackedWidget* pages : WidgetOf(dialog)->findChildren<QStackedWidget*>()) {
      // Page 0 was checked with the dialog itself. The other pages are hidden until made current,
      // and hidden widgets are skipped by ShownLeaves.
      for (int page = 1; page < pages->count(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        app.Run([&] { pages->setCurrentIndex(page); });
        ExpectTidy(*WidgetOf(dialog));
        WindowDriver(dialog).Screenshot(std::string(shot_prefix) + name + '_' +
                                        std::to_string(page));
      }
    }
    app.Run([&] { WinDestroy(dialog); });
  }
}

TEST_F(DialogTemplates, AllFitTheScreenWithNothingClippedOrOverlapping) {
  app.Start();
  ExpectEveryTemplateTidy(app, "");
}

// 1280 by 720 pixels at twice the size leave room for dialogs of 640 by 360: those that need more
// scroll.
TEST_F(DialogTemplates, AllFitAScreenAtTwiceTheSizeWithNothingClipped) {
  // Qt reads the scale factor when the application starts, so it has to be set before app.Start.
  setenv("QT_SCALE_FACTOR", "2", /*overwrite=*/1);
  app.Start();
  // Shows that the factor took effect: 720 / 2 = 360. Without this the test could pass at normal
  // size.
  ASSERT_EQ(SysWorkArea().Height(), 360);
  ExpectEveryTemplateTidy(app, "scale2_");
}

// A list that scrolls by itself gives up lines before the dialog has to scroll, so that all of the
// Columns dialog, its buttons too, stays in view.
TEST_F(DialogTemplates, AtTwiceTheSizeAListGivesUpLinesBeforeTheDialogScrolls) {
  setenv("QT_SCALE_FACTOR", "2", /*overwrite=*/1);
  app.Start();
  constexpr DialogId kColumnList{403};
  Window dialog;
  app.Run([&] {
    dialog = DialogCreate({}, kColumnList, std::make_shared<WindowProc>());
    WinShow(dialog);
  });
  const QWidget& shown = *WidgetOf(dialog);
  // No scroll area at all means that the dialog found room by making its list shorter.
  EXPECT_EQ(shown.findChild<QScrollArea*>(), nullptr);
  const QRect screen = shown.screen()->availableGeometry();
  const QList<QAbstractButton*> buttons = shown.findChildren<QAbstractButton*>();
  ASSERT_FALSE(buttons.empty());
  for (const QAbstractButton* button : buttons) {
    if (!button->isVisible()) continue;
    // Button and screen are both taken in global coordinates, so this also notices a dialog placed
    // partly off the screen.
    const QRect place(button->mapToGlobal(QPoint()), button->size());
    EXPECT_TRUE(screen.contains(place)) << button->text().toStdString();
  }
  app.Run([&] { WinDestroy(dialog); });
}

// The wheel over a control without scroll bars of its own, such as a tab control, scrolls the
// dialog, and a control that takes the focus comes into view.
TEST_F(DialogTemplates, ADialogThatScrollsFollowsTheWheelAndTheFocus) {
  setenv("QT_SCALE_FACTOR", "2", /*overwrite=*/1);
  app.Start();
  constexpr DialogId kEditStyles{701};
  constexpr int kTabs = 101;
  constexpr int kAddCode = 205;
  Window dialog;
  app.Run([&] {
    dialog = DialogCreate({}, kEditStyles, std::make_shared<WindowProc>());
    WinShow(dialog);
  });
  const auto* scrolled = WidgetOf(dialog)->findChild<QScrollArea*>();
  ASSERT_NE(scrolled, nullptr);
  const QScrollBar& bar = *scrolled->verticalScrollBar();
  EXPECT_EQ(bar.value(), 0);
  WindowDriver(dialog).Control(kTabs).Wheel(2);
  EXPECT_GT(bar.value(), 0);

  // Back to the top, so that it is the focus and not the earlier turn of the wheel that brings the
  // control into view.
  app.Run([&] { scrolled->verticalScrollBar()->setValue(0); });
  app.Run([&] { WinSetFocus(DialogItem(dialog, kAddCode)); });
  const QWidget& add = *WidgetOf(DialogItem(dialog, kAddCode));
  // Mapped to the viewport, the part that can be seen; the whole control has to lie within it.
  const QRect place(add.mapTo(scrolled->viewport(), QPoint()), add.size());
  EXPECT_TRUE(scrolled->viewport()->rect().contains(place));
  app.Run([&] { WinDestroy(dialog); });
}

}  // namespace
