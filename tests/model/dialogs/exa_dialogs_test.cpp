/*
 * Drives the extended attribute dialogs through their menus, grids and buttons, then checks the
 * result in the model's store. A test usually puts definitions and constants straight into the
 * store, opens the values dialog on a table, and from there opens the dialogs for definitions or
 * constants on top of it. An inner dialog's OK shows in the outer one at once, but the model keeps
 * the changes only when the outer one is confirmed too. Messages have to be taken in the order
 * they appear, before the next press.
 */
#include "model/dialogs/exa_dialogs.h"

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "res/model/dialogs/exa_dialogs.h"
#include "support/grid_driver.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kValueList = id::exa_values::kValueList;

class Attributes : public ModelWindowTest {
 protected:
  void SetUp() override {
    // Its attributes would come from the PowerBuilder file instead of the default file.
    CfgSwitches().pb_extensions = false;
    NewModel([](ModelBuilder& m) {
      m.Table("CUSTOMER", {"ID INTEGER pk"});
      m.Table("ORDERS", {"ID INTEGER pk"});
    });
  }

  // Looked up on each call and not kept, because NewModel and SaveAndReopen replace the model and
  // its store.
  ExaStore& Store() { return *ExaStoreOf(Model()); }
  AppDriver& Command(const char* title) {
    return app.Menu("Dictionary", "Extended Attributes", title);
  }
  WindowDriver ValuesOf(const DictObject& object) {
    // The command works on the selection, so the object is selected first.
    Select({&object});
    return Command("Values").Dialog();
  }
  WindowDriver Open(const WindowDriver& dialog, std::string_view button) {
    dialog.Press(button);
    // The dialog returned is the one the button opened; the caller's driver still refers to the
    // one beneath.
    return app.Dialog();
  }

  // Writes to the store directly, without the dialogs' checks. The reference lets a test set
  // further fields, such as reserved.
  ExaDef& Define(ObjClass kind, const char* name, const char* type, const char* value = "") {
    ExaDef& def = ExaDefNew(Store());
    def.kind = kind;
    def.name = name;
    def.type = type;
    def.default_value = value;
    return def;
  }
  void Constant(const char* list, const char* name, const char* value) {
    ExaConst& constant = ExaConstNew(Store());
    constant.list = list;
    constant.name = name;
    constant.value = value;
  }
  std::optional<std::string> Value(std::string_view table, std::string_view attribute) {
    // Constants are left as names, so a test sees "High" and not the "9" behind it.
    return ExaGetValue(Table(table), attribute, ExaConstantNames::kLeave);
  }
};

TEST_F(Attributes, AreDefinedGivenAValueSavedExportedAndImported) {
  const auto values = ValuesOf(Table("CUSTOMER"));
  const auto definitions = Open(values, "Attributes");
  definitions.Press("New");
  Grid(definitions).Edit(0, "Name", "Owner");
  Grid(definitions).Edit(0, "Type", "(string)");
  definitions.Control("Value").Fill("nobody");
  definitions.Screenshot("exa_definitions");
  definitions.Press("OK");
  // The type was typed in lower case and comes back in its standard spelling.
  EXPECT_EQ(Grid(values).Cell(0, "Type"), "(String)");
  EXPECT_EQ(values.Control("Value").Text(), "nobody");
  values.Control("Value").Fill("Ann");
  values.Press("OK");

  SaveAndReopen();
  // CUSTOMER was given its own value; ORDERS was not, and so answers with the definition's
  // default.
  EXPECT_EQ(Value("CUSTOMER", "Owner"), "Ann");
  EXPECT_EQ(Value("ORDERS", "Owner"), "nobody");

  const std::string path = ScratchPath("house.exa");
  Command("Export").ChooseFile(path);
  // The new model knows nothing of the attribute, so whatever is found after the import came from
  // the file.
  NewModel([](ModelBuilder& m) { m.Table("OTHER", {}); });
  Command("Import").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully imported"));
  EXPECT_EQ(Value("OTHER", "Owner"), "nobody");
  EXPECT_TRUE(ModelIsChanged(Model()));

  // The definition now differs from the one in the file, and the next import asks about it.
  // Cancelling that question ends the import, with no message of success after it.
  ExaDefs(Store()).at(0)->label = "own";
  Command("Import").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox("Cancel"), HasSubstr("'Owner' already exists"));
  EXPECT_FALSE(app.HasMessageBox());
}

