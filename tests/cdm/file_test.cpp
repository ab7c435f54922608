/*
 * Writes conceptual models to bytes or to a scratch file, reads them into fresh models and
 * compares the two, then damages the bytes to see that the read is refused and with which message.
 * Tests build objects on a DrawnCdm, call CdmPlaceMissingSymbols for their symbols, write with
 * Bytes or CdmFileWrite and come back through Reread. The model's file_path is part of what is
 * checked: a plain read sets it, while a conversion or a refusal leaves it empty. Captured message
 * lines add up over a test, whereas TakeBoxes empties the boxes it returns.
 */
#include "cdm/file.h"

#include <gmock/gmock.h>

#include "cdm/cdm_model.h"
#include "cdm/placement.h"
#include "cdm/symbols.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "foundation/file_stream.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/file/drawn_model.h"
#include "model/file/sub_model_sections.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/shared_file.h"
#include "ui/controls/register.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A model with a diagram, as a window has it.
struct DrawnCdm : CdmBuilder {
  // The diagram exists already, as member initializers run before this body. Both pointers are
  // needed: the model finds its diagram and the diagram its model.
  DrawnCdm() {
    CdmSymbolClassesRegister();
    model.diagram = diagram.get();
    diagram->model = &model;
  }

  // A member of the derived struct, so it is destroyed before the model in the base that points to
  // it.
  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
};

// Returned by pointer because the diagram holds the address of the model, which must not move. A
// failed read is reported, but the model is returned all the same.
std::unique_ptr<DrawnCdm> Reread(std::string_view path) {
  auto read = std::make_unique<DrawnCdm>();
  EXPECT_TRUE(CdmFileRead({}, read->model, path));
  return read;
}

// Writes to memory, which spares a file where a test just looks at the bytes or damages them.
std::string Bytes(ModelRecord& model) {
  FileStream stream;
  CdmFileWriteStream(stream, model);
  return stream.bytes;
}

// The captured messages and an empty drawn model are made anew for each test, so counts of message
// lines start at zero.
class CdmFile : public testing::Test {
 protected:
  // Opening says in the Messages window what it converted.
  CdmFile() {
    CtlRegisterClasses();
    MsgTextRegisterClass();
  }

  CapturedMessages messages;
  DrawnCdm m;
};

TEST_F(CdmFile, WritesEveryGroupAndRenumbersAttributes) {
  CdmEntity& entity = m.Entity("CUSTOMER", {"ID", "NAME", "TOWN"});
  const PtrList<CdmEntityAttr> attributes = CdmAttributesOf(entity);
  // The numbers 5, 3, 9 must become 5, 6, 9: a number that is not above the one before it takes
  // that one plus 1, so 3 turns into 6, and 9 is still above 6 and stays.
  for (int i = 0; i < 3; ++i) attributes[i]->number = std::array{5, 3, 9}[i];
  // Cleared so that the modified flag checked below can have come from the renumbering alone.
  attributes[1]->flags = {};
  CdmRule& gone = CdmNewRule(m.model);
  // A destroyed object must leave no row behind; the last check looks for the start of its default
  // code.
  ObjDestroy(gone);
  const std::string bytes = Bytes(m.model);

  EXPECT_THAT(bytes, HasSubstr("/BEGIN_DATA ORVHEAD\r\nHalberquintz/MCD\r\n4.0.0\r\n\r\n"));
  // Groups without any object are written too: this model has no association, link or inheritance.
  for (const char* group : {"ORVMODL", "ORVDOMN", "ORVINFO", "ORVENTT", "ORVASSC", "ORVLINK",
                            "ORVRLSH", "ORVPENT", "ORVPASS", "ORVINHR", "ORVLINH", "ORVRULE"}) {
    EXPECT_THAT(bytes, HasSubstr(std::string("/END_TABLE ") + group)) << group;
  }
  // Writing changes the model itself and not just the bytes, so the numbers are read from the
  // original attributes.
  EXPECT_EQ(attributes[0]->number, 5);
  EXPECT_EQ(attributes[1]->number, 6);
  EXPECT_EQ(attributes[2]->number, 9);
  EXPECT_TRUE(attributes[1]->flags.Has(ObjFlag::kModified));
  EXPECT_THAT(bytes, testing::Not(HasSubstr("Rule_")));
}

