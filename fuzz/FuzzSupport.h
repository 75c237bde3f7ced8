// What the fuzz targets share: the bytes as an InputStream and a quiet, headless engine. A refusal
// logs a line by design; thousands a second would only bury a finding, so logs are errors only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace fuzz {

inline std::vector<unsigned char> bytesOf(const uint8_t* data, size_t size) {
    return std::vector<unsigned char>(data, data + size);
}

inline std::string textOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void quietLogs() {
    static const bool once = [] {
        engine::logSetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)once;
}

} // namespace fuzz
