#include "quillCore/BaseScene.h"

#include "quillCore/UIManager.h"

namespace qc {

bool BaseScene::initWithFormName(const std::string& formName) {
    if (!engine::Scene::init()) return false;
    _formName = formName;
    UIManager* ui = UIManager::getInstance();
    ui->resetSceneState();
    ui->initUISystem(this);
    // A form the data does not have is logged by the manager; the scene still runs without it.
    if (!_formName.empty()) ui->runWithFormByName(_formName, UIManager::MainFormLayerIndex);
    return initScene();
}

} // namespace qc
