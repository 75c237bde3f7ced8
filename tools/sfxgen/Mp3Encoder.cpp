/*
 * Encodes one channel of float samples into an MP3 in memory. The order is fixed: settings,
 * lame_init_params, the samples in chunks, the flush, and last the Info tag copied over the first
 * frame. The output is cleared once the settings are accepted, so a later failure leaves it partly
 * filled.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <cstring>
#include <memory>

#include "SoundRecipe.h"

namespace sfxgen {

bool Mp3Encoder::encode(const std::vector<float>& samples, int kbps, std::vector<unsigned char>* mp3, std::string* error) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) {
        *error = "LAME does not start";
        return false;
    }
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    // No ID3 tag: nothing in the file but the sound and the Info tag, so the bytes depend on the
    // recipe alone.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        *error = "LAME refuses the settings";
        return false;
    }
    mp3->clear();
    const size_t chunk = 8192;
    // LAME's worst case for a call is 1.25 times the samples plus 7200 bytes, here 10240 + 7200 =
    // 17440.
    std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
    for (size_t at = 0; at < samples.size(); at += chunk) {
        const int n = static_cast<int>(std::min(chunk, samples.size() - at));
        // The call wants a left and a right buffer, so the one channel is passed as both.
        int written = lame_encode_buffer_ieee_float(lame.get(), samples.data() + at, samples.data() + at, n, buffer.data(),
                                                    static_cast<int>(buffer.size()));
        if (written < 0) {
            *error = "LAME failed to encode (" + std::to_string(written) + ")";
            return false;
        }
        mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds back samples between calls; without the flush the end of the sound would be
    // missing.
    int written = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
        *error = "LAME failed to finish (" + std::to_string(written) + ")";
        return false;
    }
    mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + written);
    // LAME left an empty first frame for the Info tag, which knows the final sizes only now.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    // LAME returns the size it needs when the buffer is too small, so a large result means that no
    // tag was written. The last test keeps the copy inside the MP3.
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > mp3->size()) {
        *error = "LAME wrote no Info tag";
        return false;
    }
    std::memcpy(mp3->data(), tag, tagSize);
    return true;
}

} // namespace sfxgen
