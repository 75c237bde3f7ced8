// A desktop input recording through its parser.
#include "FuzzSupport.h"
#include "InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputRecording recording;
    std::string reason;
    recording.parse(fuzz::textOf(data, size), &reason);
    return 0;
}
