// The readers that add to a model: merging, regenerating, pasting and importing attributes.
#include "model/file/merge.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "dbms/def/model_dbms.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/exa_store.h"
#include "model/file/drawn_model.h"
#include "model/file/exa_file.h"
#include "model/file/hooks.h"
#include "model/file/model_file.h"
#include "model/file/object_clipboard.h"
#include "model/file/object_layouts.h"
#include "model/file/regenerate.h"
#include "model/journal.h"
#include "pdm/query/sql/query_parser.h"
#include "support/files.h"
#include "support/messages.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::optional<std::string> OwnerOf(const DictObject& object) {
  return ExaGetValue(object, "Owner", ExaConstantNames::kLeave);
}

class TwoModels : public testing::Test {
 protected:
  // Declared before the models, so that it is there when they are built and still there when they
  // are destroyed.
  CapturedMessages messages;
  DrawnModel source;
  DrawnModel target;
};

class Merge : public TwoModels {
 protected:
  bool Run() { return MergeFileRead({}, target.model, source.SaveCopy(), PlaceAll::kNo); }
};

// Merges a model with its own saved copy: a single question is asked, its answer covers the rest,
// and the bytes stay the same.
TEST_F(Merge, ItsOwnFileWithNoToAllChangesNothing) {
  target.FillWithEverything();
  // Plain drawings stand for no object, so a merge has nothing to match them with and would add
  // them again. The snapshot holds handles, tested before use, since destroying one symbol may
  // take a link that ends at it along.
  for (Handle<SymObject> symbol : GobjGroupSnapshot(*target.diagram)) {
    if (symbol && !symbol->object) SymDestroy(*symbol.Get());
  }
  const std::string path = target.SaveCopy();
  ModelSetModified(target.model, false);
  messages.Answer(SeriesAnswer::kNoToAll);
  ASSERT_TRUE(MergeFileRead({}, target.model, path, PlaceAll::kNo));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre("The Domain \"KEY\" already exists. Do you want to replace it ?"));
  EXPECT_FALSE(ModelIsModified(target.model));
  EXPECT_EQ(StrLines(target.Bytes()), StrLines(ReadBytes(path)));
}

TEST_F(Merge, AnEmptyModelGetsEverythingButTheJournal) {
  source.FillWithEverything();
  ASSERT_TRUE(MergeModel({}, target.model, source.model, PlaceAll::kYes));
  EXPECT_EQ(target.model.Code(), "SHOP");
  EXPECT_EQ(ModelObjectCount(target.model), ModelObjectCount(source.model));
  EXPECT_EQ(GobjGroupCount(*target.diagram), GobjGroupCount(*source.diagram));
  EXPECT_TRUE(ModelListOfClass<DictProcedure>(target.model).at(0)->is_function);
  const DictView& view = *ViewsOf(target.model).at(0);
  EXPECT_TRUE(view.main_symbol);
  EXPECT_THAT(CodesOf(RulesOf(view)), ElementsAre("POLITE"));
  EXPECT_EQ(OwnerOf(view), "Ann");
  EXPECT_EQ(target.Table("CUSTOMER").source_id, 0);
  EXPECT_EQ(RedoJournalOf(target.model), nullptr);
}

TEST_F(Merge, AsksForEachMatchAndStopsAtCancel) {
  for (DrawnModel* m : {&source, &target}) {
    // In the source both columns are INTEGER and the index is on B; in the target they are DATE
    // and it is on A. This lets the checks below tell which side won.
    m->Table("T", {m == &source ? "A INTEGER" : "A DATE", m == &source ? "B INTEGER" : "B DATE"});
    m->Index("T", "I", {m == &source ? "B" : "A"});
    m->AltKey("T", "K", {"A"});
  }
  target.Table("T").label = "kept";
  DictNewProcedure(source.model);
  ModelSetModified(target.model, false);
  using enum SeriesAnswer;
  // In the order of the questions: yes for the table, no for column A, yes for column B, yes for
  // the index, cancel at the alternate key.
  for (SeriesAnswer answer : {kYes, kNo, kYes, kYes, kCancel}) messages.Answer(answer);

  EXPECT_FALSE(Run());
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("Table \"T\""), HasSubstr("column \"A\" of the Table \"T\""),
                          HasSubstr("column \"B\""), HasSubstr("index \"I\""),
                          HasSubstr("alternate key \"K\"")));
  // Cancelling undoes nothing: column B and the index are already replaced, and the model counts
  // as modified. The procedure, which would come after the last question, does not arrive.
  EXPECT_TRUE(ModelIsModified(target.model));
  EXPECT_EQ(target.Table("T").label, "kept");
  EXPECT_EQ(target.Column("T.A").data_type, "DATE");
  EXPECT_EQ(target.Column("T.B").data_type, "INTEGER");
  EXPECT_THAT(CodesOf(ColumnsOf(*IndexesOf(target.Table("T")).at(0))), ElementsAre("B"));
  EXPECT_THAT(ModelListOfClass<DictProcedure>(target.model), IsEmpty());
}

