/*
 * Generates physical models from a conceptual window through the menu and its dialogs, and checks
 * the tables, files and windows that result. The fixture writes a small model, opens it and offers
 * helpers that bring the conceptual window forward, fill in the dialog and return the physical
 * window. Most cases generate twice, with a change, an obstacle or another option in between, and
 * check what the second run keeps, replaces or refuses. A first generation opens the physical
 * window; later ones into the same target reuse it, so the tests compare editor pointers.
 */
#include "cdm/to_pdm_command.h"

#include <filesystem>

#include "cdm/cdm_model.h"
#include "cdm/file.h"
#include "cdm/symbols.h"
#include "cdm/window.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "diagram/builtin.h"
#include "diagram/symbol.h"
#include "diagram/view/view.h"
#include "foundation/settings.h"
#include "model/file/model_file.h"
#include "model/file/sub_model_sections.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/window/editor.h"
#include "pdm/window/model_commands.h"
#include "platform/mdi.h"
#include "support/diagram_clashes.h"
#include "support/driver.h"
#include "support/files.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The table must exist, since the result of the search is dereferenced unchecked. The codes come
// in column order.
std::vector<std::string> ColumnCodes(const ModelRecord& model, std::string_view table) {
  std::vector<std::string> codes;
  for (const DictColumn* column : ColumnsOf(*ModelFindByCode<DictTable>(model, table))) {
    codes.push_back(column->Code());
  }
  return codes;
}

class CdmGenerate : public AppTest {
 protected:
  // A customer may have many orders and an order has exactly one customer. Once opened, PLACES is
  // a relationship, so the generation yields two tables and one reference, and no table for
  // PLACES.
  void SetUp() override {
    AppTest::SetUp();
    CdmBuilder m;
    CdmEntity& customer = m.Entity("CUSTOMER", {"!ID", "NAME"});
    CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
    CdmAssociation& places = m.Association("PLACES");
    m.Link(customer, places, "0n");
    m.Link(order, places, "11");
    m.model.file_path = ScratchPath("shop.mcd");
    ASSERT_TRUE(CdmFileWrite({}, m.model));
    app.Start(m.model.file_path);
    cdm_window = app.Document().window();
    // Opening turns the associations into relationships and leaves the model without a path.
    app.Run([&] {
      ModelRecord& opened = *CdmWindowData(cdm_window)->model;
      // The path is put back because the generation derives the physical file from it: shop.mcd
      // leads to shop.mpd in the same folder. The model is then written again in the form that
      // opening gave it.
      opened.file_path = m.model.file_path;
      ASSERT_TRUE(CdmFileWrite({}, opened));
    });
  }

  // The generation's dialog, asked for from the conceptual window.
  WindowDriver GenerationDialog() {
    // After a generation the physical window is in front, and the command belongs to the
    // conceptual one, so that one is activated first.
    app.Run([&] { MdiActivate(cdm_window); });
    app.Menu("Dictionary", "Generate Physical Model ...");
    return app.Dialog(" Generating Physical Data Model ");
  }

  // Into the file named, or where the dialog proposes.
  PdmEditor* GenerateInto(const std::string& file) {
    WindowDriver dialog = GenerationDialog();
    dialog.Control("PDM File Name").Fill(file);
    dialog.Press("OK");
    // Gives null when the window in front is not a physical one, as when the generation was
    // refused.
    return PdmWindowData(app.Document().window());
  }

  PdmEditor* Generate(bool preserve_modifications = false) {
    WindowDriver dialog = GenerationDialog();
    // Pressing the box flips it, and its state on opening is not fixed, so it is pressed only when
    // it differs from what the caller wants.
    if (dialog.Control("Preserve Modifications").IsChecked() != preserve_modifications) {
      dialog.Press("Preserve Modifications");
    }
    dialog.Press("OK");
    return PdmWindowData(app.Document().window());
  }

