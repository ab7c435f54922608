// The pages Tables, Columns, Group By and Order By. Beside the rows is a list of what the model
// offers, in which those entries are selected that have a row.

#include <set>
#include <variant>

#include "foundation/text.h"
#include "pdm/query/query_page.h"
#include "pdm/rules/query_resolve.h"
#include "res/pdm/query/query_dialog.h"
#include "ui/dialog.h"

namespace {

namespace ids = id::query_definition;

constexpr int kTextWidth = 138;
constexpr int kWordWidth = 32;
constexpr int kGroupWidth = 160;
constexpr int kOrderWidth = 140;

using Rows = std::vector<QryPage::Texts>;

template <typename Item>
Rows RowsOf(const std::vector<Item>& items) {
  Rows rows;
  // Each item must consist of exactly two members, which become the two cells in this order.
  for (const auto& [text, word] : items) rows.push_back({text, word});
  return rows;
}

template <typename Item>
void SetItems(std::vector<Item>& items, const Rows& rows) {
  items.clear();
  for (const QryPage::Texts& row : rows) items.push_back({row[0], row[1]});
}

// Keeps the rows and the selection in the list of offered entries in step, by comparing keys. A
// change in the rows goes through OnRowShown to the selection, and a click goes through OnSelected
// to the rows. A derived page supplies the clause and, where the columns do not fit, its own
// entries and keys.
class ListPage : public QryPage {
 public:
  ListPage(const QryDraft& draft, int available, QryPageSpec spec)
      : QryPage(draft, std::move(spec)), available_(available) {}

 protected:
  // Equal for two texts that name the same thing.
  using Key = std::variant<const DictColumn*, std::string>;

  virtual Texts Entries() const { return AvailableColumns(Stars::kWithout); }

  virtual Key KeyOfText(const std::string& text) const {
    // Different spellings that resolve to one column share its pointer as key. Other text, such as
    // an expression, is compared in lower case, and such a key never equals that of a column.
    const DictColumn* column = QryResolveColumn(draft_.objects, draft_.query, text);
    return column ? Key(column) : Key(StrLower(text));
  }

 private:
  struct Entry {
    Key key;
    bool selected = false;
  };

  Window Available() const { return DialogItem(Dialog(), available_); }

  void FillChoices() override {
    FillItems(available_, Entries());
    entries_.clear();
    // Keys are made from the control's own items, so entries_[i] belongs to item i whatever order
    // the control keeps. Columns are resolved against the query as it is now.
    for (int index = 0; index < ItemsCount(Available()); ++index) {
      entries_.push_back({KeyOfText(ItemsText(Available(), index))});
    }
  }

  int FindRow(const Key& key) const {
    for (int row = 0; row < RowCount(); ++row) {
      if (KeyOfText(FirstCell(row)) == key) return row;
    }
    return kNoIndex;
  }

  // A row keeps what it names even if another names it too, as those of a self-join do.
  bool AcceptsFields(int row) const override {
    const std::string text = DlgGetText(Dialog(), spec_.columns.front().field);
    if (StrIsBlank(text)) return false;
    const Key key = KeyOfText(text);
    // If rows 0 and 1 both name EMP, editing the alias of row 1 passes by the first test, though
    // FindRow gives 0. With row kNoIndex a further EMP is refused.
    return (row != kNoIndex && KeyOfText(FirstCell(row)) == key) || FindRow(key) == kNoIndex;
  }

  void OnRowShown() override {
    std::set<Key> listed;
    for (int row = 0; row < RowCount(); ++row) listed.insert(KeyOfText(FirstCell(row)));
    for (int index = 0; Entry & entry : entries_) {
      // The mark records what the control was last told to show, and ToggledEntries finds a click
      // by its difference from that.
      entry.selected = listed.contains(entry.key);
      ItemsSelect(Available(), index++, entry.selected);
    }
  }

  void OnSelected(int control) override {
    if (control != available_) return QryPage::OnSelected(control);
    // Must come before StoreFields: once OnRowShown runs, it rewrites both the marks and the
    // control's selection, and the click could no longer be seen.
    const std::vector<int> toggled = ToggledEntries();
    StoreFields();
    for (int index : toggled) Toggle(index);
  }

  std::vector<int> ToggledEntries() const {
    const std::vector<int> selected = ItemsSelected(Available());
    std::vector<int> toggled;
    for (int index = 0; index < ListCount(entries_); ++index) {
      // The binary search needs the selected indexes in ascending order. With marks on 0 and 2 and
      // a selection of 0 and 3, the result is 2 and 3.
      if (std::ranges::binary_search(selected, index) != entries_[index].selected) {
        toggled.push_back(index);
      }
    }
    return toggled;
  }

