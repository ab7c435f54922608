/*
 * Shortens and renumbers identifiers until they fit a DBMS definition, walking the model's tables,
 * references, indexes and columns. For tables, references and indexes a Fitter proposes a text,
 * and the object is renamed only if that differs from what it has. Each rename is applied before
 * the next object is fitted, because the search for taken texts looks at the model itself. Logging
 * comes before renaming, since the old text is read from the object. A log either writes to the
 * Messages window at once or holds its entries for PdmTellHeldRenames.
 */
#include "pdm/rules/code_rules.h"

#include "dbms/def/dbms_def.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/object_symbols.h"
#include "res/pdm/rules/rules.h"
#include "ui/messages_window.h"

namespace {

constexpr char kNewTextIndent[] = "        ";
constexpr int kSourcePrefixLength = 3;

ObjText IdentifierKind(bool use_code) { return use_code ? ObjText::kCode : ObjText::kName; }

void TellRename(Window owner, StringId message, std::string_view old_text,
                std::string_view new_text, std::string_view table) {
  // The variables are set before the message that follows, and each call overwrites those of the
  // previous one.
  TextVarSet("@RENAMED", old_text);
  TextVarSet("@RENAMEDIN", table);
  MsgWndAppendString(owner, message);
  MsgWndAppendText(owner, kNewTextIndent + std::string(new_text));
}

// `which` of `object` is about to become `new_text`. `table` is the identifier of the table that an
// index or a column belongs to.
void LogRename(const RenameLog& log, DictObject& object, ObjText which, StringId message,
               std::string_view new_text, std::string_view table = {}) {
  if (!log.on) return;
  // A reference into the object, so this must run while the object still has its old text.
  const std::string& old_text = object.Text(which);
  if (log.held) {
    log.held->push_back(
        {&object, which, message, old_text, std::string(new_text), std::string(table)});
  } else {
    TellRename(log.owner, message, old_text, new_text, table);
  }
}

// A table that is not generated gets a log that is off: its objects are still renamed, but
// silently.
RenameLog LogFor(const DictTable& table, const RenameLog& log) {
  return table.generate ? log : RenameLog{};
}

void Rename(DictObject& object, ObjText which, std::string_view text) {
  object.SetText(which, text);
  ObjSetModified(object);
  ObjRedrawSymbols(object);
}

// Finds identifiers that fit, for the objects of one class in one scope.
class Fitter {
 public:
  // The scope is a table, or else the whole model.
  Fitter(ObjText which, int max_length, const DictTable* scope = nullptr)
      : which_(which), max_length_(std::clamp(max_length, 1, kMaxNameLength)), scope_(scope) {}

  // Cuts the text, then numbers it until no other object has it. With a limit of 8, CUSTOMER_A
  // becomes CUSTOMER; CUSTOMER_B is cut to the same text, finds it taken and is tried with number
  // 2. The limit is at least 1, even if the definition gives 0.
  std::string Fit(const DictObject& object) {
    const std::string cut = StrTruncate(object.Text(which_), max_length_);
    // Counting starts at 2 because the unnumbered text stands for the first. The counter is kept
    // by cut text, so a third CUSTOMER goes on from 3 instead of trying 2 again.
    std::string text = cut;
    // A number that was taken for an earlier object of this text still is.
    int& number = next_numbers_.try_emplace(cut, 2).first->second;
    while (IsTaken(text, object)) text = ObjNumberedText(cut, number++, max_length_);
    return text;
  }

 private:
  bool IsTaken(std::string_view text, const DictObject& object) const {
    const ModelRecord& model = object.Model();
    // The object itself is left out of the search, or its own text would count as taken. Within a
    // table the search is by code whatever which_ says, so a scoped Fitter has to be made for
    // codes.
    return scope_ ? ModelFindLinkByCode(model, object.Class(), scope_, nullptr, text, &object)
                  : ModelFind(model, object.Class(), which_, text, &object);
  }

  ObjText which_;
  int max_length_;
  const DictTable* scope_;
  std::unordered_map<std::string, int> next_numbers_;
};

void FitIndexCodes(const DictTable& table, Fitter& fitter, const RenameLog& log) {
  for (DictIndex* index : IndexesOf(table)) {
    const std::string code = fitter.Fit(*index);
    if (code == index->Code()) continue;
    LogRename(LogFor(table, log), *index, ObjText::kCode, str::kIndexRenamed, code, table.Code());
    // The name is set first, so the modified mark and the redraw in Rename cover both changes.
    index->SetName(code);
    Rename(*index, ObjText::kCode, code);
  }
}

// For CUSTOMER, attempt 1 gives CUS_ and attempt 2 gives CUS2_; a code shorter than three
// characters is used whole.
std::string SourcePrefix(const DictTable& source, int attempt) {
  return StrTruncate(source.Code(), kSourcePrefixLength) +
         (attempt > 1 ? StrFromLong(attempt) : "") + "_";
}

}  // namespace

void PdmTableCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log) {
  const ObjText which = IdentifierKind(def.use_table_code);
  Fitter fitter(which, def.max_table_length);
  for (DictTable* table : TablesOf(model)) {
    const std::string text = fitter.Fit(*table);
    // An identifier that already fits is skipped, so its object is not marked modified.
    if (text == table->Text(which)) continue;
    LogRename(LogFor(*table, log), *table, which, str::kTableRenamed, text);
    Rename(*table, which, text);
  }
}

void PdmRefCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log) {
  const ObjText which = IdentifierKind(def.use_table_code);
  // References follow the table settings, both for the choice of code or name and for the length.
  Fitter fitter(which, def.max_table_length);
  for (DictReference* reference : ReferencesOf(model)) {
    const std::string text = fitter.Fit(*reference);
    if (text == reference->Text(which)) continue;
    LogRename(log, *reference, which, str::kReferenceRenamed, text);
    Rename(*reference, which, text);
  }
}

void PdmColumnCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log) {
  const ObjText which = IdentifierKind(def.use_column_code);
  for (const DictTable* table : TablesOf(model)) {
    for (DictColumn* column : ColumnsOf(*table)) {
      // No Fitter is used, so columns that are cut to the same text keep it.
      const std::string text = StrTruncate(column->Text(which), def.max_column_length);
      if (text == column->Text(which)) continue;
      LogRename(LogFor(*table, log), *column, which, str::kColumnRenamed, text, table->Text(which));
      Rename(*column, which, text);
    }
  }
}

void PdmTablePrefixApply(const DbmsDef& def, ModelRecord& model, const RenameLog& log) {
  const auto add_prefix = [&def](DictTable& table, ObjText which) {
    // The prefix counts toward the limit: T_ before ORDERS fits in 8 characters, while a limit of
    // 6 leaves T_ORDE. Each call adds the prefix again.
    Rename(table, which, StrTruncate(def.table_prefix + table.Text(which), def.max_table_length));
  };
  if (!def.table_prefix.empty()) {
    for (DictTable* table : TablesOf(model)) {
      add_prefix(*table, ObjText::kCode);
      // The code always takes the prefix; the name does so only where names are the identifiers.
      if (!def.use_table_code) add_prefix(*table, ObjText::kName);
    }
  }
  // Runs last, since cutting the prefixed texts can make two of them equal, and also runs when
  // there is no prefix.
  PdmTableCodesUnique(def, model, log);
}

void PdmIndexCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log) {
  // Lives across the loop so that its numbers carry on from table to table; in_table starts afresh
  // for each one and is used where different tables may repeat an index code.
  Fitter in_model(ObjText::kCode, def.max_index_length);
  for (const DictTable* table : TablesOf(model)) {
    Fitter in_table(ObjText::kCode, def.max_index_length, table);
    FitIndexCodes(*table, def.non_unique_index_name ? in_table : in_model, log);
  }
}

bool PdmColumnCodeUnique(DictColumn& column, const RenameLog& log) {
  // Only a column that came from another table has a code to build a prefix from.
  if (!column.source_table) return false;
  const DictTable& table = column.Table();
  std::string prefix;
  std::string code = column.Code();
  int attempt = 0;
  while (ModelFindLinkByCode(table.Model(), ObjClass::kColumn, &table, nullptr, code, &column)) {
    prefix = SourcePrefix(*column.source_table.Get(), ++attempt);
    // Built from the original code each time, so prefixes do not pile up: ID is tried as CUS_ID,
    // then as CUS2_ID. The column keeps its old code until the loop has found a free one.
    code = StrTruncate(prefix + column.Code(), kMaxNameLength);
  }
  if (attempt == 0) return false;

  LogRename(LogFor(table, log), column, ObjText::kCode, str::kColumnRenamed, code, table.Code());
  // The name gets the same prefix as the code, including its number.
  column.SetName(prefix + column.Name());
  column.database_code = code;
  Rename(column, ObjText::kCode, code);
  return true;
}

void PdmTellHeldRenames(Window owner, const std::vector<HeldRename>& held) {
  for (const HeldRename& rename : held) {
    const DictObject* object = rename.object.Get();
    // Skips an object that is gone or has since got another text. If A became B and then C, the
    // entry for B is dropped and the one for C is told.
    if (!object || object->Text(rename.which) != rename.new_text) continue;
    TellRename(owner, rename.message, rename.old_text, rename.new_text, rename.table);
  }
}
