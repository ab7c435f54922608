/*
 * Checks file names, reading, replacing and failure reports against real files in the scratch
 * folder, then the settings kept in INI files. The Files fixture collects the messages that the
 * error hook receives, so a test can demand exact texts and their number. New bytes reach an old
 * file only on a successful close, and directory listings check that no draft stays behind. The
 * Settings tests also change the file from outside between reads.
 */
#include "support/files.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/hooks.h"
#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "platform/ini.h"
#include "res/foundation/files.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

int PermissionsOf(const std::string& path) {
  struct stat status {};
  stat(PathToNative(path).c_str(), &status);
  return status.st_mode & 0777;
}

struct Files : testing::Test {
  Files() {
    // The hook is global and holds a pointer to this fixture, so it is good only while the fixture
    // lives.
    g_foundation_hooks.show_error = [this](Window, StringId message, std::string_view cause) {
      errors.push_back(StrLoadResExpanded(message) + (cause.empty() ? "" : "\n") +
                       std::string(cause));
    };
  }
  std::vector<std::string> errors;
};

TEST_F(Files, NamesAreKeptWhole) {
  EXPECT_EQ(FileNormalizeName("./x/../A long.v2.PDM", "pdm"), ScratchPath("A long.v2.PDM"));
  // The question mark is kept, the doubled slash folded, and .pdm added because the dot in the
  // folder's name does not count as an extension.
  EXPECT_EQ(FileNormalizeName("/why?.d//name", "pdm"), "/why?.d/name.pdm");
  EXPECT_TRUE(FileHasExt("a.v2.PDM", "pdm"));
  EXPECT_EQ(FileSetExt("/d/a.v2.PDM", "apm"), "/d/a.v2.apm");
  EXPECT_EQ(FileSetExt("/d.d/a", "sql"), "/d.d/a.sql");
  EXPECT_EQ(FileSetExt("a.model", ""), "a.model");
  EXPECT_EQ(FileDirOf("/a"), "/");
  const std::string shipped = WriteScratch("Shipped.Def", "");
  EXPECT_EQ(FileFindIgnoringCase(FileDirOf(shipped), "SHIPPED.DEF"), shipped);
}

TEST_F(Files, FailuresToOpenAreReported) {
  EXPECT_FALSE(FileOpenStream(Window{1}, "a*.pdm", FileMode::kReplace));
  EXPECT_FALSE(FileReadAll({}, "missing.pdm"));
  EXPECT_FALSE(FileWriteAll({}, "no/directory.pdm", "x"));
  SysMakeDirectory(ScratchPath("folder.pdm"));
  EXPECT_FALSE(FileWriteAll({}, "folder.pdm", "x"));
  // A forced failure without an error code reads as a full disk, while EACCES brings the text
  // about missing rights. Both are tried at an early and a later step, and the message must not
  // depend on which step failed.
  SysFailWriteStep(1, ScratchPath(""));
  EXPECT_FALSE(FileWriteAll({}, "full.pdm", "x"));
  SysFailWriteStep(2, ScratchPath(""));
  EXPECT_FALSE(FileWriteAll({}, "full.pdm", "x"));
  SysFailWriteStep(1, ScratchPath(""), EACCES);
  EXPECT_FALSE(FileWriteAll({}, "locked.pdm", "x"));
  SysFailWriteStep(4, ScratchPath(""), EACCES);
  EXPECT_FALSE(FileWriteAll({}, "locked.pdm", "x"));
  SysFailWriteStep(0, "/");
  // The name fails by itself: 300 letters and the extension exceed the 255 bytes Linux allows for
  // one name.
  EXPECT_FALSE(FileWriteAll({}, std::string(300, 'n') + ".pdm", "x"));
  // Under the program's own text, the path and the system's reason.
  const std::string locked = "You have no right to write the file '" + ScratchPath("locked.pdm") +
                             "' or to write in its folder.";
  EXPECT_THAT(errors, ElementsAre("Invalid file name 'a*.pdm'. \r\nPlease change the name of file.",
                                  HasSubstr("missing.pdm: No such file or directory"),
                                  HasSubstr("no/directory.pdm: No such file or directory"),
                                  HasSubstr("\n" + ScratchPath("folder.pdm") + ": Is a directory"),
                                  "Unable to write this file to disk !\n" +
                                      ScratchPath("full.pdm") + ": No space left on device",
                                  "Unable to write this file to disk !\n" +
                                      ScratchPath("full.pdm") + ": No space left on device",
                                  StartsWith(locked + "\n"), StartsWith(locked + "\n"),
                                  AllOf(HasSubstr("Please check the file name.\n"),
                                        HasSubstr("nnnn.pdm: File name too long"))));
}

