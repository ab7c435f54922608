// The controls that a dialog template can name.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <map>

#include "platform/dialog.h"
#include "platform/qt/art.h"
#include "platform/qt/convert.h"
#include "platform/qt/dialog_layout.h"
#include "platform/qt/internal.h"
#include "platform/qt/list_box.h"
#include "platform/qt/registry.h"
#include "platform/qt/surface_widget.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace {

// Holds one of two makers, depending on the registering function: make_proc supplies the procedure
// behind a SurfaceWidget, make_widget builds a complete widget itself.
struct CustomClass {
  ControlFactory make_proc;
  WidgetFactory make_widget;
  bool focusable = false;
};

// Keyed by the class name that a template gives. Registering a name again replaces its whole
// entry.
std::map<std::string, CustomClass, std::less<>> g_custom_classes;

const CustomClass* CustomClassOf(const ResNode& item) {
  const auto found = g_custom_classes.find(item["class"].text);
  return found == g_custom_classes.end() ? nullptr : &found->second;
}

// Measured in digits of the widget's current font: 24 characters at 7 pixels each need 24 * 7 + 12
// = 180.
int WidthOf(const QWidget& widget, int characters) {
  constexpr int kFrame = 12;
  return characters * widget.fontMetrics().horizontalAdvance('0') + kFrame;
}

// The characters and lines passed in are defaults that the template's "chars" and "lines"
// override. Eight lines in a font 16 pixels high need 8 * (16 + 2) + 8 = 152.
QSize SizeOf(const QWidget& widget, const ResNode& item, int characters, int lines) {
  constexpr int kFrame = 8;
  return {WidthOf(widget, item["chars"].Int(characters)),
          item["lines"].Int(lines) * (widget.fontMetrics().height() + 2) + kFrame};
}

// A list or text area that asks for the size that its template gives, and can do with half.
template <typename Base>
class Sized : public Base {
 public:
  QSize sizeHint() const override { return wanted; }
  QSize minimumSizeHint() const override { return wanted / 2; }

  // Set by the maker after construction, because it is worked out from the widget's own font.
  QSize wanted;
};

// A check box or radio button that, when marked manual, does not change by itself on a click. The
// click is still reported, and the program sets the state through ButtonSetChecked, which does not
// pass through nextCheckState.
template <typename Base>
class Toggle : public Base {
 public:
  explicit Toggle(const ResNode& item) : Base(ToQt(item["text"].text)), manual_(item["manual"]) {}

 protected:
  void nextCheckState() override {
    if (!manual_) Base::nextCheckState();
  }

 private:
  bool manual_;
};

class Field : public QLineEdit {
 public:
  explicit Field(int characters) : characters_(characters) {}
  QSize sizeHint() const override {
    // Worked out at each request, so a font set later is taken into account.
    return {WidthOf(*this, characters_), QLineEdit::sizeHint().height()};
  }

 private:
  int characters_;
};

class Combo : public QComboBox {
 public:
  void showPopup() override {
    // Told before the list opens, so that a handler run by this call can still fill it.
    NotifyParent(HandleOf(this), Notify::kDropDown);
    QComboBox::showPopup();
  }
};

LaidOut MakeLabel(const ResNode& item) {
  constexpr int kWrappedChars = 50;
  auto* label = new QLabel;
  // Without this QLabel would guess the format and could take text with tags for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQt(item["text"].text));
  label->setWordWrap(item["wrap"].Bool());
  // A wrapping label needs a width to wrap at, hence the default; for others 0 sets no minimum.
  const int chars = item["chars"].Int(label->wordWrap() ? kWrappedChars : 0);
  if (chars > 0) label->setMinimumWidth(WidthOf(*label, chars));
  if (item["align"].text == "center") label->setAlignment(Qt::AlignCenter);
  if (item["align"].text == "right") label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (item["sunken"].Bool()) {
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setMargin(2);
  }
  QFont font;
  font.setBold(true);
  if (item["bold"].Bool()) label->setFont(font);
  return {label, item["align"] || item["sunken"] || item["wrap"]};
}

LaidOut MakeEdit(const ResNode& item) {
  constexpr int kUsualChars = 24;
  constexpr int kShortChars = 12;
  const int chars = item["chars"].Int(kUsualChars);
  auto* edit = new Field(chars);
  // Lifts QLineEdit's built-in maximum of 32767 characters. A template's "limit" is applied by
  // ControlAttach through EditSetLimit instead.
  edit->setMaxLength(std::numeric_limits<int>::max());
  if (item["password"].Bool()) edit->setEchoMode(QLineEdit::Password);
  // Unless the template decides, a field grows when it is wider than a short one: 24 characters
  // grow, 12 do not.
  return {edit, item["grow"].Bool(chars > kShortChars)};
}

