#include "platform/system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>

#include <algorithm>
#include <clocale>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/heap.h"
#include "platform/loop.h"
#include "platform/qt/convert.h"
#include "platform/qt/internal.h"

namespace {

std::function<bool()> g_may_end_session;

// The buttons of Qt's own dialogs are to look like ours.
class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle("Fusion") {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* more) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return false;
    return QProxyStyle::styleHint(hint, option, widget, more);
  }
};

std::function<void()> g_report_out_of_memory;

// A failed allocation throws. The event whose handling it was is abandoned, as any operation is
// that cannot get its memory, and the user is told.
class Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      if (g_report_out_of_memory) g_report_out_of_memory();
      return false;
    }
  }
};

// The pipes that this process holds.
std::vector<QPointer<QSocketNotifier>> g_claims;

}  // namespace

void SysOnOutOfMemory(std::function<void()> report) { g_report_out_of_memory = std::move(report); }

void SysStart() {
  static int argument_count = 1;
  static char name[] = "kelva";
  static char* arguments[] = {name, nullptr};
  if (qApp) return;
  SysPreferLargePages();
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  // Drawing is in whole pixels; a fractional scale would leave seams between painted areas.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  new Application(argument_count, arguments);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setStyle(new Style);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setDesktopFileName(name);
  InputInstallFilter();
}

void SysStop() {
  if (!qApp) return;
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete qApp;
}

Color SysGetColor(SysColor which) {
  static constexpr QPalette::ColorRole kRoles[] = {
      QPalette::Base,   QPalette::Text,       QPalette::Highlight, QPalette::HighlightedText,
      QPalette::Window, QPalette::ButtonText, QPalette::Light,     QPalette::Dark,
      QPalette::Text,   QPalette::Dark};
  const auto group = which == SysColor::kGrayText ? QPalette::Disabled : QPalette::Active;
  return QPalette().color(group, kRoles[static_cast<int>(which)]).rgb() & kWhite;
}

Rect SysWorkArea() { return FromQt(QApplication::primaryScreen()->availableGeometry()); }

void SysBeep() {
  if (qApp) QApplication::beep();
}

// The first instance holds a lock on a named pipe, and later ones write a byte into it. The lock
// goes with the process, however that ends.
bool SysClaimInstance(std::string_view name, std::function<void()> on_second_start) {
  std::string file = "." + std::string(name);
  std::ranges::replace(file, '/', '-');
  const std::string path = PathToNative(SysSettingsDirectory() + '/' + file);
  mkfifo(path.c_str(), S_IRUSR | S_IWUSR);
  const int pipe = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (pipe < 0) return true;
  if (flock(pipe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    [[maybe_unused]] const ssize_t written = write(pipe, "!", 1);
    close(pipe);
    return false;
  }
  auto* notifier = new QSocketNotifier(pipe, QSocketNotifier::Read, qApp);
  g_claims.emplace_back(notifier);
  QObject::connect(notifier, &QSocketNotifier::activated, [pipe, on_second_start] {
    char signal = 0;
    if (read(pipe, &signal, 1) == 1) on_second_start();
  });
  QObject::connect(notifier, &QObject::destroyed, [pipe] { close(pipe); });
  return true;
}

void SysReleaseInstances() {
  for (const QPointer<QSocketNotifier>& claim : std::exchange(g_claims, {})) delete claim;
}

void SysOnSessionEnd(std::function<bool()> may_end) {
  g_may_end_session = std::move(may_end);
  // A test may have a new application.
  static QPointer<QApplication> connected;
  if (connected == qApp) return;
  connected = qApp;
  QObject::connect(qApp, &QApplication::commitDataRequest, [](QSessionManager& session) {
    if (!session.allowsInteraction()) return;
    if (!SysSessionMayEnd()) session.cancel();
    session.release();
  });
}

bool SysSessionMayEnd() {
  if (QApplication::activeModalWidget() || LoopIsPumping()) return false;
  return !g_may_end_session || g_may_end_session();
}
