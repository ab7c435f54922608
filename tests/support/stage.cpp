#include "support/stage.h"

#include <sanitizer/common_interface_defs.h>
#include <ucontext.h>

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/encoding.h"
#include "platform/system.h"
#include "support/files.h"

// Null in the benchmark, which runs without the sanitizers.
#pragma weak __sanitizer_start_switch_fiber
#pragma weak __sanitizer_finish_switch_fiber

namespace {

struct Side {
  ucontext_t context{};
  const void* stack = nullptr;
  size_t stack_size = 0;
};

alignas(16) char g_program_stack[16 << 20];
Side g_program{.stack = g_program_stack, .stack_size = sizeof g_program_stack};
Side g_test;
std::function<void()> g_program_body;
bool g_running = false;
// Lives while the program does. The actions of StageRun go to it, so that one the program never
// came to dies with it and cannot reach the next program that a test starts.
QObject* g_program_run = nullptr;
// Qt reads the scale of the screen once, when its application is made.
std::string g_scale_of_desktop;

std::string AskedScale() {
  const char* scale = std::getenv("QT_SCALE_FACTOR");
  return scale ? scale : "";
}

[[gnu::no_sanitize_address]] void TellLeaving(void** fake_stack, const Side& to) {
  if (__sanitizer_start_switch_fiber)
    __sanitizer_start_switch_fiber(fake_stack, to.stack, to.stack_size);
}

[[gnu::no_sanitize_address]] void TellArrived(void* fake_stack, Side& from) {
  if (__sanitizer_finish_switch_fiber)
    __sanitizer_finish_switch_fiber(fake_stack, &from.stack, &from.stack_size);
}

// swapcontext would do, but ASan intercepts it and then clears the whole stack's shadow each time.
[[gnu::no_sanitize_address]] void Switch(Side& from, Side& to) {
  void* fake_stack = nullptr;
  volatile bool back = false;
  getcontext(&from.context);
  if (!back) {
    back = true;
    TellLeaving(&fake_stack, to);
    setcontext(&to.context);
  }
  TellArrived(fake_stack, to);
}

// The program is idle when its loop has gone round without delivering anything.
class IdleWatch : public QObject {
 public:
  IdleWatch() : QObject(qApp) {
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { BeforeWaiting(); });
  }

  bool eventFilter(QObject*, QEvent*) override {
    quiet_rounds_ = 0;
    return false;
  }

 private:
  void BeforeWaiting() {
    constexpr int kQuietEnough = 3;
    constexpr int kMostRounds = 100;  // a fast timer never lets it be quiet
    if (++quiet_rounds_ >= kQuietEnough || ++rounds_ >= kMostRounds) {
      quiet_rounds_ = rounds_ = 0;
      Switch(g_program, g_test);
    }
    QAbstractEventDispatcher::instance()->wakeUp();
  }

  int quiet_rounds_ = 0;
  int rounds_ = 0;
};

void EnterProgram() {
  TellArrived(nullptr, g_test);
  SysStart();
  {
    IdleWatch watch;
    g_program_run = &watch;
    g_program_body();
    g_program_run = nullptr;
  }
  g_running = false;
  Switch(g_program, g_test);
}

}  // namespace

void StageUseOffscreenDesktop() {
  const std::string screens = WriteScratch("../screens.json", R"({"screens": [{"name": "test",
      "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
  const std::string platform = "offscreen:configfile=" + PathToNative(screens);
  setenv("QT_QPA_PLATFORM", platform.c_str(), /*overwrite=*/1);
  setenv("QT_NO_GLIB", "1", /*overwrite=*/1);
  // Qt warns of each thing that the offscreen platform cannot do, such as grabbing the keyboard.
  setenv("QT_LOGGING_RULES", "default.warning=false", /*overwrite=*/0);
}

void StageStart(std::function<void()> program) {
  if (g_running) throw std::logic_error("the program is already running");
  if (qApp && AskedScale() != g_scale_of_desktop) SysStop();
  g_scale_of_desktop = AskedScale();
  g_program_body = std::move(program);
  g_running = true;
  getcontext(&g_program.context);
  g_program.context.uc_stack = {.ss_sp = g_program_stack, .ss_size = sizeof g_program_stack};
  makecontext(&g_program.context, EnterProgram, 0);
  Switch(g_test, g_program);
}

bool StageIsRunning() { return g_running; }

void StageRun(std::function<void()> action) {
  if (!g_running) throw std::logic_error("the program is not running");
  QMetaObject::invokeMethod(g_program_run, std::move(action), Qt::QueuedConnection);
  Switch(g_test, g_program);
}
