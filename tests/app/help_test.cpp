/*
 * Checks that the help has a topic behind each context and link, and that the dialogs open a topic
 * of their own instead of the general one. The DialogHelp fixture first lists the dialog templates
 * that have a Help button; dialogs visited through menus and buttons are crossed off, and two of
 * the tests end by expecting the list to be empty. A derived fixture does the same for the
 * PowerBuilder dialogs and the pages of the edit style editor.
 */
#include "ui/help.h"

#include <map>
#include <set>

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "res/dbms/trg/generation.h"
#include "res/tools/pb/edit_styles.h"
#include "res/tools/pb/object_attributes.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "support/shop_model.h"
#include "tools/pb/list_edits.h"
#include "tools/pb/pb_lists.h"
#include "ui/controls/tab_control.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace attribute_ids = id::pb_column_attributes;
namespace edit_ids = id::pb_edit_styles;

TEST(HelpTopics, EveryContextAndEveryLinkLeadsToOne) {
  for (const std::string& context : ResNames("help_context")) {
    // A context holds the name of a topic, so it is looked up in two steps.
    EXPECT_TRUE(ResFind("help", *ResFind("help_context", context))) << context;
  }
  for (const std::string& topic : ResNames("help")) {
    const std::string text(*ResFind("help", topic));
    EXPECT_THAT(text, StartsWith("# ")) << topic;
    for (size_t at = text.find("]("); at != text.npos; at = text.find("](", at)) {
      at += 2;
      // Takes what stands between "](" and ".md)": "[Keys](keys.md)" gives "keys". A link of
      // another form runs on to a later ".md)" or the end of the text, and so fails the lookup.
      const std::string target = text.substr(at, text.find(".md)", at) - at);
      EXPECT_TRUE(ResFind("help", target)) << topic << " leads to " << target;
    }
  }
}

// The dialog's parts that a build leaves out are left out of its topic too.
TEST(HelpTopics, DescribeWhatThisBuildShows) {
  for (const bool sub_models : {false, true}) {
    SCOPED_TRACE(sub_models);
    CfgSwitches().sub_models = sub_models;
    const std::string text = HelpTopicText("generate_pdm");
    EXPECT_EQ(text.find("**Generate Sub-models**") != text.npos, sub_models);
    EXPECT_EQ(text.find("has sub-models") != text.npos, sub_models) << "nor what goes on with it";
    EXPECT_THAT(text, HasSubstr("\n- **Preserve Synonyms** keeps"));
    EXPECT_THAT(text, HasSubstr("\n- **Display Warnings** lists"));
    EXPECT_THAT(text, Not(HasSubstr("{")));
  }
}

using Texts = std::vector<std::string>;

// A menu item, then a button in each dialog that opens the next.
struct Route {
  Texts menu;
  Texts buttons;
};

// Each has two or three menu labels. The route of "List of Domains" visits four dialogs: the list
// itself, then one for each of Check, Rules and Add. A new template with a Help button needs a
// route here or a visit in a test, or the final check on unvisited fails.
const Route kRoutes[] = {
    {{"File", "New"}},
    {{"File", "Utilities", "Rename"}},
    {{"File", "Reverse Engineering"}},
    {{"File", "Print Graphics"}},
    {{"File", "Printer Setup"}},
    {{"File", "Edit Report"}, {"Setup", "Options"}},
    {{"File", "Edit Report"}, {"Edit", "Options", "Header", "< Insert"}},
    {{"Dictionary", "Model Definition"}, {"Options"}},
    {{"Dictionary", "List of Business Rules"}, {"Define", "Apply"}},
    {{"Dictionary", "List of Domains"}, {"Check", "Rules", "Add"}},
    {{"Dictionary", "List of Tables"}, {"Column", "Alt. Keys"}},
    {{"Dictionary", "List of Tables"}, {"Options"}},
    {{"Dictionary", "List of Indexes"}, {"Define"}},
    {{"Dictionary", "List of References"}, {"Define", "Integrity"}},
    {{"Dictionary", "Views", "List of Views"}, {"SQL"}},
    {{"Dictionary", "Triggers and Procedures", "Trigger Templates"}, {"Items", "Zoom"}},
    {{"Dictionary", "Triggers and Procedures", "List of Triggers"}, {"Table"}},
    {{"Dictionary", "Triggers and Procedures", "List of Procedures"}},
    {{"Dictionary", "Extended Attributes", "Values"}, {"Attributes", "Constants"}},
    {{"Dictionary", "Extended Attributes", "Default File"}},
    {{"Interface", "Connect"}},
    {{"Interface", "Tablespaces"}},
    {{"Interface", "Generate Database"}, {"List", "?"}},
    {{"Interface", "Modify Database"}},
    {{"Options", "Name and Code"}},
    {{"Options", "Text Editor"}},
    {{"Options", "Printing Scale"}},
    {{"Options", "Preferences"}, {"Symbols", "Modify"}},
};

