/*
 * Feeds raw bytes to the WAV decoder and aborts if a decoded wave changes when it is encoded and
 * decoded again.
 */
#include "platform/audio/Wave.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Platform;
    try {
        const Wave wave = DecodeWav({reinterpret_cast<const char*>(data), size});
        if (DecodeWav(EncodeWav(wave)) != wave)
            std::abort();
    } catch (const WavError&) {
        // Refusing the file is right.
    }
    return 0;
}
