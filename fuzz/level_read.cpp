// A level file ("export/level_%d.bin") through the level reader: it loads or refuses, nothing else.
#include "FuzzSupport.h"
#include "board/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "quillCore/InputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    engine::AutoreleasePool pool;
    qc::InputStream in = qc::InputStream::fromBytes(fuzz::bytesOf(data, size));
    Level level;
    level.initWithLevelNumber(1, in);
    return 0;
}
