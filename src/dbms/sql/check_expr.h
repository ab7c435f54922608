// Turns what the values of a column or a domain must obey into a check expression. It has three
// sources: the bounds and the list of values, the validation rules, and the object's own text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dbms/sql/names.h"

struct DictObject;
class TextVars;

// Only the server form tests the bounds and the list.
enum class CheckForm { kServer, kClient };
enum class OwnExpression { kWithout, kWith };

// The range part of the client form, which only the PowerBuilder extensions give. ToolsInit fills
// the table.
struct CheckExprHooks {
  std::function<std::string(const DictObject&)> client_range = [](const DictObject&) {
    return std::string();
  };
};

inline CheckExprHooks g_check_expr_hooks;

// For showing: in the style of the object's model, and with variables as the user wrote them.
// Empty when there is nothing to check.
std::string GenCheckExpr(const DictObject& column_or_domain, CheckForm form, OwnExpression own);

// For a script: the whole server form, in which the value goes by `name`. That is also what
// %COLUMN% stands for in the rules, whose other variables are those of the script, `vars`; they
// stay as they are. Empty when there is nothing to check or checks are not generated.
std::string GenColumnCheckExpr(SqlStyle style, const TextVars& vars, const DictColumn& column,
                               std::string_view name);
std::string GenDomainCheckExpr(SqlStyle style, const TextVars& vars, const DictDomain& domain,
                               std::string_view name);

// False also when the column's user-defined type brings the same default.
bool GenColumnHasDefault(SqlStyle style, const DictColumn& column);