TEST_F(CdmFile, ReadsBackWhatItWrote) {
  // The exclamation mark makes the attribute an identifier, which is checked after the reading.
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID", "NAME"});
  CdmEntity& person = m.Entity("PERSON", {"!ID"});
  CdmRelationship& buys = CdmNewRelationship(customer, person);
  buys.SetCode("BUYS");
  buys.role2 = "buyer";
  buys.mandatory1 = true;
  CdmInheritance& inheritance = CdmNewInheritance(person);
  inheritance.SetName("Kinds");
  inheritance.exclusive = true;
  CdmNewInheritanceLink(inheritance, customer);
  CdmRule& rule = CdmNewRule(m.model);
  rule.SetCode("RULE1");
  CdmRuleAddObject(customer, rule);
  CdmRuleAddObject(buys, rule);
  CdmDomain& domain = CdmNewDomain(m.model);
  domain.SetCode("MONEY");
  m.Item("NAME").domain = &domain;
  // Symbols must exist before the write, as the positions are compared after the reading.
  CdmPlaceMissingSymbols(m.model);
  // The link from an inheritance to its parent entity has an id derived from that of the
  // inheritance.
  const int32_t root_id = inheritance.id + kRootLinkIdOffset;

  m.model.file_path = ScratchPath("shop.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  // Searched with line ends on both sides, so the id is found as a whole line and not inside a
  // longer number.
  EXPECT_THAT(ReadBytes(m.model.file_path), HasSubstr("\r\n" + std::to_string(root_id) + "\r\n"));
  auto read = Reread(m.model.file_path);
  ModelRecord& model = read->model;

  const PtrList<CdmEntity> entities = CdmEntitiesOf(model);
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(CdmAttributesOf(*entities[0]).size(), 2u);
  EXPECT_TRUE(CdmAttributesOf(*entities[0])[0]->identifier);
  // Compares addresses: the data item must refer to the very domain object of the read model, not
  // to a copy of it.
  EXPECT_EQ(ModelFindByCode<CdmDataItem>(model, "NAME")->domain.Get(),
            ModelFindByCode<CdmDomain>(model, "MONEY"));
  const auto* relationship = ModelFindByCode<CdmRelationship>(model, "BUYS");
  ASSERT_NE(relationship, nullptr);
  EXPECT_EQ(relationship->role2, "buyer");
  EXPECT_TRUE(relationship->mandatory1);
  // Never set above, so it checks that a false value also comes back, next to the true ones.
  EXPECT_FALSE(relationship->many2);
  const PtrList<CdmInheritance> inheritances = ModelListOfClass<CdmInheritance>(model);
  ASSERT_EQ(inheritances.size(), 1u);
  // Just the name "Kinds" was set; the code in upper case was derived from it.
  EXPECT_EQ(inheritances[0]->Code(), "KINDS");
  EXPECT_TRUE(inheritances[0]->exclusive);
  ASSERT_NE(inheritances[0]->Root(), nullptr);
  // The root link gets its symbol back as well, although it is found through the inheritance and
  // not through a code.
  EXPECT_NE(inheritances[0]->Root()->main_symbol.Get(), nullptr);
  EXPECT_EQ(CdmChildLinksOf(*inheritances[0]).size(), 1u);
  EXPECT_EQ(ModelFindByCode<CdmRule>(model, "RULE1")->objects.All().size(), 2u);
  EXPECT_NE(relationship->main_symbol.Get(), nullptr);
  EXPECT_EQ(SymGetRect(*entities[0]->main_symbol.Get()), SymGetRect(*customer.main_symbol.Get()));
  // Reading sets many fields, but a model just opened must not count as changed, or closing it
  // would ask to save.
  EXPECT_FALSE(ModelIsChanged(model));
  EXPECT_EQ(model.file_path, m.model.file_path) << "nothing to convert: it keeps its file";
  EXPECT_THAT(messages.Lines(), IsEmpty());
  // The counter may not fall behind, or a new object could be given an id that is already in use.
  EXPECT_GE(model.last_object_id, m.model.last_object_id);
}

// The number of links decides what an association becomes. PLACES has two and becomes a
// relationship, SELLS has three and becomes an entity with a relationship to each of its partners,
// and ALONE has one and adds no relationship.
TEST_F(CdmFile, AssociationsBecomeRelationshipsOnOpening) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& order = m.Entity("ORDER", {"!NUM"});
  CdmEntity& shop = m.Entity("SHOP", {"!ID"});
  CdmAssociation& places = m.Association("PLACES");
  m.Link(customer, places, "0n");
  // Maximum 1 and relative: this end becomes the second entity of the relationship, with many2
  // false and relative true. The "0n" of CUSTOMER gives many1.
  m.Link(order, places, "11", true);
  CdmAssociation& sells = m.Association("SELLS");
  for (CdmEntity* entity : {&customer, &order, &shop}) m.Link(*entity, sells, "1n");
  m.Link(shop, m.Association("ALONE"));
  CdmPlaceMissingSymbols(m.model);
  m.model.file_path = ScratchPath("old.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));

  auto read = Reread(m.model.file_path);
  ModelRecord& model = read->model;
  EXPECT_THAT(CdmAssociationsOf(model), IsEmpty());
  // The path is dropped so that a save cannot silently replace the old file with the converted
  // model.
  EXPECT_EQ(model.file_path, "");
  EXPECT_THAT(messages.Lines(),
              ElementsAre("The model \"" + model.Name() +
                          "\" has been converted to relationships: Save will ask for a new name."));
  const auto* places_now = ModelFindByCode<CdmRelationship>(model, "PLACES");
  ASSERT_NE(places_now, nullptr);
  EXPECT_EQ(places_now->Entity2()->Code(), "ORDER");
  EXPECT_TRUE(places_now->relative);
  EXPECT_TRUE(places_now->many1);
  EXPECT_FALSE(places_now->many2);
  EXPECT_NE(places_now->main_symbol.Get(), nullptr);
  auto* sells_now = ModelFindByCode<CdmEntity>(model, "SELLS");
  ASSERT_NE(sells_now, nullptr);
  const PtrList<CdmRelationship> to_sells = LinksOf<CdmRelationship>(*sells_now);
  ASSERT_EQ(to_sells.size(), 3u);
  // The new entity is the second, dependent end of all three relationships, and it is mandatory
  // because each of its rows belongs to one row of each partner.
  for (const CdmRelationship* relationship : to_sells) {
    EXPECT_EQ(relationship->Entity2(), sells_now);
    EXPECT_TRUE(relationship->relative);
    EXPECT_TRUE(relationship->mandatory2);
    EXPECT_TRUE(relationship->mandatory1);
  }
  // One relationship from PLACES and three from SELLS; nothing comes from ALONE.
  EXPECT_EQ(ModelListOfClass<CdmRelationship>(model).size(), 4u);

  // Saved under a new name, it has nothing more to convert.
  model.file_path = ScratchPath("new.mcd");
  ASSERT_TRUE(CdmFileWrite({}, model));
  auto again = Reread(model.file_path);
  EXPECT_EQ(again->model.file_path, ScratchPath("new.mcd"));
  // Lines are not emptied between reads, so the count of 1 is the message of the first opening.
  EXPECT_EQ(messages.Lines().size(), 1u) << "nothing converted, nothing said";
  EXPECT_EQ(ModelListOfClass<CdmRelationship>(again->model).size(), 4u);
}

// The direction opposite to the test before: with English off, a file of the other notation has
// its relationships turned into associations with two links.
TEST_F(CdmFile, WithoutEnglishAFileOfTheOtherNotationGetsAssociations) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& order = m.Entity("ORDER", {"!NUM"});
  CdmRelationship& places = CdmNewRelationship(customer, order);
  places.SetCode("PLACES");
  // These settings decide the cardinalities checked below. The customer's end is many and
  // optional, which gives "0n"; the order's end is not many and is mandatory, which gives "11".
  places.many1 = true;
  places.mandatory1 = false;
  places.mandatory2 = true;
  places.relative = true;
  CdmPlaceMissingSymbols(m.model);
  std::string bytes = Bytes(m.model);
  // Swapping the format name in the head is all that makes this a file of the other notation; the
  // sections stay as written.
  bytes.replace(bytes.find(kCdmFormatName), std::string_view(kCdmFormatName).size(),
                kCdmOtherFormatName);
  const std::string path = WriteScratch("other.mcd", bytes);

  // The switch is global, so it is set for this one read and put back at once. The last part of
  // the test and later tests need English.
  CfgSwitches().english = false;
  auto read = Reread(path);
  CfgSwitches().english = true;
  EXPECT_THAT(ModelListOfClass<CdmRelationship>(read->model), IsEmpty());
  auto* association = ModelFindByCode<CdmAssociation>(read->model, "PLACES");
  ASSERT_NE(association, nullptr);
  const PtrList<CdmLink> links = CdmLinksOf(*association);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]->Entity()->Code(), "CUSTOMER");
  EXPECT_EQ(std::string({links[0]->minimum, links[0]->maximum}), "0n");
  EXPECT_EQ(std::string({links[1]->minimum, links[1]->maximum}), "11");
  // The dependence moves from the relationship to the link of the dependent entity, ORDER.
  EXPECT_TRUE(links[1]->relative);
  EXPECT_NE(association->main_symbol.Get(), nullptr);
  EXPECT_NE(links[1]->main_symbol.Get(), nullptr);

  EXPECT_THAT(messages.Lines(), ElementsAre(HasSubstr("converted to associations")));

  // The same file read again with English on: no conversion, so the path is kept and no second
  // line is added.
  auto kept = Reread(path);
  EXPECT_EQ(ModelListOfClass<CdmRelationship>(kept->model).size(), 1u) << "English: kept as is";
  EXPECT_EQ(kept->model.file_path, path);
  EXPECT_EQ(messages.Lines().size(), 1u) << "nothing converted, nothing said";
}

