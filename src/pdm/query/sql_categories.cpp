/*
 * Supplies the categories that the browser of the SQL editor lists, with the texts that each can
 * insert. SqlEdAddCategories creates them by flag, and they fetch their values only when the
 * editor calls Values. Those that show model objects share ObjectCategory, which keeps the fetched
 * list so that later calls can find an object by its index. Functions and operators come from the
 * definition of the model's DBMS instead. Model and table are held by reference and must outlive
 * the categories.
 */
#include "pdm/query/sql_categories.h"

#include <fmt/core.h>

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "model/message_vars.h"
#include "model/physical.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "pdm/query/sql/query_parser.h"
#include "platform/menu.h"
#include "res/pdm/query/sql_editor.h"

namespace {

template <typename T>
std::string DescribeObject(const T& object) {
  // Class name, name and code each get a line; the label gets one only if there is one.
  SqlEdCategory::Texts lines = {ObjGetClassName(object) + ':', object.Name(), object.Code()};
  if (!object.label.empty()) lines.push_back(object.label);
  return StrJoin(lines, kCrLf);
}

std::string DescribeReference(const DictReference& reference) {
  // The variables must be set before the resource text is loaded, as loading expands them.
  TextVarSet("@REFNAME", reference.Name());
  TextVarSet("@PARENT", reference.Parent().Code());
  TextVarSet("@CHILD", reference.Child().Code());
  std::string text = StrLoadResExpanded(str::kSqlEdReferenceBetween);
  // Adds a line for each pair of columns, such as "ID" = "CUST_ID", with the parent's column
  // first.
  for (const DictJoin* join : JoinsOf(reference)) {
    text +=
        fmt::format("\r\n\"{}\" = \"{}\"", join->ParentColumn().Code(), join->ChildColumn().Code());
  }
  return text;
}

std::string Qualified(const DictColumn& column) {
  return column.Table().Code() + '.' + column.Code();
}

enum class FirstSide { kParent, kChild };

// One condition for each join of the reference, as in "CUST.ID = ORD.CUST_ID" with the parent
// first or "ORD.CUST_ID = CUST.ID" with the child first. Further ones begin on a new line with
// "and". A reference without joins gives an empty text, which the editor does not insert.
std::string JoinConditions(const DictReference& reference, FirstSide first) {
  SqlEdCategory::Texts conditions;
  for (const DictJoin* join : JoinsOf(reference)) {
    const std::string parent = Qualified(join->ParentColumn());
    const std::string child = Qualified(join->ChildColumn());
    conditions.push_back(first == FirstSide::kParent ? parent + " = " + child
                                                     : child + " = " + parent);
  }
  return StrJoin(conditions, "\r\nand ");
}

// Its values are objects, which go by their codes unless Text says otherwise.
template <typename T>
class ObjectCategory : public SqlEdCategory {
 public:
  using SqlEdCategory::SqlEdCategory;

  Texts Values() final {
    // Must come before the loop, as Text finds its object through this list. The method is final
    // so that no category can leave out the fetch.
    objects_ = Objects();
    Texts texts;
    for (int value = 0; value < ListCount(objects_); ++value) texts.push_back(Text(value));
    return texts;
  }

  // Subclasses override this where the value to insert is not the object itself, as for the parent
  // or child table of a reference.
  std::string Text(int value) const override { return At(value).Code(); }
  bool CanEdit() const final { return true; }

 protected:
  virtual PtrList<T> Objects() const = 0;
  // Not checked: the index must come from the latest Values. Before the first call the list is
  // empty.
  T& At(int value) const { return *objects_[value]; }

 private:
  // Fetched anew by each Values. The editor calls that again after an Edit, so that the list
  // follows what the dialog has changed.
  PtrList<T> objects_;
};

class Tables : public ObjectCategory<DictTable> {
 public:
  // Title and details label are parameters for the sake of Columns, which lists the same tables.
  explicit Tables(ModelRecord& model, StringId title = str::kSqlEdTables, StringId details = {})
      : ObjectCategory(title, str::kSqlEdTablesLabel, details), model_(model) {}

 private:
  PtrList<DictTable> Objects() const override { return TablesOf(model_); }
  std::string Description(int value) const override { return DescribeObject(At(value)); }

  void Edit(Window owner, int value) override {
    // Held in a variable so that it lasts until the dialog has returned.
    const auto locked = PdmTblDlgLockNames();
    PdmDlgTable(owner, At(value));
  }

