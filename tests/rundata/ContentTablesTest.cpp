// The shipped gamedata.bin: it loads whole and every record the game reads is filled.
#include "board/pieces/CandyAndTargetID.h"
#include "progress/rundata/RunDataManager.h"
#include "progress/rundata/RunDataTables.h"
#include "quillCore/EditorDataManager.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <sstream>

using quill::RunDataManager;

namespace {

// The tests run against the real shipped file, so a failure here points at the content as well as
// at the loading code. GoogleTest makes a new fixture for each test, but both managers are
// singletons that outlive it, which is why they are destroyed on both sides of a test.
class ContentTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        qc::EditorDataManager::destroyInstance();
        RunDataManager::destroyInstance();
        // The tables are loaded before initDatas() is called. A failed ASSERT in SetUp() makes
        // GoogleTest skip the test body, so the bodies use both managers without checking the load
        // again.
        ASSERT_TRUE(qc::EditorDataManager::getInstance()->initGameDataWithFile(LANTERNFALL_RESOURCES "/gamedata.bin"));
        ASSERT_TRUE(RunDataManager::getInstance()->initDatas());
    }
    void TearDown() override {
        qc::EditorDataManager::destroyInstance();
        RunDataManager::destroyInstance();
    }
    // Fetches the record at index i as a T; the caller has to name the type and the index that
    // belong together. ASSERT_NE cannot be used in a function that returns a value, so a null
    // record is reported as a failure and still returned.
    template <typename T>
    T* get(RunDataManager::Index i) {
        T* record = RunDataManager::getInstance()->getRunData<T>(i);
        EXPECT_NE(record, nullptr);
        return record;
    }
};

TEST_F(ContentTablesTest, EveryPieceKindHasAnElementWithAPicture) {
    std::vector<int> kinds;
    // Both ends are included, and the kinds between lo and hi are reached by counting up, so a
    // range is right only while its constants are consecutive numbers.
    auto range = [&](int lo, int hi) {
        for (int k = lo; k <= hi; ++k) kinds.push_back(k);
    };
    range(COLOR_1, COLOR_6);
    range(BLOCK_1, BLOCK_4);
    range(BOARD_BOX_1, BOARD_BOX_3);
    kinds.insert(kinds.end(), {TREASURE, ICE, FIVE, ROCK, ADD_MOVES, CROWN, MASK, GOLDEN_FLOOR, INFECTION_BLOCK,
                               INFECTION_SON, SHELL, 230, 231});
    range(VERTICAL_1, VERTICAL_6);
    range(HORIZONTAL_1, HORIZONTAL_6);
    range(BOMB_1, BOMB_6);
    range(TBOX_1, TBOX_4);
    range(CHANGE_COLOR_1, CHANGE_COLOR_6);
    range(STICK_FIRST, STICK_LAST);
    range(CONVOYER_CR, CONVOYER_U);
    range(CONVOYER_AGAINST_D, CONVOYER_START_R);
    auto* elements = get<quill::RDElementData>(RunDataManager::Index_Element);
    std::set<std::string> pictures;
    for (int kind : kinds) {
        const quill::Element* e = elements->getElementByType(kind);
        // Stops the test at the first kind without an element, because the lines below read
        // through the pointer.
        ASSERT_NE(e, nullptr) << kind;
        EXPECT_EQ(e->kind, kind);
        EXPECT_FALSE(e->imageName.empty()) << kind;
        EXPECT_EQ(e->imageName.find('.'), std::string::npos) << "the frame name adds .png: " << e->imageName;
        pictures.insert(e->imageName);
    }
    // The set drops repeats, so it comes out smaller than the list if two kinds share a picture,
    // and also if a kind is listed twice above.
    EXPECT_EQ(pictures.size(), kinds.size()); // one picture per kind
    // Reading through the pointer needs no null check here: 230 and 231 are in the list, so the
    // loop has already asserted that their elements exist.
    EXPECT_FALSE(elements->getElementByType(230)->idleAni.isEmpty());
    EXPECT_FALSE(elements->getElementByType(231)->idleAni.isEmpty());
    // Looking up a kind that has no element gives null instead of some default element.
    EXPECT_EQ(elements->getElementByType(RANDOM_COLOR), nullptr);
}

