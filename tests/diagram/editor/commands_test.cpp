/*
 * Sends menu commands to an editor in a running application and checks the diagram, the state of
 * the menu items and the pixels in the window. A test lays out symbols in window pixels, selects
 * some, and sends a command with Do, after which ItemOf tells how the menu would show it. IsClean
 * compares the window with a full repaint, which catches drawing that a command left behind.
 * Selection, undo and settings carry over from one command to the next, so the steps within a test
 * depend on their order.
 */
#include "diagram/editor/edit.h"
#include "diagram/editor/editor_fixture.h"
#include "diagram/pictures.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "platform/files.h"
#include "res/ui/frame.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Drawing orders are written as strings here, from the back of the diagram to the front. Lay
// builds a diagram from such a string and Order reads one back.
class EditorCommands : public EditorTest {
 protected:
  // A box for each letter; the capitals are selected.
  void Lay(std::string_view letters) {
    GobjGroupFreeMembers(Diagram());
    for (char letter : letters) {
      TextSymbol& box = AddBox({200, 100, 300, 150});
      box.text = letter;
      // Capitals come before small letters in ASCII, so the comparison with Z selects B and leaves
      // b alone. The flag is set directly, without drawing handles.
      box.view.Set(SymView::kSelected, letter <= 'Z');
    }
  }

  // A group is written as its members in parentheses, at any depth: B and D grouped within a, c
  // and e give ac(BD)e. Every member that is not a group must be a TextSymbol, since that cast is
  // not checked.
  static std::string Order(const GobjGroup& group) {
    std::string order;
    for (const SymObject* member : group.members) {
      const GobjGroup* inner = SymAs<GobjGroup>(member);
      order += inner ? '(' + Order(*inner) + ')' : SymAs<TextSymbol>(member)->text;
    }
    return order;
  }
};

TEST_F(EditorCommands, ChangeTheDrawingOrder) {
  // Selected symbols keep their order among themselves. One step forward passes one unselected
  // neighbour: in ABcdE, A and B pass c, while E is already in front and stays, which gives cABdE.
  // A new group takes the place of its frontmost member, so (BD) lands where D was, before e.
  const std::tuple<const char*, int, const char*> kCases[] = {
      {"aBcDe", cmd::kBringToFront, "aceBD"}, {"aBcDe", cmd::kSendToBack, "BDace"},
      {"ABcdE", cmd::kBringForward, "cABdE"}, {"aBC", cmd::kBringForward, "aBC"},
      {"AbcDE", cmd::kSendBackward, "AbDEc"}, {"aBcDe", cmd::kGroup, "ac(BD)e"}};
  for (const auto& [before, command, after] : kCases) {
    Lay(before);
    Do(command);
    EXPECT_EQ(Order(Diagram()), after);
  }
  // This needs the grouping case to be the last of the table, as it leaves the group selected.
  Do(cmd::kUngroup);
  EXPECT_EQ(Order(Diagram()), "acBDe");
  EXPECT_EQ(Selected().size(), 2);
}

TEST_F(EditorCommands, ArrangingIsUndone) {
  TextSymbol& a = AddBox({200, 100, 300, 150});
  TextSymbol& b = AddBox({350, 200, 400, 300});
  // The places are those of b, and they follow from the frame around both boxes, 200 to 400 across
  // and 100 to 300 down. Centred across, b lies around 300, from 275 to 325; with the same width
  // it fills the whole 200 to 400.
  const std::pair<int, Rect> kCases[] = {{cmd::kAlignLeft, {200, 200, 250, 300}},
                                         {cmd::kAlignTop, {350, 100, 400, 200}},
                                         {cmd::kCenterHorizontally, {275, 200, 325, 300}},
                                         {cmd::kCenterVertically, {350, 150, 400, 250}},
                                         {cmd::kSameWidth, {200, 200, 400, 300}},
                                         {cmd::kSameHeight, {350, 100, 400, 300}}};
  Select({&a, &b});
  for (const auto& [command, place] : kCases) {
    Do(command);
    EXPECT_EQ(PlaceOf(b), place);
    EXPECT_TRUE(IsClean());
    // Undoing each case lets the next one start from the same place.
    Do(cmd::kUndo);
    EXPECT_EQ(PlaceOf(b), (Rect{350, 200, 400, 300}));
  }

  Do(cmd::kProtectSymbols);
  // Protected symbols are passed over, so the selection ends up empty. Unprotecting must therefore
  // work without a selection.
  Do(cmd::kSelectAll);
  EXPECT_THAT(Selected(), IsEmpty());
  Do(cmd::kUnprotectSymbols);
  Do(cmd::kSelectAll);
  Do(cmd::kHideSymbols);
  EXPECT_TRUE(a.Hidden());
  EXPECT_TRUE(IsClean());
  Do(cmd::kShowHiddenSymbols);
  EXPECT_FALSE(a.Hidden());
}