  std::string Messages() {
    std::string text;
    app.Run([&] { text = MsgWndGetText(); });
    return text;
  }

  Window cdm_window;
};

// Tables are wider than their entities' symbols, whose places they take.
TEST_F(CdmGenerate, TablesInThePlacesOfTheirEntitiesStandApartAndEachOnAPage) {
  app.Run([&] {
    const ModelRecord& cdm = *CdmWindowData(cdm_window)->model;
    const GeoRect customer =
        GeoRectNormalize(ModelFindByCode<CdmEntity>(cdm, "CUSTOMER")->main_symbol->rect);
    SymObject& orders = *ModelFindByCode<CdmEntity>(cdm, "ORDERS")->main_symbol.Get();
    const GeoRect rect = GeoRectNormalize(orders.rect);
    // Puts ORDERS 100 units to the right of CUSTOMER with the tops level. If CUSTOMER ends at 5000
    // and ORDERS begins at 9000, the shift is 5000 + 100 - 9000 = -3900, and ORDERS then begins at
    // 5100. Tables wider than that gap would overlap if they simply took these places.
    SymMove(nullptr, orders, customer.x2 + 100 - rect.x1, customer.y2 - rect.y2);
  });
  // Moving the symbol has changed the conceptual model, so a question about saving comes first.
  // Answering No still lets the generation go on.
  app.Menu("Dictionary", "Generate Physical Model ...").TakeMessageBox("No");
  app.Dialog(" Generating Physical Data Model ").Press("OK");
  const PdmEditor* target = PdmWindowData(app.Document().window());
  app.Run([&] {
    EXPECT_THAT(DiagramClashes(*target->model->diagram.Get(), target->view->page,
                               LabelsOnSymbols::kClash, LineFaults::kClash),
                testing::IsEmpty());
  });
}

using CdmGenerateImported = AppTest;

// The references' labels, wider than the gaps between the imported entities, keep clear of the
// tables and of each other.
TEST_F(CdmGenerateImported, TheLabelsOfReferencesStayOutOfTheTables) {
  app.Start();
  app.Menu("File", "New CDM");
  app.Menu("File", "Import ...")
      .ChooseFile(WriteScratch("fleet.erx", ReadBytes(SourcePath("tests/cdm/erx/fleet.erx"))));
  app.Menu("Dictionary", "Generate Physical Model ...");
  while (app.HasMessageBox()) app.TakeMessageBox("No");
  app.Dialog(" Generating Physical Data Model ").Press("OK");
  while (app.HasMessageBox()) app.TakeMessageBox();
  const PdmEditor* target = PdmWindowData(app.Document().window());
  ASSERT_NE(target, nullptr);
  app.Run([&] {
    // Labels on symbols and faults in the lines count as clashes here, as do tables that overlap
    // or leave their page.
    EXPECT_THAT(DiagramClashes(*target->model->diagram.Get(), target->view->page,
                               LabelsOnSymbols::kClash, LineFaults::kClash),
                testing::IsEmpty());
    // The table of the many to many relationship stands between the tables that it joins.
    const auto rect_of = [&](std::string_view code) {
      return GeoRectNormalize(ModelFindByCode<DictTable>(*target->model, code)->main_symbol->rect);
    };
    // The centre of USES must fall within the smallest rectangle around the two tables that it
    // joins.
    EXPECT_TRUE(GeoRectHasPoint(GeoRectUnion(rect_of("MAINTENANCE_RECORD"), rect_of("SPARE_PART")),
                                GeoRectCenter(rect_of("USES"))));
  });
}