TEST_F(Attributes, OnlyAChangedValueMarksTheModel) {
  Define(ObjClass::kTable, "Owner", "(String)", "nobody");
  Define(ObjClass::kTable, "Size", "(Integer)");
  ExaSetValue(Table("CUSTOMER"), "Owner", "Ann", ExaConstantNames::kLeave);

  auto values = ValuesOf(Table("CUSTOMER"));
  // Owner has a value of its own and is marked; Size has none and is not.
  EXPECT_THAT(Grid(values).Column("M"), ElementsAre("x", ""));
  // Once stored, a row is marked when its value is not the one that the dialog found.
  Grid(values).Click(1, "Label");
  EXPECT_THAT(Grid(values).Column("M"), ElementsAre("", ""));
  values.Press("OK");
  // The dialog was confirmed, but nothing differs from what it found, so the model must not count
  // as modified.
  EXPECT_FALSE(ModelIsModified(Model()));

  values = ValuesOf(Table("CUSTOMER"));
  values.Press("Default");
  values.Press("Cancel");
  // Answering no returns to the dialog with the change still in it, which is why OK can be pressed
  // next.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("cancel all the changes"));
  values.Press("OK");
  // Going back to the default removes the stored value altogether; no copy of "nobody" is kept for
  // the table.
  EXPECT_TRUE(ExaValuesOf(*ExaDefs(Store()).at(0)).empty());
  EXPECT_TRUE(ModelIsModified(Model()));
}

TEST_F(Attributes, ValuesOfferConstantsAndFollowThem) {
  Constant("Level", "Low", "1");
  Constant("Level", "High", "9");
  Constant("Level", "Gone", "5");
  Define(ObjClass::kTable, "Risk", "Level", "Gone");
  ExaSetValue(Table("ORDERS"), "Risk", "Low", ExaConstantNames::kLeave);

  auto values = ValuesOf(Table("CUSTOMER"));
  EXPECT_THAT(values.Control(kValueList).Items(), ElementsAre("Low", "High", "Gone"));
  app.Keys("Alt+V");  // the label stays, and leads to the list that stands in the edit's place
  EXPECT_TRUE(values.Control(kValueList).HasFocus());
  // 9 is the value of the constant High and not a name in the list, so OK offers to replace it by
  // the constant. Accepting stores the name.
  values.Control(kValueList).Fill("9");
  values.Screenshot("exa_values");
  values.Press("OK");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("replace the value '9'"));
  app.Dialog().Screenshot("exa_choice");
  app.Dialog().Press("OK");
  EXPECT_EQ(Value("CUSTOMER", "Risk"), "High");

  values = ValuesOf(Table("CUSTOMER"));
  const auto constants = Open(values, "Constants");
  const GridDriver grid = Grid(constants);
  constants.Screenshot("exa_constants");
  // The row deleted is Gone, as High and Low are still found below. The attribute's default named
  // it, and at the end of the test holds its value, 5, instead.
  constants.Press("Delete");
  // High becomes Top first, which frees the name for Low. The values must follow the constants and
  // not the names: CUSTOMER goes from High to Top, while ORDERS goes from Low to High.
  grid.Edit(grid.RowOf("Name", "High"), "Name", "Top");
  grid.Edit(grid.RowOf("Name", "Low"), "Name", "High");
  constants.Press("OK");
  EXPECT_EQ(values.Control(kValueList).Text(), "Top");
  // This High is the former Low, chosen anew for CUSTOMER.
  values.Control(kValueList).Choose("High");

  const auto definitions = Open(values, "Attributes");
  app.Keys("Alt+V");
  EXPECT_TRUE(definitions.Control(id::exa_definitions::kValueList).HasFocus());
  const auto objects = Open(definitions, "References");
  objects.Screenshot("exa_objects");
  objects.Press("OK");
  // Cancelling the definitions must not disturb the value chosen in the dialog beneath.
  definitions.Press("Cancel");
  EXPECT_EQ(values.Control(kValueList).Text(), "High");
  values.Press("OK");
  EXPECT_EQ(Value("CUSTOMER", "Risk"), "High");
  // ORDERS was never opened in the dialog; its value changed from Low only because the constant
  // was renamed.
  EXPECT_EQ(Value("ORDERS", "Risk"), "High");
  EXPECT_EQ(ExaDefs(Store()).at(0)->default_value, "5");
}

