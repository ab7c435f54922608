// Symbols that show model objects: synonyms, deletion and titles.
#include "diagram/diagram_fixture.h"
#include "diagram/synonyms.h"
#include "diagram/title.h"
#include "foundation/draw/draw_context.h"
#include "model/object_symbols.h"
#include "model/physical.h"
#include "platform/system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fixture is a parent box linked to a child box, with two tables and a reference behind them.
// Members are initialised in the order they are declared, so the tables must come before the
// reference, and both boxes before the link. The constructor body ties model and diagram together
// only after all of these are bound.
class BoundSymbols : public DiagramFixture {
 protected:
  BoundSymbols() {
    diagram.model = model.get();
    model->diagram = &diagram;
  }

  template <typename Symbol>
  Symbol& Bind(DictObject& object, Symbol& symbol) {
    ObjAttachSymbol(object, symbol, &diagram);
    return symbol;
  }

  SymObject& Synonym(SymObject& symbol, int32_t y) {
    return GobjGroupAddMember(diagram, SynonymCreate(diagram, symbol, BoxAround(0, y)));
  }

  // What is selected is what gets deleted, and the kind says whether the objects go too. The
  // deletion stays pending until GedUndoRestore takes it back or GedUndoClear makes it final.
  void Delete(const std::vector<SymObject*>& symbols, UndoKind kind) {
    Select(symbols);
    GedUndoBeginSelected(diagram, kind);
  }

  std::unique_ptr<ModelRecord> model = DictNewPdmModel();
  // A handle turns false once its object is destroyed, which tells that state from an object that
  // is only marked as deleted.
  Handle<DictTable> parent = &DictNewTable(*model);
  Handle<DictTable> child = &DictNewTable(*model);
  Handle<DictReference> reference = &DictNewReference(*parent.Get(), *child.Get());
  SymObject& parent_box = Bind(*parent.Get(), Box(0, 0));
  SymObject& child_box = Bind(*child.Get(), Box(9000, 0));
  LinkObject& link = Bind(*reference.Get(), Link(parent_box, child_box));
};

TEST_F(BoundSymbols, ObjectsGoWithTheirSymbolsAndComeBack) {
  Delete({&parent_box}, UndoKind::kDeleteWithObjects);
  // Neither the reference nor its link was selected: they go because the parent they depend on
  // goes.
  EXPECT_TRUE(parent->IsDeleted() && reference->IsDeleted() && link.Hidden());
  GedUndoRestore(diagram);
  EXPECT_FALSE(parent->IsDeleted() || reference->IsDeleted() || link.Hidden());

  // The box now sits inside a group, so the deletion has to reach the objects of nested symbols as
  // well.
  Delete({&Group({&parent_box})}, UndoKind::kDeleteWithObjects);
  GedUndoClear(diagram);
  EXPECT_FALSE(parent || reference);
  EXPECT_THAT(diagram.members, ElementsAre(&child_box));
}

TEST_F(BoundSymbols, ObjectsStayWhenOnlySymbolsAreDeleted) {
  Delete({&Group({&parent_box})}, UndoKind::kDeleteSymbols);
  GedUndoClear(diagram);
  ASSERT_TRUE(parent && reference);
  // The link went with its end, so the reference lives on without a symbol.
  EXPECT_THAT(SymbolsOf(*reference.Get()), IsEmpty());
  EXPECT_THAT(diagram.members, ElementsAre(&child_box));
}

TEST_F(BoundSymbols, ASynonymTakesOverTheObjectAndBothEndsOfALoop) {
  LinkObject& loop = Link(parent_box, parent_box, Routing::kRounded);
  SymObject& second = Synonym(parent_box, 9000);
  SymObject& third = Synonym(second, 18000);
  EXPECT_EQ(SynonymAppendOrdinal("T", third), "T : 3");

  Delete({&parent_box}, UndoKind::kDeleteWithObjects);
  // The third synonym moves up from 3 to 2 as soon as the first is deleted, before the undo is
  // cleared.
  EXPECT_EQ(SynonymOrdinal(third), 2);
  GedUndoClear(diagram);
  // The loop is attached once, although both of its ends moved to this box.
  EXPECT_THAT(second.attached_links, ElementsAre(&link, &loop));
  EXPECT_TRUE(loop.from == &second && loop.to == &second && !loop.Hidden());
  EXPECT_EQ(ObjFindSymbol(*parent.Get(), *model), &second);

  Delete({&third}, UndoKind::kDeleteSymbols);
  GedUndoClear(diagram);
  // With the third gone too, one symbol is left, and a single symbol forms no chain.
  EXPECT_FALSE(second.InSynonymChain());
  EXPECT_EQ(link.object.Get(), reference.Get());
}

// Undoing the deletion of a synonym gives it back the links that the others took over.
TEST_F(BoundSymbols, UndoingASynonymsDeletionGivesItBackItsLinks) {
  SymObject& second = Synonym(parent_box, 9000);
  // The first round deletes the original box and the second its synonym, so links must come back
  // in both directions.
  for (SymObject* deleted : {&parent_box, &second}) {
    SymObject& other = deleted == &parent_box ? second : parent_box;
    LinkObject& own = Link(*deleted, child_box);
    Delete({deleted}, UndoKind::kDeleteWithObjects);
    GedUndoRestore(diagram);
    EXPECT_TRUE(own.from == deleted && !own.Hidden());
    EXPECT_THAT(other.attached_links, testing::Not(testing::Contains(&own)));
    EXPECT_EQ(SynonymCount(parent_box, Synonyms::kLive), 2);
  }
  EXPECT_EQ(link.from.Get(), &parent_box);
}

TEST_F(BoundSymbols, TheObjectGoesWithTheLastOfItsSynonyms) {
  SymObject& second = Synonym(parent_box, 9000);
  // Deleted together, the two leave no synonym to take over the link or the table.
  Delete({&parent_box, &second}, UndoKind::kDeleteWithObjects);
  GedUndoRestore(diagram);
  EXPECT_FALSE(link.Hidden());

  Delete({&parent_box, &second}, UndoKind::kDeleteWithObjects);
  GedUndoClear(diagram);
  EXPECT_FALSE(parent || reference);
  EXPECT_THAT(diagram.members, ElementsAre(&child_box));
}

TEST_F(BoundSymbols, ATitleGrowsWithTheProjectsName) {
  SysStart();
  DrawContext context = DrawContextCreate(DcOpen({}));
  diagram.context = &context;
  SymObject& title = GobjGroupAddMember(diagram, TitleCreate(diagram));
  const GeoRect before = title.rect;
  model->project_name = std::string(60, 'W');
  TitleRefreshAll(diagram, AutoAdjust::kYes);
  // Sixty wide letters more than double the width while the height stays within 2 units, so the
  // title grows sideways and does not wrap.
  EXPECT_GT(GeoRectWidth(title.rect), 2 * GeoRectWidth(before));
  EXPECT_NEAR(GeoRectHeight(title.rect), GeoRectHeight(before), 2);
}

}  // namespace
