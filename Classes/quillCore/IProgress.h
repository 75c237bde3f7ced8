// qc::IProgress: one segment of a chained score bar. A segment covers the scores [low, high] with
// a picture that fills as the score climbs through them; a score it does not hold goes on to the
// next segment of the chain. The first time a segment is full its completion call-back runs (a
// star reached), once for the segment's life. Scores never empty a segment again. Segments do not
// own their successors: the bar's owner keeps every segment alive.
// qc::RadialProgress fills around the midpoint, qc::BarProgress along a bar.
// Depends on: engine ProgressTimer.
#pragma once

#include <functional>

#include "engine/ProgressTimer.h"

namespace qc {

enum ProgressType { ProgressRadial = 0, ProgressBar = 1 };
// Where the fill starts: 0 at (0, 0), 1 at (1, 1).
enum ProgressMidType { ProgressMidStart = 0, ProgressMidEnd = 1 };
// How it grows: 0 sideways, 1 upwards, 2 both.
enum ProgressUnfoldType { ProgressUnfoldHorizontal = 0, ProgressUnfoldVertical = 1, ProgressUnfoldBoth = 2 };

class IProgress : public engine::ProgressTimer {
public:
    using Completion = std::function<void()>;

    // The segment's picture, its score bounds and what reaching its top does. False without a
    // picture; a segment whose high bound is not above its low one counts as full at `low`.
    bool initWithScope(engine::Sprite* picture, int low, int high, Completion onFull);
    void initWithType(ProgressMidType mid, ProgressUnfoldType unfold);

    void setNextHandler(IProgress* next) { _next = next; }
    IProgress* getNextHandler() const { return _next; }

    // Passes the score down the chain from here: every segment takes it, and the pass stops at
    // the first that holds it.
    void handlerMessage(int score);
    void responseScore(int score);
    bool isMyHandlerScope(int score) const { return score >= _low && score <= _high; }

    int getLow() const { return _low; }
    int getHigh() const { return _high; }
    bool isCompletionDone() const { return _completionDone; }

protected:
    IProgress() = default;

private:
    int _low = 0;
    int _high = 0;
    Completion _onFull;
    bool _completionDone = false;
    IProgress* _next = nullptr; // kept alive by the bar's owner, as every segment is
};

class RadialProgress : public IProgress {
public:
    static RadialProgress* create(engine::Sprite* picture, int low, int high, Completion onFull);
};

class BarProgress : public IProgress {
public:
    static BarProgress* create(engine::Sprite* picture, int low, int high, Completion onFull);
};

} // namespace qc
