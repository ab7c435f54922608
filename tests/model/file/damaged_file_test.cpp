// A damaged model file is read whole or not taken: it never opens silently with other objects.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <span>

#include "diagram/symbol.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/file/drawn_model.h"
#include "model/file/hooks.h"
#include "model/file/merge.h"
#include "model/file/model_file.h"
#include "model/file/object_clipboard.h"
#include "support/damaged_files.h"
#include "support/files.h"
#include "support/messages.h"

namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// What a file says of its objects and symbols, beyond their texts: which there are and what they
// join.
std::vector<std::string> ShapeOf(const DrawnModel& drawn) {
  std::vector<std::string> shape;
  for (const DictObject* object : ModelListAll(drawn.model)) {
    std::string entry =
        fmt::format("{} {}", static_cast<int>(object->Class()), object->persistent_id);
    if (const DictLink* link = object->AsLink()) {
      for (const DictObject* end : {link->First(), link->Second()}) {
        entry += fmt::format(" {}", end ? end->persistent_id : 0);
      }
    }
    shape.push_back(entry);
  }
  for (const SymObject* symbol : drawn.diagram->members) {
    const DictObject* object = symbol->object.Get();
    shape.push_back(fmt::format("symbol {} {}", static_cast<int>(symbol->class_id),
                                object ? object->persistent_id : 0));
  }
  std::sort(shape.begin(), shape.end());
  return shape;
}

// As the clipboard's data is kept from being taken for a text.
void Scramble(std::string& data) {
  constexpr std::string_view kKeyText = "Kelvatrombin model";
  for (size_t i = 0; i < data.size(); ++i) data[i] ^= kKeyText[i % kKeyText.size()] ^ 0x5A;
}

struct CellEdit {
  std::string_view section;
  int row;
  std::string_view tag, value;
};

struct DeclarationEdit {
  std::string_view section, tag, renamed;
};

struct IdCase {
  std::string_view how;
  std::vector<CellEdit> edits;
  std::string told;  // after the section's name
  std::vector<DeclarationEdit> declarations = {};
};

// A cell of the row given an id that no row of the file gives.
IdCase Dangling(std::string_view how, std::string_view section, int row, std::string_view tag,
                std::string_view id = "999") {
  return {how,
          {{section, row, tag, id}},
          fmt::format("{}: the id {} of {} names nothing", section, id, tag)};
}

// The first two rows of the section given one id.
IdCase Twice(std::string_view how, std::string_view section, std::string_view tag,
             std::string_view id = "777") {
  return {how,
          {{section, 0, tag, id}, {section, 1, tag, id}},
          fmt::format("{}: the id {} is given twice", section, id)};
}

// A column declared with one letter of its name changed, which leaves its values nowhere.
IdCase Misspelt(std::string_view how, std::string_view section, std::string_view tag,
                std::string_view misspelt) {
  return {how,
          {},
          fmt::format("{}: the column {} is missing", section, tag),
          {{section, tag, misspelt}}};
}

std::string ShortDamage(std::string_view how) { return std::string(how.substr(0, how.find(' '))); }

// The line of a box that says what is wrong and where, or the whole of a box of one line.
std::string LastLine(std::string_view text) {
  return std::string(text.substr(text.rfind('\n') + 1));
}

// A file of this program's own, which is held to all that its writer does.
std::string OwnFileText(std::string_view sections) {
  return SectionText("ORVHEAD", "NAME:A30", "Vormelband/PDM") + std::string(sections) + "\x1A";
}

class DamagedFile : public testing::Test {
 protected:
  DamagedFile() {
    g_model_file_hooks.ask_dbms = [](Window, ModelRecord&) { return true; };
  }