TEST_F(Merge, DropsAReferenceThatIsThereUnderAnotherCodeAndDrawsTheRestBeside) {
  for (DrawnModel* m : {&source, &target}) {
    m->Draw(m->Table("P", {"ID pk"}));
    m->Draw(m->Table("C", {"ID"}), {0, 9000});
    m->Draw(m->Reference("P", "C", {"ID"}));
  }
  // Both references join P and C on ID and now differ only in their code, which is not enough to
  // keep the second one.
  ReferencesOf(source.model).front()->SetCode("OTHER");
  // Lower case makes this a table of its own beside P, as the count of four symbols below shows:
  // P, C, their link and p.
  source.Draw(source.Table("p", {}));
  messages.Answer(SeriesAnswer::kYesToAll);
  ASSERT_TRUE(Run());
  EXPECT_THAT(CodesOf(ReferencesOf(target.model)), ElementsAre("P_C"));
  // The pair of columns that the dropped reference joined goes with it.
  EXPECT_EQ(ModelListOfClass<DictColumnPair>(target.model).size(), 1);
  EXPECT_EQ(GobjGroupCount(*target.diagram), 4);
  // P and C span 0 to 4000 across and 0 to 12000 down, so (2000, 6000) is the middle of what was
  // drawn before. The new symbol's centre must come out at (-5601, 2400), to the side of both.
  EXPECT_EQ(GeoRectCenter(target.Table("p").main_symbol->rect),
            (GeoPoint{2000 - 7601, 6000 - 3600}));
}

TEST_F(Merge, AFileThatLeavesColumnsOutReplacesOnlyWhatItHas) {
  target.Table("T", {"A DATE"});
  target.Column("T.A").mandatory = true;
  messages.Answer(SeriesAnswer::kYesToAll);
  // The table row is code T with number 1, and the column row refers to that number. Neither
  // section has a name or the mandatory flag, so what the target had must stay.
  ASSERT_TRUE(MergeFileRead(
      {}, target.model,
      WriteModelText(SectionText("ORVTABL", "CODE:A30 TABL:N8", "T 1") +
                     SectionText("ORVCOLN", "TABL:N8 CODE:A30 DTTP:A30", "1 A INTEGER")),
      PlaceAll::kNo));
  const DictColumn& column = target.Column("T.A");
  EXPECT_EQ(column.data_type, "INTEGER");
  EXPECT_EQ(column.Name(), "A");
  EXPECT_TRUE(column.mandatory);
  EXPECT_TRUE(column.displayed);
}

// ---- A model in memory that is emptied, into one without objects, as reverse engineering
// merges what it has read ----

