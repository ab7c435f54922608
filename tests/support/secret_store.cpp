/*
 * Starts and stops a secret store with the tools/test-secrets script and points
 * DBUS_SESSION_BUS_ADDRESS at its bus while the object lives. Lookups run secret-tool as a child
 * process, which inherits that variable. Apart from this, the folders of the test can be searched
 * for files that contain a given text.
 */
#include "support/secret_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/encoding.h"
#include "support/files.h"

namespace {

std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// A variable that was not set is remembered as an empty text, and the destructor then sets it to
// that.
TestSecretStore::TestSecretStore()
    : directory_(PathToNative(ScratchPath("secret-store"))),
      no_bus_(std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS")
                                                      : "") {
  const std::string tool = PathToNative(SourcePath("tools/test-secrets"));
  EXPECT_EQ(std::system((tool + " start " + Quoted(directory_)).c_str()), 0);
  // The start command leaves the address in this file. The line end is stripped, or it would
  // become part of the variable.
  std::string address = ReadBytes(directory_ + "/address");
  while (!address.empty() && address.back() == '\n') address.pop_back();
  EXPECT_FALSE(address.empty()) << "no session bus";
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), /*overwrite=*/1);
}

TestSecretStore::~TestSecretStore() {
  const std::string tool = PathToNative(SourcePath("tools/test-secrets"));
  static_cast<void>(std::system((tool + " stop " + Quoted(directory_)).c_str()));
  setenv("DBUS_SESSION_BUS_ADDRESS", no_bus_.c_str(), /*overwrite=*/1);
}

// Empty when nothing is found or the tool fails, as its error text is discarded.
std::string TestSecretStore::Lookup(const std::string& data_source, const std::string& user) const {
  return Run("secret-tool lookup application kelva data_source " + Quoted(data_source) + " user " +
             Quoted(user) + " 2>/dev/null");
}

// A file is listed twice when one of the folders lies inside another, so do not rely on the count.
std::vector<std::string> FilesHolding(std::string_view text) {
  std::vector<std::string> holding;
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
    const char* folder = std::getenv(variable);
    if (!folder) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ostringstream bytes;
      bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
      if (bytes.str().find(text) != std::string::npos) holding.push_back(entry.path().string());
    }
  }
  return holding;
}