TEST_F(ContentTablesTest, FixedRowRecordsAreFilled) {
    auto* props = get<quill::RDPropData>(RunDataManager::Index_Prop);
    for (int i = 0; i < 6; ++i) {
        EXPECT_GT(props->getPropByType(i)->priceOne, 0) << i;
        // The price for three has to be above the price for one, and on the next line the kind a
        // prop grants has to equal its own row number.
        EXPECT_GT(props->getPropByType(i)->priceThree, props->getPropByType(i)->priceOne) << i;
        EXPECT_EQ(props->getPropByType(i)->grantKind, i);
        EXPECT_FALSE(props->getPropByType(i)->icon.isEmpty());
        EXPECT_FALSE(props->getPropByType(i)->name.empty());
    }
    for (int i : {0, 1, 2}) EXPECT_FALSE(props->getPropByType(i)->useAni.isEmpty()) << i;
    auto* items = get<quill::RDItemData>(RunDataManager::Index_Item);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(items->getItemByType(i)->name.empty()) << i;
        EXPECT_FALSE(items->getItemByType(i)->icon.isEmpty()) << i;
    }
    auto* combos = get<quill::RDComboData>(RunDataManager::Index_Combo);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(combos->getComboByType(i)->bannerAni.isEmpty()) << i;
    auto* effects = get<quill::RDEffectData>(RunDataManager::Index_Effect);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(effects->getEffectByType(i)->sound.empty()) << i;
    for (int g = 0; g < 6; ++g) EXPECT_FALSE(effects->getNewEffectGroup(g).empty()) << g;
    // Group 2 is looked up by colour, so it needs a filled entry for each of the six colours 0-5.
    for (int colour = 0; colour < 6; ++colour) EXPECT_FALSE(effects->getNewEffectByType(2, colour).ani.isEmpty());
    const quill::General* general = get<quill::RDGeneralData>(RunDataManager::Index_General)->getGeneralData();
    EXPECT_FALSE(general->mapMusic.empty());
    EXPECT_FALSE(general->levelMusic.empty());
    EXPECT_FALSE(general->swapFailSound.empty());
    EXPECT_FALSE(general->bonusParticle.empty());
    EXPECT_FALSE(general->noMovesAni.isEmpty());
    auto* bonus = get<quill::RDDailyBonusData>(RunDataManager::Index_DailyBonus);
    for (int step = 0; step < 7; ++step) {
        const auto rewards = bonus->getRewards(step);
        EXPECT_FALSE(rewards.empty()) << step;
        // A reward may name items 0 to 6 except 4; an empty reward list is caught separately
        // above, since this loop would pass over it.
        for (const auto& r : rewards) EXPECT_TRUE(r.item >= 0 && r.item <= 6 && r.item != 4) << step;
    }
    auto* shop = get<quill::RDShopData>(RunDataManager::Index_Shop);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(shop->getPrice(i).empty());
        // Coin amounts must rise strictly from one offer to the next. The first has no predecessor
        // and is compared with 0, so it must be positive.
        EXPECT_GT(shop->getCoinsNumber(i), i == 0 ? 0 : shop->getCoinsNumber(i - 1));
    }
}

TEST_F(ContentTablesTest, ProgressTablesAreConsistent) {
    const auto& chapters = get<quill::RDMapChapterData>(RunDataManager::Index_MapChapter)->getChapters();
    ASSERT_EQ(chapters.size(), 6u);
    int levels = 0, maxStars = 0;
    for (size_t c = 0; c < chapters.size(); ++c) {
        // The id has to equal the position in the list, so the two can be used interchangeably.
        EXPECT_EQ(chapters[c].id, static_cast<int>(c));
        EXPECT_FALSE(chapters[c].name.empty());
        // A chapter opens with the stars of the chapters before it; it must be reachable.
        EXPECT_LE(chapters[c].unlockStars, maxStars) << c;
        levels += chapters[c].levelCount;
        // Added after the check above, so a chapter's own stars do not count towards opening it:
        // the first must open at 0 stars, and if it had 20 levels the second could ask for at most
        // 60.
        maxStars += chapters[c].levelCount * 3;
    }
    EXPECT_EQ(levels, 110);

    for (const auto* tasks : {&get<quill::RDTask1Data>(RunDataManager::Index_Task1)->getTasks()}) {
        int sum = 0;
        for (const auto& t : *tasks) sum += t.weight;
        EXPECT_GE(sum, 99); // the daily draw takes r in 0-99
    }
    int sum2 = 0;
    for (const auto& t : get<quill::RDTask2Data>(RunDataManager::Index_Task2)->getTasks()) {
        sum2 += t.weight;
        // Kinds run from 0 to 5 and leave out 3; a new kind in the table has to be allowed here
        // too.
        EXPECT_TRUE(t.kind >= 0 && t.kind <= 5 && t.kind != 3) << t.kind;
    }
    EXPECT_GE(sum2, 99);

    const auto& debris = get<quill::RDDebrisCollectLvIndex>(RunDataManager::Index_DebrisCollectLvIndex)->getLevels();
    EXPECT_EQ(debris.size(), 10u);
    // The levels must lie within the 110 counted above and rise strictly, which also rules out
    // duplicates.
    for (size_t i = 0; i < debris.size(); ++i) {
        EXPECT_TRUE(debris[i] >= 1 && debris[i] <= 110);
        if (i > 0) {
            EXPECT_GT(debris[i], debris[i - 1]);
        }
    }
    std::set<int> rewardKeys;
    for (const auto& r : get<quill::RDCollectCompleteReawrdData>(RunDataManager::Index_CollectCompleteReward)->getRewards())
        rewardKeys.insert(r.key);
    // Comparing sets ignores how often a key occurs: both 0 and 1 must be present and no other key
    // may be.
    EXPECT_EQ(rewardKeys, (std::set<int>{0, 1}));

    auto* store = qc::EditorDataManager::getInstance();
    // The hard levels sit in one text cell as a comma-separated list, so "5,12,30" gives three
    // pieces. An empty cell gives none and is caught by the count below; an empty piece, as in
    // "5,,30", makes std::stoi throw, which fails the test.
    std::stringstream hard(store->getString(quill::kTableHardLevels, 0, 0));
    std::string piece;
    int hardCount = 0;
    while (std::getline(hard, piece, ',')) {
        EXPECT_TRUE(std::stoi(piece) >= 1 && std::stoi(piece) <= 110) << piece;
        ++hardCount;
    }
    EXPECT_GT(hardCount, 0);
    EXPECT_GT(store->getDataCountByType(quill::kTableStarBox), 0);
    int weights = 0;
    // Sums column 1 over the rows of the table, read straight from the store instead of through a
    // record class.
    for (int r = 0; r < store->getDataCountByType(quill::kTableStarBoxReward); ++r)
        weights += store->getValue<int>(quill::kTableStarBoxReward, r, 1);
    EXPECT_GE(weights, 99);
    EXPECT_FALSE(get<quill::RDTeachData>(RunDataManager::Index_Teach)->getTeachData(quill::SceneType(0)).empty());
}

} // namespace