  // A merge refuses what reading the file's objects alone finds wrong, with what it says, before it
  // asks or changes anything; it takes the file when that reading does. Gives what the merge said.
  std::vector<std::string> ExpectMergedAsObjectsRead(const std::string& path,
                                                     std::string_view how) {
    const bool read = ModelFileReadObjects({}, path) != nullptr;
    const std::vector<std::string> told = messages.TakeBoxes();
    DrawnModel target;
    std::ignore = MergeFileRead({}, target.model, path, PlaceAll::kNo);
    const std::vector<std::string> boxes = messages.TakeBoxes();
    if (read) {
      for (const std::string& box : boxes) EXPECT_THAT(box, Not(HasSubstr("Nothing of it"))) << how;
    } else if (told.size() != 1 || boxes.size() != 1) {
      ADD_FAILURE() << how << ": " << told.size() << " and " << boxes.size() << " boxes";
    } else {
      EXPECT_EQ(LastLine(boxes[0]), LastLine(told[0])) << how;
      EXPECT_EQ(ModelObjectCount(target.model), 0) << how;
    }
    return boxes;
  }

  // The whole file opens, and each case of it is refused with what it says, by opening and
  // merging. A case without a text opens.
  void ExpectEachRefused(const std::string& whole, std::span<const IdCase> cases) {
    DrawnModel opened;
    ASSERT_TRUE(ModelFileOpen({}, opened.model, WriteScratch("whole.pdm", whole)));
    ASSERT_THAT(messages.TakeBoxes(), IsEmpty());
    for (const IdCase& c : cases) {
      std::string bytes = whole;
      for (const CellEdit& edit : c.edits)
        bytes = WithCell(bytes, edit.section, edit.row, edit.tag, edit.value);
      for (const DeclarationEdit& edit : c.declarations)
        bytes = WithDeclaration(bytes, edit.section, edit.tag, edit.renamed);
      ASSERT_NE(bytes, whole) << c.how;
      const std::string path = WriteScratch("damaged.pdm", bytes);
      DrawnModel damaged;
      const bool taken = ModelFileOpen({}, damaged.model, path);
      if (c.told.empty()) {
        EXPECT_TRUE(taken) << c.how;
        EXPECT_THAT(messages.TakeBoxes(), IsEmpty()) << c.how;
        continue;
      }
      EXPECT_FALSE(taken) << c.how;
      EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr(c.told))) << c.how;
      EXPECT_EQ(damaged.model.file_path, "") << c.how;
      EXPECT_THAT(ExpectMergedAsObjectsRead(path, c.how),
                  ElementsAre(HasSubstr("Nothing of it was taken")))
          << c.how;
    }
  }

  CapturedMessages messages;
  const std::string original = ReadBytes(SourcePath("examples/shop.pdm"));
};

// KELVA_DAMAGE_ALL=1 opens every copy, not only a sample, and prints the counts.
TEST_F(DamagedFile, NeverOpensSilentlyWithOtherObjects) {
  DrawnModel whole;
  ASSERT_TRUE(ModelFileOpen({}, whole.model, WriteScratch("shop.pdm", original)));
  ASSERT_THAT(messages.TakeBoxes(), IsEmpty());
  const std::vector<std::string> expected = ShapeOf(whole);

  const std::vector<DamagedCopy> copies = DamagedCopies(original);
  const bool all = std::getenv("KELVA_DAMAGE_ALL") != nullptr;
  std::map<std::string, std::array<int, 3>> counts;  // told, the same, silently other
  for (size_t copy = 0; copy < copies.size(); copy += all ? 1 : 37) {
    const std::string path = WriteScratch("damaged.pdm", copies[copy].bytes);
    DrawnModel opened;
    const bool taken = ModelFileOpen({}, opened.model, path);
    const bool told = !messages.TakeBoxes().empty();
    const bool same = ShapeOf(opened) == expected;
    EXPECT_TRUE(told || (taken && same)) << copies[copy].how;
    EXPECT_EQ(taken, !opened.model.file_path.empty()) << copies[copy].how;
    ++counts[ShortDamage(copies[copy].how)][told ? 0 : same ? 1 : 2];
  }
  for (const auto& [how, count] : counts) {
    std::cout << fmt::format("{:8} told {:5}  unchanged {:5}  silently other {:5}\n", how, count[0],
                             count[1], count[2]);
  }
}

