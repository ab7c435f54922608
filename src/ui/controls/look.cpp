/*
 * Works out shades by mixing two desktop colours by percentage, and draws rules, rounded boxes and
 * button faces with them. The face colour is the base of each mix, with the text, window or
 * highlight colour added to it. Nothing is stored between calls, so each paint asks for the
 * desktop's colours again.
 */
#include "ui/controls/look.h"

#include "platform/system.h"
#include "ui/dialog.h"

namespace {

constexpr Size kCorner{5, 5};
constexpr int kRulePercent = 16;
constexpr int kEdgePercent = 28;

// `percent` must be from 0 to 100, so that each channel stays within a byte. A channel of 240
// mixed with 28 percent of 0 gives 240 * 72 / 100 = 172, rounded down.
Color Mix(Color base, Color added, int percent) {
  const auto channel = [&](int shift) {
    return ((base >> shift & 0xFF) * (100 - percent) + (added >> shift & 0xFF) * percent) / 100;
  };
  return ColorFromRgb(channel(16), channel(8), channel(0));
}

Color Tinted(SysColor tint, int percent) {
  return Mix(Look3dFaceColor(), SysGetColor(tint), percent);
}

}  // namespace

Color Look3dFaceColor() {
  return SysGetColor(Look3dIsOn() ? SysColor::kButtonFace : SysColor::kWindow);
}

Color Look3dShade(int percent) { return Tinted(SysColor::kButtonText, percent); }

Color Look3dEdgeColor() { return Look3dShade(kEdgePercent); }

void Look3dHLine(const DcState& dc, const Rect& rect) {
  DcFillRectWith(dc, {rect.left, rect.top, rect.right, rect.top + 1}, Look3dShade(kRulePercent));
}

void Look3dVLine(const DcState& dc, const Rect& rect) {
  DcFillRectWith(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, Look3dShade(kRulePercent));
}

// The pen and brush are left selected in the caller's `dc`.
void Look3dRect(DcState& dc, const Rect& rect, Color fill, Color edge) {
  DcSelectPen(dc, {.color = edge});
  DcSelectBrush(dc, {.color = fill});
  DcRoundRect(dc, rect, kCorner);
}

void BtnFaceDraw(DcState& dc, const Rect& rect, BtnFace face) {
  switch (face) {
    case BtnFace::kNone:
      return;
    case BtnFace::kRaised:
      return Look3dRect(dc, rect, Tinted(SysColor::kWindow, 50), Look3dEdgeColor());
    case BtnFace::kHot:
      return Look3dRect(dc, rect, SysGetColor(SysColor::kWindow), Look3dEdgeColor());
    case BtnFace::kPressed:
      return Look3dRect(dc, rect, Look3dShade(12), Look3dEdgeColor());
    case BtnFace::kChecked:
      return Look3dRect(dc, rect, Tinted(SysColor::kHighlight, 25),
                        SysGetColor(SysColor::kHighlight));
  }
}
