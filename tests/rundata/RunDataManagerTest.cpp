/*
 * Checks how table rows turn into typed run-data records and how the records answer look-ups. A
 * test fills a TableSet, build() writes it to bytes, loads it into the shared table store and lets
 * RunDataManager build its records from there, and get() then fetches a record by index. The store
 * and the manager are both singletons, so the fixture drops them around each test, and build() has
 * to come before get(). Cell values mostly differ from column to column, so a field read from the
 * wrong column shows up as a wrong number.
 */
#include "TableFixture.h"

#include "progress/rundata/RunDataManager.h"
#include "progress/rundata/RunDataTables.h"
#include "quillCore/EditorDataManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rundata_test;
using quill::RunDataManager;

namespace {

class RunDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        qc::EditorDataManager::destroyInstance();
        RunDataManager::destroyInstance();
    }
    // The same reset serves both ends, so no tables or records leak into other tests of the same
    // binary.
    void TearDown() override { SetUp(); }

    // Loads first and builds second, as the records take their values from the store. A failed
    // ASSERT leaves build() only, so the test body still runs on after the failure is reported.
    void build(const tablec::TableSet& set) {
        ASSERT_TRUE(loadIntoStore(set));
        ASSERT_TRUE(RunDataManager::getInstance()->initDatas());
    }
    // T has to be the class that belongs to the index, otherwise the manager answers null. EXPECT
    // is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a pointer. A null is reported here and still handed to the caller.
    template <typename T>
    T* get(RunDataManager::Index i) {
        T* record = RunDataManager::getInstance()->getRunData<T>(i);
        EXPECT_NE(record, nullptr);
        return record;
    }
};

// One row of the element table with ten cells, in the order of the kind list the test passes to
// table(). Only the image, the kind (column 6) and the first half of the idle pair vary. The fixed
// pairs use 2 to 7 once each, so every half of every animation can be told apart.
std::vector<tablec::Cell> elementRow(const std::string& image, int kind, int idleClass) {
    return {text(image), pair(idleClass, 1), pair(2, 3), num(9), text("die.mp3"), pair(4, 5),
            num(kind),   text("burst"),      text("second"), pair(6, 7)};
}

TEST_F(RunDataManagerTest, ElementsAreKeyedByKindAndALaterRowWins) {
    tablec::TableSet set;
    // Rows 1 and 2 share kind 80 on purpose, so the second of them has to replace the first.
    set[quill::kTableElement] = table("Element", {0, 2, 2, 1, 0, 2, 1, 0, 0, 2},
                                      {elementRow("B1", 1, 10), elementRow("old", 80, 11), elementRow("five", 80, 12)});
    build(set);
    auto* elements = get<quill::RDElementData>(RunDataManager::Index_Element);
    const quill::Element* e = elements->getElementByType(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->imageName, "B1");
    // The first half of a pair becomes animClassId and the second actionIndex: pair(10, 1) gives
    // 10 and 1.
    EXPECT_EQ(e->idleAni.animClassId, 10);
    EXPECT_EQ(e->idleAni.actionIndex, 1);
    EXPECT_EQ(e->deathAni.actionIndex, 3);
    EXPECT_EQ(e->value, 9);
    EXPECT_EQ(e->sound, "die.mp3");
    EXPECT_EQ(e->appearAni.animClassId, 4);
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(e->deathParticle, "burst");
    EXPECT_EQ(e->secondName, "second");
    EXPECT_EQ(e->pathFindingAni.actionIndex, 7);
    // Image and idle class both come from the last row, "five" and 12 instead of "old" and 11, so
    // the entry is replaced as a whole and not merged.
    ASSERT_NE(elements->getElementByType(80), nullptr);
    EXPECT_EQ(elements->getElementByType(80)->imageName, "five");
    EXPECT_EQ(elements->getElementByType(80)->idleAni.animClassId, 12);
    // The table does have a row 2, but no row has kind 2: the key is the kind and not the row
    // number.
    EXPECT_EQ(elements->getElementByType(2), nullptr);
}

