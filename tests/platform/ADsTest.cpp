// The advertisement facade: pacing of full-screen advertisements, the rewarded video behind the
// loading form, and the return advertisement with its background record. The game clock is
// pinned; frames advance the scheduler.
#include "PlatformFixture.h"

#include "engine/GameClock.h"
#include "platform/ADs.h"
#include "platform/AdForms.h"
#include "progress/GameDataHooks.h"
#include "progress/PlayerClassify.h"
#include "quillCore/SingletonT.h"

#include <cctype>

namespace lftest {
namespace {

// The game clock counts in microseconds, so wait(5.0) advances it by 5000000.
constexpr int64_t kSecond = 1000000;

class ADsTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::GameClock::setFixed(utcStart());
        // PlayerClassify is a singleton, so a payment set by one test would carry over to the next
        // if it were not destroyed both here and in TearDown.
        qc::SingletonT<PlayerClassify>::destroyInstance();
        // Records the name of each form in place of opening it; true tells the caller that the
        // form opened.
        AdForms::formOpener() = [this](const std::string& name) {
            forms.push_back(name);
            return true;
        };
        AdForms::soundPauser() = [this] { ++soundPauses; };
    }
    void TearDown() override {
        qc::SingletonT<PlayerClassify>::destroyInstance();
        PlatformFixture::TearDown();
    }
    static int64_t utcStart() { return int64_t(1767225600) * kSecond; } // a fixed day
    // Time passes in the world and in the engine alike.
    void wait(double seconds) {
        // Pacing and absences are measured on the game clock, while delays and countdowns run on
        // the scheduler's frames. Tests that call GameClock::advance alone let time pass without
        // running a frame.
        engine::GameClock::advance(int64_t(seconds * kSecond));
        _frames.stepSeconds(seconds);
    }
    ADs* ads() { return ADs::getInstance(); }

    std::vector<std::string> forms;
    int soundPauses = 0;
};

TEST_F(ADsTest, FullScreenAdvertisementsKeepTenSecondsApart) {
    ads()->showAds("passlevel", 0.f);
    _frames.step(1);
    EXPECT_EQ(count("showFullAd(passlevel)"), 1);

    wait(5.0);
    ads()->showAds("start", 0.f);
    _frames.step(1);
    EXPECT_EQ(count("showFullAd(start)"), 0) << "5 s after the last one: dropped";

    // The gap is counted from the advertisement that was shown. Had the dropped request at 5 s
    // moved the mark, this one would be only 5 s after it and would be dropped too.
    wait(5.0);
    ads()->showAds("start", 0.f);
    _frames.step(1);
    EXPECT_EQ(count("showFullAd(start)"), 1) << "10 s after the last one";
}

TEST_F(ADsTest, ShowAdsWaitsForItsDelayAndTheProgressHookUsesTheFacade) {
    ads()->showAds("passlevel1", 0.5f);
    // Stops at 0.45 s, just short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s
    // and passes it.
    _frames.stepSeconds(0.45);
    EXPECT_EQ(count("showFullAd(passlevel1)"), 0);
    _frames.stepSeconds(0.1);
    EXPECT_EQ(count("showFullAd(passlevel1)"), 1);

    // The saved state's advertisements go through the same pacing.
    wait(3.0);
    // Only 3 s have passed on the game clock since the last advertisement, so the ten-second rule
    // drops this request although it comes through the hook.
    GameDataHooks::showFullAd()("start");
    _frames.step(1);
    EXPECT_EQ(count("showFullAd(start)"), 0);
}

TEST_F(ADsTest, RewardedVideoComesAfterTheLoadingCountdownWhenOneIsReady) {
    answer("hasRewardAd", true);
    ads()->showRewardADWithLoading("freevideo", -1);
    EXPECT_TRUE(ads()->isAdLoading());
    // Four ticks of 0.5 s end at 2.0 s. At 1.9 s the fourth is still due, and the further 0.1 s
    // reaches it.
    _frames.stepSeconds(1.9);
    EXPECT_EQ(count("showRewardAd(freevideo,-1)"), 0) << "the form counts four ticks of 0.5 s first";
    _frames.stepSeconds(0.1);
    EXPECT_EQ(count("hasRewardAd(freevideo)"), 1);
    EXPECT_EQ(count("showRewardAd(freevideo,-1)"), 1);
    EXPECT_FALSE(ads()->isAdLoading());
    // The exact comparison works because stepping frames does not move the pinned game clock.
    EXPECT_DOUBLE_EQ(ads()->getAdMark(), ADs::now()) << "a video counts as an advertisement for the pacing";
    EXPECT_TRUE(forms.empty());
}

TEST_F(ADsTest, NoVideoReadyShowsTheNoticeAndNoVideo) {
    answer("hasRewardAd", false);
    ads()->showRewardADWithLoading("freevideo", 1);
    _frames.stepSeconds(2.0);
    EXPECT_EQ(count("showRewardAd(freevideo,1)"), 0);
    // The countdown still runs its full 2 s before the notice form opens; the video call is simply
    // not made.
    EXPECT_EQ(forms, (std::vector<std::string>{"tips_2"}));
    EXPECT_FALSE(ads()->isAdLoading());
}

TEST_F(ADsTest, TheLoadingFormOpensThroughTheSeamWhenTheFormSystemIsThere) {
    AdForms::TickEnd pending;
    // Returning true tells the facade that a form was opened, so it starts no countdown of its
    // own. The test keeps the callback and plays the part of the form.
    AdForms::loadingOpener() = [&](AdForms::TickEnd onTickEnd) {
        pending = std::move(onTickEnd);
        return true;
    };
    answer("hasRewardAd", true);
    ads()->showRewardADWithLoading("freevideo", 2);
    // Longer than the 2 s of the built-in countdown, so a countdown started by mistake would have
    // shown the video by now.
    _frames.stepSeconds(3.0);
    EXPECT_EQ(count("showRewardAd(freevideo,2)"), 0) << "the form decides when its countdown ends";
    EXPECT_EQ(AdForms::pendingCountdowns(), 0);
    ASSERT_TRUE(pending);
    // The video is requested inside the callback itself; no further frame is needed.
    pending();
    EXPECT_EQ(count("showRewardAd(freevideo,2)"), 1);
}