// Every field that a file holds of each object gets a value of its own, of the kinds that a file
// does not give back as they are: letters beyond ASCII, blanks at the end, more than a column or
// a line holds, line breaks.
void FillEveryField(ModelRecord& model) {
  for (DictObject* object : ModelListAll(model)) {
    const ObjectSection& section =
        *std::ranges::find(ObjectSections(), object->Class(), &ObjectSection::class_id);
    for (int column = kRowIdentityColumns; column < ListCount(section.fields); ++column) {
      const ObjectField& field = section.fields[column];
      if (!field.set || field.built) continue;
      // Tag and id together make the value differ from field to field and object to object, so a
      // mix-up shows. It starts beyond ASCII and ends in a blank.
      const std::string own = fmt::format("\xE9{}{} ", field.column.tag, object->id);
      // What a merge tells objects apart by stays as a file holds it.
      const bool by_name =
          object->Class() == ObjClass::kTablespace || object->Class() == ObjClass::kStorage;
      // Tablespaces and storages go by NAME, the others by CODE. The object with id 12 gets C12,
      // which is unique and plain enough to come back from a file unchanged.
      if (field.column.tag == (by_name ? "NAME" : "CODE")) {
        field.set(*object, CellValue(fmt::format("C{}", object->id)));
        continue;
      }
      switch (field.column.format.type) {
        case DataTblType::kLong:
          field.set(*object, CellValue(field.get(*object).number == 0 ? 1 : 0));
          break;
        case DataTblType::kString:
          field.set(*object, CellValue(own + std::string(field.column.format.width, 'a') + " "));
          break;
        default:
          // Ends in a backslash, the sign by which a value goes on in the next line, and has a
          // line of over 300 characters.
          field.set(*object, CellValue(own + "\r\nof two lines,  " + std::string(300, 'b') + "\\"));
      }
    }
  }
}

// A model such as a reverse engineering reads, with a value of its own in every field, and what
// no file keeps: the marks of a conversion, a changed flag, a number, an index's description.
void ReadModel(ModelBuilder& m) {
  ModelDbmsDef(m.model).table_options.defaults = "engine stone";
  m.Domain("MONEY", "decimal(9,2)");
  m.Table("CUSTOMER", {"ID integer pk", "NAME char(30)", "BALANCE domain=MONEY"});
  m.Table("ORDERS", {"ID integer pk", "CUSTOMER integer"});
  m.Reference("CUSTOMER", "ORDERS", {"ID=CUSTOMER"});
  m.Index("ORDERS", "BY_CUSTOMER", {"CUSTOMER", "ID desc"});
  m.AltKey("CUSTOMER", "BY_NAME", {"NAME"});
  // Made after the index, the column comes before it in the file.
  m.AddColumn("ORDERS", "PLACED date");
  DictNewProcedure(m.model);
  DictNewTablespace(m.model);
  DictNewStorage(m.model);
  DictView& first = m.View("FIRST", {"CUSTOMER"});
  DictView& second = m.View("SECOND", {"ORDERS"});
  // A view names one that comes before it in the file, and one after.
  first.objects.Add(second);
  second.objects.Add(first);
  second.objects.Add(*ReferencesOf(m.model).front());
  // These are looked up now because FillEveryField gives new codes, after which the old ones no
  // longer lead to these objects.
  DictTable& customer = m.Table("CUSTOMER");
  DictColumn& foreign_key = m.Column("ORDERS.CUSTOMER");
  DictColumn& key = m.Column("CUSTOMER.ID");
  DictIndex& index = *IndexesOf(m.Table("ORDERS")).front();
  // What is set after this call keeps its plain value, which the filling would otherwise replace
  // where it is a stored field.
  FillEveryField(m.model);
  first.query = QryParseSql("select NAME from CUSTOMER where ID > 1 order by NAME");
  // Made after the filling, so its options are empty while the defaults in the DBMS definition are
  // "engine stone"; the two ways of merging must treat that alike.
  m.Table("BLANK", {}).options.clear();
  customer.generate = false;
  ReferencesOf(m.model).front()->identifying = true;
  foreign_key.source_table = &customer;
  ObjSetModified(key);
  index.number = 7;
  index.description = "kept nowhere";
}

// The second table is made under another code and then renamed, since asking for T again would
// give the first one back.
void TwoTablesOfOneCode(ModelBuilder& m) {
  m.Table("T", {"A integer"});
  m.Table("U", {"B integer"}).SetCode("T");
}

void TwoColumnsOfOneCode(ModelBuilder& m) {
  m.Table("T", {"A integer", "B integer"});
  m.Column("T.B").SetCode("A");
}

// "T" and "T ", which a file reads alike.
void CodesThatAFileReadsAlike(ModelBuilder& m) {
  m.Table("T", {"A integer"});
  m.Table("U", {"B integer"}).SetCode("T ");
}

