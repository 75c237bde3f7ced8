/*
 * Turns a whole MP3 held in memory into 16-bit samples through one mpg123 handle, which is fed
 * once and then read until it wants more input or is done. decodeFile loads the bytes, leaves the
 * work to decode and puts the path before its reason. A failure returns false with the reason in
 * error, and the sound may then hold what was decoded before it.
 */
#include "Mp3Decoder.h"

#include <mpg123.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace sfxgen {

bool Mp3Decoder::decode(const std::vector<unsigned char>& mp3, DecodedSound* out, std::string* error) {
    *out = DecodedSound();
#if MPG123_API_VERSION < 46
    mpg123_init();  // needed only by old versions
#endif
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
    if (!mh) {
        *error = std::string("mpg123 does not start: ") + mpg123_plain_strerror(err);
        return false;
    }
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // The format table is emptied first so that signed 16-bit at 44.1 kHz is the one kind of
    // output left; the cast to int16_t below relies on it.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mh.get()) != MPG123_OK) {
        *error = "mpg123 does not open a feed";
        return false;
    }
    if (mp3.empty() || mpg123_feed(mh.get(), mp3.data(), mp3.size()) != MPG123_OK) {
        *error = "no MP3 data";
        return false;
    }
    // The whole file is fed; an end of input now means the end of the sound.
    mpg123_set_filesize(mh.get(), static_cast<off_t>(mp3.size()));
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(mh.get(), buffer.data(), buffer.size(), &done);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh.get(), &rate, &channels, &encoding);
            out->rate = rate;
            out->channels = channels;
        }
        const int16_t* pcm = reinterpret_cast<const int16_t*>(buffer.data());
        // The count in done is in bytes, two to a sample, so 4608 bytes add 2304 samples. They are
        // added before the result is tested because the last read can bring samples too.
        out->samples.insert(out->samples.end(), pcm, pcm + done / 2);
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            *error = std::string("not an MP3: ") + mpg123_strerror(mh.get());
            return false;
        }
    }
    if (out->channels == 0 || out->samples.empty()) {
        *error = "no sound in the MP3";
        return false;
    }
    return true;
}

bool Mp3Decoder::decodeFile(const std::string& path, DecodedSound* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + " cannot be read";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!decode(bytes, out, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

} // namespace sfxgen
