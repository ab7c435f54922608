/*
 * Starts other programs and follows them under numbers of its own. ProcessStart enters a program
 * in g_running, and ForgetEnded moves it to g_ended once the system reports its end. Nothing
 * happens in the background: the lists are brought up to date when a program is started or asked
 * about.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/encoding.h"

namespace {

std::map<Process, pid_t> g_running;
// Entries stay, so a status can be asked for repeatedly.
std::map<Process, int> g_ended;  // their exit status
// The system may reuse a pid once its process has been waited for; these numbers keep a later
// program apart from an earlier one.
uint32_t g_last_number = 0;

void ForgetEnded() {
  std::erase_if(g_running, [](const auto& entry) {
    int status = 0;
    // WNOHANG returns 0 at once while the child runs. Otherwise the wait also releases the ended
    // child.
    const pid_t ended = waitpid(entry.second, &status, WNOHANG);
    if (ended == 0) return false;
    // A child that somebody else has waited for ended as far as we know well.
    if (ended < 0) status = 0;
    g_ended[entry.first] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  });
}

bool IsExecutable(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool ProcessCanStart(std::string_view program) {
  const std::string name = PathToNative(program);
  // A name with a slash is a path and is not searched for.
  if (name.find('/') != std::string::npos) return IsExecutable(name);
  const char* variable = getenv("PATH");
  const std::string search_path = variable ? variable : "";
  for (size_t start = 0; start < search_path.size();) {
    // In "/usr/bin:/bin" the first directory ends at 8 and the next starts at 9.
    const size_t end = std::min(search_path.find(':', start), search_path.size());
    if (IsExecutable(search_path.substr(start, end - start) + '/' + name)) return true;
    start = end + 1;
  }
  return false;
}

Process ProcessStart(std::string_view program, const std::vector<std::string>& arguments) {
  ForgetEnded();
  std::vector<std::string> words{PathToNative(program)};
  for (const std::string& argument : arguments) words.push_back(PathToNative(argument));
  std::vector<char*> argv;
  // The pointers lead into `words`, so it must be complete before this loop and stay unchanged
  // until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Our open files and database connections are none of its business.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {};

  const Process process{++g_last_number};
  g_running[process] = pid;
  return process;
}

bool ProcessIsRunning(Process process) {
  ForgetEnded();
  return g_running.contains(process);
}

std::optional<int> ProcessExitStatus(Process process) {
  ForgetEnded();
  const auto ended = g_ended.find(process);
  if (ended == g_ended.end()) return std::nullopt;
  return ended->second;
}
