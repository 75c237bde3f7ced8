// FormFixture: a clean engine with a running scene whose node is the form system's root, and form
// data compiled from source text the way the content build compiles content/forms (formc's
// writers, then the game's readers from files). Frames step at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

namespace lftest {

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles `source` (the .form format) and loads it into the form manager; fails the test
    // on a source error.
    void loadForms(const std::string& source);
    // Compiles `source` (the .actions format) into the action templates.
    void loadActions(const std::string& source);
    // Writes bytes into the writable dir; answers the path.
    std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes);

    std::unique_ptr<TestEnvironment> env;
    engine::Scene* scene = nullptr;
    FrameStepper frames;
};

} // namespace lftest