  ModelRecord& model_;
};

// Its values are still the tables, and only the second list holds columns. A double click on a
// table therefore inserts the table's code, while Add inserts the code of the chosen column,
// without the table before it.
class Columns : public Tables {
 public:
  explicit Columns(ModelRecord& model)
      : Tables(model, str::kSqlEdColumns, str::kSqlEdColumnsLabel) {}

 private:
  Texts Details(int value) const override {
    Texts codes;
    for (const DictColumn* column : ColumnsOf(At(value))) codes.push_back(column->Code());
    return codes;
  }

  void Edit(Window owner, int value) override {
    ObjSetVarName(At(value));
    PdmDlgColumns(owner, At(value));
  }
};

// What all lists of references have in common; the subclasses say which references they hold. Add
// opens a menu, from which either table's code or the join conditions can be inserted.
class References : public ObjectCategory<DictReference> {
 public:
  using ObjectCategory::ObjectCategory;

 private:
  std::string Description(int value) const override { return DescribeReference(At(value)); }
  Menu AddMenu(int) const override { return MenuCreateFromResource(menu::kSqlEdReference); }

  std::string MenuText(int value, int command) const override {
    const DictReference& reference = At(value);
    if (command == cmd::kSqlEdAddParent) return reference.Parent().Code();
    if (command == cmd::kSqlEdAddChild) return reference.Child().Code();
    // Every command but the one for the parent's join ends with the child first, so a new command
    // needs its own test above this.
    return JoinConditions(
        reference, command == cmd::kSqlEdAddParentJoin ? FirstSide::kParent : FirstSide::kChild);
  }

  void Edit(Window owner, int value) override {
    const auto locked = PdmTblDlgLockNames();
    PdmDlgReference(owner, At(value));
  }
};

// Shows all references of the model by their own codes, as it does not override Text.
class Joins : public References {
 public:
  explicit Joins(ModelRecord& model)
      : References(str::kSqlEdJoins, str::kSqlEdReferencesLabel), model_(model) {}

 private:
  PtrList<DictReference> Objects() const override { return ReferencesOf(model_); }

  ModelRecord& model_;
};

// Its values are references, shown as the tables they lead to. A table with two references to the
// same parent therefore lists that parent twice, each entry with its own join conditions.
class ParentTables : public References {
 public:
  explicit ParentTables(const DictTable& child)
      : References(str::kSqlEdParents, str::kSqlEdParentsLabel), child_(child) {}

 private:
  PtrList<DictReference> Objects() const override { return ReferencesToParents(child_); }
  std::string Text(int value) const override { return At(value).Parent().Code(); }

  const DictTable& child_;
};

// The counterpart of ParentTables: the references that lead to the given table, each shown as its
// child.
class ChildTables : public References {
 public:
  explicit ChildTables(const DictTable& parent)
      : References(str::kSqlEdChildren, str::kSqlEdChildrenLabel), parent_(parent) {}

 private:
  PtrList<DictReference> Objects() const override { return ReferencesToChildren(parent_); }
  std::string Text(int value) const override { return At(value).Child().Code(); }

  const DictTable& parent_;
};

// Offers the client and the server expression of a rule, either as text or, with kRuleMacros, as a
// macro that names the rule. A double click inserts the rule's code.
class Rules : public ObjectCategory<DictRule> {
 public:
  Rules(ModelRecord& model, Flags<SqlEdFlag> flags)
      : ObjectCategory(str::kSqlEdRules, str::kSqlEdRulesLabel),
        model_(model),
        has_macros_(flags.Has(SqlEdFlag::kRuleMacros)) {}

 private:
  PtrList<DictRule> Objects() const override {
    PtrList<DictRule> rules = ModelListOfClass<DictRule>(model_);
    // A rule without either expression has nothing to insert. For those that stay, AddMenu can
    // enable at least one side.
    std::erase_if(rules, [](const DictRule* rule) {
      return rule->client_expression.empty() && rule->server_expression.empty();
    });
    return rules;
  }

  std::string Description(int value) const override { return DescribeObject(At(value)); }

  Menu AddMenu(int value) const override {
    const Menu menu =
        MenuCreateFromResource(has_macros_ ? menu::kSqlEdRuleOrMacro : menu::kSqlEdRule);
    for (const int command : {cmd::kSqlEdAddClientMacro, cmd::kSqlEdAddClientText}) {
      MenuSetEnabled(menu, command, !At(value).client_expression.empty());
    }
    for (const int command : {cmd::kSqlEdAddServerMacro, cmd::kSqlEdAddServerText}) {
      MenuSetEnabled(menu, command, !At(value).server_expression.empty());
    }
    // The caller owns the menu: SqlEdDlgProc::Add destroys it after use.
    return menu;
  }

