// The file system. Paths are the program's kind (see encoding.h), and nothing here shows a message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class FileAccess { kUsual, kOwnerOnly };

// Why the latest call here that failed did: the path that it failed on and the system's error.
struct SysFailure {
  std::string path;
  int code = 0;
};
const SysFailure& SysLastFailure();
// What the system says of an error ("Permission denied").
std::string SysErrorText(int code);
// Whether an error is the disk's or the device's rather than the name's.
bool SysIsDiskError(int code);
// The user may not do that with the file or its folder.
bool SysIsAccessError(int code);

// Writes a file beside its target, which stays as it was until Commit has succeeded. A symbolic
// link is followed, and the target's permissions are kept. A device or pipe is written directly.
class SysFileWriter {
 public:
  // Null when the target cannot be made, or may not be written.
  static std::unique_ptr<SysFileWriter> Open(std::string_view path,
                                             FileAccess access = FileAccess::kUsual);
  SysFileWriter() = default;
  SysFileWriter(const SysFileWriter&) = delete;
  SysFileWriter& operator=(const SysFileWriter&) = delete;
  ~SysFileWriter();

  [[nodiscard]] bool Write(std::string_view bytes);
  // Puts the bytes on the disk, so that only putting the file in place is left to Commit.
  [[nodiscard]] bool Finish();
  // Fails after any failed write.
  [[nodiscard]] bool Commit();

 private:
  int descriptor_ = -1;
  bool failed_ = false;
  std::string native_target_;
  std::string native_draft_;  // empty when the target is written directly
};

// Reads a file a block at a time, for files that need not be held whole.
class SysFileReader {
 public:
  // Null when the file cannot be opened, or is a directory.
  static std::unique_ptr<SysFileReader> Open(std::string_view path);
  SysFileReader(const SysFileReader&) = delete;
  SysFileReader& operator=(const SysFileReader&) = delete;
  ~SysFileReader();

  // When it was opened; nothing for a pipe or a device.
  std::optional<int64_t> Size() const { return size_; }
  // Appends up to `most` bytes. 0 at the end of the file, nothing after a failure.
  std::optional<size_t> Read(std::string& into, size_t most);
  [[nodiscard]] bool Rewind();

 private:
  SysFileReader(int descriptor, std::string native, std::optional<int64_t> size)
      : descriptor_(descriptor), native_(std::move(native)), size_(size) {}

  int descriptor_;
  std::string native_;
  std::optional<int64_t> size_;
};

std::optional<std::string> SysReadFile(std::string_view path);
[[nodiscard]] bool SysWriteFile(std::string_view path, std::string_view bytes,
                                FileAccess access = FileAccess::kUsual);

// What tells whether a file has been written since: its size and modification time.
struct SysFileStamp {
  int64_t size = 0;
  int64_t modified_ns = 0;
  bool operator==(const SysFileStamp&) const = default;
};
// Nothing when there is no such file.
std::optional<SysFileStamp> SysFileStampOf(std::string_view path);

// True for anything but a directory.
bool SysFileExists(std::string_view path);
bool SysIsDirectory(std::string_view path);
// True when both exist and are one file, by whatever names.
bool SysIsSameFile(std::string_view a, std::string_view b);
bool SysDeleteFile(std::string_view path);
[[nodiscard]] bool SysRenameFile(std::string_view from, std::string_view to);
// Makes a symbolic link, in place of an earlier link of that name but never of a file.
bool SysMakeLink(std::string_view link, std::string_view target);

// Makes its parents too. True when the directory is there afterwards.
bool SysMakeDirectory(std::string_view path);
// The names in a directory, in the order of their bytes.
std::vector<std::string> SysListDirectory(std::string_view path);

// Absolute, without "." and "..". The file need not exist.
std::string SysFullPath(std::string_view path);
std::string SysCurrentDirectory();
bool SysSetCurrentDirectory(std::string_view path);

// Makes a new, empty file that only the user can read. The caller deletes it.
std::optional<std::string> SysMakeTempFile(std::string_view prefix, std::string_view extension);

// These two are made when they are first asked for.
std::string SysSettingsDirectory();
std::string SysDataDirectory();
std::string SysHomeDirectory();
std::string SysExecutableDirectory();

#ifndef NDEBUG
// For tests of what a full disk or a failing device does to the program. Counting from the call,
// the n-th step of writing a file below `directory` fails: making the file beside the target, a
// Write (which puts half of its bytes down first), the flush or the rename. Only that one step
// fails, as a full disk would make it, or with the system's `error`; zero lets all of them succeed
// again.
void SysFailWriteStep(int step, std::string_view directory, int error = 0);
// Whether that step has been reached since.
bool SysWriteStepFailed();
#endif