// What a file does not show: each object with its ids, texts, flags and number, the ids of its
// links in their order, and the marks that files do not keep.
std::vector<std::string> Inside(const ModelRecord& model) {
  std::vector<std::string> lines;
  for (const DictObject* object : ModelListAll(model)) {
    std::string line = fmt::format("{} {} {} {} {} {} {}", static_cast<int>(object->Class()),
                                   object->id, object->persistent_id, object->Name(),
                                   object->Code(), object->flags.Bits(), object->number);
    // The order of the links counts, not just which there are, so a merge that shuffles columns
    // gives a different line.
    for (const DictLink* link : object->referrers) line += fmt::format(" {}", link->id);
    if (const auto* table = ObjCast<DictTable>(object)) line += table->generate ? "" : " -";
    if (const auto* column = ObjCast<DictColumn>(object)) line += column->source_table ? " <" : "";
    if (const auto* reference = ObjCast<DictReference>(object)) {
      line += reference->identifying ? " !" : "";
    }
    lines.push_back(line + " " + object->description.str());
  }
  return lines;
}

// With the ids and dates that tell two models apart made alike.
std::string SavedBytes(ModelRecord& model) {
  model.id = model.persistent_id = model.number = 1;
  model.creation_date = model.modification_date = 0;
  FileStream stream;
  ModelFileWriteStream(stream, model);
  return stream.bytes;
}

struct TakenCase {
  std::string_view what;
  void (*build)(ModelBuilder&);
  bool taken;  // the read model's own records become the target's
};

// Builds the same model twice and merges it in two ways, one that empties the source and one that
// copies it, then compares both targets. The case only decides whether records may be handed over
// as they are: with codes that clash, the merge has to ask, and the first table is no longer the
// same record.
TEST(MergeModelEmptied, GivesWhatItsFileWouldGiveAndTakesTheRecordsWhereNothingIsAsked) {
  const TakenCase cases[] = {
      {"every field", ReadModel, true},
      {"two tables of one code", TwoTablesOfOneCode, false},
      {"two columns of one code", TwoColumnsOfOneCode, false},
      {"codes that a file reads alike", CodesThatAFileReadsAlike, false},
  };
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedMessages messages;
    ModelBuilder read;
    ModelBuilder copy_of_read;
    ModelBuilder taker;
    ModelBuilder copier;
    for (ModelBuilder* m : {&read, &copy_of_read, &taker, &copier}) {
      ModelDbmsDef(m->model).table_options.defaults = "engine stone";
    }
    for (ModelBuilder* m : {&read, &copy_of_read}) {
      ObjCopyNameCode(m->model, taker.model);
      c.build(*m);
    }
    // Only the address is kept, for comparison: after the merge this table belongs to the taker or
    // may no longer exist.
    const DictTable* first = TablesOf(read.model).front();
    // One answer for each of the two merges, which ask once each when codes clash and not at all
    // otherwise.
    messages.Answer(SeriesAnswer::kYesToAll);
    messages.Answer(SeriesAnswer::kYesToAll);

    ASSERT_TRUE(MergeModel({}, taker.model, read.model, PlaceAll::kYes, MergedSource::kEmptied));
    ASSERT_TRUE(MergeModel({}, copier.model, copy_of_read.model, PlaceAll::kYes));
    EXPECT_EQ(ModelObjectCount(read.model), 0);
    EXPECT_EQ(TablesOf(taker.model).front() == first, c.taken);
    EXPECT_EQ(Inside(taker.model), Inside(copier.model));
    EXPECT_EQ(StrLines(SavedBytes(taker.model)), StrLines(SavedBytes(copier.model)));
    EXPECT_EQ(messages.TakeBoxes().size(), c.taken ? 0u : 2u);
  }
}

