/*
 * Reads and writes files, resolves paths and makes directories through POSIX calls, turning the
 * program's paths into native bytes at each call. A save goes through SysFileWriter: Open picks
 * the target and creates a draft beside it, Write fills the draft, Finish flushes it and Commit
 * renames it over the target. A writer destroyed before Commit has succeeded removes its draft.
 * Many of the failing calls leave their path and errno in one shared record, which SysLastFailure
 * hands out. In debug builds a second shared record counts the steps of writing, so that a test
 * can make a chosen one fail.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/encoding.h"

namespace {

constexpr char kProgramDirectory[] = "/kelva";
constexpr int kMaxLinks = 40;
constexpr size_t kReadChunk = 1 << 16;
// Limits to 256 MB what a file's stated size can make ReadToEnd reserve in advance. A longer file
// is still read whole, and the string grows as it goes.
constexpr size_t kMostReserved = 1 << 28;
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kUsualMode = 0666;
constexpr mode_t kDirectoryMode = 0777;
// Leaves out the set-user-ID, set-group-ID and sticky bits, so a replaced file does not pass them
// on.
constexpr mode_t kPermissionBits = 0777;

// One record for the whole program. Success does not reset it, so it means something only right
// after a call that has failed and recorded it.
SysFailure g_last_failure;

// Keeps errno, for the path of the program's kind, and answers false.
bool Failed(const std::string& native) {
  g_last_failure = {.path = PathFromNative(native), .code = errno};
  return false;
}

#ifndef NDEBUG
// The step that a test wants to fail and how far the count has come. With step 3, taken goes 1, 2,
// 3, and failed turns true at the third.
struct WriteFault {
  std::string native_directory;  // with its closing slash
  int step = 0;
  int error = ENOSPC;
  int taken = 0;
  bool failed = false;
};

WriteFault g_write_fault;

// Whether this step of writing `native_target` is the one that is to fail.
bool IsFailingStep(const std::string& native_target) {
  WriteFault& fault = g_write_fault;
  // Once the step has failed nothing is counted any more, so later writes go through. A step of 0
  // switches the counting off.
  if (fault.step == 0 || fault.failed || !native_target.starts_with(fault.native_directory)) {
    return false;
  }
  fault.failed = ++fault.taken == fault.step;
  if (fault.failed) errno = fault.error;
  return fault.failed;
}
#else
// Lets the writer ask at each step without a conditional of its own.
constexpr bool IsFailingStep(const std::string&) { return false; }
#endif

// Follows links, so it describes the file that a link leads to. On failure errno is left for the
// caller, and SysFileWriter::Open relies on that.
std::optional<struct stat> StatusOf(const std::string& native) {
  struct stat status;
  if (stat(native.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// Also serves as the test for being a link: readlink fails for a missing file and for anything
// that is not a link. It writes no closing zero, so the text is built from the returned length.
std::optional<std::string> LinkTarget(const std::string& native) {
  char target[PATH_MAX];
  const ssize_t length = readlink(native.c_str(), target, sizeof target);
  if (length <= 0) return std::nullopt;
  return std::string(target, length);
}

// With its closing slash; empty for a bare name.
std::string DirectoryPart(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The file at the end of a chain of links need not exist yet.
std::optional<std::string> FollowLinks(std::string native) {
  // The limit ends a ring of links, which would otherwise be followed forever.
  for (int links = 0; links < kMaxLinks; ++links) {
    const auto target = LinkTarget(native);
    if (!target) return native;
    // A relative target counts from the directory of the link: /a/link leading to b/c becomes
    // /a/b/c.
    native = target->starts_with('/') ? *target : DirectoryPart(native) + *target;
  }
  return std::nullopt;
}

// CreateDraft builds the names as prefix, process number, dash, attempt, and DraftWriter takes
// them apart again. The two must change together, or stale drafts are no longer recognized.
constexpr std::string_view kDraftPrefix = ".kelva-";
constexpr auto kDraftLookInterval = std::chrono::seconds(5);

// The process that wrote a draft, from its name.
std::optional<pid_t> DraftWriter(std::string_view name) {
  if (!name.starts_with(kDraftPrefix)) return std::nullopt;
  name.remove_prefix(kDraftPrefix.size());
  const size_t dash = name.find('-');
  if (dash == 0 || dash == name.npos || dash + 1 == name.size()) return std::nullopt;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // For ".kelva-123-0" the rest is "123-0" and the dash is at 3, so the writer is 123. At most
  // nine digits are taken, which fit in a pid_t.
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1)) || dash > 9) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::atol(std::string(name.substr(0, dash)).c_str()));
}

// The drafts that a save left when it was killed: those whose process is gone. A directory that
// was looked through a moment ago is not looked through again, so that writing many files into
// it does not read it for each of them.
void RemoveStaleDrafts(const std::string& directory) {
  static std::map<std::string, std::chrono::steady_clock::time_point> looked;
  const auto now = std::chrono::steady_clock::now();
  const auto last = looked.find(directory);
  if (last != looked.end() && now - last->second < kDraftLookInterval) return;
  looked[directory] = now;
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const auto writer = DraftWriter(entry->d_name);
    // Signal 0 only asks whether the process exists. Only ESRCH proves it gone; EPERM means that
    // it runs under another user, and its draft must stay.
    if (!writer || *writer == getpid() || kill(*writer, 0) == 0 || errno != ESRCH) continue;
    const std::string native = directory + entry->d_name;
    struct stat status;
    // lstat does not follow links, so a link or directory that happens to bear such a name is left
    // alone.
    if (lstat(native.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(native.c_str());
  }
  closedir(listing);
}

// Creates a file of an unused name in `directory`, and sets `name` to it.
int CreateDraft(const std::string& directory, mode_t mode, std::string& name) {
  RemoveStaleDrafts(directory);
  for (int attempt = 0;; ++attempt) {
    const std::string candidate =
        fmt::format("{}{}{}-{}", directory, kDraftPrefix, getpid(), attempt);
    // O_EXCL makes the call fail on a name that exists, so a draft that this process still has
    // open is never reused. The next attempt number is tried then, and any other error goes back
    // to the caller in errno.
    const int descriptor = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor >= 0) name = candidate;
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
}

// As far as the user and the file system allow.
void CopyOwnership(int descriptor, const struct stat& from) {
  // Giving a file to another user usually needs privileges. When that is refused, -1 leaves the
  // owner as it is and the group alone is tried.
  if (fchown(descriptor, from.st_uid, from.st_gid) != 0) {
    [[maybe_unused]] const int result = fchown(descriptor, -1, from.st_gid);
  }
  // Comes last, because the draft starts as readable by its owner only and is opened to others
  // after owner and group have been set.
  fchmod(descriptor, from.st_mode & kPermissionBits);
}

// A rename changes the directory, so the directory is flushed too; otherwise the new name could be
// lost in a power failure. Failures here are not reported.
void SyncDirectory(const std::string& native) {
  const int descriptor = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

std::optional<std::string> ReadToEnd(int descriptor) {
  std::string bytes;
  // The size is only a hint for the reservation. The loop reads until read returns 0, so a file
  // that grows, or one whose size is given as 0, is still read to its end.
  if (struct stat status{}; fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.reserve(std::min<size_t>(status.st_size, kMostReserved));
  }
  std::string chunk(kReadChunk, '\0');
  while (const ssize_t count = read(descriptor, chunk.data(), chunk.size())) {
    if (count > 0) bytes.append(chunk, 0, count);
    // An interrupted read has delivered nothing and is simply repeated.
    if (count < 0 && errno != EINTR) return std::nullopt;
  }
  return bytes;
}

// ".." leaves the directory that a link leads to, not the one that holds the link.
std::string ParentOf(const std::string& directory) {
  char real[PATH_MAX];
  const std::string native = PathToNative(directory);
  // If /home/link leads to /data/docs, its parent is /data, not /home. A link that leads nowhere
  // cannot be resolved, and then the parent is taken from the text.
  const bool linked = LinkTarget(native) && realpath(native.c_str(), real);
  const std::string resolved = linked ? PathFromNative(real) : directory;
  // The root is the empty string here, as in SysFullPath: "/usr" gives "", and "" stays "".
  return resolved.substr(0, resolved.rfind('/'));
}

// A relative value is ignored like a missing one, since it would change its meaning with the
// current directory.
std::string DirectoryFromEnvironment(const char* variable, std::string fallback) {
  const char* value = std::getenv(variable);
  return value && *value == '/' ? PathFromNative(value) : std::move(fallback);
}

std::string UserDirectory(const char* variable, const char* below_home) {
  const std::string path =
      DirectoryFromEnvironment(variable, SysHomeDirectory() + below_home) + kProgramDirectory;
  SysMakeDirectory(path);
  return path;
}

}  // namespace

std::unique_ptr<SysFileWriter> SysFileWriter::Open(std::string_view path, FileAccess access) {
  const std::string native = PathToNative(SysFullPath(path));
  const auto target = FollowLinks(native);
  if (!target) {
    errno = ELOOP;
    Failed(native);
    return nullptr;
  }
  const auto old = StatusOf(*target);
  // The draft has a short name of its own and could still be created, so without this check an
  // overlong target would fail only at the rename, after all the writing.
  if (!old && errno == ENAMETOOLONG) {
    Failed(*target);
    return nullptr;
  }
  if (old && S_ISDIR(old->st_mode)) errno = EISDIR;
  // A rename needs rights to the directory, not to the file that it replaces. Without asking for
  // W_OK, a write-protected file would be overwritten. For a directory the access call is skipped,
  // which keeps EISDIR in errno.
  if (old && (S_ISDIR(old->st_mode) || ::access(target->c_str(), W_OK) != 0)) {
    Failed(*target);
    return nullptr;
  }
  if (IsFailingStep(*target)) {
    Failed(*target);
    return nullptr;
  }

  auto writer = std::make_unique<SysFileWriter>();
  writer->native_target_ = *target;
  // A device or pipe must not be replaced by a regular file. It is opened itself, and the empty
  // native_draft_ tells Commit that there is nothing to rename.
  if (old && !S_ISREG(old->st_mode)) {
    writer->descriptor_ = open(target->c_str(), O_WRONLY | O_CLOEXEC);
  } else {
    // A draft that replaces a file starts private, so its contents are not exposed before
    // CopyOwnership has run. With kOwnerOnly that call is left out, and the file stays private
    // even if the old one was not.
    const mode_t mode = old || access == FileAccess::kOwnerOnly ? kOwnerOnlyMode : kUsualMode;
    writer->descriptor_ = CreateDraft(DirectoryPart(*target), mode, writer->native_draft_);
    if (writer->descriptor_ >= 0 && old && access == FileAccess::kUsual) {
      CopyOwnership(writer->descriptor_, *old);
    }
  }
  if (writer->descriptor_ < 0) Failed(*target);
  return writer->descriptor_ >= 0 ? std::move(writer) : nullptr;
}

// Commit clears native_draft_ after the rename, so a draft is removed here only if it never took
// its target's place.
SysFileWriter::~SysFileWriter() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!native_draft_.empty()) unlink(native_draft_.c_str());
}

bool SysFileWriter::Write(std::string_view bytes) {
  if (!failed_ && IsFailingStep(native_target_)) {
    failed_ = true;
    [[maybe_unused]] const ssize_t count = write(descriptor_, bytes.data(), bytes.size() / 2);
    errno = ENOSPC;
    return Failed(native_target_);
  }
  // write may take fewer bytes than it is given: if 4 of 10 are taken, the loop goes on with the
  // other 6. An interrupted call is repeated, and a count of 0 is treated as a full disk, as the
  // loop would not end otherwise.
  while (!bytes.empty() && !failed_) {
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
    if (count > 0) bytes.remove_prefix(count);
    if (count == 0) errno = ENOSPC;
    failed_ = count == 0 || (count < 0 && errno != EINTR);
    if (failed_) return Failed(native_target_);
  }
  return !failed_;
}

bool SysFileWriter::Finish() {
  if (failed_) return false;
  // Already flushed and closed. Commit calls Finish itself, so a caller may have called it before.
  if (descriptor_ < 0) return true;
  // EINVAL comes from what has nothing to flush.
  failed_ = IsFailingStep(native_target_) || (fsync(descriptor_) != 0 && errno != EINVAL) ||
            close(std::exchange(descriptor_, -1)) != 0;
  return !failed_ || Failed(native_target_);
}

// Until the rename the old file is untouched, and the rename swaps it in one step, so other
// programs see either the old contents or the new. It works only within one file system, which is
// why the draft lies in the target's directory.
bool SysFileWriter::Commit() {
  if (!Finish()) return false;
  if (native_draft_.empty()) return true;
  if (IsFailingStep(native_target_)) return Failed(native_target_);
  if (rename(native_draft_.c_str(), native_target_.c_str()) != 0) return Failed(native_target_);
  native_draft_.clear();
  SyncDirectory(DirectoryPart(native_target_));
  return true;
}

std::optional<std::string> SysReadFile(std::string_view path) {
  const std::string native = PathToNative(path);
  const int descriptor = open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    Failed(native);
    return std::nullopt;
  }
  auto bytes = ReadToEnd(descriptor);
  // Recorded before close, which could change errno.
  if (!bytes) Failed(native);
  close(descriptor);
  return bytes;
}

std::unique_ptr<SysFileReader> SysFileReader::Open(std::string_view path) {
  std::string native = PathToNative(path);
  const int descriptor = open(native.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  // Opening a directory for reading succeeds, so it has to be recognized here and given its error
  // by hand.
  if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) errno = EISDIR;
  if (descriptor < 0 || S_ISDIR(status.st_mode)) {
    Failed(native);
    if (descriptor >= 0) close(descriptor);
    return nullptr;
  }
  const auto size = S_ISREG(status.st_mode) ? std::optional<int64_t>(status.st_size) : std::nullopt;
  return std::unique_ptr<SysFileReader>(new SysFileReader(descriptor, std::move(native), size));
}

SysFileReader::~SysFileReader() { close(descriptor_); }

std::optional<size_t> SysFileReader::Read(std::string& into, size_t most) {
  const size_t old_size = into.size();
  // Makes room at the end for read to fill directly. Afterwards the text is cut to what arrived,
  // so a failure leaves it as it was.
  into.resize(old_size + most);
  ssize_t count;
  do {
    count = read(descriptor_, into.data() + old_size, most);
  } while (count < 0 && errno == EINTR);
  into.resize(old_size + std::max<ssize_t>(count, 0));
  if (count < 0) {
    Failed(native_);
    return std::nullopt;
  }
  return count;
}

// Fails for a pipe, which cannot be read from the start again.
bool SysFileReader::Rewind() { return lseek(descriptor_, 0, SEEK_SET) == 0 || Failed(native_); }

bool SysWriteFile(std::string_view path, std::string_view bytes, FileAccess access) {
  const auto writer = SysFileWriter::Open(path, access);
  // The writer is destroyed on return, so when a step fails the draft goes with it.
  return writer && writer->Write(bytes) && writer->Commit();
}

std::optional<SysFileStamp> SysFileStampOf(std::string_view path) {
  const auto status = StatusOf(PathToNative(path));
  if (!status) return std::nullopt;
  // Seconds are widened to 64 bits before the multiplication: 5 s and 7 ns give 5,000,000,007.
  return SysFileStamp{
      .size = status->st_size,
      .modified_ns = int64_t{status->st_mtim.tv_sec} * 1'000'000'000 + status->st_mtim.tv_nsec};
}

bool SysFileExists(std::string_view path) {
  const auto status = StatusOf(PathToNative(path));
  return status && !S_ISDIR(status->st_mode);
}

bool SysIsDirectory(std::string_view path) {
  const auto status = StatusOf(PathToNative(path));
  return status && S_ISDIR(status->st_mode);
}

bool SysIsSameFile(std::string_view a, std::string_view b) {
  const auto first = StatusOf(PathToNative(a));
  const auto second = StatusOf(PathToNative(b));
  // An inode number is unique only within its device, so both must agree.
  return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

bool SysDeleteFile(std::string_view path) { return unlink(PathToNative(path).c_str()) == 0; }

bool SysRenameFile(std::string_view from, std::string_view to) {
  const std::string native = PathToNative(to);
  return rename(PathToNative(from).c_str(), native.c_str()) == 0 || Failed(native);
}

bool SysMakeLink(std::string_view link, std::string_view target) {
  const std::string native = PathToNative(link);
  // Only a link is cleared away. If a file or directory has the name, symlink fails and it stays.
  if (LinkTarget(native)) unlink(native.c_str());
  return symlink(PathToNative(target).c_str(), native.c_str()) == 0;
}

bool SysMakeDirectory(std::string_view path) {
  if (SysIsDirectory(path)) return true;
  const size_t slash = path.rfind('/');
  // For /a/b/c this makes /a, then /a/b. The result is not looked at, because the mkdir below
  // fails if a parent is missing.
  if (slash != path.npos) SysMakeDirectory(path.substr(0, slash));
  // The second look accepts a directory that another process has made in the meantime.
  return mkdir(PathToNative(path).c_str(), kDirectoryMode) == 0 || SysIsDirectory(path);
}

std::vector<std::string> SysListDirectory(std::string_view path) {
  std::vector<std::string> names;
  DIR* directory = opendir(PathToNative(path).c_str());
  // A directory that cannot be opened gives the same empty list as one without entries.
  if (!directory) return names;
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.push_back(PathFromNative(name));
  }
  closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

std::string SysFullPath(std::string_view path) {
  std::string full = path.starts_with('/') ? "" : SysCurrentDirectory();
  // The root is kept as an empty string while names are added, so that "x" becomes "/x" and not
  // "//x".
  if (full == "/") full.clear();
  // Takes one name at a time. "/a//b/../c" goes through "/a", "/a/b", "/a" and "/a/c", if b is not
  // a link; the empty name between the two slashes is skipped.
  while (!path.empty()) {
    const std::string_view name = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == "..") {
      full = ParentOf(full);
    } else if (!name.empty() && name != ".") {
      full.append("/").append(name);
    }
  }
  return full.empty() ? "/" : full;
}

std::string SysCurrentDirectory() {
  char native[PATH_MAX];
  return getcwd(native, sizeof native) ? PathFromNative(native) : SysHomeDirectory();
}

bool SysSetCurrentDirectory(std::string_view path) {
  return chdir(PathToNative(path).c_str()) == 0;
}

std::optional<std::string> SysMakeTempFile(std::string_view prefix, std::string_view extension) {
  const std::string suffix = extension.empty() ? "" : "." + PathToNative(extension);
  const std::string directory = DirectoryFromEnvironment("TMPDIR", "/tmp");
  std::string native = PathToNative(fmt::format("{}/{}XXXXXX", directory, prefix)) + suffix;
  // mkstemps replaces the six X in place and must be told how long the text after them is: for
  // "txt" the suffix ".txt" counts 4.
  const int descriptor = mkstemps(native.data(), static_cast<int>(suffix.size()));
  if (descriptor < 0) {
    Failed(native);
    return std::nullopt;
  }
  close(descriptor);
  return PathFromNative(native);
}

std::string SysSettingsDirectory() {
  // Worked out once per run, so a later change of the environment has no effect. The path is
  // returned even if the directory could not be made.
  static const std::string directory = UserDirectory("XDG_CONFIG_HOME", "/.config");
  return directory;
}

std::string SysDataDirectory() {
  static const std::string directory = UserDirectory("XDG_DATA_HOME", "/.local/share");
  return directory;
}

std::string SysHomeDirectory() { return DirectoryFromEnvironment("HOME", "/"); }

std::string SysExecutableDirectory() {
  // On Linux this link leads to the running program. SysFullPath drops the closing slash that
  // DirectoryPart leaves.
  return SysFullPath(PathFromNative(DirectoryPart(LinkTarget("/proc/self/exe").value_or(""))));
}

const SysFailure& SysLastFailure() { return g_last_failure; }

std::string SysErrorText(int code) { return PathFromNative(std::strerror(code)); }

bool SysIsDiskError(int code) {
  return code == ENOSPC || code == EDQUOT || code == EIO || code == EFBIG || code == EROFS;
}

bool SysIsAccessError(int code) { return code == EACCES || code == EPERM; }

#ifndef NDEBUG
void SysFailWriteStep(int step, std::string_view directory, int error) {
  std::string native = PathToNative(SysFullPath(directory));
  // With the slash, /tmp/a covers /tmp/a/file but not /tmp/ab/file.
  if (!native.ends_with('/')) native += '/';
  // Replaces the whole record, so the count starts anew. Saving a regular file with SysWriteFile
  // takes four steps: draft, write, flush and rename.
  g_write_fault = {
      .native_directory = std::move(native), .step = step, .error = error ? error : ENOSPC};
}

bool SysWriteStepFailed() { return g_write_fault.failed; }
#endif
