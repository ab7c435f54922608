/*
 * Moves PowerBuilder attributes between the model and the catalogue tables of a database, in both
 * directions. Generation goes through tables, columns and then the lists of formats, rules and
 * edit styles, comparing each row with the stored one and asking before it replaces a different
 * one. Import turns catalogue rows into constants, list entries and attributes of the model. Both
 * directions share a PbGenContext, whose stop flag is cleared at the start of a run and checked
 * after catalogue calls, so that a failure keeps later steps from acting on incomplete data.
 */
#include "tools/pb/generation.h"

#include <tuple>

#include "dbms/odbc/connection.h"
#include "dbms/odbc/statement.h"
#include "foundation/draw/font.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "model/physical.h"
#include "platform/window.h"
#include "res/tools/pb/generation.h"
#include "tools/exa_ensure.h"
#include "tools/pb/default_entries.h"
#include "tools/pb/mapping.h"
#include "tools/pb/orca.h"
#include "tools/pb/pb_lists.h"
#include "ui/message_box.h"

namespace {

// Ask indexes this array with the value of PbRowKind, so the order here must follow that enum.
const StringId kQuestions[] = {str::kPbAskTable, str::kPbAskColumn, str::kPbAskFormat,
                               str::kPbAskRule, str::kPbAskEditStyle};

// One run. Cancel belongs to it alone.
struct Run {
  PbGenContext& context;
  // Belongs to the caller, so an answer given for all rows outlasts the run if the same object is
  // passed again.
  PbAnswers& answers;
  bool cancel = false;
  bool in_lists = false;  // where Cancel counts as No