TEST_F(RunDataManagerTest, GetRunDataChecksIndexAndClass) {
    build({});
    auto* m = RunDataManager::getInstance();
    EXPECT_NE(m->getRunData<quill::RDPropData>(RunDataManager::Index_Prop), nullptr);
    // A valid index with the wrong class gives null, so a mistaken template argument cannot yield
    // a pointer of the wrong type.
    EXPECT_EQ(m->getRunData<quill::RDItemData>(RunDataManager::Index_Prop), nullptr);
    // An index value that has no record gives null as well, even though it lies below others that
    // do.
    EXPECT_EQ(m->getRunData<quill::RDPropData>(RunDataManager::Index(2)), nullptr);
    EXPECT_EQ(m->getRunData<quill::RDDelegate>(RunDataManager::Index(99)), nullptr);
    // RDDelegate is accepted for a record whose own class is RDDebrisCollectLvIndex. The null for
    // index 99 just above therefore comes from the index and not from the class.
    EXPECT_NE(m->getRunData<quill::RDDelegate>(RunDataManager::Index_DebrisCollectLvIndex), nullptr);
}

// With no tables at all every record exists and holds empty values.
TEST_F(RunDataManagerTest, AnEmptyStoreGivesEmptyRecords) {
    build({});
    EXPECT_TRUE(get<quill::RDElementData>(RunDataManager::Index_Element)->getElements().empty());
    // Look-ups by fixed row give a usable object even with no table loaded, so callers get zeros
    // and empty texts instead of null.
    const quill::Prop* prop = get<quill::RDPropData>(RunDataManager::Index_Prop)->getPropByType(0);
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->icon.isEmpty());
    EXPECT_EQ(prop->priceOne, 0);
    EXPECT_EQ(prop->name, "");
    EXPECT_TRUE(get<quill::RDGeneralData>(RunDataManager::Index_General)->getGeneralData()->noMovesAni.isEmpty());
    EXPECT_EQ(get<quill::RDShopData>(RunDataManager::Index_Shop)->getCoinsNumber(5), 0);
    EXPECT_TRUE(get<quill::RDDailyBonusData>(RunDataManager::Index_DailyBonus)->getRewards(0).empty());
    EXPECT_TRUE(get<quill::RDMapChapterData>(RunDataManager::Index_MapChapter)->getChapters().empty());
    // Item 8 is the last valid one; the range runs from 0 to 8.
    EXPECT_EQ(get<quill::RDItemData>(RunDataManager::Index_Item)->getItemByType(8)->name, "");
}

TEST_F(RunDataManagerTest, FixedRowRecordsAnswerOnlyTheirRange) {
    // The store is empty, so the ranges tested below belong to the records themselves and do not
    // depend on how many rows a table has.
    build({});
    auto* props = get<quill::RDPropData>(RunDataManager::Index_Prop);
    auto* items = get<quill::RDItemData>(RunDataManager::Index_Item);
    auto* combos = get<quill::RDComboData>(RunDataManager::Index_Combo);
    auto* effects = get<quill::RDEffectData>(RunDataManager::Index_Effect);
    struct Case {
        const char* what;
        int lo, hi; // valid range [lo, hi)
        // The getters return pointers to different classes. Turning each into const void* lets one
        // loop test them all for null.
        std::function<const void*(int)> lookup;
    };
    const Case cases[] = {
        {"prop", 0, 6, [&](int i) -> const void* { return props->getPropByType(i); }},
        {"item", 0, 9, [&](int i) -> const void* { return items->getItemByType(i); }},
        {"combo", 0, 5, [&](int i) -> const void* { return combos->getComboByType(i); }},
        {"effect", 0, 7, [&](int i) -> const void* { return effects->getEffectByType(i); }},
    };
    // Tries two values below the range and two above it. For "combo" that is -2 to 6, where only 0
    // to 4 may give a pointer.
    for (const Case& c : cases)
        for (int i = -2; i <= c.hi + 1; ++i) EXPECT_EQ(c.lookup(i) != nullptr, i >= c.lo && i < c.hi) << c.what << " " << i;
}