// `source` is the previous model, and `target` the fresh one.
class Regeneration : public TwoModels {
 protected:
  // Builds both models alike, with matching source ids: CUSTOMER gets 1, its columns 2, 3 and 4,
  // ORDERS 5 and its ID 6, while the reference has 9. The tables are drawn at 5000 and 25000, and
  // the reference last, as it needs the symbols of both.
  Regeneration() {
    for (DrawnModel* m : {&source, &target}) {
      m->Table("CUSTOMER", {"ID INTEGER pk", "NAME CHAR(9)", "FAX"});
      m->Table("ORDERS", {"ID INTEGER"});
      DictReference& reference = m->Reference("CUSTOMER", "ORDERS", {"ID"});
      Generated(reference, 9);
      int32_t source_id = 0;
      for (DictTable* table : TablesOf(m->model)) {
        m->Draw(*table, {++source_id * 5000, 0});
        Generated(*table, source_id);
        for (DictColumn* column : ColumnsOf(*table)) Generated(*column, ++source_id);
      }
      m->Draw(reference);
    }
  }

  // Marks an object as coming from the conceptual model. The code at that time is kept as
  // database_code, so a later SetCode leaves a difference that tells of a rename by the user.
  template <typename T>
  static void Generated(T& object, int32_t source_id) {
    object.source_id = source_id;
    object.database_code = object.Code();
  }

  bool Run(Preserve preserve) {
    return MergeRegeneratedFile({}, target.model, source.SaveCopy(), preserve);
  }
};

TEST_F(Regeneration, KeepsWhatTheUserDidAndWhatTheConceptualModelDecides) {
  source.Table("CUSTOMER").SetName("Renamed");
  DictColumn& name = source.Column("CUSTOMER.NAME");
  name.SetCode("FULL_NAME");
  name.checks.unit = "chars";
  PtrListMoveTo(source.Table("CUSTOMER").referrers, &name, 0);
  // Has a source id that the fresh model lacks, so it counts as removed there and must not return;
  // OWN below is given none, so it is the user's and stays.
  Generated(source.Table("DROPPED", {"X"}), 77);
  source.Table("OWN", {"ID"});
  source.Reference("CUSTOMER", "OWN", {"ID"}).database_code = "ARCHIVED";
  source.Rule("RULE", {&name}).description = "own";
  source.View("VIEW", {"OWN"});
  target.Column("CUSTOMER.NAME").data_type = "CHAR(40)";
  // A column new in the fresh model, put first there, to show that the previous order wins and new
  // columns follow behind.
  PtrListMoveTo(target.Table("CUSTOMER").referrers, &target.AddColumn("CUSTOMER", "GAINED"), 0);

  ASSERT_TRUE(Run(Preserve::kObjects));
  EXPECT_THAT(CodesOf(TablesOf(target.model)), ElementsAre("CUSTOMER", "ORDERS", "OWN"));
  EXPECT_EQ(target.Table("CUSTOMER").Name(), "CUSTOMER");
  EXPECT_THAT(CodesOf(ColumnsOf(target.Table("CUSTOMER"))),
              ElementsAre("FULL_NAME", "ID", "FAX", "GAINED"));
  const DictColumn& full_name = target.Column("CUSTOMER.FULL_NAME");
  // The type comes from the fresh model, while the code, the unit and the rule come from the
  // previous one.
  EXPECT_EQ(full_name.data_type, "CHAR(40)");
  EXPECT_EQ(full_name.checks.unit, "chars");
  EXPECT_EQ(RulesOf(full_name).at(0)->description, "own");
  ASSERT_EQ(ReferencesOf(target.model).size(), 2);
  for (const DictReference* reference : ReferencesOf(target.model)) {
    EXPECT_THAT(JoinTextsOf(*reference), ElementsAre("ID=ID"));
  }
  EXPECT_EQ(ViewsOf(target.model).at(0)->id, target.model.last_object_id - 1);
}

TEST_F(Regeneration, KeepsAChangedColumnAndReferenceAfterAnArchive) {
  // An archive stamps the codes in the database with the user's codes.
  DictColumn& name = source.Column("CUSTOMER.NAME");
  name.SetCode("FULL_NAME");
  // Code and database code now agree, so the rename no longer shows by comparing them; the fresh
  // column is still NAME, with the same source id 3.
  name.database_code = "FULL_NAME";
  name.checks.unit = "chars";
  DictReference& reference = *ReferencesOf(source.model).front();
  reference.SetCode("PLACES");
  reference.database_code = "PLACES";

  ASSERT_TRUE(Run(Preserve::kObjects));
  EXPECT_THAT(CodesOf(ColumnsOf(target.Table("CUSTOMER"))), ElementsAre("ID", "FULL_NAME", "FAX"));
  EXPECT_EQ(target.Column("CUSTOMER.FULL_NAME").checks.unit, "chars");
  EXPECT_THAT(CodesOf(ReferencesOf(target.model)), ElementsAre("PLACES"));
}