TEST_F(DamagedFile, IsNeitherMergedNorArchivedNorPasted) {
  DrawnModel m;
  m.Draw(m.Table("CUSTOMER", {"ID pk", "NAME"}));
  m.Draw(m.Table("ORDERS", {"NO pk", "CUST"}));
  const std::string bytes = m.Bytes();
  // The table of columns comes twice.
  const size_t columns = bytes.find("/BEGIN_TABLE ORVCOLN");
  const size_t after = bytes.find("/BEGIN_TABLE", columns + 1);
  std::string doubled = bytes;
  doubled.insert(after, bytes.substr(columns, after - columns));
  const std::string path = WriteScratch("doubled.pdm", doubled);

  DrawnModel target;
  target.Table("OTHER", {"X"});
  EXPECT_FALSE(MergeFileRead({}, target.model, path, PlaceAll::kNo));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(AllOf(HasSubstr("Nothing of it was taken"),
                                HasSubstr("ORVCOLN: the section comes twice"))));
  EXPECT_EQ(ModelObjectCount(target.model), 2);

  EXPECT_EQ(ModelFileReadObjects({}, path), nullptr);
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("comes twice")));

  for (SymObject* symbol : m.diagram->members) SymSelect(nullptr, *symbol);
  std::string packed = *ObjClipPackSelection(m.model);
  Scramble(packed);
  packed.insert(packed.find("/BEGIN_TABLE ORVTABL"), "garbage\r\n");
  Scramble(packed);
  EXPECT_FALSE(ObjClipUnpack({}, target.model, packed));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("text outside any table")));
  EXPECT_EQ(ModelObjectCount(target.model), 2);

  DrawnModel opened;
  EXPECT_FALSE(ModelFileOpen({}, opened.model, path));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(AllOf(HasSubstr("Only a part of it could be read"),
                                                      HasSubstr("Save asks for one"))));
  EXPECT_EQ(ShapeOf(opened), ShapeOf(m));
  EXPECT_THAT(opened.model.file_path, IsEmpty());
}

TEST_F(DamagedFile, IsRefusedByAMergeWhereReadingItsObjectsFindsItDamaged) {
  const std::vector<DamagedCopy> copies = DamagedCopies(original);
  const bool all = std::getenv("KELVA_DAMAGE_ALL") != nullptr;
  for (size_t copy = 5; copy < copies.size(); copy += all ? 1 : 29) {
    ExpectMergedAsObjectsRead(WriteScratch("damaged.pdm", copies[copy].bytes), copies[copy].how);
  }
}