// Coordinates grow upwards, so y2 is the top of a rectangle and y1 its bottom. Twelve entities are
// enough to need a second row.
TEST_F(CdmFile, PlacesEntitiesInRowsAndAssociationsBelow) {
  for (int i = 0; i < 12; ++i) m.Entity("E" + std::to_string(i));
  CdmAssociation& association = m.Association("A");
  // Without boxes the association gets no symbol; the second call finds it still missing and
  // places it.
  CdmPlaceMissingSymbols(m.model, PlaceBoxes::kNo);
  EXPECT_EQ(association.main_symbol.Get(), nullptr);
  CdmPlaceMissingSymbols(m.model);
  const PtrList<CdmEntity> entities = CdmEntitiesOf(m.model);
  const GeoRect first = SymGetRect(*entities[0]->main_symbol.Get());
  const GeoRect second = SymGetRect(*entities[1]->main_symbol.Get());
  EXPECT_EQ(first.x1, -30000);
  EXPECT_EQ(first.y2, 16000);
  // Neighbours in a row stand 2000 apart, measured from the right edge of the one before.
  EXPECT_EQ(second.x1, first.x1 + GeoRectWidth(first) + 2000);
  // Collects the lowest bottom edge of all entities, from which the place of the association is
  // measured.
  GeoRect lowest = first;
  for (const CdmEntity* entity : entities) {
    const GeoRect rect = SymGetRect(*entity->main_symbol.Get());
    EXPECT_LE(rect.x1, 30000 + 2000);
    lowest.y1 = std::min(lowest.y1, rect.y1);
  }
  // The search starts at the second entity because the first stands at the left edge too; the next
  // one found there begins the second row.
  const auto second_row = std::find_if(entities.begin() + 1, entities.end(), [](CdmEntity* entity) {
    return SymGetRect(*entity->main_symbol.Get()).x1 == -30000;
  });
  ASSERT_NE(second_row, entities.end());
  const GeoRect before = SymGetRect(*(*(second_row - 1))->main_symbol.Get());
  // The row was ended for a reason: another box after this one would have started to the right of
  // 30000.
  EXPECT_GT(before.x2 + 2000, 30000);
  // The next row's top lies one unit and a gap of 2000 below the first row's bottom: a bottom of
  // 10000 would give a top of 7999.
  EXPECT_EQ(SymGetRect(*(*second_row)->main_symbol.Get()).y2, first.y1 - 1 - 2000);
  const GeoRect placed = SymGetRect(*association.main_symbol.Get());
  // The gap to the associations is twice as wide and is taken from the lowest entity, so no box of
  // the last row is overlapped.
  EXPECT_EQ(placed.y2, lowest.y1 - 1 - 4000);
  EXPECT_EQ(placed.x1, -30000);
}

