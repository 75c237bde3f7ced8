// The particle group file (effects) through its reader.
#include "FuzzSupport.h"
#include "quillCore/InputStream.h"
#include "quillCore/ParticleGroupData.h"

// Reads the input as particle groups and, only if the reader accepts them, calls getLength() on
// each; refused input also returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qc::InputStream in = qc::InputStream::fromBytes(fuzz::bytesOf(data, size));
    std::vector<qc::ParticleGroupData> groups;
    std::string error;
    if (qc::ParticleGroupFormat::read(in, groups, error))
        for (const qc::ParticleGroupData& g : groups) (void)g.getLength();
    return 0;
}