TEST_F(Attributes, ConstantsShowAPickerOnlyWhereTheirTypeHasOne) {
  Constant("Level", "Low", "1");
  Constant("(Color)", "Red", "255 0 0");
  const auto constants = Open(ValuesOf(Table("CUSTOMER")), "Constants");
  const GridDriver grid = Grid(constants);
  // Level is a plain list of constants, for which there is nothing to pick from, whereas a colour
  // has a picker.
  EXPECT_FALSE(grid.HasCellButton(grid.RowOf("Name", "Low"), "Value"));
  EXPECT_TRUE(grid.HasCellButton(grid.RowOf("Name", "Red"), "Value"));

  grid.Click(grid.RowOf("Name", "Low"), "Name");
  // Moving Low to the colour type gives its row the button at once, before anything is confirmed.
  constants.Control(id::exa_constants::kType).Choose("(Color)");
  EXPECT_TRUE(grid.HasCellButton(grid.RowOf("Name", "Low"), "Value"));
  constants.Press("Cancel");
  app.TakeMessageBox("Yes");
  app.Dialog().Press("Cancel");
}

TEST_F(Attributes, RefuseBadRowsAndLeaveNothingAfterCancel) {
  Define(ObjClass::kTable, "Owner", "(String)").reserved = true;
  const auto definitions = Open(ValuesOf(Table("CUSTOMER")), "Attributes");
  const GridDriver grid = Grid(definitions);
  grid.Edit(0, "Name", "Keeper");
  definitions.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("reserved attribute name"));
  // The old name is put back, so that the refusals below can come only from the new row.
  grid.Edit(0, "Name", "Owner");

  definitions.Press("New");
  const struct {
    // In turn: a bracket that is not closed, a bracketed type that does not exist, a blank type,
    // and a name that differs from Owner only in case.
    const char *name, *type, *message;
  } cases[] = {{"Size", "(Integer", "is invalid"},
               {"Size", "(Huge)", "is not known"},
               {"Size", " ", "must be entered"},
               {"OWNER", "(Integer)", "already exists"}};
  for (const auto& [name, type, message] : cases) {
    grid.Edit(1, "Name", name);
    definitions.Control(id::exa_definitions::kType).Fill(type);
    definitions.Press("OK");
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr(message));
  }
  grid.Edit(1, "Name", "Size");
  // Without brackets a type names a list of constants. No list is called Sizes, so leaving the row
  // brings up a question.
  grid.Edit(1, "Type", "Sizes");
  grid.Click(0, "Name");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("'Sizes' does not exist"));
  definitions.Press("Cancel");
  app.TakeMessageBox("Yes");
  app.Dialog().Press("Cancel");
  // Only Owner is left: the row added by New went with the cancelled dialog, although its missing
  // list had been accepted.
  EXPECT_EQ(Store().definitions.size(), 1);
  EXPECT_FALSE(ModelIsModified(Model()));
}

