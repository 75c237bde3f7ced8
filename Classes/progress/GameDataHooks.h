// GameDataHooks: what the saved state hands to layers built on top of it — the sound manager's two
// switches and the advertisement facade. Each slot is empty until its owner fills it at start-up.
// With no sound manager GameData keeps the switches itself; with no ad facade the host is asked
// directly ("showFullAd").
#pragma once

#include <functional>
#include <string>

class GameDataHooks {
public:
    static std::function<void(bool)>& setMusicCanPlay();
    static std::function<void(bool)>& setSoundCanPlay();
    static std::function<bool()>& isMusicCanPlay();
    static std::function<bool()>& isSoundCanPlay();
    // A full-screen advertisement for a placement tag, with the facade's pacing.
    static std::function<void(const std::string& tag)>& showFullAd();
    // Clears the rewarded-video completion slot before the after-level video is shown.
    static std::function<void()>& clearRewardAdCallback();

    static void reset(); // test hook
};
