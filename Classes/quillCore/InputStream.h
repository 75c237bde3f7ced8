// qc::InputStream: a packed binary file read whole, then read forward with a cursor.
// Numbers are big-endian two's complement. Reading past the end never touches memory beyond the
// data: the read yields 0 (or an empty string), the cursor stays at the end and the error flag is
// set. Readers of outside data check hasError() after reading a record and refuse the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qc {

class InputStream {
public:
    InputStream() = default;
    // Reads the file through the engine's file utilities (search paths apply), deciphered by
    // qc::FileEncryptManager once it is active.
    explicit InputStream(const std::string& filename);
    static InputStream fromBytes(std::vector<unsigned char> bytes);

    // True when the file was missing or empty.
    bool invalid() const { return _data.empty(); }

    int ReadJInt8();
    int ReadJInt16();     // 2 bytes, high byte first, sign-extended
    int ReadJInt32();     // 4 bytes, most significant first
    std::string ReadStringUTF8(); // a ReadJInt16 byte count n, then n bytes of UTF-8
    bool ReadBytes(void* out, size_t n);
    void skip(size_t n);

    bool hasError() const { return _error; }
    size_t position() const { return _pos; }
    size_t size() const { return _data.size(); }
    size_t remaining() const { return _data.size() - _pos; }
    bool atEnd() const { return _pos >= _data.size(); }
    const std::string& filename() const { return _filename; }

private:
    bool take(size_t n);
    std::vector<unsigned char> _data;
    size_t _pos = 0;
    bool _error = false;
    std::string _filename;
};

} // namespace qc