TEST_F(EditorCommands, WhatTakesTheSelectionIsGreyedWithoutOne) {
  constexpr int kOnSelection[] = {cmd::kDeleteSymbols, cmd::kDuplicate, cmd::kExportImage};
  TextSymbol& box = AddBox({200, 100, 300, 150});
  for (int command : kOnSelection) EXPECT_FALSE(ItemOf(command).enabled) << command;
  EXPECT_TRUE(ItemOf(cmd::kAlignLeft).enabled);
  Select({&box});
  for (int command : kOnSelection) EXPECT_TRUE(ItemOf(command).enabled) << command;
}

TEST_F(EditorCommands, EachFormatIsCheckedOnceAppliedAndMarksTheDiagram) {
  const auto expect_applied = [&](std::initializer_list<int> commands) {
    for (int command : commands) {
      SCOPED_TRACE(command);
      // The mark is cleared each time, so that a change found below can only come from this
      // command.
      GobjSetChanged(Diagram(), false);
      // A format must be off before it is applied, which fixes the order of the lists: solid lines
      // come after dashed and invisible ones, and the normal style after bold and italic.
      EXPECT_FALSE(ItemOf(command).checked);
      Do(command);
      EXPECT_TRUE(ItemOf(command).checked);
      EXPECT_TRUE(GobjIsChanged(Diagram()));
      EXPECT_TRUE(IsClean());
    }
  };
  TextSymbol& box = AddBox({200, 100, 300, 150});
  box.text = "Words";
  Select({&box});
  expect_applied({cmd::kShadow, cmd::kLineDashed, cmd::kLineInvisible, cmd::kLineSolid,
                  cmd::kStyleBold, cmd::kStyleItalic, cmd::kStyleNormal, cmd::kTextLeft,
                  cmd::kTextBottom, cmd::kTextCenterHorizontally, cmd::kTextMiddle});
  // The vertical kTextMiddle came last and took the check from its horizontal counterpart.
  EXPECT_FALSE(ItemOf(cmd::kTextCenterHorizontally).checked);

  Select({&Add(SymCreateLine(At({200, 200}), At({300, 230})))});
  expect_applied({cmd::kRouteOrthogonal});
  // The line ran from 200 down to 230, and becomes level at 215, halfway between.
  EXPECT_EQ(PlaceOf(*Selected().at(0)), (Rect{200, 215, 300, 215}));
  expect_applied({cmd::kTargetArrow, cmd::kBothArrows, cmd::kCenterArrow, cmd::kSourceArrow,
                  cmd::kNoArrow, cmd::kRouteRounded});

  // The box has the shadow and the line has no arrow, but with both selected neither format is
  // checked.
  Do(cmd::kSelectAll);
  EXPECT_FALSE(ItemOf(cmd::kShadow).checked);
  EXPECT_FALSE(ItemOf(cmd::kNoArrow).checked);
}

