// ADs: the advertisement facade. This is the part start-up needs: the record the background and
// foreground handlers keep (the advertisement mark, the quick-return and went-to-background
// flags). Showing advertisements (pacing, rewarded videos behind "loading_2", the return
// advertisement) is built on this record by the platform bridge.
// Depends on: engine GameClock.
#pragma once

class ADs {
public:
    static constexpr double kMinFullAdGap = 10.0;     // seconds between full-screen ads
    static constexpr double kReturnAdThreshold = 60.0; // seconds away before the return ad
    static constexpr double kQuickReturnWindow = 1.0;  // seconds

    static ADs* getInstance();
    static void destroyInstance(); // test hook

    // The background handler's record at now(): within 1.0 s of the mark the quick-return flag
    // is set (an advertisement just took the screen) and the mark is kept; otherwise the mark
    // becomes now. The went-to-background flag is set either way.
    void enterBackground();
    // Back in the foreground: clears the quick-return and went-to-background flags.
    // FIXME: the return advertisement ("homecustom" behind "loading_2") belongs here once the
    // bridge's ad calls exist; until then a return never shows one, so the quick-return flag is
    // always cleared, as it is whenever no return advertisement is shown.
    void enterForeground();

    double getAdMark() const { return _adMark; }
    bool isQuickReturn() const { return _quickReturn; }
    bool hasWentToBackground() const { return _wentToBackground; }

    // Seconds since the epoch with microseconds, from the game clock.
    static double now();

    ADs() = default;

private:
    double _adMark = 0.0;          // seconds since the epoch; last ad shown or background entry
    bool _quickReturn = false;
    bool _wentToBackground = false;
};
