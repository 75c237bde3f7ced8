// The scene numbers of the scene registry (qc::GameStateManager).
#pragma once

namespace SceneNumber {
constexpr int Cover = 2;
constexpr int Main = 3;
constexpr int Game = 5;
constexpr int Loading = 6;
constexpr int LevelsMap = 8;
} // namespace SceneNumber