TEST_F(EditorCommands, AFormatIsCheckedOnlyWhenEverySelectedSymbolHasIt) {
  TextSymbol& a = AddBox({200, 100, 300, 150});
  TextSymbol& b = AddBox({350, 100, 450, 150});
  SymObject& line = Add(SymCreateLine(At({200, 200}), At({300, 230})));
  // These steps leave a dashed, shadowed and bold, b solid and shadowed, and the line dashed
  // without a shadow.
  Select({&a, &line});
  Do(cmd::kLineDashed);
  Select({&a, &b});
  Do(cmd::kShadow);
  Select({&a});
  Do(cmd::kStyleBold);
  // Only the texts have a say in the styles.
  const std::tuple<std::vector<SymObject*>, int, bool> kCases[] = {
      {{&a, &line}, cmd::kLineDashed, true},
      {{&a, &b, &line}, cmd::kLineDashed, false},
      {{&a, &b, &line}, cmd::kLineSolid, false},
      {{&b}, cmd::kLineSolid, true},
      {{&a, &b}, cmd::kShadow, true},
      {{&a, &b, &line}, cmd::kShadow, false},
      {{&a, &line}, cmd::kStyleBold, true},
      {{&a, &b, &line}, cmd::kStyleBold, false},
      {{&b, &line}, cmd::kStyleNormal, true}};
  for (const auto& [selection, command, checked] : kCases) {
    Select(selection);
    EXPECT_EQ(ItemOf(command).checked, checked) << command << " of " << selection.size();
  }
  Do(cmd::kSelectAll);
  for (int command : {cmd::kLineDashed, cmd::kLineSolid, cmd::kShadow, cmd::kStyleBold}) {
    EXPECT_FALSE(ItemOf(command).checked) << command;
  }
  // Applied to a mixed selection, the format makes all three symbols alike, so its check appears.
  Do(cmd::kLineDashed);
  EXPECT_TRUE(ItemOf(cmd::kLineDashed).checked);
}

// Selecting and unselecting draw only the handles that the window shows, those of a symbol that
// lies just outside it included.
TEST_F(EditorCommands, SelectingAllAndNoneLeavesWhatARepaintWouldDraw) {
  TextSymbol& inside = AddBox({200, 100, 300, 150});
  // Its right edge lies 2 pixels to the left of the window, near enough for its handles to reach
  // in.
  TextSymbol& outside = AddBox({-80, 200, -2, 250});
  TextSymbol& far = AddBox({20000, 100, 20100, 150});
  TextSymbol& hidden = AddBox({350, 100, 450, 150});
  TextSymbol& guarded = AddBox({200, 300, 300, 350});
  Select({&hidden});
  Do(cmd::kHideSymbols);
  Select({&guarded});
  Do(cmd::kProtectSymbols);
  // The second round starts from what the click left, so a flaw in unselecting would show there
  // too.
  for (int round = 0; round < 2; ++round) {
    Do(cmd::kSelectAll);
    EXPECT_THAT(Selected(), ElementsAre(&inside, &outside, &far));
    EXPECT_TRUE(IsClean());
    View().Click({600, 450});
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_TRUE(IsClean());
  }
}

TEST_F(EditorCommands, WithNothingSelectedFormatsAreThoseOfNewSymbols) {
  // Choosing the rounded route a second time turns it off again, from 2 back to 0.
  for (const auto& [command, style] :
       {std::pair{cmd::kRouteOrthogonal, 1}, {cmd::kRouteRounded, 2}, {cmd::kRouteRounded, 0}}) {
    Do(command);
    // With no symbol to carry the style, it goes to the settings. The default of -1 cannot pass
    // for a stored style.
    EXPECT_EQ(ProfAppReadInt("LineStyle", -1), style);
  }
  Do(cmd::kStyleBold);
  EXPECT_EQ(FontGetSpec(FontGetDefaultText()).style, FontStyle::kBold);
  Do(cmd::kShadow);
  Pick(tool::kRectangle);
  View().Drag({200, 100}, {300, 200});
  EXPECT_TRUE(SymHasShadow(*Members().at(0)));
}

TEST_F(EditorCommands, GreyWhatCannotRun) {
  EXPECT_FALSE(ItemOf(cmd::kCopy).enabled);
  EXPECT_FALSE(ItemOf(cmd::kSave).enabled);
  EXPECT_TRUE(ItemOf(cmd::kAbout).enabled);
  Select({&AddBox({200, 100, 300, 150})});
  EXPECT_TRUE(ItemOf(cmd::kCopy).enabled);
}

