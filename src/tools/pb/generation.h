// Writes a model's PowerBuilder attributes and lists into the catalogue tables of its database,
// asking before it replaces a row that differs, and reads them back. A failed statement stops the
// run, which generation then rolls back whole, unless it is one of the lists: that is told, and
// the run writes nothing more and is committed.
#pragma once

#include "tools/pb/catalogue.h"

struct ModelRecord;

enum class PbRowKind { kTable, kColumn, kFormat, kRule, kEditStyle };

// "Yes to all" and "No to all", by kind of row; they last as long as the dialog that runs.
struct PbAnswers {
  bool yes_all[5] = {};
  bool no_all[5] = {};
};

enum class PbLibrary { kLoad, kNone };

// A context for the model on its connection, probed; with kLoad the library interface is loaded
// for the queries, or said to be missing. False without a model.
[[nodiscard]] bool PbCtxOpen(PbGenContext& context, Window window, ModelRecord& model,
                             OdbcConn* conn, PbLibrary library);

// True when the run ended normally, even when a list step failed. Cancel ends it at once, but
// counts as No for an entry of a list.
bool PbGenRun(PbGenContext& context, PbAnswers& answers);
// In a transaction: commits what the run wrote, or rolls it all back; says which.
bool PbGenRunAndCommit(PbGenContext& context, PbAnswers& answers);
bool PbRevRun(PbGenContext& context);
// Says whether the attributes were imported.
bool PbRevRunAndReport(PbGenContext& context);

// Makes the display formats and validation rules of the model's lists from its columns'
// attributes, for a model file without them.
bool PbListsFromColumns(Window window, ModelRecord& model);