// The return advertisement: the app away longer than a minute, by a player who never paid.
struct ReturnCase {
    const char* what;
    double awaySeconds;
    bool paid;
    bool nativeBanner;
    bool expectAd;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's text instead of its raw
// bytes.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.what; }

class ReturnAdTest : public ADsTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnAdTest, ReturnAdvertisement) {
    const ReturnCase& c = GetParam();
    if (c.paid) qc::SingletonT<PlayerClassify>::getInstance()->setValueByClassifyType(AnyPaid, 1);
    ads()->setNativeBannerShown(c.nativeBanner);
    wait(100.0); // well clear of the initial mark
    ads()->enterBackground();
    EXPECT_TRUE(ads()->hasWentToBackground());
    // Only the game clock moves, since no frames run while the app is in the background.
    engine::GameClock::advance(int64_t(c.awaySeconds * kSecond));
    ads()->enterForeground();
    EXPECT_FALSE(ads()->hasWentToBackground());
    // A return advertisement first appears as a loading countdown, so the decision can be seen
    // before any frame is stepped.
    EXPECT_EQ(ads()->isAdLoading(), c.expectAd);
    _frames.stepSeconds(2.0); // the loading countdown
    _frames.stepSeconds(0.05); // then "showAds" after 0.02 s
    EXPECT_EQ(count("showFullAd(homecustom)"), c.expectAd ? 1 : 0) << c.what;
    EXPECT_EQ(soundPauses, c.expectAd ? 1 : 0) << c.what;
    EXPECT_FALSE(ads()->isAdLoading());
}

// The limit is strict: exactly 60 s gives no advertisement, 61 s does. The last two cases each
// change one condition of the 61 s case, so each shows that its condition alone blocks the
// advertisement.
INSTANTIATE_TEST_SUITE_P(ADs, ReturnAdTest,
                         ::testing::Values(ReturnCase{"30 s away", 30.0, false, false, false},
                                           ReturnCase{"61 s away", 61.0, false, false, true},
                                           ReturnCase{"exactly 60 s away", 60.0, false, false, false},
                                           ReturnCase{"61 s away, a paying player", 61.0, true, false, false},
                                           ReturnCase{"61 s away, native banner on screen", 61.0, false, true, false}),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and names must differ within the suite. "30 s away" becomes
                             // "30saway".
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(ADsTest, AnAdvertisementThatTookTheScreenIsNotAnAbsence) {
    wait(100.0);
    ads()->showAds("passlevel", 0.f);
    _frames.step(1);
    // Half a second after the advertisement's mark, close enough for the background to be put down
    // to the advertisement.
    engine::GameClock::advance(kSecond / 2);
    ads()->enterBackground(); // the advertisement itself sent the app away
    EXPECT_TRUE(ads()->isQuickReturn());
    // 90 s would be long enough for a return advertisement, so only the quick-return flag holds it
    // back here.
    engine::GameClock::advance(90 * kSecond);
    ads()->enterForeground();
    EXPECT_FALSE(ads()->isAdLoading());
    EXPECT_FALSE(ads()->isQuickReturn()) << "cleared for the next absence";
    // Covers the 2 s loading countdown and the 0.02 s delay after it, so a wrongly started
    // advertisement would show up in the count.
    _frames.stepSeconds(2.1);
    EXPECT_EQ(count("showFullAd(homecustom)"), 0);

    // The next real absence counts again.
    engine::GameClock::advance(5 * kSecond);
    ads()->enterBackground();
    engine::GameClock::advance(61 * kSecond);
    ads()->enterForeground();
    _frames.stepSeconds(2.1);
    EXPECT_EQ(count("showFullAd(homecustom)"), 1);
}

TEST_F(ADsTest, TwoBackgroundsWithinASecondKeepTheFirstTime) {
    wait(100.0);
    ads()->enterBackground();
    const double first = ads()->getAdMark();
    engine::GameClock::advance(kSecond / 2);
    ads()->enterBackground();
    EXPECT_TRUE(ads()->isQuickReturn());
    // A second background that moved the mark would leave it half a second later than the first.
    EXPECT_DOUBLE_EQ(ads()->getAdMark(), first);
}

TEST_F(ADsTest, ForegroundWithoutABackgroundShowsNothing) {
    wait(100.0);
    // The 100 s that have passed do not count as an absence, because no background was recorded.
    ads()->enterForeground();
    EXPECT_FALSE(ads()->isAdLoading());
}

// While a loading form counts down, a return does not stack a second one on it.
TEST_F(ADsTest, ReturningDuringALoadingCountdownAddsNoSecondAdvertisement) {
    answer("hasRewardAd", true);
    wait(100.0);
    ads()->showRewardADWithLoading("freevideo", -1);
    ads()->enterBackground();
    engine::GameClock::advance(61 * kSecond);
    ads()->enterForeground();
    // The absence of 61 s would be enough for a return advertisement. The single countdown left is
    // the rewarded video's, which has not moved because no frame ran in between.
    EXPECT_EQ(AdForms::pendingCountdowns(), 1);
    _frames.stepSeconds(2.1);
    EXPECT_EQ(count("showRewardAd(freevideo,-1)"), 1);
    EXPECT_EQ(count("showFullAd(homecustom)"), 0);
}

} // namespace
} // namespace lftest
