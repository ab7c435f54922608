// The items of list boxes and combo boxes, which share Qt's item models.
#include <QComboBox>

#include "platform/controls.h"
#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/list_box.h"
#include "platform/qt/registry.h"

namespace {

ListBox* ListOf(Window control) { return WidgetOf<ListBox>(control); }
QComboBox* ComboOf(Window control) { return WidgetOf<QComboBox>(control); }

// Null when the control is neither a list box nor a combo box, which ItemsCount() turns into 0 and
// HasItem() therefore into false.
QAbstractItemModel* ModelOf(Window control) {
  if (const QListWidget* list = ListOf(control)) return list->model();
  return ComboOf(control) ? ComboOf(control)->model() : nullptr;
}

bool HasItem(Window control, int index) { return index >= 0 && index < ItemsCount(control); }

QString TextAt(const QAbstractItemModel& model, int index) {
  return model.index(index, 0).data().toString();
}

// Finds the place by halving, which needs a list already in this order, ignoring case. Equal texts
// go after those present: for "BOB" in "Ann", "bob", "Cy", the middle item is equal, so low
// becomes 2; "Cy" is greater, so high becomes 2, and the result is 2.
int SortedPlace(const QAbstractItemModel& model, const QString& text) {
  int low = 0;
  for (int high = model.rowCount(); low < high;) {
    const int middle = low + (high - low) / 2;
    if (text.compare(TextAt(model, middle), Qt::CaseInsensitive) < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// Qt chooses an item by itself when a combo box's list changes; the program expects none.
template <typename Change>
void ChangeComboList(QComboBox& combo, const Change& change) {
  // A persistent index follows its item as rows move, and turns invalid when the item is removed.
  // It is invalid from the start when nothing was chosen.
  const QPersistentModelIndex chosen = combo.model()->index(combo.currentIndex(), 0);
  const QString typed = combo.currentText();
  change();
  // The item chosen before is still there, perhaps in another row, so the choice stands.
  if (chosen.isValid()) return;
  combo.setCurrentIndex(-1);
  // Setting the index to -1 empties the edit field, so what stood there is put back.
  if (combo.isEditable()) combo.setEditText(typed);
}

}  // namespace

int ItemsCount(Window control) {
  const QAbstractItemModel* model = ModelOf(control);
  return model ? model->rowCount() : 0;
}

std::string ItemsText(Window control, int index) {
  if (!HasItem(control, index)) return "";
  return PathFromQt(TextAt(*ModelOf(control), index));
}

int ItemsAdd(Window control, std::string_view text) {
  const QAbstractItemModel* model = ModelOf(control);
  // The record is read only once a model is found, which a handle of another kind does not have.
  const bool sorted = model && RecordOf(control)->sorted;
  return ItemsInsert(control, sorted ? SortedPlace(*model, ToQt(text)) : -1, text);
}

// Lists are filled with thousands of items: the control is looked up once for each.
int ItemsInsert(Window control, int index, std::string_view text) {
  const ProgramChange change;
  // Any index outside the list, such as the -1 from ItemsAdd(), means the end. The resolved index
  // is what the caller gets back.
  const auto place = [index](int count) { return index >= 0 && index < count ? index : count; };
  if (QListWidget* list = ListOf(control)) {
    index = place(list->count());
    list->insertItem(index, ToQt(text));
  } else if (QComboBox* combo = ComboOf(control)) {
    index = place(combo->count());
    ChangeComboList(*combo, [&] { combo->insertItem(index, ToQt(text)); });
  } else {
    return -1;
  }
  return index;
}

void ItemsSetText(Window control, int index, std::string_view text) {
  if (!HasItem(control, index)) return;
  const ProgramChange change;
  QAbstractItemModel* model = ModelOf(control);
  // The item keeps its row, even in a sorted control.
  model->setData(model->index(index, 0), ToQt(text), Qt::DisplayRole);
}

void ItemsRemove(Window control, int index) {
  if (!HasItem(control, index)) return;
  const ProgramChange change;
  if (QListWidget* list = ListOf(control)) {
    // With the current row cleared first, Qt has no reason to move it to a neighbour of the
    // removed item.
    if (list->currentRow() == index) list->selectionModel()->clearCurrentIndex();
    // takeItem() hands the item over to the caller, who must delete it.
    delete list->takeItem(index);
  } else {
    ChangeComboList(*ComboOf(control), [&] { ComboOf(control)->removeItem(index); });
  }
}

void ItemsClear(Window control) {
  const ProgramChange change;
  if (QListWidget* list = ListOf(control)) list->clear();
  if (QComboBox* combo = ComboOf(control)) combo->clear();
}

int ItemsCurrent(Window control) {
  if (const QComboBox* combo = ComboOf(control)) {
    // In an editable combo box the text may have been typed over since an item was chosen. Text
    // that differs from the item's counts as no choice.
    return combo->currentText() == combo->itemText(combo->currentIndex()) ? combo->currentIndex()
                                                                          : -1;
  }
  const QListWidget* list = ListOf(control);
  if (!list || !list->selectionModel()->hasSelection()) return -1;
  // The current row need not be a selected one, for example after it was deselected with Ctrl in a
  // list with multiple selection. The topmost selected row then stands in; there is one, since an
  // empty selection has returned above.
  const bool on_selected = list->selectionModel()->isSelected(list->currentIndex());
  return on_selected ? list->currentRow() : ItemsSelected(control).front();
}

bool ItemsSetCurrent(Window control, int index) {
  // -1 passes without a check because it stands for no choice, and is valid for an empty list too.
  if (index != -1 && !HasItem(control, index)) return false;
  const ProgramChange change;
  if (QListWidget* list = ListOf(control)) {
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else if (QComboBox* combo = ComboOf(control)) {
    combo->setCurrentIndex(index);
  }
  return true;
}

std::vector<int> ItemsSelected(Window control) {
  std::vector<int> rows;
  if (const QListWidget* list = ListOf(control)) {
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) {
      rows.push_back(index.row());
    }
  }
  // Qt gives the selected indexes in no promised order. Callers get ascending rows, and
  // ItemsCurrent() relies on the first being the topmost.
  std::ranges::sort(rows);
  return rows;
}

void ItemsSelect(Window control, int index, bool selected) {
  const ProgramChange change;
  if (ListOf(control) && HasItem(control, index))
    ListOf(control)->item(index)->setSelected(selected);
}

void ItemsSelectAll(Window control, bool selected) {
  const ProgramChange change;
  if (QListWidget* list = ListOf(control)) selected ? list->selectAll() : list->clearSelection();
}

void ItemsSetColumns(Window control, std::vector<int> widths, ItemsCellSource source) {
  if (ListBox* list = ListOf(control)) list->SetColumns(std::move(widths), std::move(source));
}

std::vector<std::string> ItemsCellTexts(Window control, int index) {
  const ListBox* list = ListOf(control);
  return list && HasItem(control, index) ? list->CellTexts(index) : std::vector<std::string>{};
}
