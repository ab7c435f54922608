// What the benchmark measures, and what each thing may cost on 2,000 tables.
#pragma once

#include <span>

#include "bench/trial.h"

enum class Unit { kSeconds, kMegabytes };

// The conceptual model of the rows that convert models has an entity of this many attributes for
// each table of the workload.
constexpr int kConceptualAttributes = 20;

struct Row {
  // "{attributes}" stands for the number of attributes of that conceptual model.
  const char* title;
  TrialBody body;
  // In yardsticks or megabytes. A row without one only has to grow in step with the model.
  std::optional<double> limit;
  Unit unit = Unit::kSeconds;
  // What others take for their share of the work. It is not counted against the limit.
  TrialBody allowance = nullptr;
  // The most times the allowance that the processor time may be, under --cpu.
  std::optional<double> most_times_allowance;
};

std::span<const Row> Rows();

// SQLite's shell runs the script in memory, in one transaction.
void Yardstick(Trial& trial);
// Writes the workload's model.
void MakeModel(Trial& trial);
