// quill::UIFormDoubleTip: the double-reward offer "tips_4", shown after a reward notice: the item
// and count just granted ("or1", "tb2"), a rewarded video ("bt1") that grants the same again, and
// "bt2" to decline. The video's answer comes as the refresh "UpdateDoubleAward", which only an open
// offer hears: an answer for a form that has gone grants nothing, and a second answer finds the
// offer already spent. Closing the offer, either way, counts it for the day's pacing.
// Depends on: qc forms, ADs, QuillSDK, GameData, DailyRewardNotice.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDoubleTip : public qc::UICustomBase {
public:
    static constexpr int kRewardId = 2;         // the reward id the offer's video is asked with
    static constexpr const char* kForm = "tips_4";
    static constexpr const char* kAwardEvent = "UpdateDoubleAward";

    bool initUI() override;
    void initWithTypeAndCount(int item, int count);
    void onExit() override;

    // Installs the video answer in QuillSDK's reward slot: the offer's id raises kAwardEvent, any
    // other id goes on to the handler the screen had installed, so its own videos still grant.
    static void installRewardHandler();

    int getItem() const { return _item; }
    int getCount() const { return _count; }
    bool isAwarded() const { return _awarded; }

private:
    void watchVideo();
    void onAward();
    void close();

    int _item = -1; // ItemType value, -1 until initWithTypeAndCount
    int _count = 0;
    bool _waitingForVideo = false;
    bool _awarded = false;
    bool _counted = false; // the day's pacing has counted this offer
};

} // namespace quill