  bool Ended() const { return context.stop || cancel; }
};

enum class Answer { kYes, kNo, kCancel };

// Answers for all rows are kept per kind: Yes to all for tables still leaves the first differing
// column to be asked about.
Answer Ask(Run& run, PbRowKind kind) {
  const int k = static_cast<int>(kind);
  if (run.answers.yes_all[k]) return Answer::kYes;
  if (run.answers.no_all[k]) return Answer::kNo;
  const SeriesAnswer answer = DlgAskYesAll(run.context.window, kQuestions[k]);
  switch (answer) {
    case SeriesAnswer::kYesToAll:
      run.answers.yes_all[k] = true;
      return Answer::kYes;
    case SeriesAnswer::kYes:
      return Answer::kYes;
    case SeriesAnswer::kNoToAll:
      run.answers.no_all[k] = true;
      return Answer::kNo;
    case SeriesAnswer::kNo:
      return Answer::kNo;
    case SeriesAnswer::kCancel:
      // By this point the tables and columns are done, and cancelling one list entry should not
      // throw them away. Only this entry is skipped, and the next differing one asks again.
      if (run.in_lists) return Answer::kNo;
      break;
  }
  // Makes Ended true, so PbGenRun returns false and its caller does not commit.
  run.cancel = true;
  return Answer::kCancel;
}

// Writes the row unless the catalogue holds an equal one, asking before it replaces another.
template <typename Row, typename Select, typename Equal, typename Remove, typename Insert>
void WriteRow(Run& run, PbRowKind kind, const Row& row, Select select, Equal equal, Remove remove,
              Insert insert) {
  const auto existing = select();
  // After a failed select, an empty result does not mean that the row is missing.
  if (run.Ended()) return;
  if (existing) {
    // An equal row costs neither a question nor a write, so repeating a run on unchanged data is
    // silent.
    if (equal(*existing, row)) return;
    const Answer answer = Ask(run, kind);
    if (answer != Answer::kYes) return;
    // Replacing is a delete followed by an insert; if the delete fails, inserting would put a
    // second row beside the old one.
    if (!remove()) return;
  }
  if (!run.context.stop) insert(row);
}

void GenTable(Run& run, DictTable& table) {
  PbGenContext& c = run.context;
  TextVarSet("TblName", table.Code());
  const auto row = PbTblRowFromAttributes(c, table);
  // No row means nothing to write, and a row that the catalogue already holds for this table is
  // left alone.
  if (!row) return;
  WriteRow(
      run, PbRowKind::kTable, *row, [&] { return PbCatSelectTable(c, table.Code()); },
      [&](const PbCatTblRow& a, const PbCatTblRow& b) { return PbCatTblRowEqual(c, a, b); },
      [&] { return PbCatDeleteTable(c, table.Code()); },
      [&](const PbCatTblRow& r) { return PbCatInsertTable(c, r); });
}

void GenFormat(Run& run, const PbCatFmtRow& row) {
  PbGenContext& c = run.context;
  TextVarSet("FmtName", row.name);
  WriteRow(
      run, PbRowKind::kFormat, row, [&] { return PbCatSelectFormat(c, row.name); },
      [&](const PbCatFmtRow& a, const PbCatFmtRow& b) { return PbCatFmtRowEqual(c, a, b); },
      [&] { return PbCatDeleteFormat(c, row.name); },
      [&](const PbCatFmtRow& r) { return PbCatInsertFormat(c, r); });
}

void GenRule(Run& run, const PbCatVldRow& row) {
  PbGenContext& c = run.context;
  TextVarSet("VldName", row.name);
  WriteRow(
      run, PbRowKind::kRule, row, [&] { return PbCatSelectValidation(c, row.name); },
      [&](const PbCatVldRow& a, const PbCatVldRow& b) { return PbCatVldRowEqual(c, a, b); },
      [&] { return PbCatDeleteValidation(c, row.name); },
      [&](const PbCatVldRow& r) { return PbCatInsertValidation(c, r); });
}

// The chain must not be empty, since its first row supplies the name. All rows of a style are
// compared, deleted and inserted together, so a style raises one question at most.
void GenEditStyle(Run& run, const PbCatEdtChain& chain) {
  PbGenContext& c = run.context;
  const std::string& name = chain.front().name;
  TextVarSet("EdtName", name);
  WriteRow(
      run, PbRowKind::kEditStyle, chain,
      [&]() -> std::optional<PbCatEdtChain> {
        PbCatEdtChain existing = PbCatSelectEditStyle(c, name);
        // WriteRow tests only for presence, so an empty chain passed on as it is would count as a
        // different style and raise a needless question.
        if (existing.empty()) return std::nullopt;
        return existing;
      },
      [&](const PbCatEdtChain& a, const PbCatEdtChain& b) { return PbCatEdtRowsEqual(c, a, b); },
      [&] { return PbCatDeleteEditStyle(c, name); },
      [&](const PbCatEdtChain& r) { return PbCatInsertEditStyle(c, r); });
}

void GenColumn(Run& run, DictColumn& column) {
  PbGenContext& c = run.context;
  TextVarSet("TblName", column.Table().Code());
  TextVarSet("ColName", column.Code());
  // With the extensions built in, the lists carry the formats and rules, the column's own too.
  if (CfgSwitches().pb_extensions) PbRefreshDefaults(column);
  const auto row = PbColRowFromAttributes(c, column);
  if (!row) return;
  // Format and rule go in ahead of the column row that refers to them. Answering No to either
  // keeps the stored one and still goes on to the column, while Cancel or a failure leaves before
  // the column is touched.
  if (!CfgSwitches().pb_extensions) {
    if (row->format) GenFormat(run, *row->format);
    if (run.Ended()) return;
    if (row->rule) GenRule(run, *row->rule);
    if (run.Ended()) return;
  }
  TextVarSet("TblName", column.Table().Code());
  TextVarSet("ColName", column.Code());
  WriteRow(
      run, PbRowKind::kColumn, *row, [&] { return PbCatSelectColumn(c, row->tnam, row->cnam); },
      [&](const PbCatColRow& a, const PbCatColRow& b) { return PbCatColRowEqual(c, a, b); },
      [&] { return PbCatDeleteColumn(c, row->tnam, row->cnam); },
      [&](const PbCatColRow& r) { return PbCatInsertColumn(c, r); });
}

// Null without a model or without lists; callers then skip the list work.
PbLists* ListsOf(const PbGenContext& context) {
  return context.model ? PbListsOf(*context.model) : nullptr;
}

// An entry of a list is written whole or not at all: a statement that fails rolls back to the
// savepoint, which leaves what the run wrote before it to be committed, also where the DBMS
// refuses every statement after a failed one until then. Without savepoints, the run goes on.
class EntrySavepoint {
 public:
  explicit EntrySavepoint(PbGenContext& context)
      : context_(context), held_(Execute("savepoint kelva_pb_entry")) {}
  EntrySavepoint(const EntrySavepoint&) = delete;
  ~EntrySavepoint() {
    // If the savepoint was not accepted, there is nothing to roll back to or release.
    if (!held_) return;
    // Rolling back to a savepoint does not remove it, so the release below follows in both cases.
    if (context_.stop) std::ignore = Execute("rollback to savepoint kelva_pb_entry");
    std::ignore = Execute("release savepoint kelva_pb_entry");
  }

