#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>

#include "platform/dialog.h"
#include "platform/qt/registry.h"
#include "platform/system.h"
#include "platform/window.h"
#include "support/driver.h"

namespace {

using DialogTemplates = AppTest;

std::vector<QWidget*> ShownLeaves(const QWidget& dialog) {
  std::vector<QWidget*> leaves;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    const bool laid_out = widget->parentWidget()->layout() && !widget->layout();
    const bool is_part = RecordOf(widget->parentWidget())->control != ControlKind::kOther;
    if (widget->isVisible() && laid_out && !is_part) leaves.push_back(widget);
  }
  return leaves;
}

void ExpectTidy(const QWidget& dialog) {
  EXPECT_LE(dialog.minimumWidth(), SysWorkArea().Width());
  EXPECT_LE(dialog.minimumHeight(), SysWorkArea().Height() - 32);
  QRegion taken;
  for (const QWidget* widget : ShownLeaves(dialog)) {
    const std::string text = widget->property("text").toString().toStdString();
    const QRect place(widget->mapTo(&dialog, QPoint()), widget->size());
    if (place.isEmpty() || widget->inherits("QHeaderView")) continue;
    EXPECT_TRUE(dialog.rect().contains(place)) << text;
    EXPECT_FALSE(taken.intersects(place)) << text;
    taken += place;

    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_GE(label->width(), label->minimumSizeHint().width()) << text;
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << text;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      EXPECT_GE(button->width(),
                button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width())
          << text;
    }
  }
}

TEST_F(DialogTemplates, AllFitTheScreenWithNothingClippedOrOverlapping) {
  app.Start();
  for (const std::string& number : ResNames("dialog")) {
    const std::string name = ResLoad("dialog", number)["name"].text;
    SCOPED_TRACE(name);
    Window dialog;
    app.Run([&] {
      dialog = DialogCreate({}, DialogId{std::stoi(number)}, std::make_shared<WindowProc>());
    });
    ASSERT_TRUE(dialog);
    ExpectTidy(*WidgetOf(dialog));
    WindowDriver(dialog).Screenshot(name);
    for (QStackedWidget* pages : WidgetOf(dialog)->findChildren<QStackedWidget*>()) {
      for (int page = 1; page < pages->count(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        app.Run([&] { pages->setCurrentIndex(page); });
        ExpectTidy(*WidgetOf(dialog));
        WindowDriver(dialog).Screenshot(name + '_' + std::to_string(page));
      }
    }
    app.Run([&] { WinDestroy(dialog); });
  }
}

}  // namespace
