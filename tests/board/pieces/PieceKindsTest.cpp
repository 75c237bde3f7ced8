// Kind values: which layer makes which class, what each class allows, and colours.

#include "PieceTestSupport.h"

#include "board/pieces/AddMovesSprite.h"
#include "board/pieces/BlockBoxSprite.h"
#include "board/pieces/BoardBoxSprite.h"
#include "board/pieces/BombBoxSprite.h"
#include "board/pieces/ChanegColorBallSprite.h"
#include "board/pieces/Convoyers.h"
#include "board/pieces/CrownBoxSprite.h"
#include "board/pieces/FiveBoxSprite.h"
#include "board/pieces/GoldenFloorBoxSprite.h"
#include "board/pieces/HorizontalBoxSprite.h"
#include "board/pieces/IceBoxSprite.h"
#include "board/pieces/InfectionBlockBoxSprite.h"
#include "board/pieces/InfectionBlockSonSprite.h"
#include "board/pieces/MaskBoxSprite.h"
#include "board/pieces/NoExchangeStickSprite.h"
#include "board/pieces/PieceFactory.h"
#include "board/pieces/RockBoxSprite.h"
#include "board/pieces/ShellObstacleSprite.h"
#include "board/pieces/TBoxBoxSprite.h"
#include "board/pieces/TreasureBoxSprite.h"
#include "board/pieces/VerticalBoxSprite.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Checks what a piece kind stands for in code: a table of kinds drives PieceFactory through one
// creation call per layer and compares the class, the score and the four answers of each piece
// made. A second list feeds in kinds between and outside the table's ranges and expects nothing
// from any layer. Later tests replace the element lookup to see how a piece sets itself up with
// and without a record. The last ones need no board: they check functions that turn a kind number
// into a colour or a conveyor step.
enum Layer { MIDDLE, TOP, BOTTOM };

// One row speaks for its whole inclusive range, so the class and all four answers must hold for
// each kind in it. A kind that differs needs its own row, as 281 does beside 280.
struct KindCase {
    int first, last; // kinds first..last
    Layer layer;
    // A reference, because std::type_info can't be copied. The objects typeid yields live until
    // the program ends, so a static table may hold them.
    const std::type_info& cls;
    bool movable, breakable, dropable, destroyable;
};