 private:
  // Does not look at context.stop, because the rollback has to run precisely when that flag is
  // set. Without a live connection it returns false, which leaves held_ false.
  bool Execute(std::string_view sql) {
    return context_.conn && OdbcIsConnected(*context_.conn) && OdbcExecDirect(*context_.conn, sql);
  }

  // Must stay declared before held_: members are initialised in this order, and the initialiser of
  // held_ calls Execute, which reads context_.
  PbGenContext& context_;
  bool held_;
};

// A failed statement of a list, which has been told, writes nothing more, and the entries that
// follow are still compared; the run goes on to be committed.
void GenLists(Run& run) {
  PbLists* lists = ListsOf(run.context);
  if (!lists) return;
  run.in_lists = true;
  if (run.context.exports.formats) {
    for (const PbFormat* format : PbFormats(*lists)) {
      // Lives for one pass of the loop, so its destructor settles this entry before the next one
      // begins.
      const EntrySavepoint savepoint(run.context);
      GenFormat(run, {format->name, format->text, format->type, format->counter});
    }
  }
  if (run.context.exports.rules) {
    for (const PbValidation* rule : PbValidations(*lists)) {
      const EntrySavepoint savepoint(run.context);
      GenRule(run, {rule->name, rule->rule, rule->type, rule->counter, rule->message});
    }
  }
  if (run.context.exports.edit_styles) {
    for (const PbEditStyle* head : PbEditStyleHeads(*lists)) {
      PbCatEdtChain chain;
      // Collects the rows from 1 up to the first missing number; rows beyond a gap are not
      // exported.
      for (int sequence = 1;; ++sequence) {
        const PbEditStyle* row = PbEditStyleFindRow(*lists, head->name, sequence);
        if (!row) break;
        // The top option bit makes the signed value negative: a sorted drop-down list, 0x80000002,
        // is passed as -2147483646. RevEditStyles casts back to unsigned and gets the same bits.
        chain.push_back({row->name, row->edit, row->type, row->counter, row->sequence,
                         static_cast<int>(row->flag), row->reserved});
      }
      const EntrySavepoint savepoint(run.context);
      if (!chain.empty()) GenEditStyle(run, chain);
    }
  }
  run.in_lists = false;
}

void SetRunVars(const PbGenContext& context) {
  TextVarSet("CatOwner", PbCatOwnerPrefix(context));
  TextVarSet("TblOwner", PbCatUser(context));
}

// Switches the Wysiwyg setting off while it lives.
class WysiwygOff {
 public:
  WysiwygOff() : was_(FontGetWysiwyg()) { FontSetWysiwyg(false); }
  WysiwygOff(const WysiwygOff&) = delete;
  // Also runs on the early returns inside the table loops, so a cancelled or failed run leaves the
  // setting as it was found.
  ~WysiwygOff() { FontSetWysiwyg(was_); }

