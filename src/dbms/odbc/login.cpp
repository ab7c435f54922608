#include "dbms/odbc/login.h"

#include <cstdlib>
#include <optional>

#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/secrets.h"
#include "res/dbms/odbc/connection.h"
#include "ui/editor_settings.h"
#include "ui/programs.h"
#include "ui/text_editor.h"

namespace {

constexpr char kSavePasswordKey[] = "SavePassword";
constexpr char kDataSourceKey[] = "DataSourceDriver";
constexpr char kUserKey[] = "UserName";
constexpr char kPasswordKey[] = "Password";

// Where older versions kept the password, scrambled with a key that lay beside it.
std::string OldKeyPath() { return FilePathJoin(SysSettingsDirectory(), "password.key"); }

SecretAttributes SecretOf(const OdbcDataSource& source, std::string_view user) {
  return {{"data_source", source.name}, {"user", std::string(user)}};
}

void ForgetOldPassword() {
  ProfDeleteKey(ProfAppSection(), kPasswordKey);
  static_cast<void>(SysDeleteFile(OldKeyPath()));
}

// Takes the password that an older version left in the settings, once, for that login.
std::optional<std::string> TakeOldPassword(const OdbcLogin& login) {
  const std::string stored = ProfAppReadString(kPasswordKey);
  if (stored.empty()) return std::nullopt;
  const std::string key = SysReadFile(OldKeyPath()).value_or("");
  std::string password = key.empty() || stored.size() % 2 != 0 ? "" : StrHexToBytes(stored);
  for (size_t i = 0; i < password.size(); ++i) password[i] ^= key[i % key.size()];
  if (!password.empty() &&
      !SysSecretSave(SecretOf(login.source, login.user), OdbcPasswordLabel(login), password)) {
    return password;  // no store answers: it stays where it is until one does
  }
  ForgetOldPassword();
  return password;
}

std::string OdbcPasswordLoad(const OdbcLogin& login) {
  if (!OdbcGetSavePassword()) return {};
  if (auto password = SysSecretFind(SecretOf(login.source, login.user))) return *password;
  return TakeOldPassword(login).value_or("");
}

// Without the switch, or without a password, the one stored before goes. What an older version
// left in the settings goes once the store has the password, and with the switch off. False when
// a password was to be kept and the store did not take it.
bool OdbcPasswordSave(const OdbcLogin& login) {
  const SecretAttributes secret = SecretOf(login.source, login.user);
  if (!OdbcGetSavePassword()) {
    static_cast<void>(SysSecretRemove(secret));
    ForgetOldPassword();
    return true;
  }
  if (login.password.empty()) {
    if (SysSecretRemove(secret)) ForgetOldPassword();
    return true;
  }
  if (!SysSecretSave(secret, OdbcPasswordLabel(login), login.password)) return false;
  ForgetOldPassword();
  return true;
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

bool OdbcLoginSave(const OdbcLogin& login) {
  ProfAppWriteString(kDataSourceKey, OdbcDataSourceText(login.source));
  ProfAppWriteString(kUserKey, login.user);
  return OdbcPasswordSave(login);
}

std::string OdbcPasswordLabel(const OdbcLogin& login) {
  TextVarSet("DATASOURCE", login.source.name);
  TextVarSet("USER", login.user);
  return StrLoadResExpanded(str::kPasswordLabel);
}

std::string OdbcSavePasswordProblem() {
  const std::string problem = SysSecretStoreProblem();
  if (problem.empty()) return "";
  TextVarSet("REASON", problem);
  return StrLoadResExpanded(str::kNoSecretStore);
}

std::string OdbcLastDataSourceText() { return ProfAppReadString(kDataSourceKey); }

OdbcLogin OdbcLoginFor(const OdbcDataSource& source) {
  OdbcLogin login{source};
  if (OdbcDataSourceText(source) == OdbcLastDataSourceText()) {
    login.user = ProfAppReadString(kUserKey);
    login.password = OdbcPasswordLoad(login);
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
