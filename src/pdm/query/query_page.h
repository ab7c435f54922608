// A page of the query definition dialog: the items of one clause as the rows of a list, with
// fields that show the selected row and buttons that add, modify, remove and move rows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/physical.h"
#include "ui/lists/data_list.h"

// The copies on which the query window works.
struct QryDraft {
  ModelRecord& model;
  QryBuf query;
  ObjList objects;
};

struct QryPageColumn {
  int field = 0;
  int width = 0;
};

// 0 for a control that the page lacks.
struct QryPageSpec {
  int rows = 0;
  int add = 0, modify = 0, remove = 0, down = 0, up = 0;
  int first_focus = 0;
  std::vector<QryPageColumn> columns;
};

class QryPage {
 public:
  using Texts = std::vector<std::string>;

  QryPage(const QryDraft& draft, QryPageSpec spec);
  virtual ~QryPage() = default;

  void Attach(Window dialog) { DataTblDlgAttach(rows_, dialog); }
  void Fill();
  // Replaces the page's clause. The fields are stored into their row first, if they are valid.
  void Write(QryBuf& query);
  int FirstField() const { return spec_.first_focus; }

  virtual void OnClicked(int control);
  virtual void OnSelected(int control);

 protected:
  // Between the clause and the cells of its rows.
  virtual std::vector<Texts> ReadClause() const = 0;
  virtual void WriteClause(const std::vector<Texts>& rows, QryBuf& query) const = 0;
  // Fills the lists from which the user chooses.
  virtual void FillChoices() = 0;
  // Whether the fields may go into that row; kNoIndex stands for a new one.
  virtual bool AcceptsFields(int /*row*/) const { return true; }
  // The rows have been filled or edited, or another is in the fields.
  virtual void OnRowShown() {}
  // The user has added or removed a row.
  virtual void OnRowCountChanged() {}

  Window Dialog() const { return rows_.dialog; }
  int RowCount() const { return DataTblRowCount(rows_.table); }
  std::string FirstCell(int row) const { return DataTblGetCellText(*rows_.table.rows[row], 0); }
  // The columns of the draft's tables, by the tables' aliases.
  enum class Stars { kWithout, kWith };
  Texts AvailableColumns(Stars stars) const;
  void FillItems(int control, const Texts& items) const;

  // False when they are refused.
  bool StoreFields();
  void AppendRow(const Texts& cells);
  void RemoveRow(int row);
  void ShowRow(int row);

  const QryDraft& draft_;
  const QryPageSpec spec_;

 private:
  void AddFromFields();
  void UpdateButtons() const;

  DataTblList rows_;
  int shown_row_ = kNoIndex;  // whose cells the fields hold
};

// `write_back` is called whenever a table has been added or removed.
std::unique_ptr<QryPage> QryTablesPage(const QryDraft& draft, std::function<void()> write_back);
std::unique_ptr<QryPage> QryColumnsPage(const QryDraft& draft);
std::unique_ptr<QryPage> QryWherePage(const QryDraft& draft);
std::unique_ptr<QryPage> QryGroupByPage(const QryDraft& draft);
std::unique_ptr<QryPage> QryHavingPage(const QryDraft& draft);
std::unique_ptr<QryPage> QryOrderByPage(const QryDraft& draft);