LaidOut MakeTextArea(const ResNode& item) {
  auto* area = new Sized<QPlainTextEdit>;
  area->wanted = SizeOf(*area, item, /*characters=*/50, /*lines=*/8);
  // Tab moves on to the next control instead of being typed into the text.
  area->setTabChangesFocus(true);
  if (!item["wrap"].Bool()) area->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (item["fixed_font"].Bool()) area->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return {area, true, true};
}

LaidOut MakeButton(const ResNode& item) {
  auto* button = new QPushButton(ToQt(item["text"].text));
  button->setDefault(item["default"].Bool());
  if (item["icon"]) button->setIcon(ArtIcon(item["icon"].text));
  // A growing button may be given its text later.
  const bool is_sign = !item["grow"] && !button->text().contains(QRegularExpression("\\w"));
  // A button with an empty text or one such as ">" is kept narrow. With a height hint of 24 and a
  // text 10 wide the width is max(24 + 2, 10 + 12) = 26, about square.
  if (is_sign) {
    const int text_width = button->fontMetrics().horizontalAdvance(button->text());
    button->setFixedWidth(std::max(button->sizeHint().height() + 2, text_width + 12));
  }
  return {button};
}

LaidOut MakeList(const ResNode& item) {
  auto* list = new Sized<ListBox>;
  list->wanted = SizeOf(*list, item, /*characters=*/30, /*lines=*/8);
  QStringList headings;
  for (const ResNode& heading : item["headings"].items) headings += ToQt(heading.text);
  // A list with a layout heads the columns of its data table that the layout does not hide, unless
  // none has a title.
  if (item["layout"]) {
    for (const ResNode& column : ResLoad("list", item["layout"].text)["columns"].items) {
      // An untitled column still adds its empty heading, which keeps the headings in step with the
      // visible columns.
      if (!column["hidden"].Bool()) headings += ToQt(column["title"].text);
    }
  }
  const bool titled =
      std::ranges::any_of(headings, [](const QString& text) { return !text.isEmpty(); });
  if (titled) list->SetHeadings(headings);
  if (item["multiple"].Bool()) list->setSelectionMode(QListWidget::ExtendedSelection);
  // Comes second, so it wins when a template asks for both modes.
  if (item["toggling"].Bool()) list->setSelectionMode(QListWidget::MultiSelection);
  return {list, true, true};
}

LaidOut MakeCombo(const ResNode& item) {
  constexpr int kUsualChars = 18;
  constexpr int kShortChars = 10;
  auto* combo = new Combo;
  const int chars = item["chars"].Int(kUsualChars);
  combo->setEditable(item["editable"].Bool());
  // Otherwise Enter in an editable box would add the typed text to its items.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // An editable box gets a completer from Qt, which would extend what the user types.
  if (combo->isEditable()) combo->setCompleter(nullptr);
  combo->setMaxVisibleItems(16);
  // The width follows the character count set below, not the longest item, so filling the box
  // later does not widen it.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(chars);
  return {combo, item["grow"].Bool(chars > kShortChars)};
}

LaidOut MakePicture(const ResNode& item) {
  auto* label = new QLabel;
  // Drawn for the application's device pixel ratio, so the QApplication must exist by now.
  label->setPixmap(ArtPixmap(item["art"].text, qApp->devicePixelRatio()));
  label->setAlignment(Qt::AlignCenter);
  return {label};
}

LaidOut MakeLine(const ResNode&) {
  auto* line = new QFrame;
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  return {line, true};
}

LaidOut MakeCustom(const ResNode& item) {
  const CustomClass* custom = CustomClassOf(item);
  // A class must be registered before a dialog that names it is built; an unknown name ends the
  // program here. StartCustom relies on this when it uses the class unchecked.
  if (!custom) qFatal("No control class \"%s\" is registered", item["class"].text.c_str());
  QWidget* widget = custom->make_widget ? custom->make_widget(item) : new SurfaceWidget(nullptr);
  if (item["chars"]) widget->setMinimumWidth(SizeOf(*widget, item, 0, 0).width());
  // A list that scrolls asks for its lines, and on a small screen gives some up before the dialog
  // has to scroll.
  const bool scrolls_itself = qobject_cast<QAbstractScrollArea*>(widget) != nullptr;
  if (item["lines"] && !scrolls_itself) {
    widget->setMinimumHeight(SizeOf(*widget, item, 0, 0).height());
  }
  // A widget from make_widget grows both ways. A surface does so if the template says "grow", and
  // otherwise only in a direction for which it gives a size.
  const bool grows = custom->make_widget || item["grow"].Bool();
  return {widget, grows || item["chars"], grows || item["lines"]};
}

struct ControlType {
  std::string_view name;
  ControlKind kind;
  LaidOut (*make)(const ResNode& item);
};