TEST_F(CdmFile, ASecondSaveKeepsTheFirstAsBackupAndAFailedOneLosesNothing) {
  // That of a physical model of the same stem is its own.
  const std::string physical_backup = WriteScratch("shop.OLD", "the physical model's backup");
  m.Entity("CUSTOMER");
  m.model.file_path = ScratchPath("shop.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  const std::string first = ReadBytes(m.model.file_path);
  m.Entity("PERSON");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  // The second save must move the bytes of the first into the backup before the new ones take
  // their place.
  EXPECT_EQ(ReadBytes(ScratchPath("shop.mcd.old")), first);
  EXPECT_EQ(ReadBytes(physical_backup), "the physical model's backup");
  const std::string second = ReadBytes(m.model.file_path);

  m.Entity("THIRD");
  bool failed = false;
  for (int step = 1; step < 8 && !failed; ++step) {
    SysFailWriteStep(step, ScratchPath(""));
    const bool written = CdmFileWrite({}, m.model);
    failed = SysWriteStepFailed();
    SysFailWriteStep(0, "/");
    if (!failed) break;
    EXPECT_FALSE(written);
    EXPECT_TRUE(ModelIsChanged(m.model));
    EXPECT_EQ(ReadBytes(m.model.file_path), second);
    const std::string backup = ReadBytes(ScratchPath("shop.mcd.old"));
    EXPECT_TRUE(backup == first || backup == second);
    EXPECT_THAT(messages.TakeBoxes(), testing::Not(IsEmpty()));
  }
  EXPECT_TRUE(failed);
}

// Two programs have the same file; the second to save is asked before the first one's work is lost.
TEST_F(CdmFile, AsksBeforeWritingOverWhatAnotherProgramWrote) {
  m.Entity("CUSTOMER");
  m.model.file_path = ScratchPath("shared.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  // A second model with the same path plays the other program. It writes after the first model has
  // saved, so the file no longer holds what the first one wrote.
  DrawnCdm other;
  other.model.file_path = m.model.file_path;
  other.Entity("THEIRS");
  ASSERT_TRUE(CdmFileWrite({}, other.model));
  // The shared check knows nothing of conceptual models: it gets the bytes now in the file, one
  // function that adds something by name and one that saves.
  ExpectSaveAsksOverAnotherProgram(
      messages, m.model, ReadBytes(m.model.file_path),
      [this](std::string_view name) { m.Entity(std::string(name)); },
      [this] { return CdmFileWrite({}, m.model); });
}

TEST_F(CdmFile, RefusesWhatIsNoModelAndWhatIsCutShort) {
  // A section of a physical model without the head of a conceptual one, so it is refused by its
  // format before a row is read.
  const std::string other = WriteScratch("other.mcd", "/BEGIN_TABLE ORVTABL\r\n");
  EXPECT_FALSE(CdmFileRead({}, m.model, other));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("Unknown file format")));

  CdmEntity& entity = m.Entity("CUSTOMER", {"ID"});
  (void)entity;
  const std::string bytes = Bytes(m.model);
  // Ends 30 characters after the first mention of ORVPENT, inside that section, so the sections
  // before it are whole and the loss shows up late in the read.
  const std::string cut = WriteScratch("cut.mcd", bytes.substr(0, bytes.find("ORVPENT") + 30));
  DrawnCdm read;
  EXPECT_FALSE(CdmFileRead({}, read.model, cut));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("incomplete")));
  // A refused file must not lend its path to the model, or a save would overwrite it with the part
  // that was read.
  EXPECT_EQ(read.model.file_path, "");

  // Lines slipped into a section shift every field after them.
  std::string shifted = bytes;
  shifted.insert(shifted.find("CUSTOMER"), "12\r\n34\r\n");
  DrawnCdm damaged;
  EXPECT_FALSE(CdmFileRead({}, damaged.model, WriteScratch("shifted.mcd", shifted)));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("incomplete")));
  EXPECT_EQ(damaged.model.file_path, "");
}