 private:
  bool was_;
};

void MarkChanged(PbGenContext& context) {
  if (ExaStore* store = ExaStoreOf(*context.model)) ExaStoreSetModified(*store);
  ModelSetModified(*context.model);
}

template <typename Entry>
void Changed(Entry& entry) {
  entry.flags.Set(ObjFlag::kModified);
}

// False only when the query fails; an empty result is a success that changes nothing.
bool RevFormats(PbGenContext& context, ExaStore& store) {
  const auto rows = PbCatQueryFormats(context);
  if (!rows) return false;
  PbLists* lists = ListsOf(context);
  bool changed = false;
  for (const PbCatFmtRow& row : *rows) {
    // The constant is made for every row, even where the extensions are off and the list below
    // stays untouched.
    ToolGenConstEnsure(store, row.name, row.name, kPbFormatList);
    if (!CfgSwitches().pb_extensions || !lists) continue;
    PbFormat* format = PbFormatFind(*lists, row.name);
    if (!format) format = &PbFormatNew(*lists);
    // Has to come before the text is overwritten, since it compares the old text with the new. An
    // entry whose text is unchanged keeps its owner.
    if (format->owner && format->text != row.frmt) format->owner = 0;
    format->name = row.name;
    format->text = row.frmt;
    // A null type falls back to 80 and a null counter to 0, as for rules and in
    // PbListsFromColumns.
    format->type = row.type.value_or(80);
    format->counter = row.cntr.value_or(0);
    Changed(*format);
    changed = true;
  }
  if (changed) MarkChanged(context);
  return true;
}

bool RevRules(PbGenContext& context, ExaStore& store) {
  const auto rows = PbCatQueryValidations(context);
  if (!rows) return false;
  PbLists* lists = ListsOf(context);
  bool changed = false;
  for (const PbCatVldRow& row : *rows) {
    ToolGenConstEnsure(store, row.name, row.name, kPbValidList);
    if (!CfgSwitches().pb_extensions || !lists) continue;
    PbValidation* rule = PbValidationFind(*lists, row.name);
    if (!rule) rule = &PbValidationNew(*lists);
    // Only a different rule text drops the owner; a new message or type alone does not.
    if (rule->owner && rule->rule != row.vald) rule->owner = 0;
    rule->name = row.name;
    rule->rule = row.vald;
    rule->message = row.msg;
    rule->type = row.type.value_or(80);
    rule->counter = row.cntr.value_or(0);
    Changed(*rule);
    changed = true;
  }
  if (changed) MarkChanged(context);
  return true;
}

bool RevEditStyles(PbGenContext& context, ExaStore& store) {
  const auto rows = PbCatQueryEditStyles(context);
  if (!rows) return false;
  PbLists* lists = ListsOf(context);
  const bool into_lists = CfgSwitches().pb_extensions && lists;
  bool changed = false;
  for (const PbCatEdtRow& row : *rows) {
    // Row 1 starts a style and clears what the list held under its name. It therefore has to
    // arrive before the other rows of that style, or those just added would be deleted with the
    // old ones.
    if (row.seqn == 1) {
      ToolGenConstEnsure(store, row.name, row.name, kPbEditList);
      if (into_lists) PbEditStyleDeleteByName(*lists, row.name);
    }
    if (!into_lists) continue;
    PbEditStyle& style = PbEditStyleNew(*lists);
    style.name = row.name;
    style.edit = row.edit;
    style.reserved = row.work;
    style.type = row.type.value_or(0);
    style.counter = row.cntr.value_or(0);
    style.sequence = row.seqn.value_or(0);
    style.flag = static_cast<uint32_t>(row.flag.value_or(0));
    Changed(style);
    changed = true;
  }
  if (changed) MarkChanged(context);
  return true;
}

void RevColumn(PbGenContext& context, DictColumn& column) {
  auto row = PbCatSelectColumn(context, column.Table().Code(), column.Code());
  if (!row || context.stop) return;
  // The column row carries only the names of its format and rule, so their full rows are fetched
  // before it is applied. Checking stop after each fetch keeps a half-filled row from reaching the
  // column.
  if (!row->mask.empty()) row->format = PbCatSelectFormat(context, row->mask);
  if (context.stop) return;
  if (!row->ptrn.empty()) row->rule = PbCatSelectValidation(context, row->ptrn);
  if (!context.stop) PbColApplyRow(context, column, *row);
}

}  // namespace

bool PbCtxOpen(PbGenContext& context, Window window, ModelRecord& model, OdbcConn* conn,
               PbLibrary library) {
  context.model = &model;
  context.conn = conn;
  context.window = window;
  context.library = library == PbLibrary::kLoad && PbOrcaLoad(window);
  // The connection may be null, as PbListsFromColumns passes it; the server is then not probed and
  // the context still opens.
  if (conn && OdbcIsConnected(*conn)) PbCatProbeServer(context);
  return true;
}

bool PbGenRun(PbGenContext& context, PbAnswers& answers) {
  // Lets a context be used again after a run that failed.
  context.stop = false;
  Run run{context, answers};
  if (!PbCatCheckTables(context)) return false;
  SetRunVars(context);
  ModelRecord& model = *context.model;
  if (context.exports.tables) {
    const WysiwygOff wysiwyg;
    for (DictTable* table : TablesOf(model)) {
      PbSetTableVars(*table);
      GenTable(run, *table);
      // Rows written so far are not undone here; returning false only tells the caller not to
      // commit them.
      if (run.Ended()) return false;
    }
  }
  if (context.exports.columns) {
    for (DictColumn* column : ModelListOfClass<DictColumn>(model)) {
      PbSetColumnVars(*column);
      GenColumn(run, *column);
      if (run.Ended()) return false;
    }
  }
  // The result does not depend on the lists: a failed entry there still lets the tables and
  // columns be committed.
  GenLists(run);
  return true;
}

