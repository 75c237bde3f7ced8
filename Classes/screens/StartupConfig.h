// StartupConfig: the screen-shape class of the device, chosen once at launch from the view's
// frame, which decides the fit policy and, on the desktop, the window's size; and the name of the
// form the game scene shows. Also converts design-unit rectangles and sizes to what the device
// shows, for the host's native ads and the board's cover drawing.
//
//   type  aspect r = frame height / width    desktop window   fit
//   0     1.7 <= r < 2.0, and r < 1.3          480 x 854        fixed width
//   1     1.6 <= r < 1.7                       480 x 768        fixed height
//   2     r >= 2.0                             480 x 960        fixed width
//   3     1.3 <= r < 1.6                       640 x 854        fixed height
// The quotient is taken in single precision and tried against 2.0, 1.7, 1.6, 1.3 in that order
// with >=, so a frame exactly twice as high as wide is type 2.
//
// Depends on: engine (Director: frame size).
#pragma once

#include <string>

#include "engine/base/Types.h"

class StartupConfig {
public:
    enum ResolutonType {
        ResolutonType_0 = 0,
        ResolutonType_1 = 1,
        ResolutonType_2 = 2,
        ResolutonType_3 = 3,
    };

    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;

    static StartupConfig* getInstance();
    static void destroyInstance(); // test hook

    void init();
    // From the director's frame size.
    void initResolutionType();
    // The form name stays "battleui_1": every device shape uses the same play screen.
    void initFormName() {}

    void setResolutionType(ResolutonType type) { _resolutionType = type; }
    ResolutonType getResolutionType() const { return _resolutionType; }
    const std::string& getGameFormName() const { return _gameFormName; }

    // The class of a frame (width, height in pixels).
    static ResolutonType classify(float frameWidth, float frameHeight);
    static bool isFixedHeight(ResolutonType type) { return type == ResolutonType_1 || type == ResolutonType_3; }
    // The desktop window of a class (width x height).
    static engine::Size desktopWindowSize(ResolutonType type);

    // A design-unit rectangle in device frame pixels (origin bottom-left), by the current type and
    // the director's frame size.
    engine::Rect convertToAdaptiveRect(const engine::Rect& designRect) const;
    // Half of (size - visible design area): how far a drawing of that size overhangs each side.
    engine::Vec2 convertToAdaptivePos(const engine::Size& designSize) const;

    StartupConfig() = default;

private:
    ResolutonType _resolutionType = ResolutonType_0;
    std::string _gameFormName = "battleui_1";
};