// Ranges must not overlap, since the test also expects null from the two layers a row doesn't
// name. Giving a new kind a row here means taking it out of the unlisted values below, if it is
// there.
const KindCase kKinds[] = {
    {1, 6, MIDDLE, typeid(ColorBoxSprite), true, true, true, true},
    {10, 13, MIDDLE, typeid(BlockBoxSprite), false, true, true, true},
    {20, 22, BOTTOM, typeid(BoardBoxSprite), false, false, true, true},
    {30, 30, MIDDLE, typeid(TreasureBoxSprite), true, false, true, true},
    {40, 40, BOTTOM, typeid(IceBoxSprite), false, false, true, true},
    {50, 55, MIDDLE, typeid(VerticalBoxSprite), true, true, true, true},
    {60, 65, MIDDLE, typeid(HorizontalBoxSprite), true, true, true, true},
    {70, 75, MIDDLE, typeid(BombBoxSprite), true, true, true, true},
    {80, 80, MIDDLE, typeid(FiveBoxSprite), true, true, true, true},
    {90, 90, MIDDLE, typeid(RockBoxSprite), false, true, true, true},
    {92, 92, MIDDLE, typeid(AddMovesSprite), false, true, true, true},
    {100, 100, MIDDLE, typeid(CrownBoxSprite), false, true, true, true},
    {110, 113, TOP, typeid(TBoxBoxSprite), false, false, true, true},
    {120, 120, TOP, typeid(MaskBoxSprite), false, false, true, true},
    {130, 130, BOTTOM, typeid(GoldenFloorBoxSprite), false, false, true, true},
    {190, 195, MIDDLE, typeid(ChanegColorBallSprite), true, true, true, true},
    {200, 214, TOP, typeid(NoExchangeStickSprite), false, false, true, true},
    {280, 280, MIDDLE, typeid(InfectionBlockBoxSprite), false, false, false, false},
    {281, 281, MIDDLE, typeid(InfectionBlockSonSprite), false, true, true, true},
    {290, 290, BOTTOM, typeid(ConvoyerBoxSpriteCR), false, false, true, false},
    {291, 291, BOTTOM, typeid(ConvoyerBoxSpriteR), false, false, true, false},
    {292, 292, BOTTOM, typeid(ConvoyerBoxSpriteCD), false, false, true, false},
    {293, 293, BOTTOM, typeid(ConvoyerBoxSpriteD), false, false, true, false},
    {294, 294, BOTTOM, typeid(ConvoyerBoxSpriteCL), false, false, true, false},
    {295, 295, BOTTOM, typeid(ConvoyerBoxSpriteL), false, false, true, false},
    {296, 296, BOTTOM, typeid(ConvoyerBoxSpriteCU), false, false, true, false},
    {297, 297, BOTTOM, typeid(ConvoyerBoxSpriteU), false, false, true, false},
    {410, 410, MIDDLE, typeid(ShellObstacleSprite), true, true, true, true},
    {2900, 2900, BOTTOM, typeid(ConvoyerBoxSpriteAgainstD), false, false, true, false},
    {2901, 2901, BOTTOM, typeid(ConvoyerBoxSpriteAgainstR), false, false, true, false},
    {2902, 2902, BOTTOM, typeid(ConvoyerBoxSpriteAgainstU), false, false, true, false},
    {2903, 2903, BOTTOM, typeid(ConvoyerBoxSpriteAgainstL), false, false, true, false},
    {2904, 2904, BOTTOM, typeid(ConvoyerStartBoxSpriteU), false, false, true, false},
    {2905, 2905, BOTTOM, typeid(ConvoyerStartBoxSpriteD), false, false, true, false},
    {2906, 2906, BOTTOM, typeid(ConvoyerStartBoxSpriteL), false, false, true, false},
    {2907, 2907, BOTTOM, typeid(ConvoyerStartBoxSpriteR), false, false, true, false},
};

// Takes a plain number so that the tables can also pass values the factory has to refuse. BOTTOM
// goes through default, which leaves no path without a return.
BoxSprite* make(Layer layer, int kind) {
    const auto k = static_cast<CandyAndTargetID>(kind);
    switch (layer) {
    case MIDDLE: return PieceFactory::createMiddle(k);
    case TOP: return PieceFactory::createTop(k);
    default: return PieceFactory::createBottom(k);
    }
}

class PieceKinds : public ::testing::Test {
protected:
    // Built anew for each test. Its constructor installs a lookup with a record for every kind and
    // its destructor clears it, so a test may replace the lookup without affecting the next one.
    piecetest::BoardFixture fixture;
};

TEST_F(PieceKinds, EveryListedKindMakesItsClassWithItsAnswers) {
    for (const KindCase& c : kKinds) {
        for (int kind = c.first; kind <= c.last; ++kind) {
            // Adds the kind to failure messages; without it a failure in a range such as 200..214
            // would not say which of the fifteen kinds broke.
            SCOPED_TRACE(kind);
            BoxSprite* piece = make(c.layer, kind);
            // Has to be an ASSERT, because the lines below dereference the piece. It ends the
            // test, so the rows after a null go unchecked.
            ASSERT_NE(piece, nullptr);
            // Compares the exact dynamic class. A dynamic_cast would also accept a derived class,
            // and so could not tell a ColorBoxSprite from the bomb that derives from it.
            EXPECT_EQ(typeid(*piece), c.cls);
            EXPECT_EQ(piece->kind, kind);
            EXPECT_EQ(piece->scoreValue, 10);
            EXPECT_EQ(piece->isMovable(), c.movable);
            EXPECT_EQ(piece->isBreakable(), c.breakable);
            EXPECT_EQ(piece->isDropable(), c.dropable);
            EXPECT_EQ(piece->isDestroyable(), c.destroyable);
            // No other layer makes it.
            for (Layer other : {MIDDLE, TOP, BOTTOM})
                if (other != c.layer) {
                    EXPECT_EQ(make(other, kind), nullptr);
                }
        }
    }
}

