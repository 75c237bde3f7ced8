/*
 * Resets the form singletons around each test and loads test data by a round trip: source text is
 * parsed, written as binary, saved to the writable directory and read back by the managers. SetUp
 * must have run before either load, since the files go into the directory of env.
 */
#include "FormFixture.h"

#include <fstream>

#include "FormBinary.h"
#include "FormSource.h"
#include "engine/Director.h"
#include "quillCore/ActionCreater.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/UIManager.h"

namespace lftest {

namespace {
// These singletons outlive a test, so forms or templates from one test would otherwise show up in
// the next.
void resetForms() {
    qc::UIManager::destroyInstance();
    qc::ActionDataManager::destroyInstance();
    qc::ActionCreater::destroyInstance();
}
} // namespace

void FormFixture::SetUp() {
    resetForms();
    env = std::make_unique<TestEnvironment>(LANTERNFALL_RESOURCES);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    frames.step();
    qc::UIManager::getInstance()->resetSceneState();
    // Comes after the scene is running and has had a frame, because the forms hang from this
    // scene.
    qc::UIManager::getInstance()->initUISystem(scene);
}

void FormFixture::TearDown() {
    // Drops the managers while the engine environment still exists; env goes last.
    resetForms();
    env.reset();
}

std::string FormFixture::writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = env->writableDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void FormFixture::loadForms(const std::string& source) {
    std::vector<qc::UIFormData> forms;
    std::string error;
    ASSERT_TRUE(formc::parseForms(source, "test.form", forms, error)) << error;
    std::vector<unsigned char> formBytes, controlBytes;
    ASSERT_TRUE(formc::writeFormFile(forms, formBytes, error)) << error;
    ASSERT_TRUE(formc::writeControlFile(forms, controlBytes, error)) << error;
    qc::UIManager* ui = qc::UIManager::getInstance();
    ASSERT_TRUE(ui->initUIDataWithFile(writeFile("uiform.bin", formBytes)));
    ASSERT_TRUE(ui->initUIControlDataWithFile(writeFile("uicontrol.bin", controlBytes)));
}

void FormFixture::loadActions(const std::string& source) {
    std::vector<qc::ActionTemplate> templates;
    std::string error;
    ASSERT_TRUE(formc::parseActions(source, "test.actions", templates, error)) << error;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(formc::writeActionFile(templates, bytes, error)) << error;
    ASSERT_TRUE(qc::ActionDataManager::getInstance()->initWithFile(writeFile("gameaction.bin", bytes)));
    // Runs after the templates have been read into ActionDataManager; keep that order.
    qc::ActionCreater::getInstance()->init();
}

} // namespace lftest
