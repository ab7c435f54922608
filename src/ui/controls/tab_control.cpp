/*
 * Lays out a row of tabs by measuring their captions, and paints the current one last so that it
 * joins the page frame below. Clicks, arrow keys, mnemonics and TabCtlSetCurSel all go through
 * Select, which asks the dialog, changes the index, takes the focus and then tells the dialog.
 * Tabs are addressed by index inside the control and by id in the notifications. No positions are
 * stored: each paint and hit test measures the captions again.
 */
#include "ui/controls/tab_control.h"

#include <algorithm>

#include "foundation/draw/dc_text.h"
#include "foundation/draw/font.h"
#include "foundation/list.h"
#include "foundation/text.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "ui/controls/look.h"

namespace {

constexpr Size kCaptionPadding{14, 6};
constexpr int kBackTabDrop = 2;  // how much lower than the current tab the others stand
constexpr int kBackTabShade = 7;
constexpr int kCornerDepth = 4;

struct Tab {
  int id = 0;
  std::string caption;  // '&' marks the mnemonic
  bool enabled = true;
};

std::string ShownCaption(const Tab& tab) { return StrReplaceAll(tab.caption, "&", ""); }

// Where the mnemonic is in the shown caption, or npos.
size_t MnemonicPlace(const Tab& tab) {
  // Only the first mark counts. Nothing is removed before it, so its place in the raw caption is
  // that of the letter in the shown one: 5 in "Save &As" and in "Save As". A mark at the very end
  // has no letter to point to.
  const size_t mark = tab.caption.find('&');
  return mark == std::string::npos || mark + 1 == tab.caption.size() ? std::string::npos : mark;
}

enum class TabPlace { kBehind, kInFront };

// The current tab's caption is bold.
Font CaptionFont(TabPlace place) {
  return FontGetDialog(place == TabPlace::kInFront ? Flags<FontStyle>(FontStyle::kBold)
                                                   : Flags<FontStyle>());
}

// Every tab is as wide as its caption in bold, so that it fits when the tab becomes current.
int TextWidth(std::string_view text, Font font = CaptionFont(TabPlace::kInFront)) {
  return DcGetTextWidth(DcOpenControl({}), font, text);
}

int TabHeight() {
  return DcGetTextMetrics(DcOpenControl({})).line_height + 2 * kCaptionPadding.height;
}

class TabControl : public WindowProc {
 public:
  explicit TabControl(const ResNode& layout) {
    for (const ResNode& tab : layout["tabs"].items) {
      tabs_.push_back({tab["id"].Int(), tab["text"].text, !tab["disabled"].Bool()});
    }
    // `start` is an index, not a tab's id. Without tabs the index stays kNoIndex.
    if (!tabs_.empty()) current_ = layout["start"].Int();
  }

  int current() const { return current_; }

  Tab* Find(int id) {
    const auto found = std::ranges::find(tabs_, id, &Tab::id);
    return found == tabs_.end() ? nullptr : &*found;
  }

  // Neighbours share their edge.
  Rect TabRect(int index) const {
    // Starts one pixel wide so that the first tab begins at 0. With captions 40 and 30 wide, the
    // tabs run from 0 to 69 and from 68 to 127.
    Rect rect{0, 0, 1, TabHeight()};
    for (int i = 0; i <= index && i < ListCount(tabs_); ++i) {
      rect.left = rect.right - 1;
      rect.right += TextWidth(ShownCaption(tabs_[i])) + 2 * kCaptionPadding.width;
    }
    return rect;
  }

  // An index just beyond either end wraps round.
  bool Select(int index) {
    if (tabs_.empty()) return false;
    // The remainder of a negative number is negative, hence the added count: of three tabs, -1
    // gives 2 and 3 gives 0.
    index = (index % ListCount(tabs_) + ListCount(tabs_)) % ListCount(tabs_);
    const bool turns = index != current_;
    // A disabled tab is refused without asking the dialog. During kSelecting the old tab is still
    // current. Choosing the current tab again sends nothing but still takes the focus.
    if (turns && (!tabs_[index].enabled || TellDialog(Notify::kSelecting, index))) return false;
    current_ = index;
    WinInvalidate(window);
    WinSetFocus(window);  // first, so that the dialog may pass it on to the page
    if (turns) TellDialog(Notify::kSelected, index);
    return true;
  }

  Color Background() const override { return Look3dFaceColor(); }
  Size PreferredSize() const override { return {TabRect(ListCount(tabs_) - 1).right, TabHeight()}; }
  void OnSize(Size) override { WinInvalidate(window); }
  void OnFocus(bool) override { WinInvalidate(window); }

  void OnPaint(const Rect&) override {
    if (tabs_.empty()) return;
    DcState dc = DcOpenControl(window);
    Rect page = WinClientRect(window);
    // The page's top edge lies in the last row of the current tab, which paints over it.
    page.top = TabHeight() - 1;
    Look3dRect(dc, page, Background(), Look3dEdgeColor());
    for (int index = 0; index < ListCount(tabs_); ++index) {
      if (index != current_) DrawTab(dc, index);
    }
    DrawTab(dc, current_);
  }

