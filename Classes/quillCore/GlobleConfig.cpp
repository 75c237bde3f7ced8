/*
 * Holds the shared design size with its halves stored beside it, so a change has to go through
 * setDesignSize to keep the four values in step.
 */
#include "quillCore/GlobleConfig.h"

#include "quillCore/SingletonT.h"

namespace qc {

GlobleConfig* GlobleConfig::getInstance() { return SingletonT<GlobleConfig>::getInstance(); }

void GlobleConfig::destroyInstance() { SingletonT<GlobleConfig>::destroyInstance(); }

void GlobleConfig::setDesignSize(float width, float height) {
    designWidth = width;
    designHeight = height;
    designHalfWidth = width * 0.5f;
    designHalfHeight = height * 0.5f;
}

} // namespace qc
