#include "support/stage.h"

#include <sanitizer/common_interface_defs.h>
#include <ucontext.h>

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <stdexcept>

#include "platform/system.h"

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

// swapcontext would do, but ASan intercepts it and then clears the whole stack's shadow each time.
[[gnu::no_sanitize_address]] void Switch(Side& from, Side& to) {
  void* fake_stack = nullptr;
  volatile bool back = false;
  getcontext(&from.context);
  if (!back) {
    back = true;
    __sanitizer_start_switch_fiber(&fake_stack, to.stack, to.stack_size);
    setcontext(&to.context);
  }
  __sanitizer_finish_switch_fiber(fake_stack, &to.stack, &to.stack_size);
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
  __sanitizer_finish_switch_fiber(nullptr, &g_test.stack, &g_test.stack_size);
  SysStart();
  {
    const IdleWatch watch;
    g_program_body();
  }
  g_running = false;
  Switch(g_program, g_test);
}

}  // namespace

void StageStart(std::function<void()> program) {
  if (g_running) throw std::logic_error("the program is already running");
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
  QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
  Switch(g_test, g_program);
}
