// The animation catalogue ("Scene/scene.config") through its reader.
#include "FuzzSupport.h"
#include "quillCore/AnimationSetData.h"
#include "quillCore/InputStream.h"

// Feeds the raw bytes to the animation set reader and ignores its result, sets and error text, so
// accepted and refused input both return 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qc::InputStream in = qc::InputStream::fromBytes(fuzz::bytesOf(data, size));
    std::vector<qc::AnimationSetData> sets;
    std::string error;
    qc::AnimationSetFormat::read(in, sets, error);
    return 0;
}