TEST_F(RunDataManagerTest, PropsItemsCombosEffectsAndGeneralReadTheirColumns) {
    tablec::TableSet set;
    set[quill::kTableProp] = table("Prop", {2, 2, 1, 1, 1, 1, 1, 2, 2, 0},
                                   {{pair(1, 0), pair(2, 0), num(100), num(270), num(0), num(5), num(6), pair(7, 0),
                                     pair(8, 0), text("Hammer")}});
    set[quill::kTableItem] = table("Item", {0, 2, 0, 0, 2}, {{text("coins"), pair(26, 0), text("Coins"), text("Spend"), pair(27, 0)}});
    // The table has two columns although the record also has a value field, which then keeps 0.
    // The second row's pair(-1, -1) stands for no animation and must read back as empty.
    set[quill::kTableCombo] = table("Combo", {2, 0}, {{pair(50, 0), text("c1.mp3")}, {pair(-1, -1), text("c2.mp3")}});
    set[quill::kTableEffect] = table("Effect", {0, 2, 0, 0}, {{text("name"), pair(51, 0), text("spine"), text("fx.mp3")}});
    std::vector<tablec::Cell> general;
    // Each cell encodes its own column number: column 9 holds pair(9, 9) and column 16 the text
    // "t16". The condition picks the text columns 6, 7, 10, 11 and 15 to 17, and it must agree
    // with the zeros in the kind list below.
    for (int c = 0; c < 18; ++c) general.push_back((c >= 6 && c <= 7) || c == 10 || c == 11 || c >= 15 ? text("t" + std::to_string(c)) : pair(c, c));
    set[quill::kTableGeneral] = table("General", {2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 2, 0, 0, 0}, {general});
    build(set);

    auto* props = get<quill::RDPropData>(RunDataManager::Index_Prop);
    const quill::Prop* hammer = props->getPropByType(0);
    EXPECT_EQ(hammer->icon.animClassId, 1);
    EXPECT_EQ(hammer->useAni.animClassId, 2);
    EXPECT_EQ(hammer->priceOne, 100);
    EXPECT_EQ(hammer->priceThree, 270);
    EXPECT_EQ(hammer->grantKind, 0);
    EXPECT_EQ(hammer->value5, 5);
    EXPECT_EQ(hammer->value6, 6);
    EXPECT_EQ(hammer->picture7.animClassId, 7);
    EXPECT_EQ(hammer->picture8.animClassId, 8);
    EXPECT_EQ(hammer->name, "Hammer");
    EXPECT_EQ(props->getPropByType(2)->priceOne, 0); // a missing row gives an empty prop

    const quill::Item* coins = get<quill::RDItemData>(RunDataManager::Index_Item)->getItemByType(0);
    EXPECT_EQ(coins->text, "coins");
    EXPECT_EQ(coins->icon.animClassId, 26);
    EXPECT_EQ(coins->name, "Coins");
    EXPECT_EQ(coins->description, "Spend");
    EXPECT_EQ(coins->panelAni.animClassId, 27);

    auto* combos = get<quill::RDComboData>(RunDataManager::Index_Combo);
    EXPECT_EQ(combos->getComboByType(0)->bannerAni.animClassId, 50);
    EXPECT_EQ(combos->getComboByType(0)->value, 0); // no column 2
    EXPECT_TRUE(combos->getComboByType(1)->bannerAni.isEmpty());
    EXPECT_EQ(combos->getComboByType(1)->sound, "c2.mp3");

    const quill::Effect* fx = get<quill::RDEffectData>(RunDataManager::Index_Effect)->getEffectByType(0);
    EXPECT_EQ(fx->name, "name");
    EXPECT_EQ(fx->ani.animClassId, 51);
    EXPECT_EQ(fx->secondName, "spine");
    EXPECT_EQ(fx->sound, "fx.mp3");

    const quill::General* g = get<quill::RDGeneralData>(RunDataManager::Index_General)->getGeneralData();
    // Lists the first six animations in column order, so the loop can expect class c from column
    // c.
    const qc::AnimationID* anis[] = {&g->propTargetAni, &g->cellMarkAni,      &g->crossLineAni, &g->colorHammerAni,
                                     &g->winBannerAni,  &g->exchangeArrowAni};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(anis[c]->animClassId, c);
    EXPECT_EQ(g->mapMusic, "t6");
    EXPECT_EQ(g->levelMusic, "t7");
    EXPECT_EQ(g->ani8.animClassId, 8);
    EXPECT_EQ(g->gameUiAni.animClassId, 9);
    EXPECT_EQ(g->swapFailSound, "t10");
    EXPECT_EQ(g->text11, "t11");
    EXPECT_EQ(g->noMovesAni.animClassId, 12);
    EXPECT_EQ(g->ani13.animClassId, 13);
    EXPECT_EQ(g->ani14.animClassId, 14);
    EXPECT_EQ(g->bonusParticle, "t15");
    EXPECT_EQ(g->streakTexture, "t16");
    EXPECT_EQ(g->text17, "t17");
}

