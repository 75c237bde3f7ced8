#include "quillCore/BaseScene.h"

#include "quillCore/UIManager.h"

namespace qc {

bool BaseScene::initWithFormName(const std::string& formName) {
    if (!engine::Scene::init()) return false;
    _formName = formName;
    UIManager* ui = UIManager::getInstance();
    ui->clearUIRefreshFunctions();
    return initScene();
}

} // namespace qc
