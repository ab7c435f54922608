// What the browser of the SQL editor offers: categories of values, which can be inserted as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/flags.h"
#include "platform/ids.h"
#include "platform/types.h"

struct DictTable;
struct ModelRecord;

enum class SqlEdFlag {
  kTables = 0x01,
  kColumns = 0x02,
  kParentTables = 0x04,  // these two need a table that the text belongs to
  kChildTables = 0x08,
  kJoins = 0x10,
  kFunctions = 0x20,
  kOperators = 0x40,
  kRules = 0x80,
  kRuleMacros = 0x100,  // a rule may also be inserted as the macro that stands for its expression
};

inline constexpr Flags<SqlEdFlag> kSqlEdDbms = {SqlEdFlag::kFunctions, SqlEdFlag::kOperators};
inline constexpr Flags<SqlEdFlag> kSqlEdQuery =
    kSqlEdDbms | Flags{SqlEdFlag::kTables, SqlEdFlag::kColumns, SqlEdFlag::kParentTables,
                       SqlEdFlag::kChildTables, SqlEdFlag::kJoins};
inline constexpr Flags<SqlEdFlag> kSqlEdAll =
    kSqlEdQuery | Flags{SqlEdFlag::kRules, SqlEdFlag::kRuleMacros};

// A value goes by its index in what Values has last returned.
class SqlEdCategory {
 public:
  using Texts = std::vector<std::string>;

  SqlEdCategory(StringId title, StringId values_label, StringId details_label = {})
      : title(title), values_label(values_label), details_label(details_label) {}
  virtual ~SqlEdCategory() = default;

  virtual Texts Values() = 0;
  // A category with a `details_label` shows a second list, from which Add inserts. The others
  // show a description.
  virtual Texts Details(int /*value*/) const { return {}; }
  virtual std::string Description(int /*value*/) const { return ""; }

  // What a double click inserts, and Add too unless there is a second list or a menu.
  virtual std::string Text(int value) const = 0;
  // A new menu whose first popup opens at the Add button, and what its commands insert.
  virtual Menu AddMenu(int /*value*/) const { return {}; }
  virtual std::string MenuText(int /*value*/, int /*command*/) const { return ""; }

  virtual bool CanEdit() const { return false; }
  virtual void Edit(Window /*owner*/, int /*value*/) {}

  const StringId title;
  const StringId values_label;
  const StringId details_label;
};

using SqlEdCategories = std::vector<std::unique_ptr<SqlEdCategory>>;

void SqlEdAddCategories(SqlEdCategories& categories, ModelRecord& model, Flags<SqlEdFlag> flags,
                        const DictTable* table = nullptr);
