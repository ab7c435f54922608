#include "dbms/trg/interpreter.h"

#include "dbms/gen/script_template.h"
#include "dbms/trg/loop_subjects.h"
#include "dbms/trg/macro_line.h"
#include "dbms/trg/template_vars.h"
#include "dbms/trg/trigger_needs.h"
#include "foundation/scope.h"

namespace {

// Ends an item that refers to itself.
constexpr int kMaxDepth = 16;

constexpr char kForEachParent[] = "FOREACH_PARENT";
constexpr char kForEachChild[] = "FOREACH_CHILD";
constexpr char kForEachColumn[] = "FOREACH_COLUMN";

bool OpensBlock(const TrgMacro& macro) {
  return StrIEqual(macro.name, kForEachParent) || StrIEqual(macro.name, kForEachChild) ||
         StrIEqual(macro.name, kForEachColumn);
}

bool HasOptionalReference(std::string_view text) {
  const size_t at = text.find("%?");
  return at != text.npos && at + 2 < text.size() && CharIsAsciiLetter(text[at + 2]);
}

ScopedValue<int> Indented(Script& script, int blanks) {
  return {script.indent, script.indent + blanks};
}

// The line of a repeating macro for one of `count` columns or joins.
std::string RepeatLine(const TrgMacro& macro, size_t index, size_t count) {
  const auto& [statement, prefix, postfix, last_postfix] = macro.arguments;
  std::string line = macro.prefix;
  if (index > 0)
    line = std::string(line.size() - std::min(line.size(), prefix.size()), ' ') + prefix;
  return line + statement + (index + 1 < count ? postfix : last_postfix);
}

// One text, and what it is expanded for. A nested text gets a changed copy.
struct Expansion {
  void Run(std::string_view text) const;

  void RunMacro(TrgMacro macro, StrLineReader& following) const;
  void RunDirective(const ScriptMacro& directive) const;
  void RunItem(std::string_view name, int indent) const;
  void RunError(const TrgMacro& macro) const;
  void RunRule(const TrgMacro& macro, RareText DictRule::*expression) const;
  void LoopOverColumns(std::string_view kind, std::string_view block) const;
  void LoopOverReferences(TrgDirection direction, std::string_view condition,
                          std::string_view block) const;
  template <typename T>
  void Repeat(const TrgMacro& macro, const PtrList<T>& subjects,
              void (*set_vars)(TextVars&, const DbmsDef&, const T&)) const;

  Expansion Nested() const {
    Expansion nested = *this;
    ++nested.depth;
    return nested;
  }

  std::optional<std::string> ExpandIfComplete(
      std::string_view text, OptionalVars optional = OptionalVars::kEmptyText) const {
    return StrExpandVarsIfComplete(
        text, script.vars, HasOptionalReference(text) ? UnknownVars::kDrop : unknown, optional);
  }
  std::string Expand(std::string_view text) const { return ExpandIfComplete(text).value_or(""); }

