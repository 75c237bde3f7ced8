/*
 * Seals bytes with encode and checks what comes back from decode, or from an InputStream that
 * opens the sealed file. Deciphering depends on active() having been called: before that, a stream
 * gives the stored bytes. Once active, plain input passes unchanged, while sealed input that is
 * damaged or made with another key yields an empty result.
 */
#include "quillCore/FileEncryptManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "quillCore/InputStream.h"
#include "support/TestEnvironment.h"

namespace {

std::vector<unsigned char> bytesOf(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

class FileEncryptManagerTest : public ::testing::Test {
protected:
    lftest::TestEnvironment env;
    // InputStream goes through the shared instance, so it is destroyed here to keep one test's
    // active state out of the next.
    void TearDown() override { qc::FileEncryptManager::destroyInstance(); }
    std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = env.writableDir() + name;
        engine::FileUtils::getInstance()->writeStringToFile(std::string(bytes.begin(), bytes.end()), path);
        return path;
    }
};

TEST_F(FileEncryptManagerTest, EncipheredFileReadsBackPlainOnceActive) {
    qc::FileEncryptManager* cipher = qc::FileEncryptManager::getInstance();
    // The explicit length 4 is needed because the text starts with a zero byte. The bytes are a
    // count of 2, then "ab", the layout ReadStringUTF8 expects.
    const auto plain = bytesOf(std::string("\x00\x02" "ab", 4));
    const auto sealed = cipher->encode(plain);
    EXPECT_TRUE(qc::FileEncryptManager::isEnciphered(sealed));
    // Skips the 12 bytes ahead of the payload, so only the payload is compared.
    EXPECT_NE(std::vector<unsigned char>(sealed.begin() + 12, sealed.end()), plain);
    const std::string path = writeFile("sealed.bin", sealed);

    EXPECT_EQ(qc::InputStream(path).size(), sealed.size()) << "inactive: the bytes as stored";
    cipher->active();
    qc::InputStream in(path);
    EXPECT_EQ(in.ReadStringUTF8(), "ab");
    EXPECT_FALSE(in.hasError());
}

TEST_F(FileEncryptManagerTest, PlainFilesPassThrough) {
    qc::FileEncryptManager* cipher = qc::FileEncryptManager::getInstance();
    cipher->active();
    const auto plain = bytesOf("{\"png\":[]}");
    EXPECT_EQ(cipher->decode(plain, "plain"), plain);
    EXPECT_EQ(cipher->decode(bytesOf("LFX"), "short"), bytesOf("LFX"));
}

TEST_F(FileEncryptManagerTest, DamagedOrForeignFilesAreRefused) {
    qc::FileEncryptManager* cipher = qc::FileEncryptManager::getInstance();
    cipher->active();
    const auto sealed = cipher->encode(bytesOf("some table bytes"));

    auto truncated = sealed;
    truncated.pop_back();
    EXPECT_TRUE(cipher->decode(truncated, "truncated").empty());

    auto flipped = sealed;
    // Changes one bit and keeps the length, so a length check alone would not notice it.
    flipped.back() ^= 0x40;
    EXPECT_TRUE(cipher->decode(flipped, "flipped").empty());

    qc::FileEncryptManager other;
    other.setKey("another key");
    other.active();
    EXPECT_TRUE(other.decode(sealed, "other key").empty());
    EXPECT_EQ(cipher->decode(sealed, "ok"), bytesOf("some table bytes"));
}

} // namespace
