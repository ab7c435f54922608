// The login that the connect dialog remembers, and the data sources' own settings.
#pragma once

#include <string>
#include <string_view>

#include "dbms/odbc/connection.h"
#include "platform/types.h"

bool OdbcGetSavePassword();
void OdbcSetSavePassword(bool save);

// The password is stored scrambled, with a random key in a file that only the user can read.
void OdbcLoginSave(const OdbcLogin& login);
// The text of the data source that was saved last.
std::string OdbcLastDataSourceText();
// The user and password to propose: those remembered, else those of the data source's settings.
OdbcLogin OdbcLoginFor(const OdbcDataSource& source);

// Lets the user add or change data sources and waits: in an ODBC manager where one is installed,
// else by editing the user's odbc.ini.
void OdbcConfigure(Window owner);
