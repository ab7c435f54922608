/*
 * Runs a trial in a forked child, so that its memory and processor time start afresh, and passes
 * one double back through a pipe. The body adds to the figure through Time and stops at the first
 * Expect that does not hold. The parent learns of a failure only from a pipe that closes empty.
 */
#include "bench/trial.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "model/physical.h"
#include "pdm/window/editor.h"
#include "support/input.h"
#include "support/stage.h"
#include "ui/frame.h"

namespace {

double ProcessorSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](timeval time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Now(Clock clock) {
  // Children count only once they have been waited for, as std::system does before it returns.
  if (clock == Clock::kProcessor) {
    return ProcessorSeconds(RUSAGE_SELF) + ProcessorSeconds(RUSAGE_CHILDREN);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void RunInChild(TrialBody body, Trial trial, int answer) {
  MakeScratchDirectory();
  StageUseOffscreenDesktop();
  try {
    body(trial);
    if (trial.app.IsRunning() && trial.app.HasMessageBox()) DriverFail(trial.app.TakeMessageBox());
    trial.Expect(write(answer, &trial.figure, sizeof trial.figure) > 0, "a way to answer");
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
  }
  // Reached after a failure too, and the exit status is the same: only the bytes in the pipe tell
  // success.
  RemoveScratchDirectory();
  _exit(EXIT_SUCCESS);
}

}  // namespace

void Trial::Time(const std::function<void()>& action, int steps) {
  const double start = Now(clock_);
  action();
  // Calls add up: 20 calls with 20 steps each leave the mean time of one call.
  figure += (Now(clock_) - start) / steps;
}

void Trial::Expect(bool condition, std::string_view what) const {
  if (!condition) DriverFail(fmt::format("expected {}", what));
}

// The copy is made before the program starts, so that its bytes are not held while it opens.
void Trial::OpenModel() {
  const std::string copy = WriteScratch("large.pdm", ReadBytes(workload.model));
  app.Start(copy);
}

PdmEditor& Trial::Editor() const {
  PdmEditor* editor = PdmWindowData(MdiGetActive());
  Expect(editor, "a model window");
  return *editor;
}

ModelRecord& Trial::Model() const { return *Editor().model; }

int Trial::TableCount() const { return static_cast<int>(TablesOf(Model()).size()); }

WindowDriver Trial::Diagram() const { return WindowDriver(Editor().view->window); }

std::optional<double> TrialRun(TrialBody body, const Workload& workload, Clock clock) {
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  // Text still buffered would be copied into the child and could be printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) RunInChild(body, Trial(workload, clock), ends[1]);
  // While the parent held this end open, read would wait forever for a child that ended without an
  // answer.
  close(ends[1]);
  double figure = 0;
  const bool answered = read(ends[0], &figure, sizeof figure) == sizeof figure;
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return answered ? std::optional(figure) : std::nullopt;
}
