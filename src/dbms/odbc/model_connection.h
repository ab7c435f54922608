// A model's connection to its database, and the dialogs that open, describe and end it.
// It hangs on the root model, so sub-models share it and it ends with the model.
#pragma once

#include "dbms/odbc/connection.h"
#include "platform/types.h"

class TextVars;
struct ModelRecord;

OdbcConn& OdbcModelConnection(const ModelRecord& model);
bool OdbcModelIsConnected(const ModelRecord& model);

// Both are false when the user cancels. The second asks only when there is no connection yet.
bool OdbcConnectDialog(Window owner, const ModelRecord& model);
[[nodiscard]] bool OdbcEnsureConnected(Window owner, const ModelRecord& model);

// Asks first.
void OdbcModelDisconnect(Window owner, const ModelRecord& model);
// Once the model targets another DBMS, a connection to a database of the one before is closed
// without asking, as no script of the model may run there. True when it was.
bool OdbcModelDropOtherDbms(const ModelRecord& model, TextVars& told);
void OdbcModelInfoDialog(Window owner, const ModelRecord& model);
