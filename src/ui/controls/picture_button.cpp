/*
 * Paints a button from its art or colour and turns mouse events into commands posted to the
 * parent. Three flags, for held, down and pointer inside, decide the face, and a change to one of
 * them repaints the button. A press on a push or toggle button captures the mouse until the
 * release, which decides whether it counts as a click. The free functions reach the object through
 * its window and do nothing for a window of another kind.
 */
#include "ui/controls/picture_button.h"

#include <utility>

#include "platform/dialog.h"
#include "platform/window.h"
#include "ui/controls/look.h"

namespace {

constexpr int kPadding = 5;
constexpr Size kSwatchSize{36, 16};

class PictureButton : public WindowProc {
 public:
  explicit PictureButton(BtnSpec spec) : spec_(std::move(spec)) {}

  bool down() const { return down_; }
  Color color() const { return color_; }
  void SetDown(bool down) { Change(down_, down); }
  void SetColor(Color color) { Change(color_, color); }
  void SetArt(std::string_view art) { Change(spec_.art, std::string(art)); }

  Color Background() const override { return Look3dFaceColor(); }

  Size PreferredSize() const override {
    const Size picture = spec_.art.empty() ? kSwatchSize : ArtSize(spec_.art);
    return {picture.width + 2 * kPadding, picture.height + 2 * kPadding};
  }

  void OnPaint(const Rect&) override {
    DcState dc = DcOpenControl(window);
    const Rect client = WinClientRect(window);
    const bool enabled = WinIsEnabled(window);
    BtnFaceDraw(dc, client, Face(enabled));
    if (spec_.art.empty()) {
      // A disabled swatch hides its colour and shows only the frame.
      Look3dRect(dc, client.Inflated(-kPadding, -kPadding), enabled ? color_ : Background(),
                 Look3dEdgeColor());
    } else {
      DcDrawArt(dc, spec_.art, client, PictFit::kCenter,
                enabled ? ArtLook::kNormal : ArtLook::kDisabled);
    }
  }

  void OnMouse(const MouseEvent& event) override {
    // Comes before the test of the button, so that events without the left button update the hover
    // too.
    TrackPointer(event.action != MouseAction::kLeave &&
                 WinClientRect(window).Contains(event.point));
    if (event.button != MouseButton::kLeft) return;
    // A release is handled even while disabled, so that a button disabled during a press still
    // gives up the capture.
    if (event.action == MouseAction::kUp) {
      Release();
    } else if (WinIsEnabled(window)) {
      Press(event.action);
    }
  }

 private:
  template <typename T>
  void Change(T& field, T value) {
    if (std::exchange(field, value) != value) WinInvalidate(window);
  }

  BtnFace Face(bool enabled) const {
    // The order matters: a held button looks pressed even if it is checked, and falls back to its
    // other faces while the pointer is dragged off it.
    if (held_ && pointer_inside_) return BtnFace::kPressed;
    if (down_) return BtnFace::kChecked;
    if (pointer_inside_ && enabled) return BtnFace::kHot;
    return spec_.flat ? BtnFace::kNone : BtnFace::kRaised;
  }

  void TrackPointer(bool inside) {
    if (inside == pointer_inside_) return;
    Change(pointer_inside_, inside);
    if (!spec_.reports_pointer) return;
    WinPostCommand(WinParent(window), {inside ? WinId(window) : 0, Notify::kHeld, window});
  }

  void Press(MouseAction action) {
    // A picture button takes no capture and leaves `down_` alone; its owner shows the choice with
    // BtnBmpPress and BtnBmpRelease.
    if (spec_.kind == BtnKind::kPicture) {
      Report(action == MouseAction::kDoubleClick ? Notify::kDoubleClicked : Notify::kPressed);
      return;
    }
    Change(held_, true);
    WinSetCapture(window);
  }

  void Release() {
    // A release whose press began elsewhere is ignored.
    if (!held_) return;
    Change(held_, false);
    WinReleaseCapture();
    if (!pointer_inside_) return;
    // Turned before the report, so that BtnBmpIsDown already gives the new state to whoever
    // handles the click.
    if (spec_.kind == BtnKind::kToggle) SetDown(!down_);
    Report(Notify::kClicked);
  }

  void Report(Notify code) { WinPostCommand(WinParent(window), {WinId(window), code, window}); }

  BtnSpec spec_;
  Color color_ = kWhite;
  bool down_ = false;
  bool held_ = false;
  bool pointer_inside_ = false;
};

// An empty or unknown name gives a push button.
BtnKind KindNamed(std::string_view name) {
  if (name == "toggle") return BtnKind::kToggle;
  return name == "picture" ? BtnKind::kPicture : BtnKind::kPush;
}

std::shared_ptr<WindowProc> ButtonOfTemplate(const ResNode& item) {
  return std::make_shared<PictureButton>(BtnSpec{.art = item["art"].text,
                                                 .kind = KindNamed(item["button_kind"].text),
                                                 .flat = item["flat"].Bool()});
}

}  // namespace

void BtnBmpRegisterClass() {
  DialogRegisterControl(kBtnBmpClass, ButtonOfTemplate, /*focusable=*/false);
}

Window BtnBmpCreate(Window parent, const BtnSpec& spec, const Rect& place) {
  const Window button =
      WinCreate({.parent = parent, .class_name = kBtnBmpClass, .id = spec.id, .rect = place},
                std::make_shared<PictureButton>(spec));
  WinSetToolTip(button, spec.tip);
  return button;
}

void BtnBmpPress(Window button) {
  if (auto* proc = WinProcAs<PictureButton>(button)) proc->SetDown(true);
}

void BtnBmpRelease(Window button) {
  if (auto* proc = WinProcAs<PictureButton>(button)) proc->SetDown(false);
}

bool BtnBmpIsDown(Window button) {
  const auto* proc = WinProcAs<PictureButton>(button);
  return proc && proc->down();
}

void BtnBmpSetColor(Window swatch, Color color) {
  if (auto* proc = WinProcAs<PictureButton>(swatch)) proc->SetColor(color);
}