TEST_F(EditorCommands, SwitchesTurnOffAndOnAgain) {
  for (int command : {cmd::kShowToolBox, cmd::kShowScrollBars, cmd::kShowToolBar,
                      cmd::kShowStatusBar, cmd::kShowGrid, cmd::kColorMode, cmd::kGrayDialogs,
                      cmd::kAutoAdjust, cmd::kExportInColor}) {
    // The switches need not start in the same state, so each is compared with its own start.
    const bool before = ItemOf(command).checked;
    Do(command);
    EXPECT_NE(ItemOf(command).checked, before) << command;
    Do(command);
    EXPECT_EQ(ItemOf(command).checked, before) << command;
  }
  // The driver is taken before closing, so that it still stands for the window that went.
  const WindowDriver document = app.Document();
  Do(cmd::kClose);
  EXPECT_FALSE(document.IsOpen());
}

TEST_F(EditorCommands, DeletingAsksAboutObjectsAndUndoBringsLinksBack) {
  TextSymbol& plain = AddBox({200, 100, 300, 150});
  TextSymbol& table = AddBox({400, 100, 500, 150});
  LinkObject& link = AddLink(plain, table);
  // Only the table gets an object, so deleting the plain box asks nothing.
  GiveObject(table);
  Select({&plain});
  Do(cmd::kDeleteSymbols);
  EXPECT_TRUE(link.Hidden());
  EXPECT_TRUE(IsClean());
  Do(cmd::kUndo);
  EXPECT_FALSE(plain.Hidden() || link.Hidden());

  Select({&table});
  Do(cmd::kDeleteSymbols);
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("the selected symbols and their"));
  // The answer No leaves the selection as it was.
  EXPECT_THAT(Selected(), ElementsAre(&table));
  Pick(tool::kEraser);
  View().Click({480, 110});
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("this symbol and its"));
  EXPECT_TRUE(table.Deleted());
  Do(cmd::kUndo);

  GedSetConfirmDelete(false);
  View().Click({480, 110});
  // Deleted symbols are not brought back by this command. The table and its link leave the diagram
  // for good.
  Do(cmd::kShowHiddenSymbols);
  EXPECT_THAT(Members(), ElementsAre(&plain));
}

TEST_F(EditorCommands, WithSubModelsDeletingMayKeepTheObjects) {
  CfgSwitches().sub_models = true;
  TextSymbol& table = AddBox({400, 100, 500, 150});
  GiveObject(table);
  Select({&table});
  Do(cmd::kDeleteSymbols);
  app.Dialog().Screenshot("deletion_choice");
  EXPECT_TRUE(app.Dialog().Control("Delete Symbols and Associated Objects").IsChecked());
  app.Dialog().Press("Detach Symbols Only");
  app.Dialog().Press("OK");
  // The undo record shows which of the two choices the dialog passed on.
  EXPECT_EQ(Diagram().undo.kind, UndoKind::kDeleteSymbols);
}

TEST_F(EditorCommands, ADuplicatedLinkJoinsTheCopiesThatThereAre) {
  TextSymbol& a = AddBox({200, 100, 300, 150});
  TextSymbol& b = AddBox({400, 100, 500, 150});
  LinkObject& link = AddLink(a, b);
  Select({&link, &a});
  Do(cmd::kDuplicate);
  ASSERT_EQ(Selected().size(), 2);
  const LinkObject& copy = *SymAs<LinkObject>(Selected()[0]);
  EXPECT_EQ(copy.from, Selected()[1]);
  // The box b was not selected and has no copy, so the new link still ends at the original.
  EXPECT_EQ(copy.to, &b);
  // Copies are shifted by 1000 model units, to the right in x and by the same amount down in y.
  EXPECT_EQ(copy.from->rect.First(), (GeoPoint{a.rect.x1 + 1000, a.rect.y1 - 1000}));
  EXPECT_THAT(copy.points, ElementsAre(GeoRectCenter(copy.from->rect), link.points.back()));
  EXPECT_TRUE(IsClean());

  Select({&a, &b});
  Do(cmd::kGroup);
  // The link now ends at boxes inside the group, and its copy must find their copies inside the
  // copied group.
  Select({&link, a.owner});
  Do(cmd::kDuplicate);
  EXPECT_EQ(SymAs<LinkObject>(Selected().at(0))->to->owner, Selected().at(1));
}

