// Runs the rows of the benchmark and prints them as a Markdown table.
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "bench/rows.h"
#include "foundation/text.h"
#include "support/large_schema.h"

namespace {

constexpr int kUsualTables = 2000;
constexpr int kLargeFactor = 5;
// Between the two usual sizes the tables grow 5 times, so this leaves a little room above growth
// in step with the model.
constexpr double kMostTimeGrowth = 6;
constexpr double kMostMemoryGrowth = 4;  // of the limit
// Memory grows with the model no further than this for every so many tables.
constexpr double kMostMegabytes = 1024;
constexpr int kTablesInMostMegabytes = 50000;

struct Options {
  std::vector<int> sizes = {kUsualTables, kLargeFactor* kUsualTables};
  int runs = 5;
  Clock clock = Clock::kWall;
  std::vector<std::string> words;
};

constexpr const char* kUsage =
    "Usage: kelva_bench [--tables N] [--runs N] [--cpu] [WORD...]\n"
    "Times the program on a generated model of 2000 and 10000 tables, or of N tables alone.\n"
    "  --tables N  one model of N tables; the budgets grow with N from those of 2000 tables\n"
    "  --runs N    the most runs a row's median is taken of (5)\n"
    "  --cpu       the processor time of the program in place of the time on the clock\n"
    "  WORD        only the rows whose titles hold one of the words\n";

// Empty when the arguments are wrong or ask for the usage.
std::optional<Options> ReadOptions(std::span<char*> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Moves the index on to the option's value, so that the loop does not read it again as a word.
    // A missing value, one that is no number, and 0 all give nothing.
    const auto number = [&]() -> std::optional<int> {
      if (++i >= arguments.size() || !StrIsNumber(arguments[i])) return std::nullopt;
      const int value = StrToLong(arguments[i]);
      return value > 0 ? std::optional(value) : std::nullopt;
    };
    if (argument == "--tables" || argument == "--runs") {
      const std::optional<int> value = number();
      if (!value) return std::nullopt;
      if (argument == "--tables") {
        // Replaces both usual sizes, so the table then has a cost column and no growth column.
        options.sizes = {*value};
      } else {
        options.runs = *value;
      }
    } else if (argument == "--cpu") {
      options.clock = Clock::kProcessor;
    } else if (argument.starts_with("-")) {
      return std::nullopt;
    } else {
      options.words.emplace_back(argument);
    }
  }
  return options;
}

// The budgets are set for a model of the usual size and grow in step with a larger one. A smaller
// model keeps them, for much of what a row does, such as painting the window, does not shrink.
double BudgetScale(int tables) {
  // 10000 tables give 5, while 2000 and 500 both give 1.
  return static_cast<double>(std::max(tables, kUsualTables)) / kUsualTables;
}

// The row must have a limit. A limit of 300 MB at 10000 tables scales to 1500 and is cut to 1024;
// one of 100 MB scales to 500 and stays. Above 50000 tables the ceiling itself rises, to 2048 MB
// at 100000.
double LimitOf(const Row& row, int tables) {
  const double scaled = *row.limit * BudgetScale(tables);
  if (row.unit != Unit::kMegabytes) return scaled;
  const double most =
      kMostMegabytes * std::max(tables, kTablesInMostMegabytes) / kTablesInMostMegabytes;
  return std::min(scaled, most);
}

// A title tells the size of the model that its first figure was measured on.
std::string TitleOf(const Row& row, int tables) {
  return StrReplaceAll(row.title, "{attributes}", std::to_string(tables * kConceptualAttributes));
}

// Matches upper and lower case exactly, against the title as printed for the first size. Without
// words every row is chosen, which any_of alone would deny.
bool IsChosen(const Row& row, const Options& options) {
  const auto in_title = [title = TitleOf(row, options.sizes.front())](const std::string& word) {
    return title.find(word) != title.npos;
  };
  return options.words.empty() || std::ranges::any_of(options.words, in_title);
}

// Writes the script but only names the .pdm file.
Workload WriteWorkload(int tables) {
  return {tables, WriteScratch(fmt::format("{}.sql", tables), LargeSchemaScript(tables)),
          ScratchPath(fmt::format("{}.pdm", tables))};
}

// Runs at least once, and stops after the wanted number of runs or once 20 seconds have gone by; a
// trial under way is not cut short. One failed trial voids the whole result. Of an even number of
// figures the lower middle one is taken: index 1 of 4, index 2 of 5.
std::optional<double> Median(TrialBody body, const Workload& workload, const Options& options) {
  constexpr double kEnoughSeconds = 20;
  std::vector<double> figures;
  const time_t start = time(nullptr);
  do {
    const std::optional<double> figure = TrialRun(body, workload, options.clock);
    if (!figure) return std::nullopt;
    figures.push_back(*figure);
  } while (std::ssize(figures) < options.runs && difftime(time(nullptr), start) < kEnoughSeconds);
  std::ranges::sort(figures);
  return figures[(figures.size() - 1) / 2];
}

struct Figure {
  double Own() const { return whole - allowance; }

  double whole = 0;
  double allowance = 0;
};

// The allowance is measured for the first size alone, since growth compares whole figures. Where
// there is none, 0.0 still fills the optional, so the last line takes only a failed trial for a
// failure.
std::optional<Figure> Measure(const Row& row, const Workload& workload, const Options& options) {
  const auto whole = Median(row.body, workload, options);
  const bool has_allowance = row.allowance && workload.tables == options.sizes.front();
  const auto allowance = has_allowance ? Median(row.allowance, workload, options) : 0.0;
  return whole && allowance ? std::optional(Figure{*whole, *allowance}) : std::nullopt;
}