TEST_F(PieceKinds, UnlistedValuesMakeNothingInAnyLayer) {
    // Many of these sit right beside a range in the table, so an off-by-one in the factory's
    // limits shows up: 14 follows 10..13, and 19 comes just before 20..22.
    for (int kind : {-1, 0, 7, 9, 14, 19, 23, 31, 41, 49, 56, 59, 66, 76, 81, 91, 93, 101, 114, 119, 121, 131, 132,
                     133, 134, 140, 189, 196, 199, 215, 279, 282, 289, 298, 409, 411, 2899, 2908}) {
        SCOPED_TRACE(kind);
        for (Layer layer : {MIDDLE, TOP, BOTTOM}) EXPECT_EQ(make(layer, kind), nullptr);
    }
}

TEST_F(PieceKinds, BombFlagAndPlainBoxDefaults) {
    // The cast gives null both for a null piece and for a class not derived from ColorBoxSprite,
    // so the single ASSERT below covers either failure before bombFlag is read.
    auto* bomb = dynamic_cast<ColorBoxSprite*>(PieceFactory::createMiddle(BOMB_2));
    auto* five = dynamic_cast<ColorBoxSprite*>(PieceFactory::createMiddle(FIVE));
    ASSERT_TRUE(bomb && five);
    EXPECT_EQ(bomb->bombFlag, 1);
    EXPECT_EQ(five->bombFlag, 0);

    // Made without a kind, so these are the answers of BoxSprite itself. They match the rows for
    // 20..22 and 110..113.
    BoxSprite* plain = BoxSprite::create();
    EXPECT_FALSE(plain->isMovable());
    EXPECT_FALSE(plain->isBreakable());
    EXPECT_TRUE(plain->isDropable());
    EXPECT_TRUE(plain->isDestroyable());
}

TEST_F(PieceKinds, KindWithoutElementRecordStillGivesAPiece) {
    // Takes the place of the fixture's lookup until the fixture is destroyed, so each piece made
    // from here on finds no record.
    PieceArt::setElementLookup([](int) -> const quill::Element* { return nullptr; });
    BoxSprite* piece = PieceFactory::createMiddle(COLOR_2);
    ASSERT_NE(piece, nullptr);
    // The false result reports the lack of a record, yet kind is set all the same. A piece from
    // the factory is therefore no proof that element can be dereferenced.
    EXPECT_FALSE(piece->initWithType(COLOR_2));
    EXPECT_EQ(piece->kind, COLOR_2);
    EXPECT_EQ(piece->element, nullptr);
}

TEST_F(PieceKinds, InitShowsTheElementPictureAndIdleAnimation) {
    // Static, because the lambda below captures nothing and can refer to it only if it has static
    // storage. The piece is also handed its address, which must stay valid after the lookup
    // returns.
    static quill::Element withIdle;
    withIdle.imageName = "gem_red";
    withIdle.idleAni = qc::AnimationID(3, 1);
    PieceArt::setElementLookup([](int) -> const quill::Element* { return &withIdle; });
    BoxSprite* piece = PieceFactory::createMiddle(COLOR_1);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getPictureName(), "bubbles/gem_red.png");
    EXPECT_FLOAT_EQ(piece->getScale(), 0.76f);
    engine::Node* idle = piece->getChildByName("element_ani");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getPosition(), engine::Vec2(50.f, 50.f));
    EXPECT_EQ(idle->getLocalZOrder(), 10);
    // Setting up again (a layered obstacle losing a layer) keeps one idle animation.
    piece->initWithType(COLOR_1);
    int idles = 0;
    // Adds up the comparisons as 0 or 1. getChildByName returns a single node, so it would not
    // reveal a second idle animation.
    for (engine::Node* child : piece->getChildren()) idles += child->getName() == "element_ani";
    EXPECT_EQ(idles, 1);
}