// Whether a row names an object that the file has: by the first of its id, of its class, and not
// deleted unless the row is deleted too and deleted rows are kept.
TEST_F(DamagedFile, OfItsOwnIsRefusedByAMergeForARowWithoutItsObject) {
  struct Case {
    std::string_view how, domains, tables, columns;
    bool refused, refused_keeping_marked;
  };
  const Case cases[] = {
      {"whole", "", "0 1 A", "0 2 1 X", false, false},
      {"of a deleted table", "", "4 1 A", "0 2 1 X", true, true},
      {"deleted, of a deleted table", "", "4 1 A", "4 2 1 X", true, false},
      {"of a table made and deleted", "", "5 1 A", "0 2 1 X", true, true},
      {"made and deleted, of one such", "", "5 1 A", "5 2 1 X", false, false},
      {"of a domain", "0 1 D", "0 3 A", "0 2 1 X", true, true},
      {"of an id that the first deleted table has", "", "4 1 A  0 1 B", "0 2 1 X", true, true},
      {"of an id that a later deleted table has", "", "0 1 A  4 1 B", "0 2 1 X", false, false},
      {"of the id 0", "", "0 0 A", "0 2 0 X", true, true},
      {"of no table", "", "0 1 A", "0 2 7 X", true, true},
  };
  for (const bool keeping : {false, true}) {
    CfgSwitches().keep_marked_rows = keeping;
    for (const Case& c : cases) {
      std::string sections;
      if (!c.domains.empty())
        sections += SectionText("ORVDOMN", "@:N5 DOMN:N8 CODE:A30", c.domains);
      sections += SectionText("ORVTABL", "@:N5 TABL:N8 CODE:A30", c.tables) +
                  SectionText("ORVCOLN", "@:N5 COLN:N8 TABL:N8 CODE:A30", c.columns);
      const std::string path = WriteScratch("own.pdm", OwnFileText(sections));
      const std::string how = fmt::format("{}{}", c.how, keeping ? ", keeping marked rows" : "");
      const std::vector<std::string> boxes = ExpectMergedAsObjectsRead(path, how);
      const bool refused =
          !boxes.empty() && boxes[0].find("Nothing of it was taken") != std::string::npos;
      EXPECT_EQ(refused, keeping ? c.refused_keeping_marked : c.refused) << how;
      if (refused) {
        EXPECT_THAT(boxes[0], AnyOf(HasSubstr("names an object that the file does not"),
                                    HasSubstr("names nothing that the file holds")))
            << how;
      }
    }
  }
}

// Every column that holds an id: one that names nothing of the file, or one that two rows give,
// refuses the file with its line and section. A copy of a selection may name what it left behind.
TEST_F(DamagedFile, OfItsOwnIsRefusedForAnIdThatNamesNothingOrComesTwice) {
  const IdCase cases[] = {
      Dangling("a column's domain", "ORVCOLN", 0, "DOMN"),
      Dangling("a reference's parent", "ORVREFR", 0, "TABL1"),
      Dangling("a join's column pair", "ORVCREF", 0, "CCOL"),
      Dangling("a view's objects", "ORVVIEW", 0, "LOBJ"),
      Dangling("a symbol's object", "ORVSYMB", 0, "OID"),
      Dangling("a link's end symbol", "ORVSYMB", 3, "SID2"),
      Dangling("a symbol's pen", "ORVSYMB", 0, "PENS", "99"),
      Dangling("a symbol's brush", "ORVSYMB", 1, "BRSH", "99"),
      Dangling("a symbol's font", "ORVSYMB", 0, "FONT", "99"),
      Twice("two columns' ids", "ORVCOLN", "OID"),
      {"a column's id that a table has", {{"ORVCOLN", 1, "OID", "1"}}, "the id 1 is given twice"},
      Twice("two domains' own ids", "ORVDOMN", "DOMN"),
      Twice("two symbols' numbers", "ORVSYMB", "SID", "77"),
      Dangling("an attribute value's object", "ORVEXAV", 0, "OBJT"),
      Dangling("an attribute value's definition", "ORVEXAV", 1, "EXAT"),
      Twice("two attribute definitions' ids", "ORVEXAT", "EXAT", "77"),
  };
  DrawnModel m;
  m.Domain("KEY", "INTEGER");
  m.Domain("TEXT", "VARCHAR(30)");
  m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30)"});
  m.Table("ORDERS", {"NO INTEGER pk", "CUST INTEGER"});
  ColumnsOf(m.Table("CUSTOMER")).front()->domain = &m.Domain("KEY", "INTEGER");
  DictView& view = DictNewView(m.model);
  view.objects.Add(m.Table("CUSTOMER"));
  m.Draw(m.Table("CUSTOMER"));
  m.Draw(m.Table("ORDERS"), {9000, 0});
  m.Draw(view, {0, 9000});
  m.Draw(m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"}));
  // Values of a table and of the model itself, which rows name by their persistent ids.
  m.DefineAttribute(ObjClass::kTable, "Owner");
  m.DefineAttribute(ObjClass::kModel, "Owner");
  ExaSetValue(m.Table("CUSTOMER"), "Owner", "Ann", ExaConstantNames::kLeave);
  ExaSetValue(m.model, "Owner", "Bob", ExaConstantNames::kLeave);
  ExpectEachRefused(m.Bytes(), cases);
}