std::string Milliseconds(double seconds) {
  // One decimal below a tenth of a second: 0.05 gives "50.0 ms" and 0.25 gives "250 ms".
  return fmt::format("{:.{}f} ms", seconds * 1000, seconds < 0.1 ? 1 : 0);
}

std::string TextOf(const Figure& figure, const Row& row) {
  if (row.unit == Unit::kMegabytes) return fmt::format("{:.0f} MB", figure.whole);
  if (figure.allowance == 0) return Milliseconds(figure.whole);
  return fmt::format("{} (bare: {})", Milliseconds(figure.whole), Milliseconds(figure.allowance));
}

std::string Judged(std::string text, bool kept) { return kept ? text : "**" + text + ", missed**"; }

// A row in megabytes must have a limit, which is read here unchecked. For a time, 0.3 s whole with
// 0.1 s allowance and a yardstick of 0.5 s costs 0.400 Y.
std::string CostOf(const Figure& figure, const Row& row, double yardstick, int tables,
                   Clock clock) {
  const std::optional<double> limit =
      row.limit ? std::optional(LimitOf(row, tables)) : std::nullopt;
  if (row.unit == Unit::kMegabytes) {
    return Judged(fmt::format("of {:g} MB", *limit), figure.whole <= *limit);
  }
  const double cost = figure.Own() / yardstick;
  const std::string text =
      row.allowance ? fmt::format("bare {:+.3f} Y", cost) : fmt::format("{:.3f} Y", cost);
  if (!limit) return text;
  std::string judged = Judged(fmt::format("{} of {:g}", text, *limit), cost <= *limit);
  // The ratio to the allowance is judged in processor time only. A row that sets this bound needs
  // an allowance, as it is the divisor.
  if (row.most_times_allowance && clock == Clock::kProcessor) {
    const double times = figure.whole / figure.allowance;
    judged += ", " + Judged(fmt::format("{:.2f} x bare of {:g}", times, *row.most_times_allowance),
                            times <= *row.most_times_allowance);
  }
  return judged;
}

// Prints the ratio of the whole figures, but judges memory by size: with a limit of 100 MB the
// larger model may take 400 MB, whatever the ratio. A time without a limit is not judged.
std::string GrowthOf(const Figure& usual, const Figure& large, const Row& row) {
  const double growth = large.whole / usual.whole;
  const bool kept = row.unit == Unit::kMegabytes ? large.whole <= kMostMemoryGrowth * *row.limit
                                                 : growth <= kMostTimeGrowth;
  return Judged(fmt::format("{:.1f} x", growth), kept || !row.limit);
}

// False when a trial has failed.
bool PrintRow(const Row& row, const std::vector<Workload>& workloads, double yardstick,
              const Options& options) {
  std::vector<std::string> cells = {TitleOf(row, workloads.front().tables)};
  std::vector<Figure> figures;
  for (const Workload& workload : workloads) {
    const std::optional<Figure> figure = Measure(row, workload, options);
    cells.push_back(figure ? TextOf(*figure, row) : "**failed**");
    // A failed size ends the row early, and the shorter list of figures makes the result false.
    if (!figure) break;
    cells.push_back(figures.empty()
                        ? CostOf(*figure, row, yardstick, workload.tables, options.clock)
                        : GrowthOf(figures.front(), *figure, row));
    figures.push_back(*figure);
  }
  fmt::print("| {} |\n", StrJoin(cells, " | "));
  return figures.size() == workloads.size();
}

bool Run(const Options& options) {
  // Measured at the usual size whatever --tables says, so that Y means the same in each run's
  // table.
  const auto yardstick = Median(Yardstick, WriteWorkload(kUsualTables), options);
  if (!yardstick) return false;
  fmt::print("Y = {}\n\n|", Milliseconds(*yardstick));

  std::vector<Workload> workloads;
  std::string rule = "|---|";
  for (const int tables : options.sizes) {
    fmt::print(" | {} tables | {}", tables, workloads.empty() ? "cost" : "growth");
    rule += "--:|--:|";
    workloads.push_back(WriteWorkload(tables));
    // The model file is made before any row is measured on this workload.
    if (!TrialRun(MakeModel, workloads.back(), options.clock)) return false;
  }
  fmt::print(" |\n{}\n", rule);

  bool succeeded = true;
  for (const Row& row : Rows()) {
    // The row stands on the right of &=, so later rows still run after a failure. A missed budget
    // is marked in the table but does not count as one.
    if (IsChosen(row, options)) succeeded &= PrintRow(row, workloads, *yardstick, options);
  }
  return succeeded;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions({argv + 1, argv + argc});
  if (!options) {
    // Asking for the usage counts only as the sole argument, and then it goes to standard output
    // with success; wrong arguments print it as an error.
    const bool asked =
        argc == 2 && (argv[1] == std::string_view("--help") || argv[1] == std::string_view("-h"));
    fmt::print(asked ? stdout : stderr, "{}", kUsage);
    return asked ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  MakeScratchDirectory();
  const bool succeeded = Run(*options);
  // Reached also when Run reports a failure, so the scratch files go either way.
  RemoveScratchDirectory();
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