// A file of this program's own is held to all that its writer does: its sections known, in their
// order, each once, every id that a row names given by a row, none given twice, and its end mark.
TEST_F(CdmFile, RefusesAFileOfItsOwnThatOpensAsAnotherModel) {
  // The model has a domain, two entities, an association with links and an inheritance, so that
  // the sections damaged below have rows whose ids can be changed.
  CdmDomain& domain = CdmNewDomain(m.model);
  domain.SetCode("KEY");
  CdmEntity& person = m.Entity("PERSON", {"!ID", "NAME"});
  CdmEntity& firm = m.Entity("FIRM", {"!FIRM_ID"});
  m.Item("ID").domain = &domain;
  CdmAssociation& works = m.Association("WORKS");
  m.Link(person, works);
  m.Link(firm, works);
  CdmNewInheritanceLink(CdmNewInheritance(person), m.Entity("CLIENT"));
  CdmPlaceMissingSymbols(m.model);
  const std::string whole = Bytes(m.model);
  // Gives the offsets of a section's first character and of the one after its closing line, so
  // that start and end cut it out whole. The end is searched from the start on.
  const auto section = [&whole](std::string_view name) {
    const size_t start = whole.find("/BEGIN_TABLE " + std::string(name));
    const std::string end = "/END_TABLE " + std::string(name) + "\r\n";
    return std::pair{start, whole.find(end, start) + end.size()};
  };
  // Exchanges two sections and keeps what lies between them. The first one named must come earlier
  // in the file, as the length of the middle is the start of the second less the end of the first.
  const auto swapped = [&](std::string_view first, std::string_view second) {
    const auto [a, a_end] = section(first);
    const auto [b, b_end] = section(second);
    return whole.substr(0, a) + whole.substr(b, b_end - b) + whole.substr(a_end, b - a_end) +
           whole.substr(a, a_end - a) + whole.substr(b_end);
  };
  // Takes a copy and removes the first occurrence, with its line end, so the lines after it move
  // up by one.
  const auto WithoutLine = [](std::string bytes, std::string_view line) {
    return bytes.erase(bytes.find(line), line.size());
  };
  const auto [head, head_end] = section("ORVHEAD");
  const auto [model, model_end] = section("ORVMODL");

  // How the bytes were damaged, the damaged bytes and a part of the message that must name the
  // section or id at fault.
  struct Case {
    std::string_view how;
    std::string bytes;
    std::string_view told;
  };
  // The damage covers structure and references. With ORVDOMN after ORVINFO, the data item ID names
  // domain 1 before a domain has been read. An id that exists but belongs to another kind is
  // refused too, as where a link's entity is given the association's id. The two checks for
  // repeated ids concern different columns, OID and ENTT, and both must be unique.
  const Case cases[] = {
      {"the head twice",
       whole.substr(0, model) + whole.substr(head, head_end - head) + whole.substr(model),
       "ORVHEAD: the section comes twice"},
      // What comes first of their rows names what is not read yet.
      {"domains after data items", swapped("ORVDOMN", "ORVINFO"), "ORVINFO: the id 1 of DOMN"},
      {"attributes before entities", swapped("ORVENTT", "ORVPENT"), "ORVPENT: the id 2 of ENTT"},
      {"rules before inheritance links", swapped("ORVLINH", "ORVRULE"),
       "ORVLINH: the section is out of its place"},
      {"a section that no writer makes",
       whole.substr(0, model) + SectionText("ORVXXXX", "NAME:A30", "x") + whole.substr(model),
       "ORVXXXX: the section is not known"},
      {"no end mark", whole.substr(0, whole.rfind('\x1A')), "the end of the file is missing"},
      {"a cut", whole.substr(0, whole.size() / 2), "incomplete"},
      {"a line of a row deleted", WithoutLine(whole, "PERSON\r\n"), "incomplete"},
      {"a line of a column list deleted", WithoutLine(whole, "NBRC    N8\r\n"), "incomplete"},
      {"a data item's domain", WithCell(whole, "ORVINFO", 0, "DOMN", "999"),
       "ORVINFO: the id 999 of DOMN names nothing"},
      {"the column of data items' domains with a wrong letter",
       WithDeclaration(whole, "ORVINFO", "DOMN", "QOMN"), "ORVINFO: the column DOMN is missing"},
      {"a link's entity", WithCell(whole, "ORVLINK", 1, "ENTT", "999"),
       "ORVLINK: the id 999 of ENTT names nothing"},
      {"a link's entity, by an association's id",
       WithCell(whole, "ORVLINK", 0, "ENTT", StrFromLong(works.persistent_id)), "of ENTT"},
      {"an attribute's data item", WithCell(whole, "ORVPENT", 2, "INFO", "999"),
       "ORVPENT: the id 999 of INFO names nothing"},
      {"an inheritance link's inheritance", WithCell(whole, "ORVLINH", 0, "INHR", "999"),
       "ORVLINH: the id 999 of INHR names nothing"},
      {"a symbol's object", WithCell(whole, "ORVSYMB", 0, "OID", "999"),
       "ORVSYMB: the id 999 of OID names nothing"},
      {"two entities' ids",
       WithCell(WithCell(whole, "ORVENTT", 0, "OID", "777"), "ORVENTT", 1, "OID", "777"),
       "ORVENTT: the id 777 is given twice"},
      {"two entities' own ids",
       WithCell(WithCell(whole, "ORVENTT", 0, "ENTT", "777"), "ORVENTT", 1, "ENTT", "777"),
       "ORVENTT: the id 777 is given twice"},
  };
  DrawnCdm read;
  // The undamaged bytes must open without a message first; otherwise the refusals below would not
  // prove that the damage caused them.
  ASSERT_TRUE(CdmFileRead({}, read.model, WriteScratch("whole.mcd", whole)));
  ASSERT_THAT(messages.TakeBoxes(), IsEmpty());
  for (const Case& c : cases) {
    // Guards against a case whose change did nothing, for example because its new value was there
    // already.
    ASSERT_NE(c.bytes, whole) << c.how;
    // A fresh model for each case, so nothing from one damaged read is left for the next.
    DrawnCdm damaged;
    EXPECT_FALSE(CdmFileRead({}, damaged.model, WriteScratch("damaged.mcd", c.bytes))) << c.how;
    // Exactly one box is expected: the first fault ends the reading and is not followed by others.
    EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr(c.told))) << c.how;
    EXPECT_EQ(damaged.model.file_path, "") << c.how;
  }
}

