// Runs scripts in a database, statement by statement in one transaction, and tells of it in the
// Messages window. After an error the user chooses between rolling back and going on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ids.h"
#include "platform/types.h"

struct ModelRecord;
struct OdbcConn;

// Execute SQL: asks for the file.
void ScriptExecuteCommand(Window owner, ModelRecord& model);

// The inserts of an alter script copy rows whose old table is dropped next, so that to ignore a
// failed one would lose them.
enum class FailedInsert { kAsk, kAbort };

// What the caller knows of the state that a script has left the database in when it did not run
// to its end: lines for the Messages window.
using ScriptStopNotes = std::function<std::vector<std::string>(OdbcConn& conn)>;

// Both are true when every statement succeeded and was committed. `remark` is a definition's
// REMARK template, and an empty terminator is detected. So is that of a file.
bool ScriptExecuteFile(Window owner, OdbcConn& conn, std::string_view path,
                       std::string_view remark);
bool ScriptExecuteText(Window owner, OdbcConn& conn, std::string_view script,
                       std::string_view remark, std::string_view terminator,
                       FailedInsert failed_insert = FailedInsert::kAsk,
                       const ScriptStopNotes& stop_notes = {});

// Logs the saved error, and shows it.
void ScriptShowError(Window owner, const OdbcConn& conn);
// The same, and asks. It only logs once all errors are ignored. False for Abort.
[[nodiscard]] bool ScriptAskOnError(Window owner, const OdbcConn& conn, StringId question,
                                    bool& ignore_all);