TEST_F(Files, AnyPathIsWrittenAndRead) {
  const char* native = "my Модель.v2.pdm";
  ASSERT_TRUE(FileWriteAll({}, PathFromNative(native), "one \ntwo\r\n"));
  EXPECT_EQ(access(native, F_OK), 0);
  const auto stream = FileOpenStream({}, PathFromNative(native), FileMode::kRead);
  // Reading the rest joins lines with CR LF, dropping the blank before the first break and the
  // break at the end.
  EXPECT_EQ(FileReadRest(*stream, CodePage::kAnsi), "one\r\ntwo");
}

// What a killed save left beside its file goes when the folder is next written, unless the
// process that wrote it still runs.
TEST_F(Files, DraftsOfAKilledSaveGoWithTheirProcess) {
  // The child leaves by _exit, which runs none of the exit handlers it copied from the parent, and
  // waitpid reaps it: until then its process number would still exist.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = fmt::format(".kelva-{}-0", gone);
  const std::string running = fmt::format(".kelva-{}-3", getpid());
  // A folder that nothing has been written into yet in this process, also when the test runs again.
  const std::string folder = fmt::format("killed save {}", gone);
  ASSERT_TRUE(SysMakeDirectory(folder));
  // Only the first should go: the second belongs to this process, the third to process 1, which
  // always runs, and the fourth carries no process number.
  for (const std::string& name :
       {dead, running, std::string(".kelva-1-0"), std::string(".kelva-notes")}) {
    WriteScratch(folder + "/" + name, "draft");
  }
  ASSERT_TRUE(SysMakeDirectory(folder + "/elsewhere"));
  WriteScratch(folder + "/elsewhere/" + dead, "draft");

  ASSERT_TRUE(FileWriteAll({}, folder + "/model.pdm", "new"));
  EXPECT_THAT(SysListDirectory(folder), UnorderedElementsAre(running, ".kelva-1-0", ".kelva-notes",
                                                             "elsewhere", "model.pdm"));
  EXPECT_THAT(SysListDirectory(folder + "/elsewhere"), ElementsAre(dead));
}

