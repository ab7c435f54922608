#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/id_map.h"
#include "foundation/list.h"
#include "foundation/rare_text.h"
#include "foundation/shared_text.h"

namespace {

struct Apple : PoolBlock {};
struct Pear : PoolBlock {};

TEST(Pool, NumbersAreGivenAgainLowestFirstButOldHandlesStayNull) {
  auto first = std::make_unique<Apple>();
  auto second = std::make_unique<Apple>();
  const Handle<Apple> handle = first.get();
  const uint32_t number = first->handle().number;
  EXPECT_EQ(handle.Get(), first.get());
  first.reset();
  second.reset();
  const Apple third;
  EXPECT_EQ(third.handle().number, number);
  EXPECT_FALSE(handle);
}

TEST(IdMaps, FindTheFirstLiveRecordOfTheRightClass) {
  auto first = std::make_unique<Apple>();
  Apple second;
  {
    const IdMapScope reading;
    IdMapAdd12(0, 7, *first);
    IdMapAdd2(7, second);
    IdMapAdd3(8, second);
    EXPECT_EQ(IdMapFind1<Apple>(0), nullptr);
    EXPECT_EQ(IdMapFind2<Apple>(7), first.get());
    EXPECT_EQ(IdMapFind2<Pear>(7), nullptr);
    first.reset();
    const Apple successor;
    EXPECT_EQ(IdMapFind2<Apple>(7), nullptr);
  }
  EXPECT_EQ(IdMapFind3<Apple>(8), nullptr);
}

// Files number their rows one after another, or by a pattern, or anyhow. The map of one copied
// object begins far into the model and goes both ways from there.
TEST(IdMaps, KeepEveryIdAsTheyGrow) {
  struct Case {
    std::vector<uint32_t> ids;
    uint32_t absent;
  };
  Case from_one{{}, 3001};
  Case far_in{{}, 7001};
  for (uint32_t i = 1; i <= 3000; ++i) {
    from_one.ids.insert(from_one.ids.end(), {i, i << 12, UINT32_MAX - i});
    far_in.ids.insert(far_in.ids.end(), {4000 + i, 4000 - i});
  }
  for (const Case& each : {from_one, far_in}) {
    const std::vector<uint32_t>& ids = each.ids;
    std::vector<std::unique_ptr<Apple>> apples;
    IdMap map;
    for (const uint32_t id : ids) map.Add(id, *apples.emplace_back(std::make_unique<Apple>()));
    for (size_t i = 0; i < ids.size(); ++i) {
      ASSERT_EQ(map.Find<Apple>(ids[i]), apples[i].get()) << ids[i];
    }
    Apple other;
    for (const uint32_t id : {ids.front(), ids[ids.size() / 2], ids.back()}) {
      map.Add(id, other);
      EXPECT_NE(map.Find<Apple>(id), &other) << id;
    }
    EXPECT_EQ(map.Find<Apple>(each.absent), nullptr);
    EXPECT_EQ(map.Find<Apple>(0), nullptr);
    map.Clear();
    EXPECT_EQ(map.Find<Apple>(ids.front()), nullptr);
  }
}

// Rare texts share one table of places: a place given back and taken again, a move, a copy and
// the table's growth leave every text its own.
TEST(RareTexts, KeepTheirOwnTextsAsPlacesAreGivenBackAndTakenAgain) {
  std::vector<RareText> texts(2000);
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = "text " + std::to_string(i);
  std::string& held = texts[7].Edit();
  for (size_t i = 0; i < texts.size(); i += 2) texts[i].clear();
  for (size_t i = 0; i < texts.size(); i += 4) texts[i] = "again " + std::to_string(i);
  std::vector<RareText> more(3000, RareText("more"));  // the table grows past its first places
  held += "!";
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string expected = i % 4 == 0   ? "again " + std::to_string(i)
                                 : i % 2 == 0 ? ""
                                              : "text " + std::to_string(i);
    ASSERT_EQ(texts[i].str(), i == 7 ? "text 7!" : expected) << i;
  }
  EXPECT_EQ(more.back(), "more");

  RareText moved = std::move(texts[1]);
  EXPECT_EQ(moved, "text 1");
  EXPECT_TRUE(texts[1].empty());
  texts[3] = std::move(moved);
  EXPECT_EQ(texts[3], "text 1");
  RareText copy = texts[3];
  copy += " and more";
  EXPECT_EQ(texts[3], "text 1");
  EXPECT_EQ(copy, "text 1 and more");
  const RareText& same = copy;
  copy = same;
  copy = std::string_view(copy.str()).substr(5);
  EXPECT_EQ(copy, "1 and more");
  copy = "";
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(copy.size(), 0u);
}

// Enough texts to fill several blocks of places and grow the table of hashes more than once, some
// of them given back in between, so that the texts after a freed slot must still be found.
TEST(SharedTexts, HoldEachTextOnceAndKeepItWhereItIsWhileHeld) {
  const size_t before = SharedText::HeldCount();
  std::vector<SharedText> texts;
  for (int i = 0; i < 6000; ++i) texts.emplace_back("text " + std::to_string(i % 3000));
  EXPECT_EQ(SharedText::HeldCount(), before + 3000);
  const std::string& held = texts[7].str();
  for (size_t i = 0; i < texts.size(); i += 3) texts[i].clear();
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string expected = i % 3 == 0 ? "" : "text " + std::to_string(i % 3000);
    ASSERT_EQ(texts[i].str(), expected) << i;
    if (i % 3 != 0) {
      ASSERT_EQ(texts[i], SharedText(expected)) << i;
    }
  }
  EXPECT_EQ(&held, &texts[3007].str());
  EXPECT_EQ(held, "text 7");

  SharedText copy = texts[1];
  copy += " and more";
  EXPECT_EQ(texts[1], "text 1");
  EXPECT_EQ(copy, "text 1 and more");
  copy = std::string_view(copy.str()).substr(5);
  EXPECT_EQ(copy, "1 and more");
  SharedText moved = std::move(copy);
  EXPECT_TRUE(copy.empty());
  const SharedText& same = moved;
  moved = same;
  EXPECT_EQ(moved.str(), "1 and more");
  moved = "";
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.size(), 0u);

  texts.clear();
  EXPECT_EQ(SharedText::HeldCount(), before);
  EXPECT_EQ(SharedText("text 7"), "text 7");
}

TEST(Lists, AWalkGoesOnAfterRemovals) {
  List<int> list{2, 4, 5, 6, 7};
  while (const int* number = ListNext(list)) {
    if (*number % 2 == 0) ListRemoveCurrent(list);
  }
  EXPECT_EQ(list, (std::vector{5, 7}));
  EXPECT_EQ(*ListPrev(list), 7);
}

}  // namespace
