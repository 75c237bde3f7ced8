// StartupFixture: a clean engine over the built content and a fresh save, with every singleton
// the start-up touches reset before and after, and the launch handler run headless (the host's
// view already there, 720 x 1280 unless a test sets another frame first).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "screens/AppDelegate.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture();
    ~StartupFixture() override;

    static void resetGameSingletons();
    // The launch handler (the preload scene runs first).
    void launch();
    // Frames until the cover is the running scene; false after `maxFrames`.
    bool runToCover(int maxFrames = 600);
    int currentScene() const;

    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    std::unique_ptr<AppDelegate> app;
};