  void Toggle(int index) {
    // Looked up now, since storing the fields or an earlier toggle may have changed the rows. An
    // unmarked entry has just been selected: it gets a new row, or its existing row is shown.
    const int row = FindRow(entries_[index].key);
    if (!entries_[index].selected) {
      row == kNoIndex ? AppendRow({ItemsText(Available(), index)}) : ShowRow(row);
    } else {
      // Without a row only the selection is set afresh. Otherwise the first row with the key goes;
      // if EMP has a second row, the next OnRowShown selects the entry again.
      row == kNoIndex ? OnRowShown() : RemoveRow(row);
    }
  }

  int available_;
  std::vector<Entry> entries_;
};

class TablesPage : public ListPage {
 public:
  TablesPage(const QryDraft& draft, std::function<void()> write_back)
      : ListPage(draft, ids::kTablesAvailable,
                 {.rows = ids::kTablesRows,
                  .add = ids::kTablesAdd,
                  .modify = ids::kTablesModify,
                  .remove = ids::kTablesRemove,
                  .down = ids::kTablesDown,
                  .up = ids::kTablesUp,
                  .first_focus = ids::kTablesTable,
                  .columns = {{ids::kTablesTable, kTextWidth}, {ids::kTablesAlias, kWordWidth}}}),
        write_back_(std::move(write_back)) {}

 private:
  Texts Entries() const override {
    Texts codes;
    for (const DictTable* table : TablesOf(draft_.model)) codes.push_back(table->Code());
    return codes;
  }

  // Tables are compared by their exact text, including case, as there is no column to resolve.
  Key KeyOfText(const std::string& text) const override { return text; }
  Rows ReadClause() const override { return RowsOf(draft_.query.from); }
  void WriteClause(const Rows& rows, QryBuf& query) const override { SetItems(query.from, rows); }
  void OnRowCountChanged() override { write_back_(); }

  // Is called without a check, so it must hold a function: calling an empty std::function throws
  // std::bad_function_call.
  std::function<void()> write_back_;
};

class ColumnsPage : public ListPage {
 public:
  explicit ColumnsPage(const QryDraft& draft)
      : ListPage(draft, ids::kColumnsAvailable,
                 {.rows = ids::kColumnsRows,
                  .add = ids::kColumnsAdd,
                  .modify = ids::kColumnsModify,
                  .remove = ids::kColumnsRemove,
                  .down = ids::kColumnsDown,
                  .up = ids::kColumnsUp,
                  .first_focus = ids::kColumnsExpression,
                  .columns = {{ids::kColumnsExpression, kTextWidth},
                              {ids::kColumnsAlias, kWordWidth}}}) {}

 private:
  Texts Entries() const override { return AvailableColumns(Stars::kWith); }
  Rows ReadClause() const override { return RowsOf(draft_.query.select); }
  void WriteClause(const Rows& rows, QryBuf& query) const override { SetItems(query.select, rows); }
};

class GroupByPage : public ListPage {
 public:
  // With no add, modify or remove ids and no field for its column, the page gets its new rows from
  // the list of choices, and the focus starts on the rows.
  explicit GroupByPage(const QryDraft& draft)
      : ListPage(draft, ids::kGroupAvailable,
                 {.rows = ids::kGroupRows,
                  .down = ids::kGroupDown,
                  .up = ids::kGroupUp,
                  .first_focus = ids::kGroupRows,
                  .columns = {{.width = kGroupWidth}}}) {}

 private:
  Rows ReadClause() const override {
    Rows rows;
    for (const std::string& column : draft_.query.group_by) rows.push_back({column});
    return rows;
  }

  void WriteClause(const Rows& rows, QryBuf& query) const override {
    query.group_by.clear();
    for (const Texts& row : rows) query.group_by.push_back(row[0]);
  }
};

class OrderByPage : public ListPage {
 public:
  explicit OrderByPage(const QryDraft& draft)
      : ListPage(
            draft, ids::kOrderAvailable,
            {.rows = ids::kOrderRows,
             .add = ids::kOrderAdd,
             .modify = ids::kOrderModify,
             .remove = ids::kOrderRemove,
             .down = ids::kOrderDown,
             .up = ids::kOrderUp,
             .first_focus = ids::kOrderColumn,
             .columns = {{ids::kOrderColumn, kOrderWidth}, {ids::kOrderDirection, kWordWidth}}}) {}

 private:
  // The second cell is here the direction of sorting, which SetItems puts back as the second
  // member.
  Rows ReadClause() const override { return RowsOf(draft_.query.order_by); }
  void WriteClause(const Rows& rows, QryBuf& query) const override {
    SetItems(query.order_by, rows);
  }
};

}  // namespace

std::unique_ptr<QryPage> QryTablesPage(const QryDraft& draft, std::function<void()> write_back) {
  return std::make_unique<TablesPage>(draft, std::move(write_back));
}

std::unique_ptr<QryPage> QryColumnsPage(const QryDraft& draft) {
  return std::make_unique<ColumnsPage>(draft);
}

std::unique_ptr<QryPage> QryGroupByPage(const QryDraft& draft) {
  return std::make_unique<GroupByPage>(draft);
}

std::unique_ptr<QryPage> QryOrderByPage(const QryDraft& draft) {
  return std::make_unique<OrderByPage>(draft);
}