// A file of this program's own declares every column under its name. One that a layout does not
// know, where one that it has is missing, had its name damaged, and the rows would be read without
// that column's values. A file written by hand binds what it declares and leaves the rest empty.
TEST_F(DamagedFile, OfItsOwnIsRefusedForAColumnWhoseNameWasDamaged) {
  const IdCase cases[] = {
      Misspelt("a column's domain", "ORVCOLN", "DOMN", "QOMN"),
      Misspelt("a column's name", "ORVCOLN", "NAME", "NAMQ"),
      Misspelt("a reference's child", "ORVREFR", "TABL2", "TABQ2"),
      Misspelt("the model's code", "ORVMODL", "CODE", "CODQ"),
      Misspelt("a symbol's object", "ORVSYMB", "OID", "QID"),
      Misspelt("a symbol's rectangle", "ORVSYMB", "RCX1", "RCX7"),
      Misspelt("an attribute value's object", "ORVEXAV", "OBJT", "OBJQ"),
  };
  DrawnModel m;
  m.Domain("KEY", "INTEGER");
  m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30)"});
  m.Table("ORDERS", {"NO INTEGER pk", "CUST INTEGER"});
  ColumnsOf(m.Table("CUSTOMER")).front()->domain = &m.Domain("KEY", "INTEGER");
  m.Draw(m.Table("CUSTOMER"));
  m.Draw(m.Table("ORDERS"), {9000, 0});
  m.Draw(m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"}));
  m.DefineAttribute(ObjClass::kTable, "Owner");
  ExaSetValue(m.Table("CUSTOMER"), "Owner", "Ann", ExaConstantNames::kLeave);
  const std::string whole = m.Bytes();
  ExpectEachRefused(whole, cases);

  const std::string misspelt = WithDeclaration(whole, "ORVCOLN", "DOMN", "QOMN");
  const size_t declaration = misspelt.find("\nQOMN ") + 1;
  const auto line = std::count(misspelt.begin(), misspelt.begin() + declaration, '\n') + 1;
  DrawnModel damaged;
  EXPECT_FALSE(ModelFileOpen({}, damaged.model, WriteScratch("damaged.pdm", misspelt)));
  EXPECT_THAT(
      messages.TakeBoxes(),
      ElementsAre(HasSubstr(fmt::format("\nLine {}, ORVCOLN: the column DOMN is missing.", line))));

  std::string by_hand = misspelt;
  by_hand.replace(by_hand.find("Vormelband/PDM"), 14, "Other/PDM");
  DrawnModel opened;
  EXPECT_TRUE(ModelFileOpen({}, opened.model, WriteScratch("by_hand.pdm", by_hand)));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
  EXPECT_EQ(opened.Column("CUSTOMER.ID").domain, nullptr);
}

// Built with sub-models, which a file then holds with their members and diagrams.
class SubBuiltDamagedFile : public DamagedFile {};