// A table may stop early or hold another kind in a trailing column: the field keeps its default.
TEST_F(RunDataManagerTest, MissingOrMistypedTrailingColumnsGiveDefaults) {
    tablec::TableSet set;
    // The last column, where the name belongs, is declared as an int here. Only that field falls
    // back to its default; column 8 just before it is still read, as the check on picture8 shows.
    set[quill::kTableProp] = table("Prop", {2, 2, 1, 1, 1, 1, 1, 2, 2, 1},
                                   {{pair(1, 0), pair(2, 0), num(100), num(270), num(0), num(5), num(6), pair(7, 0),
                                     pair(8, 0), num(4)}});
    // Only four columns, so there is no scene column. The scene then counts as 0 and both rows end
    // up in scene 0, with scene 1 left empty.
    set[quill::kTableTeach] = table("Teach", {1, 2, 2, 0}, {{num(1), pair(40, 0), pair(40, 1), text("a")},
                                                            {num(2), pair(40, 2), pair(40, 3), text("b")}});
    build(set);
    EXPECT_EQ(get<quill::RDPropData>(RunDataManager::Index_Prop)->getPropByType(0)->name, "");
    EXPECT_EQ(get<quill::RDPropData>(RunDataManager::Index_Prop)->getPropByType(0)->picture8.animClassId, 8);
    auto* teach = get<quill::RDTeachData>(RunDataManager::Index_Teach);
    EXPECT_EQ(teach->getTeachData(quill::SceneType(0)).size(), 2u);
    EXPECT_TRUE(teach->getTeachData(quill::SceneType(1)).empty());
}

TEST_F(RunDataManagerTest, NewEffectsAreGroupedAndGroupThreeAlwaysAnswersItsFirst) {
    tablec::TableSet set;
    // Makes a row from a group, an action and a first text. The five text columns become parts[0]
    // to parts[4], and the last four are the same in every row.
    auto row = [](int group, int action, const std::string& name) {
        return std::vector<tablec::Cell>{num(group), pair(52, action), text(name), text("b"), text("c"), text("d"), text("e")};
    };
    // The groups are interleaved so that a row's place in its group differs from its row number:
    // "v2" is row 2 of the table but entry 1 of group 0.
    set[quill::kTableNewEffect] = table("NewEffect", {1, 2, 0, 0, 0, 0, 0},
                                        {row(0, 0, "v1"), row(3, 1, "first"), row(0, 2, "v2"), row(3, 3, "second"),
                                         row(7, 4, "bad group")});
    build(set);
    auto* fx = get<quill::RDEffectData>(RunDataManager::Index_Effect);
    EXPECT_EQ(fx->getNewEffectByType(0, 1).parts[0], "v2");
    EXPECT_EQ(fx->getNewEffectByType(0, 1).ani.actionIndex, 2);
    // Group 3 ignores the second argument. Entry 7 does not exist and entry 1 would be "second",
    // yet both answer "first".
    EXPECT_EQ(fx->getNewEffectByType(3, 7).parts[0], "first");
    EXPECT_EQ(fx->getNewEffectByType(3, 1).parts[0], "first");
    EXPECT_EQ(fx->getNewEffectByType(3, 0).parts[4], "e");
    // Data errors answer the empty effect.
    EXPECT_TRUE(fx->getNewEffectByType(0, 2).ani.isEmpty());
    // No row carries group 6 or group 1. The answer is still an effect whose fields can be read,
    // so callers have no null to check for.
    EXPECT_TRUE(fx->getNewEffectByType(6, 0).ani.isEmpty());
    EXPECT_TRUE(fx->getNewEffectByType(1, 0).ani.isEmpty());
    // Just the two rows with group 0 count; the row with group 7 has not been put in with them.
    EXPECT_EQ(fx->getNewEffectGroup(0).size(), 2u);
}

