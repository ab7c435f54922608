// Small buttons that show a piece of art or a colour.
//
// In a dialog template:
//   {custom: Up, id: 20028, class: OrvBmpBtn, art: BTN_UP, tip: "Move the row up"}
// `button_kind` is `push` (the default), `toggle` or `picture`; without `art` it is a colour
// swatch.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

inline constexpr char kBtnBmpClass[] = "OrvBmpBtn";

enum class BtnKind {
  kPicture,  // reports Notify::kPressed as it goes down, and Notify::kDoubleClicked
  kPush,     // reports Notify::kClicked when released with the pointer inside
  kToggle,   // the same, after going down or up
};

struct BtnSpec {
  std::string art;
  int id = 0;
  BtnKind kind = BtnKind::kPush;
  bool flat = false;  // has a face only while it is down or under the pointer
  // Reports Notify::kHeld with its id when the pointer comes, and with the id 0 when it goes.
  bool reports_pointer = false;
  std::string tip;
};

void BtnBmpRegisterClass();
Window BtnBmpCreate(Window parent, const BtnSpec& spec, const Rect& place);

void BtnBmpPress(Window button);
void BtnBmpRelease(Window button);
bool BtnBmpIsDown(Window button);
void BtnBmpSetColor(Window swatch, Color color);
