#include "dbms/odbc/login.h"

#include <cstdlib>
#include <random>

#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "res/dbms/odbc/connection.h"
#include "ui/editor_settings.h"
#include "ui/programs.h"
#include "ui/text_editor.h"

namespace {

constexpr char kSavePasswordKey[] = "SavePassword";
constexpr char kDataSourceKey[] = "DataSourceDriver";
constexpr char kUserKey[] = "UserName";
constexpr char kPasswordKey[] = "Password";

constexpr size_t kScrambleKeyLength = 128;

std::string ScrambleKeyPath() { return FilePathJoin(SysSettingsDirectory(), "password.key"); }

std::string OdbcScramble(std::string bytes, std::string_view key) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  return bytes;
}

std::string OdbcPasswordLoad() {
  const std::string stored = ProfAppReadString(kPasswordKey);
  const std::string key = SysReadFile(ScrambleKeyPath()).value_or("");
  if (!OdbcGetSavePassword() || key.empty() || stored.size() % 2 != 0) return {};
  return OdbcScramble(StrHexToBytes(stored), key);
}

// Each password gets a new key, so that two copies of the settings tell nothing about either.
void OdbcPasswordSave(const std::string& password) {
  std::random_device random;
  std::string key(kScrambleKeyLength, 0);
  for (char& byte : key) byte = static_cast<char>(random());
  if (OdbcGetSavePassword() && SysWriteFile(ScrambleKeyPath(), key, FileAccess::kOwnerOnly)) {
    ProfAppWriteString(kPasswordKey, StrLower(StrToHex(OdbcScramble(password, key))));
  } else {
    ProfDeleteKey(ProfAppSection(), kPasswordKey);
  }
}

std::string UserDataSourceFile() {
  const char* chosen = std::getenv("ODBCINI");
  return chosen ? PathFromNative(chosen) : FilePathJoin(SysHomeDirectory(), ".odbc.ini");
}

void EditDataSourceFile(Window owner) {
  const std::string path = UserDataSourceFile();
  if (SysReadFile(path) == "" || !SysFileExists(path)) {
    const std::string sample = TextWithLf(StrLoadLongRes(long_str::kSampleDataSources));
    // Should this fail, the reading below says so.
    static_cast<void>(SysWriteFile(path, sample, FileAccess::kOwnerOnly));
  }
  const auto bytes = FileReadAll(owner, path);
  if (!bytes) return;
  if (const TextEdSettings settings = TextEdLoadSettings(); settings.use_editor) {
    ProgRunModal(owner, settings.editor.command, {path});
    return;
  }
  std::string text = TextWithCrLf(PathFromNative(*bytes));
  TextVarSet("@FILENAME", path);
  while (TextEdEditReadOnly(owner, text, str::kDataSourcesTitle)) {
    if (FileWriteAll(owner, path, PathToNative(TextWithLf(text)))) return;
  }
}

}  // namespace

bool OdbcGetSavePassword() { return ProfAppReadYesNo(kSavePasswordKey, true); }

void OdbcSetSavePassword(bool save) { ProfAppWriteYesNo(kSavePasswordKey, save); }

void OdbcLoginSave(const OdbcLogin& login) {
  ProfAppWriteString(kDataSourceKey, OdbcDataSourceText(login.source));
  ProfAppWriteString(kUserKey, login.user);
  OdbcPasswordSave(login.password);
}

std::string OdbcLastDataSourceText() { return ProfAppReadString(kDataSourceKey); }

OdbcLogin OdbcLoginFor(const OdbcDataSource& source) {
  OdbcLogin login{source};
  if (OdbcDataSourceText(source) == OdbcLastDataSourceText()) {
    login.user = ProfAppReadString(kUserKey);
    login.password = OdbcPasswordLoad();
  }
  return OdbcCompleteLogin(login);
}

void OdbcConfigure(Window owner) {
  const std::string manager = ProgFirstInstalled(StrLoadRes(str::kOdbcManagers));
  if (manager.empty()) {
    EditDataSourceFile(owner);
  } else {
    ProgRunModal(owner, manager);
  }
}
