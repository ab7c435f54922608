/*
 * Builds the widget tree of a dialog from its template: Build turns an item into a widget by its
 * kind, and container kinds call back into Build for their children. Each step returns a LaidOut
 * whose growth flags travel upwards, so that a container knows whether its spare room has a taker.
 * On the way the builder gathers what can't be settled yet: the tab order, labels still looking
 * for a control, alternates and radio sets. LayoutBuild hangs the finished tree into the dialog
 * and only then calls Finish, which works on the gathered lists.
 */
#include "platform/qt/dialog_layout.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <map>
#include <span>

#include "platform/ids.h"
#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"

namespace {

constexpr int kSpacing = 6;
constexpr int kGap = 8;
constexpr int kGroupMargin = 9;

using Items = std::span<const ResNode>;

bool Is(const ResNode& item, std::string_view kind) { return item["kind"].text == kind; }

// Growth is only ever added: one growing child is enough to make the container grow.
void Absorb(LaidOut& container, const LaidOut& child) {
  container.grows_across |= child.grows_across;
  container.grows_down |= child.grows_down;
}

template <typename Layout>
Layout* Tight(Layout* layout, int spacing = kSpacing) {
  // Containers nest deeply, so margins of their own would add up at every level; those that want a
  // margin set it afterwards.
  layout->setContentsMargins({});
  layout->setSpacing(spacing);
  return layout;
}

class Builder {
 public:
  explicit Builder(Window dialog) : dialog_(dialog) {}

  // The common attributes come last, when the widget has been created and attached, so they apply
  // to containers and controls alike.
  LaidOut Build(const ResNode& item) {
    LaidOut built = BuildKind(item);
    if (item["hidden"].Bool()) built.widget->hide();
    if (item["disabled"].Bool()) built.widget->setEnabled(false);
    if (item["tip"]) built.widget->setToolTip(ToQt(item["tip"].text));
    return built;
  }

  // Possible only once all the widgets are in one window.
  void Finish() {
    for (size_t i = 1; i < tab_order_.size(); ++i) {
      QWidget::setTabOrder(tab_order_[i - 1], tab_order_[i]);
    }
    // No focusable control followed these labels, so their mnemonic leads nowhere and the mark
    // would only be shown as text.
    for (QLabel* label : waiting_labels_) label->setText(label->text().remove('&'));
    for (const auto& [alternate, control] : alternates_) {
      WindowRecord* record = RecordOf(alternate);
      WindowRecord* other = RecordOf(control);
      // An alternate whose control has no label is left as it is. Otherwise both records end up
      // with the same label and with each other's handle as partner.
      if (!record || !other || !other->label) continue;
      record->label = other->label;
      record->label_partner = other->handle;
      other->label_partner = record->handle;
    }
  }

 private:
  LaidOut BuildKind(const ResNode& item) {
    if (Is(item, "column")) return Named(item, Box(new QWidget, Qt::Vertical, item));
    if (Is(item, "row")) return Named(item, Box(new QWidget, Qt::Horizontal, item));
    if (Is(item, "form")) return Named(item, Form(item));
    if (Is(item, "grid")) return Named(item, Grid(item));
    if (Is(item, "stack")) return Named(item, Stack(item));
    if (Is(item, "group")) return Named(item, Group(item));
    if (Is(item, "buttons")) return Named(item, Buttons(item));
    if (Is(item, "panel")) return Panel(item);
    // Box and Buttons handle a stretch themselves, and Box a space too; elsewhere, as in a grid
    // cell, an empty widget holds the place.
    if (Is(item, "space") || Is(item, "stretch")) return {new QWidget};
    return Control(item);
  }

  LaidOut Named(const ResNode& item, LaidOut container) {
    if (item["id"]) ControlAttach(dialog_, item, container);
    return container;
  }

  LaidOut Control(const ResNode& item) {
    LaidOut control = ControlCreate(item);
    if (item["id"] || item["class"]) ControlAttach(dialog_, item, control);
    if (Is(item, "radio")) RadioSet(item).addButton(static_cast<QAbstractButton*>(control.widget));
    if (Is(item, "label") && item["text"].text.find('&') != std::string::npos && !item["literal"]) {
      waiting_labels_.push_back(static_cast<QLabel*>(control.widget));
    }
    // Has to come before the control joins the tab order, or back() would be the control itself
    // and not the one before it.
    if (item["alternate"].Bool() && !tab_order_.empty()) {
      alternates_.emplace_back(control.widget, tab_order_.back());
    }
    if (control.widget->focusPolicy() & Qt::TabFocus) {
      tab_order_.push_back(control.widget);
      // The list is emptied as it is read, so each label serves just the first control that takes
      // Tab after it.
      for (QLabel* label : std::exchange(waiting_labels_, {})) {
        label->setBuddy(control.widget);
        // A label inside a row greys with its control, as the one before the row does.
        WindowRecord* record = RecordOf(control.widget);
        if (record && !record->label) record->label = label;
        label->setEnabled(control.widget->isEnabled());
      }
    }
    return control;
  }