TEST_F(RunDataManagerTest, DailyBonusSkipsPairsWithoutACount) {
    tablec::TableSet set;
    // A row holds three pairs of item and count. The first row is (0, 5), (1, 0), (2, 2); the
    // middle pair has count 0 and is left out, which leaves two rewards.
    set[quill::kTableDailyBonus] = table("Bonus", {1, 1, 1, 1, 1, 1},
                                         {{num(0), num(5), num(1), num(0), num(2), num(2)}, {num(3), num(1), num(0), num(0), num(0), num(0)}});
    build(set);
    auto* bonus = get<quill::RDDailyBonusData>(RunDataManager::Index_DailyBonus);
    const auto step0 = bonus->getRewards(0);
    ASSERT_EQ(step0.size(), 2u);
    // Item 0 is a real item, so a pair is skipped for its count and not for its item number.
    EXPECT_EQ(step0[0].item, 0);
    EXPECT_EQ(step0[0].count, 5);
    // The list closes up over the skipped pair, so index 1 is the row's third pair.
    EXPECT_EQ(step0[1].item, 2);
    EXPECT_EQ(step0[1].count, 2);
    // The second row is (3, 1), (0, 0), (0, 0), so one reward remains.
    EXPECT_EQ(bonus->getRewards(1).size(), 1u);
    // Only steps 0 and 1 have rows. Steps without one, and a negative step, give an empty list.
    EXPECT_TRUE(bonus->getRewards(6).empty());
    EXPECT_TRUE(bonus->getRewards(7).empty());
    EXPECT_TRUE(bonus->getRewards(-1).empty());
}