  Script& script;
  const ModelRecord& model;
  const DictTable* table = nullptr;
  const DictReference* reference = nullptr;
  UnknownVars unknown = UnknownVars::kDrop;
  int depth = 1;
};

void Expansion::Run(std::string_view text) const {
  if (depth > kMaxDepth) return;
  StrLineReader lines{text};
  while (const auto line = StrLineNext(lines)) {
    if (const auto macro = TrgParseMacroLine(*line)) {
      RunMacro(*macro, lines);
    } else if (const auto directive = ScriptParseMacro(*line)) {
      RunDirective(*directive);
    } else if (const auto expanded = ExpandIfComplete(*line)) {
      ScriptWriteLine(script, *expanded);
    }
  }
}

void Expansion::RunMacro(TrgMacro macro, StrLineReader& following) const {
  const auto is = [&](std::string_view name) { return StrIEqual(macro.name, name); };
  macro.prefix = Expand(macro.prefix);
  const std::string& argument = macro.arguments[0];

  if (OpensBlock(macro)) {
    const std::string block = TrgCollectBlock(following);
    if (!table || block.empty()) return;
    if (is(kForEachColumn)) LoopOverColumns(argument, block);
    if (is(kForEachParent)) LoopOverReferences(TrgDirection::kToParents, argument, block);
    if (is(kForEachChild)) LoopOverReferences(TrgDirection::kToChildren, argument, block);
  } else if (TrgIsColumnKind(macro.name)) {
    if (table) Repeat(macro, TrgColumnsOfKind(*table, macro.name), TrgSetColumnVars);
  } else if (is("JOIN")) {
    if (reference) Repeat(macro, JoinsOf(*reference), TrgSetJoinVars);
  } else if (macro.name == "ERROR") {
    RunError(macro);
  } else if (is("CLIENTEXPRESSION")) {
    RunRule(macro, &DictRule::client_expression);
  } else if (is("SERVEREXPRESSION")) {
    RunRule(macro, &DictRule::server_expression);
  }
}

// Unlike in the other templates of a definition, an empty value defines nothing.
void Expansion::RunDirective(const ScriptMacro& directive) const {
  const auto& [first, second, third] = directive.arguments;
  if (TrgItemFind(script.def.triggers, directive.keyword)) {
    RunItem(directive.keyword, directive.indent);
  } else if (StrIEqual(directive.keyword, "DEFINE")) {
    if (!second.empty()) script.vars.Set(first, Expand(second));
  } else if (StrIEqual(directive.keyword, "DEFINEIF")) {
    if (!StrExpandVars(first, script.vars).empty() && !third.empty()) {
      script.vars.Set(second, Expand(third));
    }
  }
}

void Expansion::RunItem(std::string_view name, int indent) const {
  if (!TrgItemIsSwitchedOn({script.def, script.options}, name)) return;
  const auto indented = Indented(script, indent);
  Expansion nested = Nested();
  nested.unknown = UnknownVars::kDrop;
  nested.Run(TrgItemCurrentTextByName(script.def.triggers, name));
}

void Expansion::RunError(const TrgMacro& macro) const {
  constexpr char kFromTable[] = "UseErrorMsgTable";
  TrgSetErrorVars(script.vars, script.def, macro.arguments[0], Expand(macro.arguments[1]));
  const GenOptions& options = script.options;
  const bool from_table = !options.standard_errors && TrgHasMessageTable(options) &&
                          !TrgItemCurrentTextByName(script.def.triggers, kFromTable).empty();
  if (from_table) {
    script.vars.Set("MSGTAB", options.error_table);
    script.vars.Set("MSGNO", options.error_number_column);
    script.vars.Set("MSGTXT", options.error_text_column);
  }
  RunItem(from_table ? kFromTable : "UseErrorMsgText", std::ssize(macro.prefix));
}

void Expansion::RunRule(const TrgMacro& macro, RareText DictRule::*expression) const {
  const DictRule* rule = ModelFindByCode<DictRule>(model, StrUpper(macro.arguments[0]));
  if (!rule) return;
  const auto indented = Indented(script, std::ssize(macro.prefix));
  Expansion{.script = script, .model = model, .unknown = UnknownVars::kKeep, .depth = depth + 1}
      .Run(rule->*expression);
}

void Expansion::LoopOverColumns(std::string_view kind, std::string_view block) const {
  Expansion nested = Nested();
  nested.reference = nullptr;
  for (const DictColumn* column : TrgColumnsOfKind(*table, kind)) {
    TrgSetColumnVars(script.vars, script.def, *column);
    nested.Run(block);
  }
}

void Expansion::LoopOverReferences(TrgDirection direction, std::string_view condition,
                                   std::string_view block) const {
  const auto references = TrgReferencesWhere(*table, direction, condition);
  if (!references) return;
  Expansion nested = Nested();
  for (int number = 1; const DictReference* each : *references) {
    TrgSetReferenceVars(script.vars, script.def, *each, number++);
    nested.reference = each;
    nested.Run(block);
  }
  if (reference) TrgSetReferenceVars(script.vars, script.def, *reference, 1);
}

template <typename T>
void Expansion::Repeat(const TrgMacro& macro, const PtrList<T>& subjects,
                       void (*set_vars)(TextVars&, const DbmsDef&, const T&)) const {
  if (macro.arguments[0].empty()) return;
  for (size_t index = 0; index < subjects.size(); ++index) {
    set_vars(script.vars, script.def, *subjects[index]);
    // Unlike an ordinary line, a repeated one stays when an optional reference in it is empty.
    const std::string line = RepeatLine(macro, index, subjects.size());
    ScriptWriteLine(script, *ExpandIfComplete(line, OptionalVars::kEmptyReference));
  }
}

void Inline(Script& script, std::string_view text, int depth) {
  if (depth > kMaxDepth) return;
  StrLineReader lines{text};
  while (const auto line = StrLineNext(lines)) {
    const auto macro = TrgParseMacroLine(*line);
    const auto directive = ScriptParseMacro(*line);
    if (macro && OpensBlock(*macro)) {
      const std::string block = TrgCollectBlock(lines);
      if (block.empty()) continue;
      ScriptWriteLine(script, *line);
      Inline(script, block, depth + 1);
      ScriptWriteLine(script, kTrgEndFor);
    } else if (directive && TrgItemFind(script.def.triggers, directive->keyword)) {
      const auto indented = Indented(script, directive->indent);
      Inline(script, TrgItemCurrentTextByName(script.def.triggers, directive->keyword), depth + 1);
    } else {
      ScriptWriteLine(script, *line);
    }
  }
}

}  // namespace

void TrgExpandTemplate(Script& script, const ModelRecord& model, const DictTable* table,
                       std::string_view text, UnknownVars unknown) {
  // Running the text of a trigger or a procedure is the job: it may hold statements of its own.
  const ScriptFreeText free(script);
  Expansion{.script = script, .model = model, .table = table, .unknown = unknown}.Run(text);
}

void TrgInlineTemplate(Script& script, std::string_view text) { Inline(script, text, 1); }