  // Radio buttons without a set belong together by container. Those that name one share a group
  // under that name wherever they stand in the dialog, since the container is then left out of the
  // key.
  QButtonGroup& RadioSet(const ResNode& item) {
    // A new key starts with a null pointer, and the reference lets the group made below be stored
    // in the map at once.
    QButtonGroup*& set = radio_sets_[{item["set"] ? nullptr : container_, item["set"].text}];
    if (!set) set = new QButtonGroup(WidgetOf(dialog_));
    return *set;
  }

  // Children must be built through here, because RadioSet reads container_. A nested container
  // leaves its own widget there, which is harmless as the next sibling sets it again.
  LaidOut BuildIn(const QWidget* container, const ResNode& item) {
    container_ = container;
    return Build(item);
  }

  LaidOut Box(QWidget* widget, Qt::Orientation direction, const ResNode& item) {
    return Box(widget, direction, item["items"].items, item["spacing"].Int(kSpacing));
  }

  // The room left over goes to the items that grow, or else to the far end.
  LaidOut Box(QWidget* widget, Qt::Orientation direction, Items items, int spacing) {
    const bool down = direction == Qt::Vertical;
    auto* layout = Tight(
        new QBoxLayout(down ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, widget), spacing);
    LaidOut box{widget};
    bool stretches = false;
    std::vector<QWidget*> narrow;
    for (const ResNode& item : items) {
      if (Is(item, "stretch")) {
        layout->addStretch(1);
        stretches = true;
      } else if (Is(item, "space")) {
        layout->addSpacing(kGap);
      } else {
        LaidOut child = BuildIn(widget, item);
        // A reference, so that an explicit "grow" also corrects what Absorb passes upwards. A
        // child that grows down but has "grow" 0 in a column gets weight 0 and no longer makes the
        // column grow.
        bool& grows = down ? child.grows_down : child.grows_across;
        const int weight = item["grow"].Int(grows);
        grows = weight > 0;
        stretches |= grows;
        layout->addWidget(child.widget, weight);
        // Candidates for keeping their own width: named single controls in a column, but no labels
        // and no containers.
        if (down && !child.grows_across && item["id"] && !item["items"] && !Is(item, "label")) {
          narrow.push_back(child.widget);
        }
        Absorb(box, child);
      }
    }
    // Nothing takes the spare room, so an empty stretch at the end keeps the items together at the
    // start.
    if (!stretches) layout->addStretch(1);
    // Taken only while the items that grow are hidden, so that the buttons beside them keep their
    // size.
    if (stretches && !down) layout->addStretch(0);
    // A column of buttons has one width; beside wide things a button keeps its own.
    if (box.grows_across) {
      for (QWidget* control : narrow) layout->setAlignment(control, Qt::AlignLeft);
    }
    return box;
  }

  LaidOut Group(const ResNode& item) {
    const LaidOut group = Box(new QGroupBox(ToQt(item["text"].text).trimmed()), Qt::Vertical, item);
    // Box has set the margins to zero, so this must follow it.
    group.widget->layout()->setContentsMargins(QMargins() + kGroupMargin);
    return group;
  }

  // The control is made first and then serves as the container of its own items. Its preferred
  // height is kept free above them: a height of 20 gives a top margin of 29 and 9 on the other
  // sides.
  LaidOut Panel(const ResNode& item) {
    const LaidOut panel = Box(Control(item).widget, Qt::Vertical, item);
    const int head = ProcOf(HandleOf(panel.widget))->PreferredSize().height;
    panel.widget->layout()->setContentsMargins(QMargins(0, head, 0, 0) + kGroupMargin);
    return panel;
  }

  // The stack grows in a direction as soon as one page does, whichever page is showing.
  LaidOut Stack(const ResNode& item) {
    auto* pages = new QStackedWidget;
    LaidOut stack{pages};
    for (const ResNode& page : item["items"].items) {
      const LaidOut child = BuildIn(pages, page);
      pages->addWidget(child.widget);
      Absorb(stack, child);
    }
    return stack;
  }