TEST_F(RunDataManagerTest, ShopTeachTasksChaptersAndDebris) {
    tablec::TableSet set;
    set[quill::kTableShop] = table("Shop", {0, 0, 2, 0, 1, 1}, {{text("Pouch"), text("$0.99"), pair(25, 0), text("500 coins"), num(99), num(500)}});
    // The last column chooses the scene. The row for scene 1 stands between the two for scene 0,
    // so the test also shows that rows are sorted into scenes while keeping their order. Its value
    // is 5, which still lands in scene 1.
    set[quill::kTableTeach] = table("Teach", {1, 2, 2, 0, 1},
                                    {{num(1), pair(40, 0), pair(40, 1), text("one"), num(0)},
                                     {num(3), pair(41, 0), pair(41, 1), text("map"), num(5)},
                                     {num(2), pair(40, 2), pair(40, 3), text("two"), num(0)}});
    set[quill::kTableMapChapter] = table("Chapter", {1, 0, 2, 1, 2, 2, 1, 0},
                                         {{num(0), text("First"), pair(30, 0), num(15), pair(31, 0), pair(32, 0), num(0), text("")},
                                          {num(1), text("Second"), pair(30, 1), num(20), pair(31, 1), pair(32, 1), num(25), text("Need 25")}});
    set[quill::kTableTask1] = table("Task1", {0, 1, 1, 1, 1, 1}, {{text("Clear red"), num(1), num(50), num(1), num(2), num(30)}});
    // One column shorter than Task1: the weight is missing, and the check below expects it to
    // count as 0.
    set[quill::kTableTask2] = table("Task2", {0, 1, 1, 1, 1}, {{text("Use hammer"), num(0), num(2), num(0), num(1)}});
    // A key followed by three pairs of item and count: (0, 500), (3, 2) and (6, 0).
    set[quill::kTableDebrisReward] = table("DebrisReward", {1, 1, 1, 1, 1, 1, 1}, {{num(1), num(0), num(500), num(3), num(2), num(6), num(0)}});
    set[quill::kTableDebrisLevel] = table("DebrisLevel", {1}, {{num(6)}, {num(14)}});
    build(set);

    auto* shop = get<quill::RDShopData>(RunDataManager::Index_Shop);
    EXPECT_EQ(shop->getTitleName(0), "Pouch");
    EXPECT_EQ(shop->getPrice(0), "$0.99");
    EXPECT_EQ(shop->getImage(0).animClassId, 25);
    EXPECT_EQ(shop->getDescription(0), "500 coins");
    EXPECT_EQ(shop->getCoinsNumber(0), 500);
    // Rows outside the table give an empty text or 0, so the shop's getters need no range check by
    // the caller.
    EXPECT_EQ(shop->getTitleName(6), "");
    EXPECT_EQ(shop->getCoinsNumber(-1), 0);

    auto* teach = get<quill::RDTeachData>(RunDataManager::Index_Teach);
    // Fatal, because the second entry is read on the next line.
    ASSERT_EQ(teach->getTeachData(quill::SceneType(0)).size(), 2u);
    EXPECT_EQ(teach->getTeachData(quill::SceneType(0))[1].text, "two");
    ASSERT_NE(teach->getTeachElementByType(quill::SceneType(1), 0), nullptr);
    EXPECT_EQ(teach->getTeachElementByType(quill::SceneType(1), 0)->level, 3);
    EXPECT_EQ(teach->getTeachElementByType(quill::SceneType(0), 0)->firstAni.animClassId, 40);
    EXPECT_EQ(teach->getTeachElementByType(quill::SceneType(0), 0)->secondAni.actionIndex, 1);
    // Scene 0 has entries 0 and 1, so 2 is one past the end and gives null. Unlike the props, a
    // missing teach entry is not replaced by an empty one.
    EXPECT_EQ(teach->getTeachElementByType(quill::SceneType(0), 2), nullptr);
    EXPECT_EQ(teach->getTeachElementByType(quill::SceneType(1), -1), nullptr);
    EXPECT_TRUE(teach->getTeachData(quill::SceneType(2)).empty());

    const auto& chapters = get<quill::RDMapChapterData>(RunDataManager::Index_MapChapter)->getChapters();
    ASSERT_EQ(chapters.size(), 2u);
    EXPECT_EQ(chapters[1].id, 1);
    EXPECT_EQ(chapters[1].name, "Second");
    // Both chapters use class 30 for this picture, so only the action index shows that the second
    // row was read.
    EXPECT_EQ(chapters[1].bigImg.actionIndex, 1);
    EXPECT_EQ(chapters[1].levelCount, 20);
    EXPECT_EQ(chapters[1].smallImg.animClassId, 31);
    EXPECT_EQ(chapters[1].lockImg.animClassId, 32);
    EXPECT_EQ(chapters[1].unlockStars, 25);
    EXPECT_EQ(chapters[1].unlockDes, "Need 25");

    const quill::Task1* t1 = get<quill::RDTask1Data>(RunDataManager::Index_Task1)->getTaskByType(0);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->description, "Clear red");
    EXPECT_EQ(t1->kind, 1);
    EXPECT_EQ(t1->needCount, 50);
    EXPECT_EQ(t1->rewardFlag, 1);
    EXPECT_EQ(t1->rewardCount, 2);
    EXPECT_EQ(t1->weight, 30);
    const quill::Task2* t2 = get<quill::RDTask2Data>(RunDataManager::Index_Task2)->getTaskByType(0);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->weight, 0); // a row without a weight column counts 0
    // The table has a single row, and a task index without a row gives null.
    EXPECT_EQ(get<quill::RDTask2Data>(RunDataManager::Index_Task2)->getTaskByType(1), nullptr);

    const auto& rewards = get<quill::RDCollectCompleteReawrdData>(RunDataManager::Index_CollectCompleteReward)->getRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].key, 1);
    EXPECT_EQ(rewards[0].rewards[1].item, 3);
    EXPECT_EQ(rewards[0].rewards[1].count, 2);
    // The third pair has count 0 and can still be read at index 2, whereas the daily bonus leaves
    // such pairs out. Code that walks these rewards has to check the count itself.
    EXPECT_EQ(rewards[0].rewards[2].count, 0);

    EXPECT_EQ(get<quill::RDDebrisCollectLvIndex>(RunDataManager::Index_DebrisCollectLvIndex)->getLevels(),
              (std::vector<int>{6, 14}));
}

} // namespace
