// A long random walk through the menus, tools, mouse and dialogs of the running program, which has
// to end without a crash and with a model that saves and reopens the same. By hand,
// KELVA_WALK_STEPS makes it longer, KELVA_WALK_SEED picks another walk, and KELVA_WALK_LOG has it
// tell each step on the standard error.
#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "diagram/editor/setting_keys.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "model/file/model_file.h"
#include "model/object_symbols.h"
#include "pdm/symbols/display.h"
#include "pdm/window/editor.h"
#include "pdm/window/model_commands.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "ui/frame.h"

namespace {

constexpr int kSteps = 400;
constexpr unsigned kSeed = 1;
// After this many steps in one dialog the walk asks it to close.
constexpr int kStepsInADialog = 6;
// Counted from the dialog's first step like the limit above, not from where the closing begins:
// steps 7 to 12 look for a button, and from step 13 on the close box is used.
constexpr int kTriesToClose = 12;
// Rounds that Settle may spend on what one step opened before it fails the test.
constexpr int kMostRounds = 200;

// They leave the program, close the walk's model or wait on a server. The arrows of references
// follow the last window's choice of mode, which is a setting, and not the model's.
const std::set<std::string> kAvoidedCommands = {
    "Exit",        "Close",      "Close All",       "Connect",     "Configure Database",
    "Execute SQL", "Disconnect", "Relational Mode", "CODASYL Mode"};

// Entries for edit fields and grid cells. The one of ten nines is more than 32 bits hold. The \xE9
// bytes are not valid UTF-8, and the escape ends before the t because t is no hexadecimal digit.
const char* const kTexts[] = {
    "",    "X",          "CUSTOMER", "12",        "-1",
    "a b", "%TABLE%",    "'; drop",  "\xE9t\xE9", "0.5",
    "ID",  "9999999999", "NAME",     "(",         "select * from CUSTOMER"};
// SetUp stores the opened model as shop.pdm, so a file dialog can be pointed at that name too.
const char* const kFiles[] = {"walk.pdm", "walk.apm", "walk.sql", "walk.rtf",
                              "walk.txt", "walk.pdf", "shop.pdm", "walk.wmf"};
const char* const kKeys[] = {"Delete", "Ctrl+Z", "Ctrl+T", "Ctrl+U", "Ctrl+Y", "Ctrl+C", "Ctrl+V",
                             "Ctrl+X", "F4",     "Ctrl+J", "Ctrl+H", "Ctrl+L", "Escape", "Enter",
                             "Ctrl+G", "Ctrl+E", "Ctrl+S", "Ctrl+A", "Ctrl+P", "Tab",    "Left",
                             "Down",   "Ctrl+N", "Ctrl+O", "F1"};
// The empty entry stands twice, so half of the draws hold no key.
const char* const kHeldKeys[] = {"", "", "Shift", "Ctrl"};

// An unset or empty variable gives the fallback. Text that does not begin with a number becomes 0
// through atoi, which as a count of steps leaves just the save and reopen part of the test to run.
int EnvironmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// What symbols show, and so their sizes, follows the display choices of their model, and a model
// opened afresh takes those of the settings, which the walk may have changed since.
void CarryDisplayToSettings(const ModelRecord& model) {
  // Each field of this copy is set to the value it already has; the calls are made for the
  // settings they store. A display choice added to PdmDisplay needs a place in these lists, or a
  // walk that changes it can make the reopened symbols differ in size.
  PdmDisplay display = PdmDisplayOf(model);
  for (const PdmSwitch which :
       {&PdmDisplay::names, &PdmDisplay::primary_keys, &PdmDisplay::columns,
        &PdmDisplay::data_types, &PdmDisplay::key_marks, &PdmDisplay::null_marks,
        &PdmDisplay::reference_name, &PdmDisplay::reference_join, &PdmDisplay::view_columns,
        &PdmDisplay::view_data_types, &PdmDisplay::view_formulas, &PdmDisplay::view_tables,
        &PdmDisplay::relational}) {
    PdmDisplaySet(display, which, display.*which);
  }
  for (const PdmFont which :
       {&PdmDisplay::table_title_font, &PdmDisplay::primary_key_font, &PdmDisplay::column_font,
        &PdmDisplay::reference_font, &PdmDisplay::view_title_font, &PdmDisplay::view_column_font,
        &PdmDisplay::view_formula_font, &PdmDisplay::view_table_font}) {
    PdmDisplaySetFont(display, which, display.*which);
  }
}

// The lines where two files part.
std::vector<std::string> Differences(std::string_view a, std::string_view b) {
  // Lines are compared by position, so one line inserted near the top can make all that follow
  // differ. The cap keeps such a report to 12 entries.
  constexpr size_t kShown = 12;
  const std::vector<std::string> first = StrLines(a);
  const std::vector<std::string> second = StrLines(b);
  std::vector<std::string> differences;
  for (size_t i = 0; i < std::max(first.size(), second.size()) && differences.size() < kShown;
       ++i) {
    const std::string one = i < first.size() ? first[i] : "(none)";
    const std::string other = i < second.size() ? second[i] : "(none)";
    if (one != other) differences.push_back(fmt::format("{}: {} | {}", i + 1, one, other));
  }
  return differences;
}

// Walk makes one gesture in the main window per step and then lets Settle deal with whatever that
// opened, so that the next step starts from the main window again. Every choice draws on the one
// generator, so a seed repeats a walk only while the order and number of draws stay the same: a
// draw added anywhere shifts all later choices. Another standard library may also turn the same
// seed into another walk.
class RandomWalk : public ModelWindowTest {
 protected:
  void SetUp() override {
    // Whatever would start another program finds none.
    ASSERT_TRUE(SysMakeDirectory(ScratchPath("bin")));
    // The directory is new and empty, and the last argument lets it replace the inherited search
    // path.
    setenv("PATH", ScratchPath("bin").c_str(), 1);
    OpenModel(WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm"))));
  }

  // From 0 to count - 1, both included. The count must be at least 1, since the distribution needs
  // a range that is not empty.
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T& Any(const T (&items)[N]) {
    return items[Below(N)];
  }
  // The items must not be empty, which callers check first. The result refers into them, so they
  // have to outlive its use.
  template <typename T>
  const T& Any(const std::vector<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }

  void Tell(const std::string& what) {
    if (log_) fprintf(stderr, "%d: %s\n", step_, what.c_str());
  }

  void Walk(int steps, unsigned seed) {
    random_.seed(seed);
    // The variable only has to exist; even an empty value turns the log on.
    log_ = std::getenv("KELVA_WALK_LOG") != nullptr;
    for (step_ = 0; step_ < steps; ++step_) {
      Attempt([&] { Step(); });
      Settle();
    }
  }

  // The driver says when a choice cannot be made, and the walk makes another.
  void Attempt(const std::function<void()>& action) {
    // Only a std::runtime_error counts as a refusal. Any other exception passes through and fails
    // the test. The popup is closed because the refused action may have left one open.
    try {
      action();
    } catch (const std::runtime_error& refused) {
      Tell(std::string("  refused: ") + refused.what());
      app.ClosePopup();
    }
  }

  // Of ten draws, three run a menu command, one presses a key, one picks a tool and the other five
  // use the diagram.
  void Step() {
    switch (Below(10)) {
      case 0:
      case 1:
      case 2:
        return RunMenuCommand();
      case 3:
        return PressKey();
      case 4:
        return PickTool();
      default:
        return UseDiagram();
    }
  }

  // Goes down one level per round until the path names something that is no submenu, and only then
  // has the driver carry it out.
  void RunMenuCommand() {
    const std::vector<std::string> menus = app.MenuTitles();
    if (menus.empty()) return;
    std::vector<std::string> path = {Any(menus)};
    while (app.IsSubmenu(path)) {
      std::vector<std::string> usable;
      for (const std::string& item : app.MenuItems(path)) {
        // The leading star is a mark and not part of the text. It has to go before the comparison
        // with kAvoidedCommands, and the path needs the bare text as well.
        const std::string text = item.starts_with('*') ? item.substr(1) : item;
        if (text != "-" && !text.starts_with('(') && !kAvoidedCommands.contains(text)) {
          usable.push_back(text);
        }
      }
      // A submenu with nothing to choose ends the step without a command.
      if (usable.empty()) return;
      path.push_back(Any(usable));
    }
    Tell("menu " + StrJoin(path, " > "));
    app.Menu(path);
  }

  void PressKey() {
    const char* key = Any(kKeys);
    Tell(std::string("key ") + key);
    app.Keys(key);
  }

  void PickTool() {
    const std::vector<Window> tools = WinChildren(Editor().tool_box);
    if (tools.empty()) return;
    const Window tool = Any(tools);
    Tell("tool " + std::to_string(WinId(tool)));
    WindowDriver(tool).Click();
    // Goes straight on to the diagram, so that the tool meets a gesture before another step can
    // change the choice.
    UseDiagram();
  }

  // A point on a symbol, or anywhere.
  Point SomePoint() {
    std::vector<const DictObject*> drawn;
    for (const DictTable* table : TablesOf(Model())) drawn.push_back(table);
    for (const DictReference* reference : ReferencesOf(Model())) drawn.push_back(reference);
    // An object of the model need not have a symbol, and PointOf is asked only about those that
    // do.
    std::erase_if(drawn,
                  [&](const DictObject* object) { return !ObjFindSymbol(*object, Model()); });
    if (!drawn.empty() && Chance(60)) return PointOf(*Any(drawn));
    const Rect area = WinClientRect(Diagram().window());
    // A window shrunk to nothing has a width or height of 0, for which Below would have no range
    // to draw from.
    return {area.left + Below(std::max(1, area.Width())),
            area.top + Below(std::max(1, area.Height()))};
  }

  void UseDiagram() {
    const WindowDriver diagram = Diagram();
    const Point point = SomePoint();
    const char* keys = Any(kHeldKeys);
    // Draws 4 and 5 both drag, so a drag is twice as likely as each of the other gestures. The
    // held key is drawn beforehand for all of them, but only the click and the drag use it.
    switch (Below(6)) {
      case 0:
        Tell(fmt::format("click at {},{} {}", point.x, point.y, keys));
        return diagram.Click(point, keys);
      case 1:
        Tell(fmt::format("double click at {},{}", point.x, point.y));
        return diagram.DoubleClick(point);
      case 2:
        Tell(fmt::format("right click at {},{}", point.x, point.y));
        return diagram.RightClick(point);
      case 3: {
        // From -2 to 2, so a turn of no notches occurs too.
        const int notches = Below(5) - 2;
        Tell(fmt::format("wheel {}", notches));
        return diagram.Wheel(notches);
      }
      default: {
        const Point to = SomePoint();
        Tell(fmt::format("drag from {},{} to {},{} {}", point.x, point.y, to.x, to.y, keys));
        return diagram.Drag(point, to, keys);
      }
    }
  }

  // Until nothing waits for the user.
  void Settle() {
    // One round handles one thing and then looks again, because an answer can open the next box or
    // dialog. The order matters when several are open: a popup or message box is dealt with before
    // the dialog beneath it.
    for (int round = 0;; ++round) {
      // FAIL returns from Settle alone: the test is marked as failed, and Walk goes on with its
      // next step.
      if (round == kMostRounds) FAIL() << "the walk cannot get out of what it opened";
      if (app.HasPopup()) {
        Attempt([&] { UsePopup(); });
      } else if (app.HasMessageBox()) {
        // Boxes and file dialogs are handled without Attempt, so a refusal by the driver here ends
        // the test instead of being passed over.
        AnswerBox();
      } else if (app.HasFileDialog()) {
        ChooseFile();
      } else if (app.HasDialog()) {
        Attempt([&] { UseDialog(app.Dialog()); });
      } else if (const auto other = app.OtherModal()) {
        Tell("closes " + *other);
        app.CloseOtherModal();
      } else {
        return;
      }
    }
  }

  void UsePopup() {
    std::vector<std::string> items = app.PopupItems();
    std::erase_if(items, [](const std::string& item) { return kAvoidedCommands.contains(item); });
    // The emptiness check comes first because Any needs at least one item.
    if (items.empty() || Chance(10)) {
      Tell("popup closed");
      return app.ClosePopup();
    }
    const std::string item = Any(items);
    Tell("popup " + item);
    app.Menu(item);
  }

  void AnswerBox() {
    const std::vector<std::string> buttons = app.MessageBoxButtons();
    // A dialog that is being closed is let go.
    const auto yes = std::ranges::find(buttons, "Yes");
    // Reading the flag also clears it, so one cancelled dialog earns one "Yes" at most; the boxes
    // after that get a random button. If no box follows the click, the flag waits for the next box
    // or the next button that CloseDialog presses.
    const bool closing = std::exchange(closing_, false);
    const std::string button = closing && yes != buttons.end() ? *yes : Any(buttons);
    Tell("box \"" + app.MessageBoxText() + "\": " + button);
    app.TakeMessageBox(button);
  }

  void ChooseFile() {
    const std::string file = Chance(50) ? "" : ScratchPath(Any(kFiles));
    Tell("file " + file);
    app.ChooseFile(file);
  }

  // The count per window decides how hard the walk tries to leave. In steps 1 to 6 it uses a
  // control, or closes with a chance of 25 in 100; from step 7 it looks for a closing button, from
  // step 9 for Cancel first, and from step 13 it takes the close box.
  void UseDialog(const WindowDriver& dialog) {
    int& steps = steps_in_[dialog.window()];
    ++steps;
    if (steps > kTriesToClose) {
      Tell(fmt::format("\"{}\" closed by its close box", dialog.Text()));
      return dialog.CloseBox();
    }
    if (steps > kStepsInADialog || Chance(25)) return CloseDialog(dialog, steps);
    std::vector<Window> controls;
    Gather(dialog.window(), controls);
    if (controls.empty()) return CloseDialog(dialog, steps);
    const Window control = Any(controls);
    const WindowDriver driver(control);
    switch (ControlKindOf(control)) {
      case ControlKind::kEdit: {
        const char* text = Any(kTexts);
        Tell(fmt::format("\"{}\" fills {} with \"{}\"", dialog.Text(), WinId(control), text));
        return driver.Fill(text);
      }
      case ControlKind::kList:
      case ControlKind::kCombo: {
        const std::vector<std::string> items = driver.Items();
        // An empty list changes nothing, but the step has been counted, so the dialog still comes
        // to its end.
        if (items.empty()) return;
        const std::string item = Any(items);
        Tell(fmt::format("\"{}\" chooses \"{}\" in {}", dialog.Text(), item, WinId(control)));
        return driver.Choose(item);
      }
      // Gather lets a control of this kind through only when it is a grid.
      case ControlKind::kOther:
        return UseGrid(dialog, control);
      default:
        Tell(fmt::format("\"{}\" presses \"{}\"", dialog.Text(), driver.Text()));
        return driver.Click();
    }
  }

  void UseGrid(const WindowDriver& dialog, Window control) {
    const GridDriver grid(control);
    const std::vector<GridCtlColumn> columns = GridCtlColumns(control);
    if (columns.empty()) return;
    // One value more than there are rows, the last one standing for a new row: with 3 rows the
    // draw is 0 to 3, and 3 appends.
    const int row = Below(grid.RowCount() + 1);
    const std::string column = Any(columns).title;
    if (row == grid.RowCount()) {
      Tell(fmt::format("\"{}\" appends a row", dialog.Text()));
      // A grid without rows is given its first one by typing into row 0.
      if (row > 0) return grid.AppendRow();
      return grid.Edit(0, column, Any(kTexts));
    }
    if (Chance(30)) {
      Tell(fmt::format("\"{}\" clicks row {} {}", dialog.Text(), row, column));
      return grid.Click(row, column);
    }
    const char* text = Any(kTexts);
    Tell(fmt::format("\"{}\" edits row {} {} to \"{}\"", dialog.Text(), row, column, text));
    grid.Edit(row, column, text);
  }

  // The buttons that end a dialog are left to CloseDialog.
  static void Gather(Window parent, std::vector<Window>& controls) {
    for (Window child : WinChildren(parent)) {
      // Skipping a hidden or disabled window skips its children with it.
      if (!WinIsVisible(child) || !WinIsEnabled(child)) continue;
      const ControlKind kind = ControlKindOf(child);
      // The mark of the underlined letter would keep "&Close" from matching "Close".
      const std::string text = StrReplaceAll(WinText(child), "&", "");
      const bool ends = text == "OK" || text == "Cancel" || text == "Close" || text == "Help";
      // The grid test comes before the others, so that a grid is taken whole and its own child
      // windows are not gathered.
      if (WindowDriver(child).IsGrid()) {
        controls.push_back(child);
      } else if (kind != ControlKind::kOther && kind != ControlKind::kLabel && !ends) {
        controls.push_back(child);
      } else if (kind == ControlKind::kOther) {
        // Other windows may be mere containers, so their children are searched. Labels and the
        // ending buttons are dropped.
        Gather(child, controls);
      }
    }
  }

  void CloseDialog(const WindowDriver& dialog, int steps) {
    // Steps 7 and 8 may still try OK. From step 9 on it is Cancel first, so that a dialog which
    // keeps refusing its entries can be left all the same.
    const bool cancel = steps > kStepsInADialog + 2 || Chance(50);
    for (const char* button : {cancel ? "Cancel" : "OK", "Close", cancel ? "OK" : "Cancel"}) {
      const std::optional<WindowDriver> found = ButtonOf(dialog, button);
      if (found && found->IsEnabled() && found->IsVisible()) {
        Tell(fmt::format("\"{}\" closes with {}", dialog.Text(), button));
        // Set before the click, since a question that the click raises is answered later, by
        // AnswerBox in another round of Settle.
        closing_ = cancel;
        return found->Click();
      }
    }
    // Reached when none of the three buttons exists, or those that do are hidden or disabled.
    Tell(fmt::format("\"{}\" escaped", dialog.Text()));
    app.Keys("Escape");
  }

  // Turns the driver's exception into an empty result, so that CloseDialog can try its next
  // button; otherwise Attempt would give up the whole step.
  static std::optional<WindowDriver> ButtonOf(const WindowDriver& dialog, const char* text) {
    try {
      return dialog.Control(text);
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  }

  std::mt19937 random_;
  // Kept per window, so a dialog opened from another has a count of its own.
  std::map<Window, int> steps_in_;
  int step_ = 0;
  bool log_ = false;
  bool closing_ = false;
};

// Each model that is open at the end is saved, opened in a window of its own and saved again.
// A model whose file could not be opened, and so has no DBMS, is left out.
TEST_F(RandomWalk, EndsWithModelsThatSaveAndReopenTheSame) {
  const int steps = EnvironmentNumber("KELVA_WALK_STEPS", kSteps);
  const unsigned seed = EnvironmentNumber("KELVA_WALK_SEED", kSeed);
  // Puts the seed and the number of steps into every failure message, which is what it takes to
  // repeat the walk.
  SCOPED_TRACE(fmt::format("seed {}, {} steps", seed, steps));
  Walk(steps, seed);

  std::vector<ModelRecord*> models;
  app.Run([&] {
    for (Window window : MdiChildren(MdiGetClient())) {
      const PdmEditor* editor = PdmWindowData(window);
      // Several windows can show parts of one model. Going to the root and looking it up in the
      // list saves each model once. Windows that are not PDM editors have no editor data and are
      // passed over.
      ModelRecord* root = editor ? &ModelGetRoot(*editor->model) : nullptr;
      // A file that failed to open leaves a model without a DBMS, which opening again asks for.
      if (root && !root->dbms_name.empty() && std::ranges::find(models, root) == models.end()) {
        models.push_back(root);
      }
    }
  });
  // The list is complete before the first model is reopened, so the windows that this loop opens
  // are not walked through in their turn.
  for (size_t i = 0; i < models.size(); ++i) {
    const std::string walked = ScratchPath(fmt::format("walked{}.pdm", i));
    const std::string reopened = ScratchPath(fmt::format("reopened{}.pdm", i));
    app.Run([&] {
      // The copy is written and the settings are brought in line before OpenModel below, which
      // reads both.
      EXPECT_TRUE(ModelFileWriteCopy({}, *models[i], walked));
      CarryDisplayToSettings(*models[i]);
      // With Auto-Adjust to Text, opening fits a symbol that the walk left too small for what it
      // shows, as it should; the walk compares what the file holds.
      ProfAppWriteYesNo(kAutoAdjustKey, false);
    });
    OpenModel(walked);
    while (app.HasMessageBox()) app.TakeMessageBox("No");
    // The text after the assertion is evaluated only when it fails, so the dialog is asked for its
    // title only if there is one.
    ASSERT_FALSE(app.HasDialog()) << app.Dialog().Text();
    // Model() is by now the reopened model, while models[i] is still the walked one.
    app.Run([&] { EXPECT_TRUE(ModelFileWriteCopy({}, Model(), reopened)); });
    EXPECT_THAT(Differences(ReadBytes(walked), ReadBytes(reopened)), testing::IsEmpty()) << i;
  }
}

}  // namespace