TEST_F(Regeneration, TellsApartColumnsOfOneTableCopiedFromOneSource) {
  // A table that refers to itself has a copy of its key, which comes from the same attribute.
  for (DrawnModel* m : {&source, &target}) {
    // Gives BOSS_ID the source id 2 that ID has, so the id alone cannot tell the two apart.
    Generated(m->AddColumn("CUSTOMER", "BOSS_ID"), m->Column("CUSTOMER.ID").source_id);
  }
  source.Column("CUSTOMER.BOSS_ID").checks.unit = "boss";

  ASSERT_TRUE(Run(Preserve::kObjects));
  EXPECT_THAT(CodesOf(ColumnsOf(target.Table("CUSTOMER"))),
              ElementsAre("ID", "NAME", "FAX", "BOSS_ID"));
  EXPECT_EQ(target.Column("CUSTOMER.BOSS_ID").checks.unit, "boss");
  EXPECT_EQ(target.Column("CUSTOMER.ID").checks.unit, "");
}

TEST_F(Regeneration, CarriesSymbolsValuesAndRemovalsOnlyWithTheGraphics) {
  DictTable& customer = source.Table("CUSTOMER");
  SymMove(nullptr, *customer.main_symbol.Get(), 0, 20'000);
  source.DefineAttribute(ObjClass::kTable, "Owner");
  ExaSetValue(customer, "Owner", "Ann", ExaConstantNames::kLeave);
  // Logged before it is destroyed, because the entry is made from the column itself.
  RedoLogDeleteColn(source.Column("CUSTOMER.FAX"));
  ObjDestroy(source.Column("CUSTOMER.FAX"));
  const DictTable& fresh = target.Table("CUSTOMER");

  ASSERT_TRUE(Run(Preserve::kObjects));
  // Without the graphics the removal in the journal is not applied, so FAX is still there.
  EXPECT_EQ(ColumnsOf(fresh).size(), 3);
  EXPECT_NE(fresh.main_symbol->rect, customer.main_symbol->rect);

  // Runs again on the same target, so the symbols must be matched and moved, not added: two tables
  // and a link make the three counted below.
  ASSERT_TRUE(Run(Preserve::kGraphicsToo));
  EXPECT_THAT(CodesOf(ColumnsOf(fresh)), ElementsAre("ID", "NAME"));
  EXPECT_EQ(RedoJournalOf(target.model)->entries.size(), 1);
  EXPECT_EQ(OwnerOf(fresh), "Ann");
  EXPECT_EQ(fresh.main_symbol->rect, customer.main_symbol->rect);
  EXPECT_EQ(GobjGroupCount(*target.diagram), 3);
}

using Paste = TwoModels;

TEST_F(Paste, GivesATableANewCodeAndAllThatItHas) {
  source.FillWithEverything();
  EXPECT_EQ(ObjClipPackSelection(source.model), std::nullopt);
  SymSelect(nullptr, *source.Table("CUSTOMER").main_symbol.Get());
  SymSelect(nullptr, *ReferencesOf(source.model).front()->main_symbol.Get());
  const std::string data = ObjClipPackSelection(source.model).value();
  EXPECT_EQ(data.find("CUSTOMER"), data.npos);

  // In the source the codes are taken, so copies become CUSTOMER2, KEY2 and POLITE2; the empty
  // target lets them keep their own.
  for (const auto& [m, suffix] : {std::pair{&source, "2"}, {&target, ""}}) {
    ASSERT_TRUE(ObjClipUnpack({}, m->model, data));
    const DictTable& table = m->Table(std::string("CUSTOMER") + suffix);
    EXPECT_THAT(CodesOf(ColumnsOf(table)), ElementsAre("ID", "NAME"));
    EXPECT_EQ(ColumnsOf(table).front()->domain->Code(), std::string("KEY") + suffix);
    EXPECT_THAT(CodesOf(ColumnsOf(*IndexesOf(table).at(0))), ElementsAre("NAME", "ID"));
    EXPECT_THAT(CodesOf(RulesOf(table)), ElementsAre(std::string("POLITE") + suffix));
    // ORDERS was not selected, so the reference has an end missing and is left out, together with
    // its symbol.
    EXPECT_THAT(ReferencesOf(table), IsEmpty());
    EXPECT_EQ(OwnerOf(table), "Ann");
    EXPECT_FALSE(table.main_symbol->InSynonymChain());
  }
  EXPECT_EQ(GobjGroupCount(*target.diagram), 1);
}

TEST_F(Paste, TakesTheObjectsInsideAGroup) {
  source.Draw(source.Table("P", {"ID pk"}));
  source.Draw(source.Table("C", {"ID"}), {0, 9000});
  source.Draw(source.Reference("P", "C", {"ID"}));
  auto group = GobjGroupCreate();
  // Taking a symbol changes the diagram's member list, so the loop runs over a snapshot.
  for (Handle<SymObject> symbol : GobjGroupSnapshot(*source.diagram)) {
    GobjGroupAddMember(*group, GobjGroupTake(*symbol.Get()));
  }
  SymSelect(nullptr, GobjGroupAddMember(*source.diagram, std::move(group)));

  ASSERT_TRUE(ObjClipUnpack({}, target.model, ObjClipPackSelection(source.model).value()));
  const DictReference& reference = *ReferencesOf(target.model).at(0);
  EXPECT_THAT(JoinTextsOf(reference), ElementsAre("ID=ID"));
  EXPECT_EQ(reference.main_symbol->owner, target.diagram->members.front());
}

class AttributeFile : public TwoModels {
 protected:
  ExaImportResult Import(const std::string& from) {
    return ExaLoadFile({}, store, from, ExaValues::kLeave, ExaReplace::kAsk);
  }

  ExaStore& store = *ExaStoreOf(target.model);
  std::string path = ScratchPath("own.exa");
};

TEST_F(AttributeFile, AsksOnlyAboutWhatDiffersAndKnowsWhenItFailed) {
  source.FillWithEverything();
  ASSERT_TRUE(ExaWriteFile({}, *ExaStoreOf(source.model), path));
  EXPECT_TRUE(Import(path).changed);
  // A model file can be imported too, and it has the same attributes, so nothing changes.
  EXPECT_FALSE(Import(source.SaveCopy()).changed);
  EXPECT_EQ(ExaDefs(store).size(), 3);

  ExaConstants(store).at(0)->value = "1";
  ExaDefs(store).at(0)->label = "own";
  // Yes is for the constant and cancel for the attribute definition, so the first is replaced and
  // the second keeps its label.
  messages.Answer(BoxAnswer::kYes);
  messages.Answer(BoxAnswer::kCancel);
  EXPECT_FALSE(Import(path).complete);
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("old value '1' by the new value '255'"), HasSubstr("'Owner'")));
  EXPECT_EQ(ExaConstants(store).at(0)->value, "255");
  EXPECT_EQ(ExaDefs(store).at(0)->label, "own");

  // A file with nothing but its head section has no attributes to give, which is a failure and not
  // an empty success.
  EXPECT_FALSE(Import(WriteModelText("")).complete);
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("Can not import attributes")));
}

TEST_F(AttributeFile, ANewModelStartsUnmodifiedWithTheDefaultFile) {
  CfgSwitches().pb_extensions = false;  // which takes the PowerBuilder file instead
  source.DefineAttribute(ObjClass::kTable, "Owner");
  ASSERT_TRUE(ExaWriteFile({}, *ExaStoreOf(source.model), path));
  // The same target serves both passes: the first must leave it without definitions for the second
  // to count one.
  for (const bool used : {false, true}) {
    ExaDefaultFileWrite(store, {used, path});
    ExaLoadDefinitions({}, target.model);
    EXPECT_EQ(ExaDefs(store).size(), used ? 1 : 0);
  }
  EXPECT_FALSE(ModelIsModified(target.model));
}

}  // namespace
