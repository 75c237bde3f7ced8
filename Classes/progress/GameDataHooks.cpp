/*
 * Stores each hook as a static std::function inside its accessor and returns it by reference, so
 * one call serves to fill, test or invoke it. Slots start empty, and invoking an empty one throws,
 * so callers test first.
 */
#include "progress/GameDataHooks.h"

std::function<void(bool)>& GameDataHooks::setMusicCanPlay() {
    static std::function<void(bool)> hook;
    return hook;
}

std::function<void(bool)>& GameDataHooks::setSoundCanPlay() {
    static std::function<void(bool)> hook;
    return hook;
}

std::function<bool()>& GameDataHooks::isMusicCanPlay() {
    static std::function<bool()> hook;
    return hook;
}

std::function<bool()>& GameDataHooks::isSoundCanPlay() {
    static std::function<bool()> hook;
    return hook;
}

std::function<void(const std::string&)>& GameDataHooks::showFullAd() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void()>& GameDataHooks::clearRewardAdCallback() {
    static std::function<void()> hook;
    return hook;
}

void GameDataHooks::reset() {
    // Empties the slot but keeps the object, so references taken earlier remain valid.
    setMusicCanPlay() = nullptr;
    setSoundCanPlay() = nullptr;
    isMusicCanPlay() = nullptr;
    isSoundCanPlay() = nullptr;
    showFullAd() = nullptr;
    clearRewardAdCallback() = nullptr;
}
