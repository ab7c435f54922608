/*
 * Builds a temporary tree, points the home, configuration, data, runtime, temporary and current
 * directories into it, and reads and writes test files there. MakeScratchDirectory sets the root
 * from which the scratch paths are built, so it has to run first. EmptyScratchDirectory clears
 * what lies inside the directories but keeps these, so the environment variables still name
 * existing places.
 */
#include "support/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;

constexpr std::pair<const char*, const char*> kDirectories[] = {
    {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "run"},
    {"TMPDIR", "tmp"},         {"PWD", "work"}};

// A test may have taken the rights to a file or a folder away.
void RemoveContents(const fs::path& directory) {
  std::error_code ignored;
  // The iterator hands out a directory before it descends into it, so rights added here let it go
  // on inside, and let remove_all list and empty the directory later.
  for (const auto& entry : fs::recursive_directory_iterator(directory, ignored)) {
    // fs::permissions follows links, so a link is left out, or its target, maybe outside the
    // scratch tree, would change.
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  for (const auto& entry : fs::directory_iterator(directory, ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
}

}  // namespace

std::string ScratchPath(std::string_view name) {
  return PathFromNative((g_root / "work" / PathToNative(name)).string());
}

std::string SourcePath(std::string_view relative) {
  return PathFromNative((fs::path(KELVA_SOURCE_DIR) / PathToNative(relative)).string());
}

std::string Fixture(std::string_view name) {
  // Drops the folders: "a/b.sql" is copied to b.sql, so a second fixture with that file name
  // replaces the first.
  const std::string copy = ScratchPath(fs::path(name).filename().string());
  fs::copy_file(PathToNative(SourcePath("tests/fixtures/" + std::string(name))), PathToNative(copy),
                fs::copy_options::overwrite_existing);
  return copy;
}

std::string ReadBytes(std::string_view path) {
  std::ostringstream bytes;
  bytes << std::ifstream(PathToNative(path), std::ios::binary).rdbuf();
  return bytes.str();
}

std::string WriteScratch(std::string_view name, std::string_view bytes) {
  const std::string path = ScratchPath(name);
  std::ofstream(PathToNative(path), std::ios::binary) << bytes;
  return path;
}

void MakeScratchDirectory() {
  // mkdtemp writes the final name into this buffer. The system's temporary directory is read here,
  // before TMPDIR changes below.
  std::string pattern = (fs::temp_directory_path() / "kelva-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  g_root = pattern;
  for (const auto& [variable, name] : kDirectories) {
    fs::create_directory(g_root / name);
    fs::permissions(g_root / name, fs::perms::owner_all);
    setenv(variable, (g_root / name).c_str(), /*overwrite=*/1);
  }
  fs::current_path(g_root / "work");
  // No test reaches the desktop's session bus, and with it the user's own secret store.
  const std::string no_bus = "unix:path=" + (g_root / "run" / "no-bus").string();
  setenv("DBUS_SESSION_BUS_ADDRESS", no_bus.c_str(), /*overwrite=*/1);
}

void EmptyScratchDirectory() {
  for (const auto& [variable, name] : kDirectories) {
    fs::permissions(g_root / name, fs::perms::owner_all);
    RemoveContents(g_root / name);
  }
  fs::current_path(g_root / "work");
}

void RemoveScratchDirectory() {
  std::error_code ignored;
  fs::remove_all(g_root, ignored);
}
