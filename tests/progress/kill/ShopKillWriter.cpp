// Helper for the progress kill test: buys the small gift pack (500 coins, five each of props 0, 1
// and 2) through its form again and again, the host answering each purchase at once, over the
// real settings store at argv[1]. Once the pack's notice "tips_3" shows it reports, as a raw int,
// how many packs the store should hold by now. It never stops by itself: the test kills it.
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GameClock.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "screens/AppDelegate.h"
#include "screens/Scenes.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kPackCoins = 500;

bool report(int i) { return ::write(1, &i, sizeof i) == static_cast<ssize_t>(sizeof i); }

bool tap(lftest::FrameStepper& frames, const char* form, const char* control) {
    qc::UIBase* c = qc::UIBase::findChildByName(form, control);
    if (!c) return false;
    const engine::Size& s = c->getContentSize();
    frames.tap(c->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f)));
    return true;
}

int buyPacks(const char* saveDir) {
    lftest::TestEnvironment env(LANTERNFALL_RESOURCES);
    engine::FileUtils::getInstance()->setWritablePath(saveDir);
    engine::GameClock::setFixed(1772452800LL * 1000000);
    if (engine::Settings::getInstance()->isVolatile()) return 3;
    engine::Director::getInstance()->setViewAttached(true);
    auto app = std::make_unique<AppDelegate>();
    if (!app->applicationDidFinishLaunching()) return 5;
    lftest::FrameStepper frames;
    if (!frames.stepUntil([] { return dynamic_cast<quill::CoverScene*>(engine::Director::getInstance()->getRunningScene()); },
                          600))
        return 6;
    engine::HostCalls::getInstance()->registerMethod("com/android/client/Hearth", "pay",
                                                     [](const engine::HostArgs&) { return engine::HostValue(); });
    auto* store = engine::Settings::getInstance();
    GameData* data = GameData::getInstance();
    if (!store->hasKey("KillShop")) {
        engine::SettingsGroup group;
        data->buyGift(-data->getGold(), -data->getProp(PropSingleHammer), -data->getProp(PropCrossHammer),
                      -data->getProp(PropColorHammer), 0, 0);
        store->setIntegerForKey("KillShop", 1);
    }
    qc::UIManager* ui = qc::UIManager::getInstance();
    for (int bought = data->getGold() / kPackCoins;;) {
        if (!ui->popUpFormByName("bundle_1", true)) return 7;
        frames.step(30);
        if (!tap(frames, "bundle_1", "bt2")) return 8;
        QuillSDK::onPayResult(6, 0);
        if (!ui->isPopUpFormExit("tips_3")) return 9;
        if (!report(++bought)) return 4;
        ui->removePopUpFormByName("tips_3");
        frames.step(2);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[2], "shop") != 0) return 2;
    return buyPacks(argv[1]);
}