  LaidOut Buttons(const ResNode& item) {
    auto* widget = new QWidget;
    auto* layout = Tight(new QHBoxLayout(widget));
    layout->setContentsMargins(0, kSpacing, 0, 0);
    // The number of buttons left of the gap. At 0 the stretch goes in front, which pushes all the
    // buttons to the right.
    int split = 0;
    for (const ResNode& button : item["items"].items) {
      if (Is(button, "stretch")) {
        split = layout->count();
        continue;
      }
      layout->addWidget(BuildIn(widget, button).widget);
      // A help button parts the row just after itself, unless an earlier stretch has done so; a
      // stretch that comes later still moves the split.
      if (split == 0 && button["id"].Int() == id::kHelp) split = layout->count();
    }
    layout->insertStretch(split, 1);
    // Inserted at the same index, the fixed gap lands before the stretch, so the two sides stay
    // apart even when the row has no room to spare.
    if (split > 0) layout->insertSpacing(split, kGap);
    return {widget};
  }

  LaidOut Form(const ResNode& item) {
    LaidOut form{new QWidget};
    auto* layout = Tight(new QGridLayout(form.widget));
    layout->setColumnStretch(1, 1);
    int row = 0;
    for (const ResNode& cells : item["rows"].items) {
      Absorb(form, FormRow(*layout, row++, cells.items));
    }
    // After the loop `row` is the index past the last row. That empty row takes the spare height,
    // so the others stay together at the top.
    if (!form.grows_down) layout->setRowStretch(row, 1);
    return form;
  }

  // The first cell is the label and the rest share one box in the second column, so a row needs at
  // least one cell.
  LaidOut FormRow(QGridLayout& layout, int row, Items cells) {
    QWidget* label = BuildIn(layout.parentWidget(), cells.front()).widget;
    // Counted after the label is built, so an entry at this index is the first control of the
    // fields that takes Tab.
    const size_t first_control = tab_order_.size();
    const LaidOut fields = Box(new QWidget, Qt::Horizontal, cells.subspan(1), kSpacing);
    layout.addWidget(label, row, 0, fields.grows_down ? Qt::AlignTop : Qt::Alignment());
    layout.addWidget(fields.widget, row, 1);
    layout.setRowStretch(row, fields.grows_down);
    if (Is(cells.front(), "label") && first_control < tab_order_.size()) {
      QWidget* control = tab_order_[first_control];
      // Replaces a label that Control may have found inside the row: the one in front of the row
      // wins.
      RecordOf(control)->label = label;
      // The fields have been through Build by now, so a disabled control is already marked as
      // such.
      label->setEnabled(control->isEnabled());
      if (cells[1]["hidden"].Bool()) label->hide();
    }
    return fields;
  }

  LaidOut Grid(const ResNode& item) {
    LaidOut grid{new QWidget};
    auto* layout = Tight(new QGridLayout(grid.widget), item["spacing"].Int(kSpacing));
    int row = 0;
    for (const ResNode& cells : item["rows"].items) {
      int column = 0;
      for (const ResNode& cell : cells.items) {
        const LaidOut child = BuildIn(grid.widget, cell);
        const int span = cell["span"].Int(1);
        layout->addWidget(child.widget, row, column, 1, span);
        column += span;
        // `column` is already past the cell, so its last column gets the stretch: a cell at column
        // 1 with span 2 stretches column 2.
        if (child.grows_across) layout->setColumnStretch(column - 1, 1);
        if (child.grows_down) layout->setRowStretch(row, 1);
        Absorb(grid, child);
      }
      ++row;
    }
    // Both stretches go to an index past the cells in use, where an empty column or row takes up
    // the spare room.
    if (!grid.grows_across) layout->setColumnStretch(layout->columnCount(), 1);
    if (!grid.grows_down) layout->setRowStretch(row, 1);
    return grid;
  }

  Window dialog_;
  const QWidget* container_ = nullptr;
  std::vector<QWidget*> tab_order_;
  std::vector<QLabel*> waiting_labels_;  // their mnemonics lead to the next control
  // Each takes the place of the control before it, and shares its label.
  std::vector<std::pair<QWidget*, QWidget*>> alternates_;
  std::map<std::pair<const QWidget*, std::string>, QButtonGroup*> radio_sets_;
};

}  // namespace

LaidOut LayoutBuild(Window dialog, const ResNode& root) {
  Builder builder(dialog);
  const LaidOut content = builder.Build(root);
  // The dialog must have a layout already. Adding the content brings the whole tree into the
  // dialog's window, which setTabOrder in Finish relies on.
  WidgetOf(dialog)->layout()->addWidget(content.widget);
  builder.Finish();
  return content;
}
