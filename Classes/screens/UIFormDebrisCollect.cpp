/*
 * Works out which of two lanterns to show from the piece count and the two rewarded flags, then
 * draws it. viewFor holds the whole rule and touches no form, so other code can ask it the same
 * question. refresh stores its answer in _view, and the claim button later reads the set to claim
 * from there. Hints are handled once per opening, after the first draw, and a later redraw does
 * not bring them up again.
 */
#include "screens/UIFormDebrisCollect.h"

#include <algorithm>

#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "progress/DebrisCollection.h"
#include "progress/NewGameData.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/UIFormDebrisReward.h"

namespace quill {

// The first lantern stays on show, full, until its reward is taken (the menu's count reads 5 as
// long), then the second lantern takes over; past ten pieces the second lantern stays full.
UIFormDebrisCollect::View UIFormDebrisCollect::viewFor(int collected, bool set1Rewarded, bool set2Rewarded) {
    const int per = DebrisCollection::kPiecesPerSet;
    View view;
    // An untaken first reward wins over any later pieces: 7 collected shows lantern 1 with 5/5 and
    // set 1 claimable, and the two extra pieces appear only after the claim.
    if (DebrisCollection::isSetComplete(1, collected) && !set1Rewarded) {
        view = {1, per, 1};
        return view;
    }
    view.set = DebrisCollection::shownSet(collected);
    view.pieces = std::clamp(DebrisCollection::shownPieces(collected), 0, per);
    // With exactly 5 collected and the first reward taken, a shown set of 1 is turned into an
    // empty second lantern, so the player does not see the finished one again.
    if (view.set == 1 && set1Rewarded && collected >= per) view = {2, 0, 0};
    // A full second lantern is pinned at five pieces whether or not its reward is taken; only the
    // claimable mark depends on the flag.
    if (view.set == 2 && DebrisCollection::isSetComplete(2, collected)) {
        view.pieces = per;
        if (!set2Rewarded) view.claimable = 2;
    }
    return view;
}

std::string UIFormDebrisCollect::hintText(int hint) {
    if (hint == 0) return "Win the levels that carry a lantern piece to collect it.";
    return "Five pieces light a lantern: take its reward!";
}

bool UIFormDebrisCollect::initUI() {
    FormText::onTap(this, "bt2", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    FormText::onTap(this, "bt1", [this] {
        // The view is read at the tap, not when the callback is made, so it is the one from the
        // latest refresh.
        if (_view.claimable == 0) return;
        auto* reward = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormDebrisReward>(UIFormDebrisReward::kForm, false);
        // The reward form has to be told its set after it opens; when it could not be opened there
        // is nothing to tell.
        if (reward) reward->initWithSet(_view.claimable);
    });
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName("UpdateDebrisRewardPointTip", this,
                                                                    [this] { refresh(); });
    refresh();
    showHints(DebrisCollection::takeDebrisHints());
    return true;
}

void UIFormDebrisCollect::refresh() {
    NewGameData* data = NewGameData::getInstance();
    const int collected = data->getCurDebrisCount();
    _view = viewFor(collected, data->isGetAllDebris_1Reward(), data->isGetAllDebris_2Reward());
    FormText::setText(this, "tb1", "Lantern " + std::to_string(_view.set));
    for (int i = 1; i <= DebrisCollection::kPiecesPerSet; ++i)
        FormText::setShown(this, "or" + std::to_string(i), i <= _view.pieces);
    FormText::setText(this, "tb2", std::to_string(_view.pieces) + "/" + std::to_string(DebrisCollection::kPiecesPerSet));
    FormText::setShown(this, "bt1", _view.claimable != 0);
    FormText::setTouchable(this, "bt1", _view.claimable != 0);
    const bool lit = _view.pieces == DebrisCollection::kPiecesPerSet;
    // Each redraw starts with the banner hidden and the hint shown. The completion show is asked
    // for only when the lantern is full, because the test on lit comes first.
    FormText::setShown(this, "or6", false);
    FormText::setShown(this, "hint", true);
    if (lit && DebrisCollection::takeCompletionShow(_view.set)) {
        FormText::setShown(this, "hint", false);
        if (qc::UIBase* banner = findElement("or6")) {
            banner->setVisible(true);
            // The banner starts at a fifth of its size and grows to full size in 0.3 seconds.
            banner->setScale(0.2f);
            banner->runAction(engine::ScaleTo::create(0.3f, 1.0f));
        }
    }
}

// Several hints become one text, one per line, so a single notice serves them all. The text is
// copied into the delayed callback, which runs after this function has returned.
void UIFormDebrisCollect::showHints(const std::vector<int>& hints) {
    if (hints.empty()) return;
    std::string text;
    for (int hint : hints) text += (text.empty() ? "" : "\n") + hintText(hint);
    // After this form is on the stack, so the hint opens over it.
    scheduleOnce(
        [text](float) {
            qc::UIBase* notice = qc::UIManager::getInstance()->popUpFormByName(kHintForm, false);
            FormText::setText(notice, "tb1", text);
        },
        0.3f, "debrisHints");
}

} // namespace quill