// A node counts as a control only with both a kind and an id; the recursion reaches controls
// nested in other nodes.
void AddControlIds(const ResNode& node, std::set<int>& ids) {
  if (node["kind"] && node["id"]) ids.insert(node["id"].Int());
  for (const ResNode& item : node.items) AddControlIds(item, ids);
}

class DialogHelp : public ModelWindowTest {
 protected:
  DialogHelp() {
    for (const std::string& number : ResNames("dialog")) {
      const ResNode& dialog = ResLoad("dialog", number);
      std::set<int> ids;
      AddControlIds(dialog["layout"], ids);
      if (ids.contains(id::kHelp)) unvisited[dialog["name"].text] = ids;
    }
  }

  std::string TakeTopic() {
    const WindowDriver viewer = app.Dialog("Help");
    const std::string title = viewer.Child("HelpView").Text();
    viewer.Press("Close");
    return title;
  }

  void ExpectOwnTopic(const WindowDriver& dialog) {
    SCOPED_TRACE(dialog.Text());
    if (DialogItem(dialog.window(), id::kHelp)) {
      dialog.Press(id::kHelp);
    } else {
      app.Keys("F1");
    }
    EXPECT_NE(TakeTopic(), "Kelvatrombin Help");
    // A dialog is matched by its controls, not by a name: an entry goes when the open dialog has
    // every id in it. Ids {1, 2, 9} are crossed off by a dialog with 1, 2, 9 and 12, but not by
    // one with 1 and 9.
    std::erase_if(unvisited, [&](const auto& entry) {
      return std::ranges::all_of(
          entry.second, [&](int control) { return bool(DialogItem(dialog.window(), control)); });
    });
  }

  // Leaves no dialog open, so that the next route can start from the menu.
  void ExpectOwnTopics(const Texts& buttons = {}) {
    ExpectOwnTopic(app.Dialog());
    for (const std::string& button : buttons) {
      app.Dialog().Press(button);
      ExpectOwnTopic(app.Dialog());
    }
    while (app.HasDialog()) app.Dialog().CloseBox();
  }

  void Follow(const Route& route) {
    const Texts& menu = route.menu;
    SCOPED_TRACE(menu.back());
    menu.size() == 2 ? app.Menu(menu[0], menu[1]) : app.Menu(menu[0], menu[1], menu[2]);
    ExpectOwnTopics(route.buttons);
  }

  // The templates that have a Help button, with the ids of their controls.
  std::map<std::string, std::set<int>> unvisited;
};

TEST_F(DialogHelp, EveryHelpButtonAndF1ShowATopicOfTheirOwn) {
  NewModel([](ModelBuilder& m) { BuildShop(m, "ORACLE7.DEF"); }, "Oracle 7");
  for (const Route& route : kRoutes) Follow(route);

  // A Route holds button labels only, so this path, with a button pressed by id, is walked by
  // hand.
  app.Menu("Interface", "Generate Triggers and Procedures").Dialog().Press("User-Defined");
  ExpectOwnTopic(app.Dialog());
  app.Dialog().Press(id::trigger_parameters::kErrorMessages);
  ExpectOwnTopics();

  OpenDefinition(Table("LINE"));
  ExpectOwnTopics();
  const DictView& view = *ViewsOf(Model()).front();
  OpenDefinition(view);
  ExpectOwnTopics();
  ContextMenu(view).Menu("Query");
  // The query opens in a document window, not as a dialog, so the window to test is found as the
  // parent of its Help button.
  ExpectOwnTopic(WindowDriver(WinParent(app.Document().Control(id::kHelp).window())));

  // No menu leads to it while sub-models are switched off.
  unvisited.erase("SubModels");
  // They open only over a connection to a database; their tests press Help.
  for (const char* name : {"TwGeneration", "TwReverse", "PbGeneration", "PbReverse"}) {
    unvisited.erase(name);
  }
  // No menu or button of the program opens it; its test presses Help.
  unvisited.erase("CdmDataType");
  // No button leads to them while the PowerBuilder extensions are switched off; PbBuiltDialogHelp
  // walks them.
  for (const char* name : {"PbColumnAttributes", "PbDomainAttributes", "PbEditStyles",
                           "PbSpinOptions", "PbValidations"}) {
    unvisited.erase(name);
  }
  // Any name left here is a template with a Help button that no visited dialog matched.
  EXPECT_THAT(unvisited, IsEmpty());
}

// File > Import, and the conceptual window with its own choices of files.
TEST_F(DialogHelp, TheImportAndTheConceptualWindowShowTopicsOfTheirOwn) {
  NewModel();
  app.Menu("File", "Import ...");
  app.Keys("F1");
  EXPECT_EQ(TakeTopic(), "Importing a Model");
  // An empty path ends the choice without a file, so nothing is imported.
  app.ChooseFile("");

  app.Menu("File", "New CDM");
  app.Keys("F1");
  EXPECT_EQ(TakeTopic(), "The Conceptual Model Window");
  const std::pair<const char*, const char*> kChoices[] = {
      {"Open CDM ...", "The Conceptual Model Window"},
      {"Save As ...", "The Conceptual Model Window"},
      {"Delete ...", "The Conceptual Model Window"},
      {"Import ...", "Importing a Model"}};
  for (const auto& [item, topic] : kChoices) {
    SCOPED_TRACE(item);
    app.Menu("File", item);
    // Needed because F1 in the window itself shows the same topic as three of the four choices,
    // which would pass even if no file dialog had opened.
    ASSERT_TRUE(app.HasFileDialog());
    app.Keys("F1");
    EXPECT_EQ(TakeTopic(), topic);
    app.ChooseFile("");
  }
}

