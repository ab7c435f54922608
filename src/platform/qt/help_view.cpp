/*
 * Shows help topics written in Markdown, with a history to go back through. A topic's name becomes
 * a file-like URL, which the browser loads by asking the program's source for the text; once a
 * page is in, its title and heading margins are set. Changes of the history are reported to the
 * parent, which can then ask whether going back is possible.
 */
#include "platform/help_view.h"

#include <QTextBlock>
#include <QTextBrowser>

#include "platform/qt/convert.h"
#include "platform/qt/registry.h"

namespace {

class HelpView : public QTextBrowser {
 public:
  explicit HelpView(HelpSource source) : source_(std::move(source)) {
    document()->setDocumentMargin(kMargin);
    document()->setIndentWidth(kMargin);
    connect(this, &QTextBrowser::sourceChanged, this, &HelpView::Finish);
    connect(this, &QTextBrowser::historyChanged, this, [this] {
      // The signal can come while the widget has no record; there is then no handle to report.
      if (const WindowRecord* record = RecordOf(this))
        NotifyParent(record->handle, Notify::kChanged);
    });
  }

  QSize sizeHint() const override {
    return {kColumns * fontMetrics().averageCharWidth(), kLines * fontMetrics().lineSpacing()};
  }

  QVariant loadResource(int, const QUrl& name) override {
    // The source knows bare topic names: "print.md" is asked for as "print". Everything after the
    // first dot is dropped.
    return QString::fromStdString(source_(FromQt(name.fileName().section('.', 0, 0))));
  }

 private:
  static constexpr int kMargin = 16;
  static constexpr int kColumns = 90;
  static constexpr int kLines = 30;

  // Markdown's headings come with no room around them.
  void Finish() {
    setWindowTitle(document()->firstBlock().text());
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
      // The format is a copy of the block's own, because setBlockFormat() replaces all of it and
      // the heading level must survive.
      QTextBlockFormat format = block.blockFormat();
      if (format.headingLevel() == 0) continue;
      format.setTopMargin(kMargin);
      format.setBottomMargin(kMargin / 2);
      QTextCursor(block).setBlockFormat(format);
    }
  }

  HelpSource source_;
};

}  // namespace

void HelpViewRegister(std::string_view class_name, HelpSource source) {
  RegisterWidgetControl(class_name, [source](const ResNode&) { return new HelpView(source); });
}

void HelpViewShow(Window view, std::string_view topic) {
  // The suffix makes QTextBrowser read the text as Markdown; loadResource() takes it off again.
  if (auto* browser = WidgetOf<HelpView>(view)) browser->setSource(QUrl(ToQt(topic) + ".md"));
}

void HelpViewBack(Window view) {
  if (auto* browser = WidgetOf<HelpView>(view)) browser->backward();
}

bool HelpViewCanGoBack(Window view) {
  const auto* browser = WidgetOf<HelpView>(view);
  return browser && browser->isBackwardAvailable();
}