TEST_F(CdmGenerate, ARegenerationKeepsAChangeMadeBeforeAnArchive) {
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  ModelRecord& pdm = *first->model;
  // ID comes from CUSTOMER: the reference made from the relationship adds the customer's
  // identifier after the order's own column.
  EXPECT_THAT(ColumnCodes(pdm, "ORDERS"), ElementsAre("NUM", "ID"));
  EXPECT_EQ(pdm.file_path, ScratchPath("shop.mpd"));
  EXPECT_THAT(Messages(), HasSubstr("has been generated"));
  app.Run([&] {
    DictColumn* name = DictFindColumn(*ModelFindByCode<DictTable>(pdm, "CUSTOMER"), "NAME");
    name->SetCode("FULL_NAME");
    name->checks.unit = "chars";
    // The fields above were written directly, so the column has to be marked as modified by hand.
    ObjSetModified(*name);
  });
  // Archiving after the change is the point of the test: the renamed column must still count as
  // the user's change when the model is generated again.
  app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));

  PdmEditor* second = Generate(/*preserve_modifications=*/true);
  ASSERT_EQ(second, first) << "the window of the first generation is used again";
  EXPECT_TRUE(std::filesystem::exists(ScratchPath("shop.mpd")));
  EXPECT_THAT(ColumnCodes(*second->model, "CUSTOMER"), ElementsAre("ID", "FULL_NAME"));
  // The unit is found under the new code, so the column's other properties came through with its
  // name.
  EXPECT_EQ(DictFindColumn(*ModelFindByCode<DictTable>(*second->model, "CUSTOMER"), "FULL_NAME")
                ->checks.unit,
            "chars");
}

TEST_F(CdmGenerate, ATargetThatCannotBeSavedIsLeftWhole) {
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  app.Run([&] { DictNewTable(*first->model).SetCode("OWN"); });
  // A directory now has the name of the physical file, so no file can be written there.
  std::filesystem::create_directory(ScratchPath("shop.mpd"));
  app.Run([&] { MdiActivate(cdm_window); });
  app.Menu("Dictionary", "Generate Physical Model ...");
  app.Dialog(" Generating Physical Data Model ").Press("OK");
  while (app.HasMessageBox()) app.TakeMessageBox();
  EXPECT_THAT(Messages(), HasSubstr("could not be generated"));
  EXPECT_NE(ModelFindByCode<DictTable>(*first->model, "OWN"), nullptr);
  // CUSTOMER, ORDERS and the user's OWN: the failed run has neither removed nor added a table.
  EXPECT_EQ(TablesOf(*first->model).size(), 3);
}

TEST_F(CdmGenerate, SavingTheConceptualModelWritesThePhysicalModelOfTheGeneration) {
  PdmEditor* target = Generate();
  ASSERT_NE(target, nullptr);
  app.Run([&] {
    DictNewTable(*target->model).SetCode("OWN");
    // The physical window is left with an unsaved table, and Save is then given to the conceptual
    // window, marked as modified so that it has something to save.
    MdiActivate(cdm_window);
    ObjSetModified(*CdmWindowData(cdm_window)->model);
  });
  app.Menu("File", "Save");
  EXPECT_THAT(ReadBytes(ScratchPath("shop.mpd")), HasSubstr("OWN"));
  // The file beside the conceptual one is the physical model's own, so writing it also settles the
  // physical model's changes.
  EXPECT_FALSE(ModelIsChanged(*target->model));
}

// The user named the physical model's file: saving the conceptual model leaves it there, its
// changes still to save, and puts only a copy beside the conceptual file.
TEST_F(CdmGenerate, SavingTheConceptualModelKeepsThePhysicalModelInTheFileTheUserNamed) {
  const std::string own = ScratchPath("own.pdm");
  PdmEditor* target = GenerateInto(own);
  ASSERT_NE(target, nullptr);
  // The physical window is still in front after the generation, so this first Save writes own.pdm,
  // before OWN exists. The file can then show that the later Save of the conceptual model did not
  // touch it.
  app.Menu("File", "Save");
  app.Run([&] {
    DictNewTable(*target->model).SetCode("OWN");
    MdiActivate(cdm_window);
    ObjSetModified(*CdmWindowData(cdm_window)->model);
  });
  app.Menu("File", "Save");
  EXPECT_EQ(target->model->file_path, own);
  EXPECT_TRUE(ModelIsChanged(*target->model));
  // The copy beside the conceptual file has the new table, while own.pdm stays as it was and the
  // model keeps its path and its changes.
  EXPECT_THAT(ReadBytes(ScratchPath("shop.mpd")), HasSubstr("OWN"));
  EXPECT_THAT(ReadBytes(own), Not(HasSubstr("OWN")));
  app.Run([&] { MdiActivate(target->window); });
  app.Menu("File", "Save");
  EXPECT_THAT(ReadBytes(own), HasSubstr("OWN"));
}

