// PlatformFixture: a clean headless engine with the platform layer installed (native entries
// attached to the director's scheduler, the progress hooks filled), a frame stepper, and helpers
// to answer host calls and read what the game asked the host for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostCalls.h"
#include "engine/HttpClient.h"
#include "platform/HostMethods.h"
#include "platform/PlatformSetup.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

namespace lftest {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformSetup::uninstall();
        PlatformSetup::install();
        engine::HostCalls::getInstance()->clearCallLog();
    }
    void TearDown() override {
        // The HTTP worker goes first: it posts its completions to the director.
        engine::HttpClient::destroyInstance();
        PlatformSetup::uninstall();
    }

    static engine::HostCalls* host() { return engine::HostCalls::getInstance(); }
    static void answer(const char* method, engine::HostValue value) {
        host()->registerMethod(HostMethods::kHostClass, method, [value](const engine::HostArgs&) { return value; });
    }
    // The host calls made so far, without the class name ("showFullAd(passlevel)").
    static std::vector<std::string> calls() {
        std::vector<std::string> out;
        const std::string prefix = std::string(HostMethods::kHostClass) + ".";
        for (const std::string& c : host()->callLog()) out.push_back(c.rfind(prefix, 0) == 0 ? c.substr(prefix.size()) : c);
        return out;
    }
    static int count(const std::string& call) {
        int n = 0;
        for (const std::string& c : calls()) n += c == call;
        return n;
    }

    TestEnvironment _env;
    FrameStepper _frames;
};

} // namespace lftest