TEST_F(EditorCommands, AToolDoubleClickedActsOnEverythingAndGivesWayAgain) {
  TextSymbol& box = AddBox({200, 100, 300, 150});
  Add(SymCreateLine(At({200, 200}), At({300, 230})));
  ToolButton(tool::kRectangle).DoubleClick({8, 8});
  // Double-clicking the rectangle tool selects the rectangles only, so the line is spared by the
  // eraser below.
  EXPECT_THAT(Selected(), ElementsAre(&box));
  EXPECT_EQ(editor->tool, tool::kPointer);
  ToolButton(tool::kEraser).DoubleClick({8, 8});
  EXPECT_TRUE(box.Deleted());
  EXPECT_FALSE(Members()[1]->Deleted());
}

TEST_F(EditorCommands, AnExportedImageImportsAgain) {
  TextSymbol& box = AddBox({200, 100, 320, 160});
  box.text = "Exported";
  Select({&box});
  Do(cmd::kExportImage);
  app.ChooseFile(ScratchPath("picture.wmf"));
  Do(cmd::kImportImage);
  app.ChooseFile(ScratchPath("picture.wmf"));
  ASSERT_EQ(Members().size(), 2);
  EXPECT_THAT(Selected(), ElementsAre(Members()[1]));
  EXPECT_EQ(Members()[1]->class_id, SymClassId::kMetafile);
  // The box was 120 pixels wide; the picture may differ by 4 after the way through the file.
  EXPECT_NEAR(PlaceOf(*Members()[1]).Width(), 120, 4);
  View().Screenshot("imported");
}

TEST_F(EditorCommands, AnImageNamedWithoutAPictureExtensionGetsTheUsualOne) {
  Select({&AddBox({200, 100, 320, 160})});
  Do(cmd::kExportImage);
  app.ChooseFile(ScratchPath("shop diagram.v2"));
  // The ending .v2 is no picture extension, so it is kept and .wmf is added after it.
  EXPECT_TRUE(SysFileExists(ScratchPath("shop diagram.v2.wmf")));

  Select({&Add(GobjBitmapCreate({0, 0, 3000, 3000}, PictBitmapFromPixels({{1, 1}, {0}})))});
  Do(cmd::kExportImage);
  app.ChooseFile(ScratchPath("photo"));
  // A bitmap selected alone is exported as a bitmap, so its usual extension differs.
  EXPECT_TRUE(SysFileExists(ScratchPath("photo.bmp")));
}

TEST_F(EditorCommands, TheClipboardCarriesPicturesAndTexts) {
  Select({&AddBox({200, 100, 320, 160})});
  Do(cmd::kCut);
  Do(cmd::kPaste);
  ASSERT_EQ(Members().size(), 1);
  EXPECT_EQ(Members()[0]->class_id, SymClassId::kMetafile);

  ClipSetText("Pasted");
  Do(cmd::kPaste);
  ASSERT_EQ(Selected().size(), 1);
  EXPECT_EQ(SymAs<TextSymbol>(Selected()[0])->text, "Pasted");

  const PictBitmap bitmap = PictBitmapFromPixels({{2, 1}, {0xFF0000, 0x00FF00}});
  Select({&Add(GobjBitmapCreate({0, 0, 3000, 3000}, bitmap))});
  Do(cmd::kCopy);
  Do(cmd::kPaste);
  // By now the members are the metafile, the text, the bitmap and its pasted copy, which is at
  // index 3. Two different colours make swapped pixels show.
  EXPECT_EQ(SymAs<BitmapSymbol>(Members().at(3))->bitmap->pixels.colors, bitmap->pixels.colors);
}

}  // namespace
