// qc::FileEncryptManager: the cipher for packed data files. Once active, every file read through
// qc::InputStream is passed through decode(): a file that starts with the cipher header is
// deciphered, any other file passes through unchanged, so plain content keeps working beside
// enciphered content.
//
// Enciphered layout (all numbers big-endian):
//   "LFX1"                 4 bytes, the header
//   plain length           4 bytes
//   plain checksum         4 bytes, FNV-1a 32 of the plain bytes
//   body                   plain length bytes: plain[i] XOR keystream[i]
// The keystream is xorshift64* seeded with FNV-1a 64 of the key; one byte per step (the high
// byte). This keeps casual readers out of the packed files; it is not meant to stop a determined
// one. A body whose length or checksum does not match (truncated file, wrong key) is refused:
// decode() answers empty and logs one line, so the reader treats it as a missing file.
//
// The key is a build setting (CMake cache variable LANTERNFALL_FILE_CIPHER_KEY), never text in the
// code; tests may set one of their own.
// Depends on: engine logging.
#pragma once

#include <string>
#include <vector>

namespace qc {

class FileEncryptManager {
public:
    static FileEncryptManager* getInstance();
    static void destroyInstance(); // test hook

    // Turns deciphering on for every later read (start-up, once the view is set up).
    void active() { _active = true; }
    bool isActive() const { return _active; }

    // The build's key unless a test set another.
    void setKey(const std::string& key) { _key = key; }

    static bool isEnciphered(const std::vector<unsigned char>& data);
    // Plain bytes of a file as read; `name` is for the log line. Inactive: unchanged.
    std::vector<unsigned char> decode(std::vector<unsigned char> data, const std::string& name) const;
    // The enciphered form of plain bytes with the current key (tools and tests).
    std::vector<unsigned char> encode(const std::vector<unsigned char>& plain) const;

    FileEncryptManager();

private:
    void applyKeystream(unsigned char* bytes, size_t n) const;
    bool _active = false;
    std::string _key;
};

} // namespace qc
