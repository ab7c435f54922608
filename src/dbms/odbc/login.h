// The login that the connect dialog remembers, and the data sources' own settings.
#pragma once

#include <string>
#include <string_view>

#include "dbms/odbc/connection.h"
#include "platform/types.h"

bool OdbcGetSavePassword();
void OdbcSetSavePassword(bool save);

// The data source and user go to the settings, the password to the desktop's secret store, under
// the data source and user, and only there; with Save Password off, what was stored goes. False
// when the password was to be saved and the store refused it.
[[nodiscard]] bool OdbcLoginSave(const OdbcLogin& login);
// Why no password can be saved, for the user; empty when the secret store answers.
std::string OdbcSavePasswordProblem();
// What the desktop's own tools show for the stored password.
std::string OdbcPasswordLabel(const OdbcLogin& login);
// The text of the data source that was saved last.
std::string OdbcLastDataSourceText();
// The user and password to propose: those remembered, else those of the data source's settings.
// A password that an older version kept in the settings moves to the secret store here.
OdbcLogin OdbcLoginFor(const OdbcDataSource& source);

// Lets the user add or change data sources and waits: in an ODBC manager where one is installed,
// else by editing the user's odbc.ini.
void OdbcConfigure(Window owner);
