// quill::UIFormTeach: the teaching form "instru_1" over a level that starts with a tutorial step.
// It shows the step's animations and text in its bubble and points at a swap on the board: the
// rest of the screen is dimmed, the two cells are framed and a hand moves from one to the other.
// While it is open it takes every touch; only a touch that starts on the framed cells goes on to
// the board, and its moves are kept within those two cells, so the one swap it can make is the
// framed one. Making that swap, or pressing "bt2", confirms the step (GuideManager::save) and the
// form leaves with a short fade.
//
// Depends on: qc forms, qc::AnimationPlayer, the tutorial records, GuideManager, the play layer's
// level controller and its interaction controller, TeachSwapChoice.
#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "progress/rundata/RDTeachData.h"
#include "quillCore/UICustomBase.h"
#include "screens/TeachSwapChoice.h"

class BoxSprite;
class GamePlayLayer;
class LevelController;
namespace engine {
class EventListenerTouchOneByOne;
}

namespace quill {

class UIFormTeach : public qc::UICustomBase {
public:
    static constexpr const char* kFormName = "instru_1";
    static constexpr float kLeaveSeconds = 0.25f;

    // The guide's opener for a step of the level guide: pops up a new `formName` and fills it
    // with the step, pointing into the level of `playLayer` (may be null). A step whose hint is
    // already open is not opened twice. False when no teaching form could be shown; a form of
    // that name that is not a teaching form is taken away again.
    static bool openStep(const std::string& formName, int step, GamePlayLayer* playLayer);

    UIFormTeach();
    ~UIFormTeach() override;
    bool initUI() override;
    // Fills the form with step `step` of the scene's list; a step that is not there leaves the
    // form as it is (nothing is confirmed by it).
    void initWithTeachType(SceneType scene, int step);
    // The play layer whose level the hint points into. Its swap is chosen once the board is at
    // rest, and chosen again when the pieces it named have moved; null: the bubble only.
    void pointAtLevel(GamePlayLayer* playLayer);

    int getStep() const { return _step; }
    bool isConfirmed() const { return _confirmed; }
    const std::optional<TeachSwap>& getShownSwap() const { return _swap; }
    // The framed cells in world space (empty without a shown swap).
    engine::Rect getSpotRect() const { return _spotWorld; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    void confirm();
    void showSwap(const TeachSwap& swap);
    void hideSwap();
    bool isTopTeachForm();
    LevelController* controller() const;
    engine::Vec2 keepInSpot(const engine::Vec2& world) const;
    // Whether the shown swap has been made (the two pieces changed cells).
    bool swapWasMade() const;

    int _step = -1;
    bool _confirmed = false;
    bool _touchOn = true;      // off once the step is confirmed
    bool _forwarding = false;  // the touch down now started on the framed cells
    // The layer, not its controller: a level left while the hint is up takes its controller
    // with it, and the hint then points at nothing.
    engine::RefPtr<GamePlayLayer> _playLayer;
    std::optional<TeachSwap> _swap;
    engine::RefPtr<BoxSprite> _swapFirst;  // the pieces of the shown swap when it was chosen
    engine::RefPtr<BoxSprite> _swapSecond;
    engine::Rect _spotWorld;
    engine::RefPtr<engine::Node> _spot; // dimming and frames
    engine::RefPtr<engine::Node> _hand;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

} // namespace quill