  void OnMouse(const MouseEvent& event) override {
    if (event.action == MouseAction::kUp || event.button != MouseButton::kLeft) return;
    for (int index = 0; index < ListCount(tabs_); ++index) {
      if (!TabRect(index).Contains(event.point)) continue;
      Select(index);
      return;
    }
  }

  bool OnKeyDown(const KeyEvent& event) override {
    if (event.key != Key::kLeft && event.key != Key::kRight) return false;
    // The key is used up even when the neighbour is disabled or refused; the tabs beyond it are
    // not tried.
    Select(current_ + (event.key == Key::kLeft ? -1 : 1));
    return true;
  }

  bool OnMnemonic(char upper_case) override {
    const auto marked = std::ranges::find_if(tabs_, [&](const Tab& tab) {
      const size_t place = MnemonicPlace(tab);
      return place != std::string::npos && CharUpper(tab.caption[place + 1]) == upper_case;
    });
    if (marked == tabs_.end()) return false;
    Select(static_cast<int>(marked - tabs_.begin()));
    return true;
  }

 private:
  bool TellDialog(Notify code, int index) {
    return WinSendCommand(WinParent(window), {WinId(window), code, window, tabs_[index].id});
  }

  // The current tab reaches over the page's top edge, and so is open to the page.
  void DrawTab(DcState& dc, int index) const {
    const bool in_front = index == current_;
    Rect rect = TabRect(index);
    // Of tabs 28 high, one behind covers rows 2 to 26, and so stops just above the page's edge in
    // row 27.
    if (!in_front) rect = {rect.left, rect.top + kBackTabDrop, rect.right, rect.bottom - 1};
    const DcClip clip(dc, rect);
    // The box is drawn deeper than the clip, which cuts off its lower edge and corners and lets
    // the sides run straight into the page.
    Look3dRect(dc, {rect.left, rect.top, rect.right, rect.bottom + kCornerDepth},
               in_front ? Background() : Look3dShade(kBackTabShade), Look3dEdgeColor());
    DrawCaption(dc, tabs_[index], in_front,
                {rect.left + kCaptionPadding.width, rect.top + kCaptionPadding.height});
    if (in_front && WinFocus() == window) DcInvertFocusRect(dc, rect.Inflated(-6, -4));
  }

  // Centred in the width that the bold caption takes.
  static void DrawCaption(DcState& dc, const Tab& tab, bool current, Point corner) {
    const std::string caption = ShownCaption(tab);
    const Font font = CaptionFont(current ? TabPlace::kInFront : TabPlace::kBehind);
    const Color color = tab.enabled ? SysGetColor(SysColor::kButtonText) : Look3dEdgeColor();
    // If the bold caption is 40 wide and the plain one 36, the plain one moves 2 to the right.
    corner.x += (TextWidth(caption) - TextWidth(caption, font)) / 2;
    dc.bk_mode = BkMode::kTransparent;
    DcSetTextColor(dc, color);
    DcSelectFont(dc, font);
    DcTextOut(dc, corner, caption);

    const size_t place = MnemonicPlace(tab);
    if (place != std::string::npos) {
      // The underline starts after the text before the letter, one pixel below the baseline. It is
      // measured in the selected font, so the font is restored only afterwards.
      const Point start{corner.x + TextWidth(caption.substr(0, place), font),
                        corner.y + DcGetTextMetrics(dc).ascent + 1};
      DcFillRectWith(dc, Rect::At(start, {TextWidth(caption.substr(place, 1), font), 1}), color);
    }
    DcRestoreFont(dc);
  }

  std::vector<Tab> tabs_;
  int current_ = kNoIndex;
};

Tab* FindTab(Window control, int tab_id) {
  auto* tabs = WinProcAs<TabControl>(control);
  return tabs ? tabs->Find(tab_id) : nullptr;
}

std::shared_ptr<WindowProc> TabsOfTemplate(const ResNode& item) {
  return std::make_shared<TabControl>(ResLoad("tabs", item["layout"].text));
}

}  // namespace

void TabCtlRegisterClasses() {
  DialogRegisterControl(kTabCtlClass, TabsOfTemplate, /*focusable=*/true);
}

bool TabCtlSetCurSel(Window control, int index) {
  auto* tabs = WinProcAs<TabControl>(control);
  return tabs && tabs->Select(index);
}

int TabCtlGetCurSel(Window control) {
  const auto* tabs = WinProcAs<TabControl>(control);
  return tabs ? tabs->current() : kNoIndex;
}

Rect TabCtlTabRect(Window control, int index) {
  const auto* tabs = WinProcAs<TabControl>(control);
  return tabs ? tabs->TabRect(index) : Rect{};
}

void TabCtlEnableTab(Window control, int tab_id, bool enable) {
  // Disabling the current tab leaves it current; it only cannot be chosen again once another is.
  if (Tab* tab = FindTab(control, tab_id)) tab->enabled = enable;
  WinInvalidate(control);
}
