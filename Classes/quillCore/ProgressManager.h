// ProgressManager: makes the segments of a chained score bar and knows the first of them, so that
// a score reaches the whole chain through one call. A framework singleton
// (qc::SingletonT<ProgressManager>); a new bar replaces the start segment of the last one.
// It does not own the segments: whoever builds the bar keeps them and clears the start before
// they go (a process-lifetime singleton must not hold nodes past the engine).
// Depends on: qc::IProgress, engine sprites.
#pragma once

#include <string>

#include "quillCore/IProgress.h"
#include "quillCore/SingletonT.h"

class ProgressManager : public qc::SingletonT<ProgressManager> {
public:
    // A segment of the given kind showing `picture` for [low, high]; null when the picture is
    // not there.
    qc::IProgress* create(qc::ProgressType type, const std::string& picture, int low, int high,
                          qc::IProgress::Completion onFull);
    void setStartProgress(qc::IProgress* start) { _start = start; }
    qc::IProgress* getStartProgress() const { return _start; }
    // The score down the chain from the start segment; nothing without one.
    void Run(int score);

private:
    qc::IProgress* _start = nullptr;
};
