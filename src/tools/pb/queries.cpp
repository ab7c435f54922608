/*
 * Turns each view of the model into a PBSELECT text and imports it as a query into a PowerBuilder
 * library. PbLibGenerate first makes sure that the library and its application exist, asking
 * before it creates anything in the user's name, then goes through the views. For each view
 * AskReplace decides whether a query of that name may be overwritten, and PbBuildQuerySyntax makes
 * the text. The text variables set on the way feed the questions and resource texts, so each is
 * set before the text that uses it is loaded.
 */
#include "tools/pb/queries.h"

#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/physical.h"
#include "pdm/rules/query_resolve.h"
#include "platform/files.h"
#include "res/tools/pb/queries.h"
#include "tools/sibling_settings.h"
#include "tools/tool_texts.h"
#include "ui/message_box.h"

namespace {

// For text that goes between the double quotes of a clause. Case is kept inside quoted literals
// and lowered elsewhere, so a code EMP_ID becomes emp_id.
std::string Quoted(std::string_view text) { return ToolGenLowerOutsideQuotes(PbTildeQuote(text)); }

// A text that resolves to a column is rewritten from the codes, so column ID of table EMP gives
// emp.id however the view spells it. Anything else, such as a literal or an expression, is kept as
// text.
std::string ColumnRef(const DictView& view, std::string_view text) {
  if (const DictColumn* column = QryResolveColumn(view.objects, view.query, text)) {
    return Quoted(column->Table().Code()) + "." + Quoted(column->Code());
  }
  return Quoted(text);
}

void AddLine(std::string& text, std::string_view line) {
  text += "\r\n";
  text += line;
}

// The where or the having conditions that are no joins, joined by their logic.
void AddConditions(std::string& text, const DictView& view,
                   const std::vector<const QryCondition*>& conditions, std::string_view clause) {
  // A condition's line is left open because its LOGIC comes from the prefix of the next one. With
  // a = 1 followed by "or b = 2", the first line is closed by LOGIC="or") when the second
  // condition is reached, and the second by the bracket after the loop.
  int count = 0;
  for (const QryCondition* condition : conditions) {
    if (count++ > 0) {
      // A missing prefix, like any that does not begin with "or", counts as "and".
      const bool is_or = StrIStartsWith(StrTrim(condition->prefix), "or");
      text += is_or ? " LOGIC=\"or\")" : " LOGIC=\"and\")";
    }
    if (condition->left.empty() || condition->op.empty()) continue;
    const std::string left = ColumnRef(view, condition->left);
    std::string line = " " + std::string(clause) + "(EXP1=\"" + left + "\" OP=\"";
    // The null tests carry their operand inside the operator, so they are split into OP and EXP2
    // and the right side is ignored.
    if (StrIEqual(condition->op, "is null")) {
      line += "is\" EXP2=\"null\"";
    } else if (StrIEqual(condition->op, "is not null")) {
      line += "is not\" EXP2=\"null\"";
    } else {
      const std::string right = condition->right.empty() ? "" : ColumnRef(view, condition->right);
      line += condition->op + "\" EXP2=\"" + right + "\"";
    }
    AddLine(text, line);
  }
  if (count > 0) text += ")";
}

bool AskReplace(PbGenContext& context, const DictView& view, bool& yes_all, bool& no_all,
                bool& cancel) {
  // The directory is checked before no_all, so after "No to all" queries that do not exist yet are
  // still added.
  if (yes_all || !PbOrcaDirFind(view.Code(), kPbQuery)) return true;
  if (no_all) return false;
  TextVarSet("PBQRY", view.Code());
  switch (DlgAskYesAll(context.window, str::kPbAskReplaceQuery)) {
    case SeriesAnswer::kYesToAll:
      yes_all = true;
      return true;
    case SeriesAnswer::kYes:
      return true;
    case SeriesAnswer::kNoToAll:
      no_all = true;
      return false;
    case SeriesAnswer::kNo:
      return false;
    case SeriesAnswer::kCancel:
      break;
  }
  // Only Cancel gets here. The false alone would mean "skip this view", so the flag tells the
  // caller to end the run.
  cancel = true;
  return false;
}

std::string HomeDirectory() {
  // The cut comes before the separator is added, so the result can be one character longer than
  // 120. Either kind of slash at the end is accepted.
  std::string home = ProfAppReadString(dir_key::kHome).substr(0, 120);
  if (home.empty()) home = SysCurrentDirectory();
  if (!home.empty() && home.back() != '\\' && home.back() != '/') home += '/';
  return home;
}

}  // namespace

