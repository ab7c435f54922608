// One run of one row of the benchmark. It has a process, a home and a program of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "support/driver.h"

struct ModelRecord;
struct PdmEditor;

// The files that all trials of one size start from.
struct Workload {
  int tables = 0;
  std::string script;
  std::string model;  // the script, reverse-engineered and saved
};

enum class Clock { kWall, kProcessor };

class Trial {
 public:
  Trial(const Workload& workload, Clock clock) : workload(workload), clock_(clock) {}

  // Adds the seconds that `action` takes to the figure, divided by the steps that it stands for.
  void Time(const std::function<void()>& action, int steps = 1);
  // Ends the trial without a figure unless the work has really been done.
  void Expect(bool condition, std::string_view what) const;

  // Starts the program with a copy of the workload's model.
  void OpenModel();
  PdmEditor& Editor() const;
  ModelRecord& Model() const;
  int TableCount() const;
  WindowDriver Diagram() const;

  const Workload& workload;
  AppDriver app;
  double figure = 0;

 private:
  Clock clock_;
};

using TrialBody = void (*)(Trial&);

// The trial's figure. Nothing when it failed, which it has then said.
std::optional<double> TrialRun(TrialBody body, const Workload& workload, Clock clock);