bool PbGenRunAndCommit(PbGenContext& context, PbAnswers& answers) {
  const WaitCursor wait;
  bool done = false;
  if (context.conn) {
    OdbcTransaction transaction(*context.conn);
    done = PbGenRun(context, answers);
    if (done && !transaction.Commit()) {
      OdbcErrorShowSaved(context.window, *context.conn);
      done = false;
    }
  }
  // The transaction has gone out of scope by now, so it is not held open while a message box waits
  // for the user. Without a connection, done is still false and the error is shown.
  if (done) {
    MsgInfo(context.window, str::kPbGenerated);
  } else {
    MsgError(context.window, str::kPbNotGenerated);
  }
  return done;
}

bool PbRevRun(PbGenContext& context) {
  context.stop = false;
  if (!PbCatCheckTables(context)) return false;
  SetRunVars(context);
  ExaStore* store = ExaStoreOf(*context.model);
  if (!store) return false;
  if (context.imports.formats && !RevFormats(context, *store)) return false;
  if (context.imports.rules && !RevRules(context, *store)) return false;
  if (context.imports.edit_styles && !RevEditStyles(context, *store)) return false;
  if (!context.imports.values) return true;
  {
    const WysiwygOff wysiwyg;
    for (DictTable* table : TablesOf(*context.model)) {
      PbSetTableVars(*table);
      TextVarSet("TblName", table->Code());
      const auto row = PbCatSelectTable(context, table->Code());
      // A table without a catalogue row keeps the attributes it has. On a stop, tables already
      // applied stay changed.
      if (row && !context.stop) PbTblApplyRow(context, *table, *row);
      if (context.stop) return false;
    }
  }
  for (DictColumn* column : ModelListOfClass<DictColumn>(*context.model)) {
    PbSetColumnVars(*column);
    RevColumn(context, *column);
    if (context.stop) return false;
  }
  return true;
}

bool PbRevRunAndReport(PbGenContext& context) {
  const WaitCursor wait;
  const bool done = PbRevRun(context);
  if (done) {
    MsgInfo(context.window, str::kPbImported);
  } else {
    MsgError(context.window, str::kPbNotImported);
  }
  return done;
}

bool PbListsFromColumns(Window window, ModelRecord& model) {
  PbGenContext context;
  // Opened without a connection, since the rows are built from the columns' own attributes and
  // nothing is read from a database.
  if (!PbCtxOpen(context, window, model, nullptr, PbLibrary::kNone)) return false;
  PbLists* lists = PbListsOf(model);
  ExaStore* store = ExaStoreOf(model);
  if (!lists || !store) return false;
  bool changed = false;
  for (DictColumn* column : ModelListOfClass<DictColumn>(model)) {
    PbSetColumnVars(*column);
    const auto row = PbColRowFromAttributes(context, *column);
    if (!row) continue;
    if (row->format) {
      // Columns that name the same format share one entry, and the last column visited decides its
      // text. The owner is not touched here, unlike in RevFormats.
      PbFormat* format = PbFormatFind(*lists, row->format->name);
      if (!format) format = &PbFormatNew(*lists);
      format->name = row->format->name;
      format->text = row->format->frmt;
      format->type = row->format->type.value_or(80);
      format->counter = row->format->cntr.value_or(0);
      Changed(*format);
      changed = true;
    }
    if (row->rule) {
      PbValidation* rule = PbValidationFind(*lists, row->rule->name);
      if (!rule) rule = &PbValidationNew(*lists);
      rule->name = row->rule->name;
      rule->rule = row->rule->vald;
      rule->message = row->rule->msg;
      rule->type = row->rule->type.value_or(80);
      rule->counter = row->rule->cntr.value_or(0);
      Changed(*rule);
      changed = true;
    }
  }
  // The constants are brought up to date even when no column had a format or rule, but only
  // written entries mark the model as modified.
  PbFormatSyncConstants(*store, *lists);
  PbValidationSyncConstants(*store, *lists);
  PbEditStyleSyncConstants(*store, *lists);
  if (changed) {
    ExaStoreSetModified(*store);
    ModelSetModified(model);
  }
  return true;
}
