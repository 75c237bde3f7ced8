/*
 * Deciphers and enciphers whole files in memory, using one keystream routine for both directions.
 * decode() checks the header, then the length, then deciphers, and compares the checksum last
 * because it covers the plain bytes. encode() writes the same layout whether or not the manager is
 * active.
 */
#include "quillCore/FileEncryptManager.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "quillCore/SingletonT.h"

#ifndef LANTERNFALL_FILE_CIPHER_KEY
#error "LANTERNFALL_FILE_CIPHER_KEY is a build setting (CMake cache variable of the same name)"
#endif

namespace qc {

namespace {
constexpr unsigned char kHeader[4] = {'L', 'F', 'X', '1'};
constexpr size_t kHeaderSize = 12;

// Empty input gives the starting value 2166136261, so an empty body still has a definite checksum.
uint32_t fnv32(const unsigned char* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

uint64_t fnv64(const std::string& s) {
    uint64_t h = 14695981039346656037ull;
    // Reading the characters as unsigned gives the same seed on platforms where char is signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Each byte is widened before shifting, since p[0] << 24 as an int could overflow. Bytes 0, 0, 1,
// 2 give 258.
uint32_t readBE32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void writeBE32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}
} // namespace

FileEncryptManager::FileEncryptManager() : _key(LANTERNFALL_FILE_CIPHER_KEY) {}

FileEncryptManager* FileEncryptManager::getInstance() { return SingletonT<FileEncryptManager>::getInstance(); }

void FileEncryptManager::destroyInstance() { SingletonT<FileEncryptManager>::destroyInstance(); }

bool FileEncryptManager::isEnciphered(const std::vector<unsigned char>& data) {
    return data.size() >= kHeaderSize && data[0] == kHeader[0] && data[1] == kHeader[1] && data[2] == kHeader[2] &&
           data[3] == kHeader[3];
}

// XOR undoes itself, so the same call enciphers and deciphers. The stream restarts from the key on
// each call, so a body must be passed in one piece.
void FileEncryptManager::applyKeystream(unsigned char* bytes, size_t n) const {
    uint64_t state = fnv64(_key);
    if (state == 0) state = 0x9E3779B97F4A7C15ull; // xorshift must not start at 0
    for (size_t i = 0; i < n; ++i) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        bytes[i] ^= static_cast<unsigned char>((state * 2685821657736338717ull) >> 56);
    }
}

std::vector<unsigned char> FileEncryptManager::decode(std::vector<unsigned char> data, const std::string& name) const {
    if (!_active || !isEnciphered(data)) return data;
    const uint32_t length = readBE32(&data[4]);
    const uint32_t checksum = readBE32(&data[8]);
    // The subtraction cannot wrap, as isEnciphered() has already required 12 bytes. A 112-byte
    // file must state a length of 100.
    if (data.size() - kHeaderSize != length) {
        engine::log("FileEncrypt: %s refused: body of %zu bytes, header says %u", name.c_str(),
                    data.size() - kHeaderSize, length);
        return {};
    }
    std::vector<unsigned char> plain(data.begin() + kHeaderSize, data.end());
    applyKeystream(plain.data(), plain.size());
    if (fnv32(plain.data(), plain.size()) != checksum) {
        engine::log("FileEncrypt: %s refused: checksum does not match (damaged file or another key)", name.c_str());
        return {};
    }
    return plain;
}

std::vector<unsigned char> FileEncryptManager::encode(const std::vector<unsigned char>& plain) const {
    std::vector<unsigned char> out(kHeader, kHeader + 4);
    writeBE32(out, static_cast<uint32_t>(plain.size()));
    writeBE32(out, fnv32(plain.data(), plain.size()));
    // Marks where the body starts, so the header stays readable. The data pointer is fetched after
    // the insert, which may move the buffer.
    const size_t body = out.size();
    out.insert(out.end(), plain.begin(), plain.end());
    applyKeystream(out.data() + body, plain.size());
    return out;
}

} // namespace qc