TEST(PieceColors, ColourOfAKind) {
    // The coloured kinds come in runs of six from 1, 50, 60, 70 and 190, and the colour is the
    // place in the run: 52 is the third from 50 and gives 3. Kinds outside those runs give 0,
    // negative ones included.
    const struct {
        int kind;
        int color;
    } cases[] = {{0, 0},   {1, 1},   {6, 6},   {7, 0},   {10, 0},  {49, 0},  {50, 1},  {52, 3},
                 {55, 6},  {60, 1},  {65, 6},  {70, 1},  {75, 6},  {76, 0},  {80, 0},  {130, 0},
                 {189, 0}, {190, 1}, {195, 6}, {196, 0}, {281, 0}, {410, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(CandyKind::colorOf(c.kind), c.color) << c.kind;
}

TEST(PieceColors, EffectColourOfAKind) {
    // A special kind shares the value of its plain colour: 62 is colour 3, so it matches kind 3.
    // Kinds without a colour get one common fallback, which is close to colour 1 but not equal to
    // it.
    const struct {
        int kind;
        engine::Color4B rgba;
    } cases[] = {
        {1, {236, 51, 45, 255}},  {2, {248, 154, 56, 255}}, {3, {247, 232, 53, 255}}, {4, {54, 187, 181, 255}},
        {5, {46, 167, 203, 255}}, {6, {176, 111, 191, 255}}, {62, {247, 232, 53, 255}}, {195, {176, 111, 191, 255}},
        {0, {231, 56, 56, 255}},  {7, {231, 56, 56, 255}},  {80, {231, 56, 56, 255}},  {90, {231, 56, 56, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorBoxSprite::getColortype(c.kind), c.rgba) << c.kind;
}

TEST(ConveyorKinds, StepWaveAndShapeOfEveryKind) {
    // Rows grow upwards, so a step down is -1. A start kind shares its wave with the straight kind
    // of the same step: 2904 and 297 both step (1, 0) and use wave 2. Each corner kind has a wave
    // of its own.
    const struct {
        int kind;
        int rowStep, colStep, wave;
        bool corner, start;
    } cases[] = {
        {290, 0, 1, 8, true, false},   {291, 0, 1, 0, false, false},  {292, -1, 0, 10, true, false},
        {293, -1, 0, 1, false, false}, {294, 0, -1, 11, true, false}, {295, 0, -1, 3, false, false},
        {296, 1, 0, 9, true, false},   {297, 1, 0, 2, false, false},  {2900, -1, 0, 6, true, false},
        {2901, 0, 1, 4, true, false},  {2902, 1, 0, 5, true, false},  {2903, 0, -1, 7, true, false},
        {2904, 1, 0, 2, false, true},  {2905, -1, 0, 1, false, true}, {2906, 0, -1, 3, false, true},
        {2907, 0, 1, 0, false, true},
    };
    for (const auto& c : cases) {
        // 99 is no possible step, so a call that returned true without writing its results would
        // fail the comparisons.
        int dr = 99, dc = 99;
        ASSERT_TRUE(IConvoyer::stepOfKind(c.kind, &dr, &dc)) << c.kind;
        EXPECT_EQ(dr, c.rowStep) << c.kind;
        EXPECT_EQ(dc, c.colStep) << c.kind;
        EXPECT_EQ(IConvoyer::waveAnimationOfKind(c.kind), c.wave) << c.kind;
        EXPECT_EQ(IConvoyer::isCornerKind(c.kind), c.corner) << c.kind;
        EXPECT_EQ(IConvoyer::isStartKind(c.kind), c.start) << c.kind;
    }
    // Null pointers are passed on purpose: a refused kind must return false without writing
    // through them.
    EXPECT_FALSE(IConvoyer::stepOfKind(298, nullptr, nullptr));
    // The answer for a kind without a wave is -1, since 0 is a real index, used by 291 and 2907.
    EXPECT_EQ(IConvoyer::waveAnimationOfKind(40), -1);
}

} // namespace