TEST_F(Files, ReplacingKeepsLinksAndPermissions) {
  const std::string target = WriteScratch("target", "old");
  chmod("target", 0640);
  ASSERT_EQ(symlink("target", "link"), 0);
  // The stream is dropped without FileStreamClose, so none of the 200,000 bytes may reach the
  // target.
  FileWriteBytes(*FileOpenStream({}, "link", FileMode::kReplace), std::string(200'000, 'x'));
  EXPECT_EQ(ReadBytes(target), "old");

  // Writing through the link must change its target; had the link itself been replaced, target
  // would still read "old".
  ASSERT_TRUE(FileWriteAll({}, "link", "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(PermissionsOf(target), 0640);
  EXPECT_THAT(SysListDirectory("."), ElementsAre("link", "target"));
}

TEST_F(Files, AFullDiskIsReportedOnceAndLeavesTheOldFile) {
  const std::string path = WriteScratch("model.pdm", "old");
  // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Keeping the hard limit as it was lets the process raise the soft one again.
  const rlimit small{100, usual.rlim_max};
  // The shorter file fails only when it is closed.
  for (int lines : {100, 100'000}) {
    errors.clear();
    setrlimit(RLIMIT_FSIZE, &small);
    const auto stream = FileOpenStream({}, path, FileMode::kReplace);
    for (int i = 0; i < lines; ++i) FileWriteLine(*stream, "line");
    const bool closed = FileStreamClose(*stream);
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // may go to a file.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(closed);
    EXPECT_THAT(errors,
                ElementsAre("Unable to write this file to disk !\n" + path + ": File too large"));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_THAT(SysListDirectory("."), ElementsAre("model.pdm"));
  }
}

TEST_F(Files, MarkedTextsComeBack) {
  const std::string x240(240, 'x');
  // At the end of a line one backslash stands for a line break in the text and two join the next
  // line directly. Lines are split at 240 characters, or before an earlier blank. A text line that
  // itself ends in a backslash is first joined to an empty line, which then carries the break,
  // because its own backslash and the mark together would read as a join.
  const std::pair<std::string, std::string> cases[] = {
      {"", "\r\n"},
      {"a \r\n\r\nb", "a \\\r\n\\\r\nb\r\n"},
      {x240 + "y", x240 + "\\\\\r\ny\r\n"},
      {"a " + x240.substr(1), "a\\\\\r\n " + x240.substr(1) + "\r\n"},
      {"a\\\r\nb\\", "a\\\\\\\r\n\\\r\nb\\\\\\\r\n\r\n"},
      // Split after its first character, so that it is not taken for the end of a table.
      {"/END_TABLE T", "/\\\\\r\nEND_TABLE T\r\n"},
      // The blank goes before the mark, where the reader keeps it.
      {"C:\\ ", "C:\\ \\\\\r\n\r\n"},
  };
  for (const auto& [text, lines] : cases) {
    FileStream stream;
    FileWriteText(stream, text, CodePage::kOem, LineMarks::kMarked);
    EXPECT_EQ(stream.bytes, lines);
    EXPECT_EQ(FileReadText(stream, CodePage::kOem), text);
    EXPECT_TRUE(FileStreamAtEnd(stream));
  }
}

// A file read once gives the memory of what its reader has passed back to the system, and a fault
// further on still names its own line.
TEST_F(Files, AFaultAfterWhatWasReadWentBackNamesItsLine) {
  std::string bytes;
  for (int line = 1; line <= 300'000; ++line) bytes += fmt::format("line {}\r\n", line);
  for (const bool read_once : {false, true}) {
    FileStream stream{bytes};
    stream.read_once = read_once;
    for (int line = 1; line <= 200'000; ++line) {
      FileReadRawLine(stream);
      FileGiveBackPassed(stream);
    }
    EXPECT_EQ(stream.given_back > 0, read_once);
    EXPECT_EQ(FileReadRawLine(stream), "line 200001");
    FileNoteFault(stream, str::kTabOutsideTables);
    EXPECT_EQ(stream.fault->line, 200001);
  }
}

TEST(Settings, AreWrittenThroughAndKeepTheUsersLines) {
  const std::string path = FilePathJoin(SysSettingsDirectory(), "KELVA.INI");
  EXPECT_EQ(ProfAppReadInt("Count", -5), -5);
  ASSERT_TRUE(
      SysWriteFile(path, "; mine\r\n[kelvatrombin]\r\nFlag = YESss\r\nOld=1\r\n\r\n[B]\r\n"));
  ProfAppWriteInt("Count", -7);
  // The line break becomes a blank, so that [B] cannot start a section of its own, and the quotes
  // keep the leading blank.
  ProfAppWriteString("Text", PathFromNative(" éЖ\n[B]"));
  ProfDeleteKey(ProfAppSection(), "old");
  EXPECT_EQ(ReadBytes(path),
            "; mine\n[kelvatrombin]\nFlag = YESss\nCount=-7\nText=\" éЖ [B]\"\n\n[B]\n");
  EXPECT_EQ(PermissionsOf(path), 0600);

  // Drops what is held in memory, so that the reads below come from the file.
  IniForgetAll();
  EXPECT_TRUE(ProfAppReadYesNo("flag", false));
  // A value that is present but no yes gives false; the default of true is not used.
  EXPECT_FALSE(ProfAppReadYesNo("Count", true));
  EXPECT_EQ(ProfAppReadInt("COUNT", 0), -7);
  EXPECT_EQ(ProfAppReadString("Text"), PathFromNative(" éЖ [B]"));
}

// As another program's settings may be: made, changed and removed while this one runs.
TEST(Settings, SeeWhatHappensToTheFileMeanwhile) {
  const ProfSection other{.file = "OTHER.INI", .name = "Other"};
  const std::string path = FilePathJoin(SysSettingsDirectory(), "OTHER.INI");
  // Asked before the file exists, so that a remembered absence would show in the next read.
  EXPECT_EQ(ProfReadString(other, "Home"), "");
  ASSERT_TRUE(SysWriteFile(path, "[Other]\nHome=/opt/one\n"));
  EXPECT_EQ(ProfReadString(other, "Home"), "/opt/one");
  ASSERT_TRUE(SysWriteFile(path, "[Other]\nHome=/opt/other\n"));
  EXPECT_EQ(ProfReadString(other, "Home"), "/opt/other");
  ProfWriteString(other, "Key", "mine");
  EXPECT_EQ(ReadBytes(path), "[Other]\nHome=/opt/other\nKey=mine\n");
  ASSERT_TRUE(SysDeleteFile(path));
  EXPECT_EQ(ProfReadString(other, "Home"), "");
}

TEST(Settings, RememberDirectories) {
  ASSERT_TRUE(SysMakeDirectory("a/b"));
  ProfWriteDir("a/b/model.pdm", dir_key::kModels);
  // Nothing is stored under kReports here, and this must not keep the next call from making a/b
  // the current directory.
  ProfReadDir(dir_key::kReports);
  ProfReadDir(dir_key::kModels);
  EXPECT_TRUE(SysIsSameFile(".", ScratchPath("a/b")));
}

}  // namespace