// A kind outside the table yields kContainer, whose make is null. ControlAttach can use that entry
// for its kind, but ControlCreate calls make unchecked and must be given a kind from the table.
const ControlType& TypeOf(const ResNode& item) {
  static constexpr ControlType kTypes[] = {
      {"label", ControlKind::kLabel, MakeLabel},
      {"edit", ControlKind::kEdit, MakeEdit},
      {"text_area", ControlKind::kEdit, MakeTextArea},
      {"button", ControlKind::kButton, MakeButton},
      {"check", ControlKind::kCheck,
       [](auto& item) { return LaidOut{new Toggle<QCheckBox>(item)}; }},
      {"radio", ControlKind::kRadio,
       [](auto& item) { return LaidOut{new Toggle<QRadioButton>(item)}; }},
      {"list", ControlKind::kList, MakeList},
      {"combo", ControlKind::kCombo, MakeCombo},
      {"picture", ControlKind::kOther, MakePicture},
      {"line", ControlKind::kOther, MakeLine},
      {"custom", ControlKind::kOther, MakeCustom},
      {"panel", ControlKind::kOther, MakeCustom}};
  static constexpr ControlType kContainer{"", ControlKind::kOther, nullptr};
  const auto found = std::ranges::find(kTypes, item["kind"].text, &ControlType::name);
  return found == std::end(kTypes) ? kContainer : *found;
}

// Which changes are reported depends on the signal: textEdited and activated come from the user
// alone, while textChanged and itemSelectionChanged are also emitted when the program changes the
// widget.
void ConnectSignals(Window control, QWidget* widget) {
  // The slots hold copies of the handle and code, not the widget, so they stay usable after this
  // function returns.
  const auto tell = [control](Notify code) { return [=] { NotifyParent(control, code); }; };
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QObject::connect(button, &QAbstractButton::clicked, tell(Notify::kClicked));
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    QObject::connect(line, &QLineEdit::textEdited, tell(Notify::kChanged));
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
    QObject::connect(area, &QPlainTextEdit::textChanged, tell(Notify::kChanged));
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, tell(Notify::kSelected));
    QObject::connect(list, &QListWidget::doubleClicked, tell(Notify::kDoubleClicked));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QObject::connect(combo, &QComboBox::activated, tell(Notify::kSelected));
    // A box that is not editable has no line edit to connect to.
    if (!combo->isEditable()) return;
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, tell(Notify::kChanged));
  }
}

// A control that names no width of its own takes that of its column.
void StartCustom(WindowRecord& record, const ResNode& item, LaidOut& control) {
  SurfaceWidget* surface = SurfaceOf(record.handle);
  const CustomClass& custom = *CustomClassOf(item);
  // The procedure, text and focus policy are in place before Start hands the surface its window.
  record.proc = custom.make_proc(item);
  surface->text = ToQt(item["text"].text);
  surface->setFocusPolicy(custom.focusable ? Qt::StrongFocus : Qt::NoFocus);
  surface->keys_only_with_focus = item["kind"].text == "panel";
  surface->Start(record.handle);
  // A panel keeps the size policy it has; what follows is for "custom" controls.
  if (surface->keys_only_with_focus) return;
  // Written through the reference, so the caller's LaidOut also learns that the control grows.
  if (record.proc->PreferredSize().width == 0) control.grows_across = true;
  // Minimum takes the size hint as a lower bound and lets the control grow; Fixed holds it at the
  // hint.
  const auto policy = [](bool grows) { return grows ? QSizePolicy::Minimum : QSizePolicy::Fixed; };
  surface->setSizePolicy(policy(control.grows_across), policy(control.grows_down));
}

}  // namespace

void DialogRegisterControl(std::string_view class_name, ControlFactory factory, bool focusable) {
  g_custom_classes[std::string(class_name)] = {.make_proc = factory, .focusable = focusable};
}

void RegisterWidgetControl(std::string_view class_name, WidgetFactory factory) {
  g_custom_classes[std::string(class_name)] = {.make_widget = std::move(factory)};
}

// The first of two steps: this builds the widget, and ControlAttach then gives it a window record
// and applies the template's settings that need a handle.
LaidOut ControlCreate(const ResNode& item) { return TypeOf(item).make(item); }

Window ControlAttach(Window dialog, const ResNode& item, LaidOut& control) {
  // The record comes first, because the signals and the calls below all work through its handle.
  WindowRecord& record = RecordAdd(dialog, control.widget);
  const Window window = record.handle;
  record.id = item["id"].Int();
  record.class_name = item["class"].text;
  record.control = TypeOf(item).kind;
  record.holds_path = item["path"].Bool();
  record.sorted = item["sorted"].Bool();

  ConnectSignals(window, control.widget);
  // Reaches edit lines and editable combo boxes; EditSetLimit ignores a text area.
  if (item["limit"]) EditSetLimit(window, item["limit"].Int());
  if (item["read_only"].Bool()) EditSetReadOnly(window, true);
  if (record.control == ControlKind::kCombo) {
    for (const ResNode& entry : item["items"].items) ItemsAdd(window, entry.text);
  }
  // Comes last, so that the procedure starts with the id, kind and flags already in its record.
  if (SurfaceOf(window)) StartCustom(record, item, control);
  return window;
}