// The window that shows the chosen file receives the generation; without a merge, what it holds
// unsaved goes only once its user has said so.
TEST_F(CdmGenerate, AWindowOnTheChosenFileLosesNoChangeUnasked) {
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  const std::string other = ScratchPath("other.pdm");
  PdmEditor* shown = nullptr;
  app.Run([&] {
    // Writes a second file without giving the first window a new path, so two physical windows are
    // open and the dialog names the file of the second.
    ASSERT_TRUE(ModelFileWriteCopy({}, *first->model, other));
    shown = PdmOpenModelFile(other);
    DictNewTable(*shown->model).SetCode("OWN");
  });
  ASSERT_NE(shown, nullptr);
  // The first round cancels and the second agrees. The question must come both times, which shows
  // that cancelling left the unsaved table in the window.
  for (const std::string answer : {"Cancel", "Yes"}) {
    WindowDriver dialog = GenerationDialog();
    dialog.Control("PDM File Name").Fill(other);
    // Switches the merge off; with it on, the window's changes would be carried over and nothing
    // would be lost.
    dialog.Press("Preserve Modifications");
    dialog.Press("OK");
    EXPECT_THAT(app.TakeMessageBox(answer), HasSubstr("has been changed"));
  }
  // After Yes, the file holds the table OWN, while the model in the window is the generated one,
  // without it.
  EXPECT_THAT(ReadBytes(other), HasSubstr("OWN"));
  EXPECT_EQ(ModelFindByCode<DictTable>(*shown->model, "OWN"), nullptr);
  EXPECT_NE(ModelFindByCode<DictTable>(*shown->model, "CUSTOMER"), nullptr);
}

// Its first save would write the physical model over the conceptual one.
TEST_F(CdmGenerate, RefusesTheFileOfTheConceptualModelForThePhysicalOne) {
  WindowDriver dialog = GenerationDialog();
  dialog.Control("PDM File Name").Fill(ScratchPath("shop.mcd"));
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("holds a model that is open"));
  // The refusal has opened no physical window: the one in front is still the conceptual one.
  EXPECT_EQ(PdmWindowData(app.Document().window()), nullptr);
}

TEST_F(CdmGenerate, AnUnreadableDefinitionLeavesTheTargetWhole) {
  // Without a path for the conceptual model, the dialog has no file to propose, and the physical
  // model stays without one too, as the last line checks.
  app.Run([&] { CdmWindowData(cdm_window)->model->file_path.clear(); });
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  app.Run([&] { DictNewTable(*first->model).SetCode("OWN"); });
  // The dialog lists copies of the definitions, which are spoilt before OK.
  const std::filesystem::path copies = ScratchPath("defs");
  std::filesystem::create_directory(copies);
  app.Run([&] {
    for (const auto& file : std::filesystem::directory_iterator(DbmsDefGetPath())) {
      std::filesystem::copy_file(file.path(), copies / file.path().filename());
    }
    // Points the application at the copies, so that emptying the files below leaves the installed
    // definitions alone.
    ProfAppWriteString(def_key::kDirectory, copies.string());
    MdiActivate(cdm_window);
  });
  app.Menu("Dictionary", "Generate Physical Model ...");
  WindowDriver dialog = app.Dialog(" Generating Physical Data Model ");
  // The dialog is already open and has its list. Emptying the files now makes the reading fail
  // after OK, when a target has been chosen and could be damaged.
  for (const auto& file : std::filesystem::directory_iterator(copies)) {
    std::filesystem::resize_file(file.path(), 0);
  }
  dialog.Press("OK");
  while (app.HasMessageBox()) app.TakeMessageBox();
  EXPECT_NE(ModelFindByCode<DictTable>(*first->model, "OWN"), nullptr);
  // CUSTOMER, ORDERS and OWN are still there, so the old content was not cleared before the
  // definition was read.
  EXPECT_EQ(TablesOf(*first->model).size(), 3);
  EXPECT_EQ(first->model->file_path, "");
}

