// Within one menu no two items share the underlined letter, so that the letter always leads to the
// one item: in the menus as they are stored, and as the windows put them together.
#include <map>
#include <set>

#include "cdm/objects.h"
#include "cdm/placement.h"
#include "cdm/window.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/symbol.h"
#include "foundation/switches.h"
#include "pdm/window/editor.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "res/diagram/editor.h"
#include "support/model_window.h"
#include "support/shop_model.h"
#include "ui/frame.h"

namespace {

using testing::IsEmpty;

// The letter after the '&' that is not doubled, lower case; none without one.
std::optional<char> LetterOf(std::string_view text) {
  text = text.substr(0, text.find('\t'));
  for (size_t at = text.find('&'); at != text.npos && at + 1 < text.size();
       at = text.find('&', at + 2)) {
    if (text[at + 1] == '&') continue;
    const char letter = text[at + 1];
    return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
  }
  return std::nullopt;
}

// One line for each letter that two items of a menu, or of a menu below it, share.
void AddDoubledLetters(Menu menu, const std::string& path, std::set<std::string>& doubled) {
  std::map<char, std::string> items_by_letter;
  std::set<char> shared;
  for (int position = 0; position < MenuCount(menu); ++position) {
    const MenuItem item = MenuItemAt(menu, position);
    if (const auto letter = LetterOf(item.text)) {
      std::string& items = items_by_letter[*letter];
      if (!items.empty()) shared.insert(*letter);
      items += (items.empty() ? "" : ", ") + item.text;
    }
    if (item.popup) AddDoubledLetters(item.popup, path + " > " + item.text, doubled);
  }
  for (char letter : shared) {
    doubled.insert(path + ": " + letter + " in " + items_by_letter[letter]);
  }
}

TEST(MenuLetter, IsTheOneAfterASingleAmpersand) {
  const struct {
    const char* text;
    std::optional<char> letter;
  } cases[] = {{"&Close\tCtrl+F4", 'c'}, {"New CD&M", 'm'},    {"Duplicate\tCtrl+U", {}},
               {"Date && &Time", 't'},   {"Date && Time", {}}, {"#bmp BMP_LSDOT", {}}};
  for (const auto& one : cases) EXPECT_EQ(LetterOf(one.text), one.letter) << one.text;
}

class MenuLetters : public ModelWindowTest {
 protected:
  // Of the context menu that a right click on the symbol, or on the empty diagram, opens.
  void AddContextMenu(GedData& editor, SymObject* symbol, const std::string& name) {
    app.Run([&] {
      const Menu menu = MenuCreateFromResource(menu::kGedPopup);
      const Menu popup = MenuItemAt(menu, 0).popup;
      if (editor.OnContextMenu(popup, symbol)) AddDoubledLetters(popup, name, doubled);
      MenuDestroy(menu);
    });
  }

  // Once for each class of symbol in the diagram.
  void AddContextMenus(GedData& editor, const std::string& window) {
    AddContextMenu(editor, nullptr, window + " diagram");
    std::set<SymClassId> seen;
    for (SymObject* symbol : editor.diagram->members) {
      if (!seen.insert(symbol->class_id).second) continue;
      AddContextMenu(editor, symbol,
                     window + " symbol " + std::to_string(static_cast<int>(symbol->class_id)));
    }
  }

  std::set<std::string> doubled;
};

TEST_F(MenuLetters, AreUniqueInEveryMenuThatIsStored) {
  app.Start();
  app.Run([&] {
    for (const std::string& name : ResNames("menu")) {
      const Menu menu = MenuCreateFromResource(name);
      ASSERT_TRUE(menu) << name;
      AddDoubledLetters(menu, name, doubled);
      MenuDestroy(menu);
    }
  });
  EXPECT_THAT(doubled, IsEmpty());
}

// The sub-models add a menu to the Dictionary menu, and a symbol's own items join the context menu.
TEST_F(MenuLetters, AreUniqueInEveryMenuAsTheWindowsShowIt) {
  CfgSwitches().sub_models = true;
  NewModel([](ModelBuilder& m) { BuildShop(m, "ORACLE7.DEF"); }, "Oracle 7");
  AddDoubledLetters(Editor().menu, "model window", doubled);
  AddContextMenus(Editor(), "model window");

  app.Menu("File", "New CDM");
  CdmEditor& cdm = *CdmWindowData(app.Document().window());
  app.Run([&] {
    ModelRecord& model = *cdm.model;
    CdmEntity& parent = CdmNewEntity(model);
    CdmEntity& child = CdmNewEntity(model);
    CdmAssociation& association = CdmNewAssociation(model);
    CdmNewLink(parent, association);
    CdmNewLink(child, association);
    CdmNewRelationship(parent, child);
    CdmNewInheritanceLink(CdmNewInheritance(parent), CdmNewEntity(model));
    CdmPlaceMissingSymbols(model);
  });
  AddDoubledLetters(cdm.menu, "conceptual window", doubled);
  AddContextMenus(cdm, "conceptual window");
  EXPECT_THAT(doubled, IsEmpty());
}

}  // namespace