  std::string MenuText(int value, int command) const override {
    const DictRule& rule = At(value);
    // For a rule with the code R1 this gives ".ClientExpression(R1)", which names the rule, while
    // the text commands insert the expression as it is now.
    if (command == cmd::kSqlEdAddClientMacro) return ".ClientExpression(" + rule.Code() + ')';
    if (command == cmd::kSqlEdAddServerMacro) return ".ServerExpression(" + rule.Code() + ')';
    return command == cmd::kSqlEdAddClientText ? rule.client_expression : rule.server_expression;
  }

  void Edit(Window owner, int value) override {
    PdmDlgRule(owner, At(value), RuleHeader::kEditable);
  }

  ModelRecord& model_;
  bool has_macros_;
};

// Lists groups of functions, with the functions of the chosen group in the second list. The
// definition holds each group as one text with a function to a line.
class Functions : public SqlEdCategory {
 public:
  explicit Functions(const DbmsDef& def)
      : SqlEdCategory(str::kSqlEdFunctions, str::kSqlEdFunctionGroupsLabel,
                      str::kSqlEdFunctionsLabel),
        groups_{{str::kSqlEdGroupFunctions, def.group_functions},
                {str::kSqlEdNumberFunctions, def.number_functions},
                {str::kSqlEdStringFunctions, def.char_functions},
                {str::kSqlEdDateFunctions, def.date_functions},
                {str::kSqlEdConversionFunctions, def.convert_functions},
                {str::kSqlEdOtherFunctions, def.other_functions}} {
    // Done once, before any index is given out, so that Values and Details count the same groups.
    std::erase_if(groups_, [](const Group& group) { return group.lines.empty(); });
  }

 private:
  struct Group {
    StringId title;
    std::string lines;
  };

  Texts Values() override {
    Texts titles;
    for (const Group& group : groups_) titles.push_back(StrLoadRes(group.title));
    return titles;
  }

  Texts Details(int value) const override { return StrTokens(groups_[value].lines, kCrLf); }
  // A group is only a heading, so a double click on it inserts nothing.
  std::string Text(int) const override { return ""; }

  std::vector<Group> groups_;
};

class Operators : public SqlEdCategory {
 public:
  explicit Operators(const DbmsDef& def)
      : SqlEdCategory(str::kSqlEdOperators, str::kSqlEdOperatorsLabel),
        operators_(StrTokens(def.operators, kCrLf)) {
    // Stands in when the DBMS definition lists no operators.
    if (operators_.empty()) operators_ = Texts(std::begin(kQryOperators), std::end(kQryOperators));
  }

 private:
  Texts Values() override { return operators_; }
  std::string Text(int value) const override { return operators_[value]; }

  Texts operators_;
};

}  // namespace

void SqlEdAddCategories(SqlEdCategories& categories, ModelRecord& model, Flags<SqlEdFlag> flags,
                        const DictTable* table) {
  // The category is created before the flag is tested, and simply dropped if it is not wanted. So
  // constructors should do little and leave the fetching to Values. The order of the calls is the
  // order in the browser.
  const auto offer = [&](SqlEdFlag flag, std::unique_ptr<SqlEdCategory> category) {
    if (flags.Has(flag)) categories.push_back(std::move(category));
  };
  offer(SqlEdFlag::kTables, std::make_unique<Tables>(model));
  offer(SqlEdFlag::kColumns, std::make_unique<Columns>(model));
  // Tested out here because `*table` is evaluated whatever the flags say.
  if (table) {
    offer(SqlEdFlag::kParentTables, std::make_unique<ParentTables>(*table));
    offer(SqlEdFlag::kChildTables, std::make_unique<ChildTables>(*table));
  }
  offer(SqlEdFlag::kJoins, std::make_unique<Joins>(model));
  offer(SqlEdFlag::kFunctions, std::make_unique<Functions>(ModelDbmsDef(model)));
  offer(SqlEdFlag::kOperators, std::make_unique<Operators>(ModelDbmsDef(model)));
  // Takes the flags as well, since kRuleMacros has no category of its own and only changes the
  // menu of this one.
  offer(SqlEdFlag::kRules, std::make_unique<Rules>(model, flags));
}
