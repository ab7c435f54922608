// A model's connection to its database, and the dialogs that open, describe and end it.
// It hangs on the root model, so sub-models share it and it ends with the model.
#pragma once

#include "dbms/odbc/connection.h"
#include "platform/types.h"

struct ModelRecord;

OdbcConn& OdbcModelConnection(const ModelRecord& model);
bool OdbcModelIsConnected(const ModelRecord& model);

// Both are false when the user cancels. The second asks only when there is no connection yet.
bool OdbcConnectDialog(Window owner, const ModelRecord& model);
[[nodiscard]] bool OdbcEnsureConnected(Window owner, const ModelRecord& model);

// Asks first.
void OdbcModelDisconnect(Window owner, const ModelRecord& model);
void OdbcModelInfoDialog(Window owner, const ModelRecord& model);