// With the PowerBuilder extensions built in, the Extended buttons lead to the attribute dialogs,
// and their buttons to the editors.
class PbBuiltDialogHelp : public DialogHelp {
 protected:
  // Closes what opened over `base`.
  void ExpectOwnTopicsOver(const WindowDriver& base, const Texts& buttons = {}) {
    // `base` must stay open beneath, since the loop below ends only when it is in front again.
    ExpectOwnTopic(app.Dialog());
    for (const std::string& button : buttons) {
      app.Dialog().Press(button);
      ExpectOwnTopic(app.Dialog());
    }
    while (app.Dialog().window() != base.window()) app.Dialog().CloseBox();
  }

  void ShowTab(const WindowDriver& editor, int tab) {
    app.Run([&] { TabCtlSetCurSel(editor.Control(edit_ids::kTabs).window(), tab); });
  }

  // F1 from the main grid of each page.
  void ExpectTopicOnEveryPage(const WindowDriver& editor) {
    for (int tab = 0; tab < 6; ++tab) {
      SCOPED_TRACE(tab);
      ShowTab(editor, tab);
      // The click puts the focus in the grid of the page, so F1 is asked from there; its page must
      // be on show first.
      editor.Control(kStyleGrids[tab]).Click();
      app.Keys("F1");
      EXPECT_EQ(TakeTopic(), "PowerBuilder Edit Styles");
    }
  }

  // Indexed by tab, so the order must be that of the pages: entry 4 is the mask grid, on the page
  // that the test shows as tab 4.
  static constexpr int kStyleGrids[] = {edit_ids::kListGrid,  edit_ids::kDddwGrid,
                                        edit_ids::kCheckGrid, edit_ids::kRadioGrid,
                                        edit_ids::kMaskGrid,  edit_ids::kEditGrid};
};

TEST_F(PbBuiltDialogHelp, EveryPowerBuilderDialogAndPageShowsATopicOfItsOwn) {
  ASSERT_TRUE(CfgPbExtensions());
  NewModel([](ModelBuilder& m) { BuildShop(m, "ORACLE7.DEF"); }, "Oracle 7");
  app.Run([&] {
    ASSERT_TRUE(ExaLoadNamedFile({}, Model(), "powerbld.exa"));
    PbFormat& money = PbFormatNew(*PbListsOf(Model()));
    money.name = "money";
    money.text = "#,##0.00";
    DictDomain& amount = *ModelFindByCode<DictDomain>(Model(), "AMOUNT");
    ASSERT_TRUE(ExaSetValue(amount, kPbFormatAttribute, "money", ExaConstantNames::kLeave));
  });
  Follow({{"Dictionary", "List of Tables"}, {"Extended"}});
  Follow({{"Dictionary", "List of Tables"}, {"Column", "Extended"}});

  app.Menu("Dictionary", "List of Domains").Dialog().Press("Extended");
  // Follow would close every dialog at the end, but this one has to stay open for its three
  // buttons in turn.
  const WindowDriver attributes = app.Dialog();
  ExpectOwnTopic(attributes);
  attributes.Press(attribute_ids::kFormats);
  ExpectOwnTopicsOver(attributes, {"Used by..."});
  attributes.Press(attribute_ids::kRules);
  ExpectOwnTopicsOver(attributes);
  attributes.Press(attribute_ids::kStyles);
  const WindowDriver editor = app.Dialog();
  ExpectOwnTopic(editor);
  ExpectTopicOnEveryPage(editor);
  // The walk over the pages ended on tab 5, so the mask page is brought back before its buttons
  // are pressed.
  ShowTab(editor, 4);
  // The spin options are asked for a mask that has a name and spins, so one is made first.
  editor.Press(edit_ids::kMaskNew);
  Grid(editor, edit_ids::kMaskGrid).Edit(0, "Name", "QTY");
  editor.Press(edit_ids::kMaskSpin);
  editor.Press(edit_ids::kMaskSpinOptions);
  ExpectOwnTopicsOver(editor);
  editor.Press("Cancel");
  attributes.Press("Cancel");
  while (app.HasDialog()) app.Dialog().CloseBox();

  // This test answers for the PowerBuilder dialogs alone; most other templates are still listed
  // because no path here leads to them.
  std::erase_if(unvisited, [](const auto& entry) { return !entry.first.starts_with("Pb"); });
  // They open only over a connection to a database; their tests press Help.
  unvisited.erase("PbGeneration");
  unvisited.erase("PbReverse");
  EXPECT_THAT(unvisited, IsEmpty());
}

}  // namespace
