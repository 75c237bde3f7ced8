// qc::GlobleConfig: the design size every form and the board lay themselves out in, and its
// centre. Start-up stores 720 x 1280 (and 360, 640) once the design resolution is set; until then
// the same values stand, so a test that builds a form without the start-up sees the real layout.
// Depends on: nothing.
#pragma once

namespace qc {

class GlobleConfig {
public:
    static GlobleConfig* getInstance();
    static void destroyInstance(); // test hook

    void setDesignSize(float width, float height);

    float designWidth = 720.f;       // design units
    float designHeight = 1280.f;     // design units
    float designHalfWidth = 360.f;   // the design centre, x
    float designHalfHeight = 640.f;  // the design centre, y
};

} // namespace qc
