#include "quillCore/InputStream.h"

#include "engine/FileUtils.h"
#include "quillCore/FileEncryptManager.h"
#include "quillCore/SingletonT.h"

#include <cstring>

namespace qc {

InputStream::InputStream(const std::string& filename)
    : _data(engine::FileUtils::getInstance()->getDataFromFile(filename)), _filename(filename) {
    // Packed files may be stored enciphered once start-up has switched the cipher on.
    if (SingletonT<FileEncryptManager>::hasInstance())
        _data = FileEncryptManager::getInstance()->decode(std::move(_data), filename);
}

InputStream InputStream::fromBytes(std::vector<unsigned char> bytes) {
    InputStream s;
    s._data = std::move(bytes);
    return s;
}

// Claims n bytes at the cursor; on a short read the cursor moves to the end and the error is set.
bool InputStream::take(size_t n) {
    if (n > remaining()) {
        _pos = _data.size();
        _error = true;
        return false;
    }
    return true;
}

int InputStream::ReadJInt8() {
    if (!take(1)) return 0;
    return static_cast<int8_t>(_data[_pos++]);
}

int InputStream::ReadJInt16() {
    if (!take(2)) return 0;
    uint16_t v = static_cast<uint16_t>((_data[_pos] << 8) | _data[_pos + 1]);
    _pos += 2;
    return static_cast<int16_t>(v);
}

int InputStream::ReadJInt32() {
    if (!take(4)) return 0;
    uint32_t v = (uint32_t(_data[_pos]) << 24) | (uint32_t(_data[_pos + 1]) << 16) |
                 (uint32_t(_data[_pos + 2]) << 8) | uint32_t(_data[_pos + 3]);
    _pos += 4;
    return static_cast<int32_t>(v);
}

std::string InputStream::ReadStringUTF8() {
    int n = ReadJInt16();
    if (_error) return {};
    if (n < 0) { // a negative count cannot come from a well-formed file
        _error = true;
        return {};
    }
    if (!take(static_cast<size_t>(n))) return {};
    std::string s(reinterpret_cast<const char*>(_data.data() + _pos), static_cast<size_t>(n));
    _pos += static_cast<size_t>(n);
    return s;
}

bool InputStream::ReadBytes(void* out, size_t n) {
    if (!take(n)) {
        std::memset(out, 0, n);
        return false;
    }
    std::memcpy(out, _data.data() + _pos, n);
    _pos += n;
    return true;
}

void InputStream::skip(size_t n) {
    if (take(n)) _pos += n;
}

} // namespace qc
