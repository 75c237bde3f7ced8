// quill::UIFormCover: the cover "cover_1". The play button "bt1" waits hidden while the resource
// lists load, one file per frame, with the progress bar "or5" showing the percent loaded; then
// the bar goes and "bt1" shows. The glow particle group "yingguang" hangs on "or7".
// "bt1" goes through the loading scene to where the player belongs: a returning player to the
// main menu; a new player, after the first start (one life taken, starter props, this version's
// gift marked claimed, no longer new), straight into the game scene at the first level.
// Depends on: qc forms (UICustomBase, UIButton, UIProgressBar), qc::ExtendParticleDataManager,
// LoadResourceProcessor, RuntimeConfigManager, GameData, LifeManager.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormCover : public qc::UICustomBase {
public:
    bool initUI() override;
    // What "bt1" leads to, behind the loading scene.
    static void continueFromCover();
    bool isLoadingDone() const { return _loadingDone; }

private:
    void onLoadingDone();
    bool _loadingDone = false;
};

} // namespace quill