// Built with sub-models, which a file then keeps with their members and diagrams.
class SubBuiltCdmFile : public CdmFile {};

// Two sub-models that share an entity: what a sub-model names, the file must hold, once.
TEST_F(SubBuiltCdmFile, IsRefusedForASubModelIdThatNamesNothingOrComesTwice) {
  ASSERT_TRUE(CfgSubModels());
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& person = m.Entity("PERSON", {"!ID"});
  CdmRelationship& buys = CdmNewRelationship(customer, person);
  CdmPlaceMissingSymbols(m.model);
  // The order of the pairs fixes the member rows used below: rows 0 to 2 belong to SALES and row 3
  // to PEOPLE, whose one member is the CUSTOMER they share.
  for (const auto& [code, members] :
       {std::pair{"SALES", std::vector<DictObject*>{&customer, &person, &buys}},
        std::pair{"PEOPLE", std::vector<DictObject*>{&customer}}}) {
    KeptSubModel& kept = SubModelKeep(m.model, CdmNewModel());
    kept.model->SetCode(code);
    // The sub-model needs its own diagram before symbols are placed, and its members before that
    // too, as the placing goes by what it holds.
    SubModelCreateDiagram(kept);
    for (DictObject* member : members) SubModelAddObject(*kept.model, *member);
    CdmPlaceMissingSymbols(*kept.model);
  }
  const std::string whole = Bytes(m.model);
  auto read = Reread(WriteScratch("whole.mcd", whole));
  ASSERT_THAT(messages.TakeBoxes(), IsEmpty());
  ASSERT_EQ(read->model.sub_models.size(), 2u);
  // The shared entity counts in both: three members in SALES and one in PEOPLE.
  EXPECT_EQ(ModelListOwn(*read->model.sub_models[0]).size(), 3u);
  EXPECT_EQ(ModelListOwn(*read->model.sub_models[1]).size(), 1u);

  // Here the expected message is a string that the case owns, because one of them is put together
  // from a cell of the file.
  struct Case {
    std::string_view how;
    std::string bytes;
    std::string told;
  };
  // In the last case row 3 takes the SUBO of row 1, PERSON, while its OID still names CUSTOMER.
  // Both ids exist, so just the comparison of the two can find the damage.
  const Case cases[] = {
      {"a sub-model's member", WithCell(whole, "ORVSUBO", 1, "SUBO", "999"),
       "ORVSUBO: the id 999 of SUBO names nothing"},
      {"two sub-models' ids",
       WithCell(WithCell(whole, "ORVSUBM", 0, "SUBM", "777"), "ORVSUBM", 1, "SUBM", "777"),
       "ORVSUBM: the id 777 is given twice"},
      {"a symbol's diagram", WithCell(whole, "ORVSUBS", 0, "GRPH", "999"),
       "ORVSUBS: the id 999 of GRPH names nothing"},
      {"a member of PEOPLE that names an entity of SALES alone",
       WithCell(whole, "ORVSUBO", 3, "SUBO", CellOf(whole, "ORVSUBO", 1, "SUBO")),
       "ORVSUBO: the id " + CellOf(whole, "ORVSUBO", 1, "SUBO") +
           " of SUBO names another object than its OID"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.bytes, whole) << c.how;
    DrawnCdm damaged;
    EXPECT_FALSE(CdmFileRead({}, damaged.model, WriteScratch("damaged.mcd", c.bytes))) << c.how;
    EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr(c.told))) << c.how;
  }
}

