/*
 * Splits a command into a program and its options, starts it and, for two of the callers' choices,
 * runs the message loop while it works. Both waiting functions start the program through
 * ProgRunOrActivate, which also reports a failed start. One waits until the process ends, the
 * other for 1.5 seconds at most, and then judges by the exit status.
 */
#include "ui/programs.h"

#include <chrono>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/loop.h"
#include "platform/window.h"
#include "res/ui/programs.h"
#include "ui/frame.h"
#include "ui/message_box.h"

namespace {

constexpr int kWatchTimer = 201;
constexpr int kWatchMilliseconds = 100;
constexpr auto kStartWatch = std::chrono::milliseconds(1500);

// The program and its options; never empty. Blanks separate them, except between double quotes
// and in a command that is nothing but a program's path.
std::vector<std::string> SplitCommand(std::string_view command) {
  // Tried as a whole first, so a program's path that contains blanks needs no quotes.
  if (ProcessCanStart(command)) return {std::string(command)};
  // Starting with one empty word keeps front() and back() valid even for a blank command.
  std::vector<std::string> words(1);
  bool quoted = false;
  for (char c : StrTrim(command)) {
    if (c == '"') {
      // The quotes themselves are dropped: "/opt/my app/ed" -n, with the path quoted, gives the
      // words /opt/my app/ed and -n.
      quoted = !quoted;
    } else if (quoted || !CharIsBlank(c)) {
      words.back() += c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  return words;
}

}  // namespace

std::string ProgFirstInstalled(std::string_view commands) {
  for (const std::string& command : StrTokens(commands, ";")) {
    // Only the program is tested, but the whole command is returned, options included.
    if (ProcessCanStart(SplitCommand(command).front())) return command;
  }
  return {};
}

Process ProgRunOrActivate(Window owner, std::string_view command,
                          const std::vector<std::string>& arguments) {
  if (StrIsBlank(command)) return {};
  std::vector<std::string> words = SplitCommand(command);
  // Added after the split, so blanks and quotes within an argument stay as they are.
  words.insert(words.end(), arguments.begin(), arguments.end());
  const Process process = ProcessStart(words.front(), {words.begin() + 1, words.end()});
  if (!process) {
    // Must be set before the message is loaded, which is when its variables are expanded.
    TextVarSet("@FILENAME", command);
    MsgError(owner, str::kCannotExecute);
  }
  return process;
}

ProgOutcome ProgRunWatched(Window owner, std::string_view command,
                           const std::vector<std::string>& arguments) {
  const Process process = ProgRunOrActivate(owner, command, arguments);
  if (!process) return ProgOutcome::kNotStarted;
  const auto until = std::chrono::steady_clock::now() + kStartWatch;
  WinSetTimer(FrameGetWindow(), kWatchTimer, kWatchMilliseconds);
  LoopRunUntil(
      [&] { return !ProcessIsRunning(process) || std::chrono::steady_clock::now() >= until; });
  WinKillTimer(FrameGetWindow(), kWatchTimer);
  // A process without an exit status counts as 0, thus as started. One that ended with status 3
  // within the watch gives kFailed.
  return ProcessExitStatus(process).value_or(0) == 0 ? ProgOutcome::kStarted : ProgOutcome::kFailed;
}

bool ProgRunModal(Window owner, std::string_view command,
                  const std::vector<std::string>& arguments) {
  const Process process = ProgRunOrActivate(owner, command, arguments);
  if (!process) return false;
  // The timer only wakes the loop, so that it looks at the process again.
  WinSetTimer(FrameGetWindow(), kWatchTimer, kWatchMilliseconds);
  LoopRunUntil([process] { return !ProcessIsRunning(process); });
  WinKillTimer(FrameGetWindow(), kWatchTimer);
  WinRaise(FrameGetWindow());
  // Raised after the frame, so that the owner ends up in front of it.
  WinRaise(owner);
  return true;
}