TEST_F(CdmGenerate, RegeneratingAModelWithoutAFileAsksNothing) {
  app.Run([&] { CdmWindowData(cdm_window)->model->file_path.clear(); });
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  // Each regeneration keeps the previous model in a temporary file of its own.
  for (int again = 0; again < 2; ++again) {
    // The same window must come back in both rounds with no question and no path, although changes
    // are preserved and there is no file to compare with.
    ASSERT_EQ(Generate(/*preserve_modifications=*/true), first);
    EXPECT_FALSE(app.HasMessageBox());
    EXPECT_EQ(first->model->file_path, "");
  }
}

// Two settings are changed between the runs and must fare differently: the window's line style is
// applied to the new reference, while the model's generation option returns to its former value.
TEST_F(CdmGenerate, ARegenerationTakesTheRoutingOfTheWindowAndTheOptionsOfTheDbms) {
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  bool primary_key_index = false;
  app.Run([&] {
    first->options.line_style = Routing::kOrthogonal;
    GenOptions& options = ModelGenOptions(*first->model);
    primary_key_index = options.primary_key_index;
    // Inverts the value, whatever it was, so that the comparison after the second run can tell a
    // restored option from one carried over.
    options.primary_key_index = !primary_key_index;
  });
  ASSERT_EQ(Generate(), first);
  app.Run([&] {
    const ModelRecord& pdm = *first->model;
    EXPECT_EQ(ModelGenOptions(*first->model).primary_key_index, primary_key_index);
    ASSERT_EQ(ReferencesOf(pdm).size(), 1u);
    const auto* line = SymAs<LinkObject>(ObjFindSymbol(*ReferencesOf(pdm).front(), pdm));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->routing, Routing::kOrthogonal);
  });
}

}  // namespace