// The order of the clauses is fixed here: tables, columns, joins, where, group, having, and the
// order lines last. A view with only a select list or only tables still gives a text.
std::optional<PbOrcaEntry> PbBuildQuerySyntax(const DictView& view) {
  const QryBuf& query = view.query;
  if (query.select.empty() && query.from.empty()) return std::nullopt;
  std::string text = "PBSELECT(";
  for (const QryFromItem& item : query.from) {
    if (!item.table.empty()) AddLine(text, " TABLE(NAME=\"" + Quoted(item.table) + "\")");
  }
  for (const QrySelectItem& item : query.select) {
    if (item.expression.empty()) continue;
    // Only a plain column becomes COLUMN; an expression that resolves to none is written whole as
    // COMPUTE.
    if (const DictColumn* column = QryResolveColumn(view.objects, query, item.expression)) {
      AddLine(text, " COLUMN(NAME=\"" + Quoted(column->Table().Code()) + "." +
                        Quoted(column->Code()) + "\")");
    } else {
      AddLine(text, " COMPUTE(NAME=\"" + Quoted(item.expression) + "\")");
    }
  }
  std::vector<const QryCondition*> conditions;
  for (const QryCondition& condition : query.where) {
    if (!condition.left.empty() && !condition.op.empty() &&
        QryIsJoinCondition(view.objects, query, condition)) {
      AddLine(text, " JOIN(LEFT=\"" + ColumnRef(view, condition.left) + "\" OP=\"" + condition.op +
                        "\" RIGHT=\"" + ColumnRef(view, condition.right) + "\")");
    } else {
      conditions.push_back(&condition);
    }
  }
  AddConditions(text, view, conditions, "WHERE");
  for (const std::string& group : query.group_by) {
    if (!group.empty()) AddLine(text, " GROUP(NAME=\"" + ColumnRef(view, group) + "\")");
  }
  std::vector<const QryCondition*> having;
  // Having conditions are not tested for joins; all go on in their order.
  for (const QryCondition& condition : query.having) having.push_back(&condition);
  AddConditions(text, view, having, "HAVING");
  // Closes PBSELECT. The ORDER lines stand after this bracket, not inside it.
  AddLine(text, ")");
  for (const QryOrderItem& item : query.order_by) {
    if (item.column.empty()) continue;
    // Any direction containing "desc", in either case, is descending; an empty one is ascending.
    const bool descending = StrLower(item.direction).find("desc") != std::string::npos;
    AddLine(text, " ORDER(NAME=\"" + ColumnRef(view, item.column) +
                      "\" ASC=" + (descending ? "no" : "yes") + ")");
  }
  return PbOrcaEntry{.name = view.Code().substr(0, 40),
                     .comments = view.label.substr(0, 255),
                     .type = kPbQuery,
                     .source = text};
}

bool PbLibGenerate(PbGenContext& context) {
  const Window window = context.window;
  const std::string& library = context.library_name;
  const std::string& application = context.application;
  TextVarSet("MODLNAME", context.model->Name());
  TextVarSet("PBLIB", library);
  TextVarSet("PBAPP", application);

  // Remembered before the library is created, since the file exists afterwards in both cases. A
  // library just made holds no application, so the lookup is skipped and the user is not asked a
  // second time.
  const bool existed = SysFileExists(library);
  if (!existed) {
    if (!MsgAskYes(window, str::kPbAskCreateLibrary)) return false;
    if (!PbOrcaLibraryCreate(window, library, StrLoadResExpanded(str::kPbLibraryComments))) {
      return false;
    }
  }
  if (existed && PbOrcaEntryExists(window, library, application, kPbApplication)) {
    (void)PbOrcaSetLibrary(window, library, application);
  } else {
    if (existed && !MsgAskYes(window, str::kPbAskCreateApplication)) return false;
    // Must precede the loading of the default library's text, which is expanded with the variables
    // set so far.
    TextVarSet("HOME", HomeDirectory());
    const std::string template_library =
        ToolGenProfileGetString(kToolSectionPowerBuilder, "DefaultLib",
                                StrLoadResExpanded(str::kPbDefaultLibrary))
            .substr(0, 120);
    TextVarSet("PBDEFLIB", template_library);
    if (!PbOrcaCreateApplication(window, template_library, library, application)) return false;
  }

  // Kept across the loop, so one "to all" answer holds for the remaining views.
  bool yes_all = false, no_all = false, cancel = false;
  for (const DictView* view : ViewsOf(*context.model)) {
    if (!AskReplace(context, *view, yes_all, no_all, cancel)) {
      // Queries imported before the cancel stay in the library.
      if (cancel) return false;
      continue;
    }
    // A view without a query is passed over. The result of an import is not used, so one that
    // fails does not stop the remaining views.
    if (const auto entry = PbBuildQuerySyntax(*view)) {
      (void)PbOrcaImportEntry(window, library, *entry);
    }
  }
  return true;
}
