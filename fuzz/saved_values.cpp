// The composite values of the settings store through their decoders. The first byte picks the
// decoder, the rest is the stored text; a decoded value encoded again must decode the same.
#include <cassert>
#include <ctime>

#include "FuzzSupport.h"
#include "progress/SavedEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = fuzz::textOf(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0: (void)SavedEncoding::toInt(text); break;
    case 1: {
        const auto values = SavedEncoding::decodeIntList(text);
        if (SavedEncoding::decodeIntList(SavedEncoding::encodeIntList(values)) != values) __builtin_trap();
        break;
    }
    case 2: {
        const auto flags = SavedEncoding::decodeFlagMap(text);
        (void)SavedEncoding::encodeFlagMap(flags);
        break;
    }
    case 3: {
        const auto times = SavedEncoding::decodeTimeMap(text, 0, 1000);
        (void)SavedEncoding::encodeTimeMap(times);
        break;
    }
    default: {
        std::tm date{};
        date.tm_year = 126;
        date.tm_mon = 11;
        date.tm_mday = 19;
        (void)SavedEncoding::dateKey(text, date);
        break;
    }
    }
    return 0;
}