// A sub-model names its members and its diagram its sub-model; the symbols of each diagram are
// numbered apart and name only each other.
TEST_F(SubBuiltDamagedFile, OfItsOwnIsRefusedForASubModelIdThatNamesNothingOrComesTwice) {
  ASSERT_TRUE(CfgSubModels());
  DrawnModel m;
  DictTable& customer = m.Table("CUSTOMER", {"ID INTEGER pk"});
  DictTable& orders = m.Table("ORDERS", {"NO INTEGER pk", "ID INTEGER"});
  DictReference& buys = m.Reference("CUSTOMER", "ORDERS", {"ID"});
  m.Draw(customer);
  m.Draw(orders, {9000, 0});
  m.Draw(buys);
  m.SubModel("SALES", {&customer, &orders, &buys});
  m.SubModel("PEOPLE", {&customer});
  const std::string whole = m.Bytes();
  // The symbols of SALES, its link last, and then that of PEOPLE.
  const std::string in_sales = CellOf(whole, "ORVSUBS", 0, "SID");
  const std::string in_people = CellOf(whole, "ORVSUBS", 3, "SID");
  ASSERT_EQ(CellOf(whole, "ORVSUBS", 2, "SID1"), in_sales);
  ASSERT_NE(CellOf(whole, "ORVSUBS", 2, "GRPH"), CellOf(whole, "ORVSUBS", 3, "GRPH"));
  // ORDERS, a member of SALES only, whose members come first.
  const std::string orders_id = CellOf(whole, "ORVSUBO", 1, "SUBO");
  const IdCase cases[] = {
      Dangling("a sub-model's member", "ORVSUBO", 0, "SUBO"),
      Dangling("a member's sub-model", "ORVSUBO", 3, "SUBM"),
      Twice("two sub-models' ids", "ORVSUBM", "SUBM"),
      Twice("two sub-models' own ids", "ORVSUBM", "OID"),
      {"a member of one sub-model that names an object of the other",
       {{"ORVSUBO", 3, "SUBO", orders_id}},
       fmt::format("ORVSUBO: the id {} of SUBO names another object than its OID", orders_id)},
      Dangling("a member's own id", "ORVSUBO", 0, "OID"),
      Dangling("a diagram's sub-model", "ORVSUBG", 1, "SUBM"),
      Twice("two diagrams' numbers", "ORVSUBG", "SUBG"),
      Dangling("a symbol's diagram", "ORVSUBS", 3, "GRPH"),
      Dangling("a symbol's object", "ORVSUBS", 3, "OID"),
      Dangling("a link's end in the other diagram", "ORVSUBS", 2, "SID1", in_people),
      {"two symbols' numbers in one diagram",
       {{"ORVSUBS", 1, "SID", in_sales}},
       fmt::format("ORVSUBS: the id {} is given twice", in_sales)},
      {"one number in each diagram", {{"ORVSUBS", 3, "SID", in_sales}}, ""},
  };
  ExpectEachRefused(whole, cases);
}

// Ids are told apart however many the file gives, and whatever their values: a row far from the
// first that gives its id again, and one whose id lies beyond all others, are still seen.
TEST_F(DamagedFile, OfItsOwnTellsEveryIdApartAmongMany) {
  DrawnModel m;
  for (int i = 0; i < 300; ++i) m.Table(fmt::format("T{}", i), {"ID INTEGER pk", "NAME CHAR(9)"});
  const std::string whole = m.Bytes();
  DrawnModel opened;
  ASSERT_TRUE(ModelFileOpen({}, opened.model, WriteScratch("many.pdm", whole)));
  ASSERT_THAT(messages.TakeBoxes(), IsEmpty());

  const struct {
    int first_row, last_row;
    std::string_view id;
  } cases[] = {{0, 599, "4000"}, {3, 580, "-7"}, {1, 2, "2000000000"}};
  for (const auto& c : cases) {
    const std::string bytes = WithCell(WithCell(whole, "ORVCOLN", c.first_row, "OID", c.id),
                                       "ORVCOLN", c.last_row, "OID", c.id);
    DrawnModel damaged;
    EXPECT_FALSE(ModelFileOpen({}, damaged.model, WriteScratch("damaged.pdm", bytes))) << c.id;
    EXPECT_THAT(messages.TakeBoxes(),
                ElementsAre(HasSubstr(fmt::format("ORVCOLN: the id {} is given twice", c.id))))
        << c.id;
  }
}

}  // namespace