namespace {

// With sub-models built in.
class SubBuiltCdmGenerate : public CdmGenerate {};

// Generates twice into one window, first with the sub-model SALES and then without it. The second
// run also preserves the user's changes and graphics, which must not bring the sub-model back from
// the earlier result.
TEST_F(SubBuiltCdmGenerate, AsksTheScopeFirstAndGivesThePhysicalModelTheSubModels) {
  app.Run([&] {
    ModelRecord& cdm = *CdmWindowData(cdm_window)->model;
    KeptSubModel& kept = SubModelKeep(cdm, CdmNewModel());
    kept.model->SetName("Sales");
    kept.model->SetCode("SALES");
    SubModelCreateDiagram(kept);
    CdmEntity& customer = *ModelFindByCode<CdmEntity>(cdm, "CUSTOMER");
    // Membership and drawing are separate steps: the entity becomes a member here, and the next
    // line gives it a symbol on the sub-model's diagram.
    SubModelAddObject(*kept.model, customer);
    CdmAddSymbol(*kept.diagram, customer, CdmNewEntitySymbol(*kept.diagram, {500, 500}));
    MdiActivate(cdm_window);
  });
  app.Menu("Dictionary", "Generate Physical Model ...");
  WindowDriver scope = app.Dialog(" Scope of the Generation ");
  scope.Screenshot("cdm_generation_scope");
  EXPECT_TRUE(scope.Control("Generate the Whole Model").IsChecked());
  // The window in front shows the whole model, so there is no current sub-model to choose.
  EXPECT_FALSE(scope.Control("Generate the Current Sub-Model").IsEnabled());
  scope.Press("OK");
  // The new sub-model has changed it.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("Save it"));

  WindowDriver dialog = app.Dialog(" Generating Physical Data Model ");
  ASSERT_TRUE(dialog.Control("Generate Sub-models").IsEnabled());
  if (!dialog.Control("Generate Sub-models").IsChecked()) dialog.Press("Generate Sub-models");
  dialog.Press("OK");
  const ModelRecord& pdm = *PdmWindowData(app.Document().window())->model;
  ASSERT_EQ(pdm.sub_models.size(), 1u);
  EXPECT_EQ(pdm.sub_models[0]->Code(), "SALES");
  // CUSTOMER was the sub-model's one entity, so its table is a member on the physical side and
  // ORDERS is not.
  EXPECT_TRUE(ModelHasObject(*pdm.sub_models[0], *ModelFindByCode<DictTable>(pdm, "CUSTOMER")));
  EXPECT_FALSE(ModelHasObject(*pdm.sub_models[0], *ModelFindByCode<DictTable>(pdm, "ORDERS")));
  // Its symbols are fitted to what they show, as the main diagram's are, with no window on it.
  app.Run([&] {
    EXPECT_EQ(pdm.sub_models[0]->window, Window{});
    SymObject* symbol =
        ObjFindSymbol(*ModelFindByCode<DictTable>(pdm, "CUSTOMER"), *pdm.sub_models[0]);
    ASSERT_NE(symbol, nullptr);
    const GeoRect fitted = SymGetRect(*symbol);
    // Fitting the symbol again must change nothing. The sub-model has no window, so the measuring
    // is done with the context of the main physical window.
    SymAutoSize(GedContext(*PdmWindowData(pdm.window)), *symbol);
    EXPECT_EQ(SymGetRect(*symbol), fitted);
  });

  // Regenerated without them, with what the user changed: the previous file's stay out.
  app.Run([&] { MdiActivate(cdm_window); });
  app.Menu("Dictionary", "Generate Physical Model ...");
  app.Dialog(" Scope of the Generation ").Press("OK");
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("Save it"));
  WindowDriver again = app.Dialog(" Generating Physical Data Model ");
  // The boxes are read before they are pressed, because the dialog may open with the choices of
  // the first run, and a press would then switch them the wrong way.
  if (!again.Control("Preserve Modifications").IsChecked()) again.Press("Preserve Modifications");
  if (!again.Control("Preserve Graphics").IsChecked()) again.Press("Preserve Graphics");
  if (again.Control("Generate Sub-models").IsChecked()) again.Press("Generate Sub-models");
  again.Press("OK");
  const ModelRecord& regenerated = *PdmWindowData(app.Document().window())->model;
  // The model record is reused for the new content, so the earlier reference still refers to a
  // live model.
  EXPECT_EQ(&regenerated, &pdm);
  EXPECT_TRUE(regenerated.sub_models.empty());
  EXPECT_NE(ModelFindByCode<DictTable>(regenerated, "CUSTOMER"), nullptr);
}

TEST_F(CdmGenerate, CancellingTheScopeGeneratesNothing) {
  app.Run([&] {
    ModelRecord& cdm = *CdmWindowData(cdm_window)->model;
    // An empty sub-model is enough to make the generation ask for its scope.
    SubModelKeep(cdm, CdmNewModel());
    // Keeping a sub-model changes the model; clearing the mark avoids the question about saving.
    ModelSetModified(cdm, false);
    MdiActivate(cdm_window);
  });
  app.Menu("Dictionary", "Generate Physical Model ...");
  app.Dialog(" Scope of the Generation ").Press("Cancel");
  // Cancelling ends the command there: the conceptual window stays in front and no physical one is
  // opened.
  EXPECT_EQ(app.Document().window(), cdm_window);
}

}  // namespace
