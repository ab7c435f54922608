/*
 * Shows one line of text, held as the bar's window text, under a rule. Setting it cleans the text,
 * stops if nothing would change, and otherwise paints before returning. Saving keeps a single text
 * in the bar's procedure, so a second save replaces the first.
 */
#include "ui/controls/status_bar.h"

#include <utility>

#include "foundation/draw/dc_text.h"
#include "foundation/text.h"
#include "platform/resource.h"
#include "platform/system.h"
#include "platform/window.h"
#include "ui/controls/look.h"

namespace {

constexpr int kMaxStatusText = 160;
constexpr Point kTextCorner{8, 4};

Window g_current_bar;

struct StatusBar : WindowProc {
  Color Background() const override { return Look3dFaceColor(); }

  Size PreferredSize() const override {
    return {0, DcGetTextMetrics(DcOpenControl({})).line_height + 2 * kTextCorner.y};
  }

  void OnSize(Size) override { WinInvalidate(window); }

  void OnPaint(const Rect&) override {
    DcState dc = DcOpenControl(window);
    Look3dHLine(dc, WinClientRect(window));
    dc.bk_mode = BkMode::kTransparent;
    DcSetTextColor(dc, SysGetColor(SysColor::kButtonText));
    DcTextOut(dc, kTextCorner, WinText(window));
  }

  std::string saved_text;
};

}  // namespace

Window StatusBarCreate(Window parent) {
  g_current_bar =
      WinCreate({.parent = parent, .class_name = kStatusBarClass}, std::make_shared<StatusBar>());
  return g_current_bar;
}

Window StatusBarGetWindow() { return g_current_bar; }

bool StatusBarSetText(Window bar, std::string_view text) {
  const std::string shown = StrReplaceChars(text.substr(0, kMaxStatusText), "\t\r\n", ' ');
  // Compared after cleaning, since the window holds cleaned text; a tab and a space in the same
  // place count as equal.
  if (!WinExists(bar) || shown == WinText(bar)) return false;
  WinSetText(bar, shown);
  WinInvalidate(bar);
  // Paints now rather than from the message loop, which a long operation may not reach for a
  // while.
  WinUpdate(bar);
  return true;
}

void StatusBarSetTextRes(Window bar, StringId text) {
  if (text == StringId{}) return;
  StatusBarSetText(bar, ResFind("string", StrFromLong(static_cast<int>(text))).value_or(""));
}

void StatusBarSaveText(Window bar) {
  if (auto* proc = WinProcAs<StatusBar>(bar)) proc->saved_text = WinText(bar);
}

void StatusBarRestoreText(Window bar) {
  if (auto* proc = WinProcAs<StatusBar>(bar)) {
    // Taking the saved text out leaves it empty, so restoring twice without a save clears the bar.
    StatusBarSetText(bar, std::exchange(proc->saved_text, {}));
  }
}
