// Reads the pixel size from the header of a PNG or JPEG file held in memory; nothing else of the
// picture is decoded. PNG: the IHDR chunk right after the signature. JPEG: the first start-of-frame
// marker (SOF0..SOF15 except DHT, JPG and DAC), walking the marker segments by their lengths.
#pragma once

#include <cstddef>

#include "engine/base/Types.h"

namespace engine {

// True and the size when the bytes start a PNG or JPEG whose header is complete.
bool readImageSize(const unsigned char* data, size_t length, Size* size);

} // namespace engine
