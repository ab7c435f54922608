// Drives the real program as a person would, with real key and mouse events.
//
// The program runs on a stack of its own. Each action hands over to it and comes back when it is
// idle again, so a test reads straight on even while modal dialogs are open. In between, a test
// may look at the program's records; whatever might open a box or a dialog goes through Run.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "support/files.h"

// For an action that runs inside the program while a long operation goes on: Escape goes down in
// the frame, which has the focus, and is not let go.
void DriverHoldEscape();

// Throws, and so ends the test, when what it is asked to use is not there or is disabled.
class WindowDriver {
 public:
  explicit WindowDriver(Window window) : window_(window) {}

  Window window() const { return window_; }
  bool IsOpen() const;
  bool IsEnabled() const;
  bool IsVisible() const;
  bool HasFocus() const;
  bool IsChecked() const;
  bool IsGrid() const;
  std::string Text() const;
  std::vector<std::string> Items() const;
  // The columns of a list box's line.
  std::vector<std::string> Cells(int index) const;
  std::string FontFace() const;

  // A control by its id, or by its own text or its label's without '&', ':' and "...".
  WindowDriver Control(int id) const;
  WindowDriver Control(std::string_view text) const;
  // The first window of that class below this one.
  WindowDriver Child(std::string_view class_name) const;

  // Clicks a button, a check box or a radio button.
  void Press(std::string_view text) const { Control(text).Click(); }
  void Press(int id) const { Control(id).Click(); }
  // Replaces the text of a field by typing.
  void Fill(std::string_view text) const;
  // Picks an item of a list box or combo box.
  void Choose(std::string_view item) const;

  // `keys` are held meanwhile: "Shift", "Ctrl" or "Ctrl+Shift".
  void Click() const;
  void Click(Point point, std::string_view keys = {}) const;
  void RightClick(Point point) const;
  void DoubleClick(Point point) const;
  void Drag(Point from, Point to, std::string_view keys = {}) const;
  void Mouse(MouseAction action, Point point, std::string_view keys = {}) const;
  void Wheel(int notches_down) const;
  void CloseBox() const;

  Color Pixel(Point point) const;
  // The whole client area, row by row.
  std::vector<Color> Picture() const;
  // Writes NAME.png into the directory that KELVA_SHOTS names, when it is set.
  void Screenshot(std::string_view name) const;

 private:
  Window window_;
};

class AppDriver {
 public:
  // Starts the program with that command line, and leaves it at whatever it asks first.
  void Launch(std::string_view argument = {});
  // The same with a model file. Without one, the new model is declined and the frame stays empty.
  void Start(std::string_view model_path = {});
  bool IsRunning() const;
  // Closes whatever is open, saving nothing, and lets the program end.
  void Stop();

  // Runs `action` inside the program. Returns when it has ended or is waiting for the user.
  void Run(std::function<void()> action);
  // Lets timers and outside processes run until `condition` holds.
  void WaitUntil(const std::function<bool()>& condition);

  // Chooses from the menu bar, or from the context menu that is open: Menu("File", "Save As").
  template <typename... Titles>
  AppDriver& Menu(Titles... titles) {
    return ChooseMenu({titles...});
  }
  // The menus of the menu bar that can be opened, and whether that item opens a further menu.
  std::vector<std::string> MenuTitles() const;
  bool IsSubmenu(const std::vector<std::string>& titles) const;
  // The items of the open context menu that can be chosen, and closing it.
  bool HasPopup() const;
  std::vector<std::string> PopupItems() const;
  void ClosePopup();
  // The items of a popup as they show when it opens; "-" for a separator, "(Text)" when greyed
  // and "*Text" when checked.
  std::vector<std::string> MenuItems(const std::vector<std::string>& titles);

  // To whatever has the focus: Keys("Ctrl+G"), Keys("Tab, Down, Enter").
  AppDriver& Keys(std::string_view keys);
  AppDriver& Type(std::string_view text);

  WindowDriver Frame() const;
  WindowDriver Document() const;
  // The modal dialog on top.
  WindowDriver Dialog() const;
  bool HasDialog() const;
  // Any open dialog, modeless ones too, by its trimmed title.
  WindowDriver Dialog(std::string_view title) const;

  bool HasMessageBox() const;
  // The text and the buttons of the open box, which stays open.
  std::string MessageBoxText() const;
  std::vector<std::string> MessageBoxButtons() const;
  // Returns the box's text and presses that button, or its default one. A box that is still open
  // at any other action, or at the end of the test, fails it.
  std::string TakeMessageBox(std::string_view button = {});
  bool HasFileDialog() const;
  // The file name that the open file dialog proposes.
  std::string FileDialogName() const;
  std::string FileDialogTitle() const;
  // Answers the open file dialog with a path; an empty one cancels it.
  AppDriver& ChooseFile(std::string_view path);
  // A modal window of the window system's own, such as the colour dialog: its title, or nothing
  // when there is none, and closing it as its close box would.
  std::optional<std::string> OtherModal() const;
  void CloseOtherModal();

 private:
  AppDriver& ChooseMenu(const std::vector<std::string>& titles);
};

class AppTest : public testing::Test {
 protected:
  void TearDown() override;

  AppDriver app;
};