TEST_F(SubBuiltCdmFile, KeepsTheSubModelsWithTheirMembersAndDiagrams) {
  ASSERT_TRUE(CfgSubModels());
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& person = m.Entity("PERSON", {"!ID"});
  // Left out of the sub-model, to check at the end that it gets no symbol there.
  m.Entity("SHOP", {"!ID"});
  CdmRelationship& buys = CdmNewRelationship(customer, person);
  buys.SetCode("BUYS");
  // An association with two links, which opening turns into a relationship; the sub-model must
  // follow that change.
  CdmAssociation& visits = m.Association("VISITS");
  m.Link(customer, visits);
  m.Link(person, visits);
  CdmInheritance& inheritance = CdmNewInheritance(person);
  inheritance.SetName("KINDS");
  CdmPlaceMissingSymbols(m.model);
  KeptSubModel& kept = SubModelKeep(m.model, CdmNewModel());
  kept.model->SetName("Sales");
  kept.model->SetCode("SALES");
  SubModelCreateDiagram(kept);
  // The members are of different classes, so the list names the base pointer as its element type.
  for (DictObject* member :
       std::initializer_list<DictObject*>{&customer, &person, &buys, &visits, &inheritance}) {
    SubModelAddObject(*kept.model, *member);
  }
  // Adds the links that belong to the members already present, so it comes after them.
  SubModelAddLinks(*kept.model);
  EXPECT_FALSE(ModelHasObject(*kept.model, *inheritance.Root()))
      << "a root link, which has no row, is no member either";
  CdmPlaceMissingSymbols(*kept.model);
  // Kept from before the write, to compare with the place of the same symbol after the reading.
  const GeoRect drawn = SymGetRect(*ObjFindSymbol(customer, *kept.model));

  m.model.file_path = ScratchPath("shop.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  const std::string bytes = ReadBytes(m.model.file_path);
  // The sub-model section stands after the last section of objects, because its rows name them,
  // and before the fonts.
  EXPECT_LT(bytes.find("/END_TABLE ORVRULE"), bytes.find("/END_TABLE ORVSUBO"));
  EXPECT_LT(bytes.find("/END_TABLE ORVSUBO"), bytes.find("/BEGIN_TABLE ORVFONT"));
  auto read = Reread(m.model.file_path);
  ModelRecord& model = read->model;

  ASSERT_EQ(model.sub_models.size(), 1u);
  const ModelRecord& sales = *model.sub_models[0];
  EXPECT_EQ(sales.Name(), "Sales");
  EXPECT_EQ(sales.Code(), "SALES");
  std::vector<std::string> members;
  for (const DictObject* member : ModelListOwn(sales)) {
    // Links were added by SubModelAddLinks and not by the test, so they are left out and the named
    // members remain.
    if (member->Class() != cdm_class::kLink) members.push_back(member->Code());
  }
  EXPECT_THAT(members, UnorderedElementsAre("CUSTOMER", "PERSON", "BUYS", "VISITS", "KINDS"))
      << "the association, become a relationship, stays in the sub-model";
  const auto* shown_customer = ModelFindByCode<CdmEntity>(model, "CUSTOMER");
  const SymObject* shown = ObjFindSymbol(*shown_customer, sales);
  ASSERT_NE(shown, nullptr);
  // An entity has one symbol in the main diagram and another in the sub-model; the reading must
  // not give the same one for both.
  EXPECT_NE(shown, shown_customer->main_symbol.Get());
  EXPECT_EQ(SymGetRect(*shown), drawn);
  for (const char* code : {"BUYS", "VISITS"}) {
    // VISITS was an association when it was drawn, so its symbol in the sub-model must have been
    // replaced by that of the relationship.
    EXPECT_NE(ObjFindSymbol(*ModelFindByCode<CdmRelationship>(model, code), sales), nullptr)
        << code;
  }
  EXPECT_EQ(ObjFindSymbol(*ModelFindByCode<CdmEntity>(model, "SHOP"), sales), nullptr);
  // Holds although the opening converted VISITS: neither that nor the filling of the sub-model
  // marks the model as changed.
  EXPECT_FALSE(ModelIsChanged(model));
}

}  // namespace