TEST_F(Attributes, OfColumnsAndDomainsChangeTogether) {
  for (const char* name : {"Format", "Mask"}) Define(ObjClass::kColumn, name, "(String)");
  // Gives the domains the same definitions as the columns, so that the test starts with matching
  // pairs.
  ExaSyncColumnDomainDefs(Model());
  // Opened directly with no kind and no object, so the dialog covers the whole model and objects
  // are chosen inside it. The first one shown is CUSTOMER.ID, which receives "first".
  app.Run([&] { ExaValuesDialog(app.Frame().window(), Store(), ObjClass::kNone, nullptr); });
  const auto values = app.Dialog();
  values.Control("Value").Fill("first");
  values.Control("Object").Choose("ORDERS.ID");
  values.Control("Value").Fill("second");

  const auto definitions = Open(values, "Attributes");
  // Row 1 is Mask, which is deleted; Format in row 0 is renamed. The values typed above are not
  // stored yet and must survive both.
  Grid(definitions).Click(1, "Name");
  definitions.Press("Delete");
  Grid(definitions).Edit(0, "Name", "Picture");
  definitions.Press("OK");
  values.Control("Object Type").Choose("Domain");
  values.Press("OK");

  // The two are Picture for columns and Picture for domains, since the deletion and the renaming
  // reached both kinds.
  EXPECT_EQ(ExaDefs(Store()).size(), 2);
  EXPECT_TRUE(ExaDefFind(Store(), ObjClass::kDomain, "Picture"));
  EXPECT_EQ(ExaGetValue(Column("CUSTOMER.ID"), "Picture", ExaConstantNames::kLeave), "first");
  EXPECT_EQ(ExaGetValue(Column("ORDERS.ID"), "Picture", ExaConstantNames::kLeave), "second");
}

TEST_F(Attributes, OfAColumnAreReachedFromItsList) {
  Define(ObjClass::kColumn, "Mask", "(String)");
  const auto columns = ContextMenu(Table("ORDERS")).Menu("Columns").Dialog();
  const auto values = Open(columns, "Extended");
  values.Control("Value").Fill("999");
  values.Press("OK");
  // The list of columns has to be confirmed as well before the value is looked for in the model.
  columns.Press("OK");
  EXPECT_EQ(ExaGetValue(Column("ORDERS.ID"), "Mask", ExaConstantNames::kLeave), "999");
}

TEST_F(Attributes, OfFontsAndFilesArePicked) {
  Define(ObjClass::kModel, "Caption", "(Font)", "Arial,12,B");
  Define(ObjClass::kModel, "Logo", "(File)");
  Define(ObjClass::kModel, "Rows", "(Integer)");
  constexpr int kPick = id::exa_values::kPick;
  // No object is selected, so the values are those of the model itself.
  const auto values = Command("Values").Dialog();
  values.Press(kPick);
  app.Dialog().Press("Italic");
  app.Dialog().Press("OK");
  // Bold was set and italic is added, so B becomes BI. Only the end is compared, which leaves the
  // font's name open.
  EXPECT_THAT(values.Control("Value").Text(), testing::EndsWith(",12,BI"));

  Grid(values).Click(1, "Label");
  values.Press(kPick);
  app.ChooseFile("/tmp/logo.bmp");
  Grid(values).Click(2, "Label");
  // An integer has nothing to pick, so the button is disabled on that row.
  EXPECT_FALSE(values.Control(kPick).IsEnabled());
  values.Press("OK");
  EXPECT_EQ(ExaGetValue(Model(), "Logo", ExaConstantNames::kLeave), "/tmp/logo.bmp");
}

TEST_F(Attributes, OfTheDefaultFileGoIntoNewModels) {
  Define(ObjClass::kTable, "Owner", "(String)");
  const std::string path = ScratchPath("house.exa");
  Command("Export").ChooseFile(path);
  // With the store emptied after the export, the definition can only come back from the file.
  ExaStoreClear(Store());

  constexpr int kPath = id::exa_default_file::kPath;
  const auto dialog = Command("Default File").Dialog();
  // A file without attributes is refused on OK, and the dialog stays open for another path.
  dialog.Control(kPath).Fill(WriteScratch("notes.txt", "nothing here"));
  dialog.Press("Use the Default File");
  dialog.Screenshot("exa_default");
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("does not seem to contain"));
  dialog.Control(kPath).Fill(path);
  dialog.Press("OK");
  // Accepting the question also imports the file into the model that is already open.
  app.TakeMessageBox("Yes");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully imported"));
  EXPECT_EQ(ExaDefs(Store()).size(), 1);

  app.Menu("File", "New").Dialog().Press("OK");
  // The new model has no objects, yet it has the one definition, which came from the default file.
  EXPECT_EQ(ModelObjectCount(Model()), 0);
  EXPECT_EQ(ExaDefs(Store()).size(), 1);
}

}  // namespace
