// The skeletal animation file (effects) through its reader.
#include "FuzzSupport.h"
#include "quillCore/InputStream.h"
#include "quillCore/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qc::InputStream in = qc::InputStream::fromBytes(fuzz::bytesOf(data, size));
    std::vector<qc::SkeletonData> skeletons;
    std::string error;
    qc::SkeletonFormat::read(in, skeletons, error);
    return 0;
}
