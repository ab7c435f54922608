/*
 * Checks where the password of a login is kept: in the secret store under its data source and
 * user, and not in the settings or another file. A TestSecretStore provides the store for as long
 * as the object lives, so a test decides by where it declares one whether saving can succeed.
 * Logins go in through OdbcLoginSave or in the old form through WriteOldLogin, and come back
 * through OdbcLoginFor.
 */
#include "dbms/odbc/login.h"

#include "dbms/odbc/model_connection.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "res/dbms/odbc/connection.h"
#include "support/driver.h"
#include "support/model_builder.h"
#include "support/secret_store.h"
#include "ui/frame.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const OdbcDataSource kSales{"Sales", "PostgreSQL Unicode"};

std::string Settings() { return ReadBytes(FilePathJoin(SysSettingsDirectory(), "KELVA.INI")); }

std::string OldKeyPath() { return FilePathJoin(SysSettingsDirectory(), "password.key"); }

// What an older version left: the login in the settings, its password scrambled with a key that
// lies beside them.
void WriteOldLogin(std::string_view user, std::string_view password) {
  const std::string key = "k3y";
  std::string scrambled(password);
  // The key starts again after its last character, and the same operation undoes the scrambling.
  // For "old;pw" the first byte is 0x6f ^ 0x6b = 0x04, a control character, which is why the
  // result is written as hexadecimal digits.
  for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] ^= key[i % key.size()];
  ASSERT_TRUE(SysWriteFile(OldKeyPath(), key, FileAccess::kOwnerOnly));
  ProfAppWriteString("DataSourceDriver", OdbcDataSourceText(kSales));
  ProfAppWriteString("UserName", user);
  ProfAppWriteString("Password", StrLower(StrToHex(scrambled)));
}

TEST(SavedPassword, IsKeptInTheSecretStoreByDataSourceAndUser) {
  const TestSecretStore store;
  EXPECT_TRUE(OdbcLoginSave({kSales, "ann", "Pa55word"}));
  EXPECT_TRUE(OdbcLoginSave({{"Stock", "SQLite3"}, "ann", "other"}));
  EXPECT_EQ(store.Lookup("Sales", "ann"), "Pa55word");
  EXPECT_EQ(store.Lookup("Stock", "ann"), "other");
  EXPECT_THAT(FilesHolding("Pa55word"), IsEmpty());
  EXPECT_THAT(Settings(), Not(HasSubstr("Password=")));

  EXPECT_TRUE(OdbcLoginSave({kSales, "ann", "Pa55word"}));
  EXPECT_EQ(OdbcLoginFor(kSales).password, "Pa55word");
  // With saving off no password is proposed, and the next save leaves none in the store for this
  // source and user. The entry of the other source stays.
  OdbcSetSavePassword(false);
  EXPECT_EQ(OdbcLoginFor(kSales).password, "");
  EXPECT_TRUE(OdbcLoginSave({kSales, "ann", "Pa55word"}));
  EXPECT_EQ(store.Lookup("Sales", "ann"), "");
  EXPECT_EQ(store.Lookup("Stock", "ann"), "other");
}

TEST(SavedPassword, MovesFromTheSettingsOfAnOlderVersionToTheStore) {
  WriteOldLogin("ann", "old;pw");
  // Without a store it is neither lost nor written anew.
  EXPECT_EQ(OdbcLoginFor(kSales).password, "old;pw");
  EXPECT_THAT(Settings(), HasSubstr("Password="));

  const TestSecretStore store;
  // The first reading with a store does the move: the password enters the store, and its setting
  // and the key file go. The second reading below can therefore take it only from the store.
  EXPECT_EQ(OdbcLoginFor(kSales).password, "old;pw");
  EXPECT_EQ(store.Lookup("Sales", "ann"), "old;pw");
  EXPECT_THAT(Settings(), Not(HasSubstr("Password=")));
  EXPECT_FALSE(SysFileExists(OldKeyPath()));
  EXPECT_EQ(OdbcLoginFor(kSales).password, "old;pw");
}

class ConnectDialog : public AppTest {};

// No TestSecretStore is declared here, which is what makes the store unavailable to both the
// dialog and the saving.
TEST_F(ConnectDialog, GreysSavePasswordAndSaysWhyWithoutASecretStore) {
  ModelBuilder m;
  app.Start();
  app.Run([&] { OdbcConnectDialog(FrameGetWindow(), m.model); });
  const WindowDriver dialog = app.Dialog();
  EXPECT_FALSE(dialog.Control("Save Password").IsEnabled());
  EXPECT_FALSE(dialog.Control("Save Password").IsChecked());
  EXPECT_THAT(dialog.Control(id::odbc_connect::kSavePasswordState).Text(),
              HasSubstr("secret store does not answer"));
  dialog.Press("Cancel");

  // Asked to keep it, with nowhere to keep it, the saving says that it failed.
  EXPECT_FALSE(OdbcLoginSave({kSales, "ann", "Pa55word"}));
  // A failed save does not fall back on a file.
  EXPECT_THAT(FilesHolding("Pa55word"), IsEmpty());
  EXPECT_THAT(Settings(), Not(HasSubstr("Password=")));
}

}  // namespace
