/*
 * Makes ".wav" files loadable as AudioClip assets. A file that cannot be decoded is logged and
 * replaced by a generated beep, so loading still yields a playable clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT(AudioClip, Resource) {}

namespace {

/// A soft beep and a pause, one second in all: noticed, but bearable in place of a loop.
Wave Placeholder() {
    constexpr float Hz = 440.0f;
    constexpr float Level = 0.1f;
    constexpr float BeepSeconds = 0.15f;

    Wave wave;
    for (int frame = 0; frame < wave.SampleRate; ++frame) {
        const float time = static_cast<float>(frame) / static_cast<float>(wave.SampleRate);
        // Rises from 0 to 1 at 0.075 seconds and falls back to 0 at 0.15, so the beep starts and
        // ends without a click. After that the clamp holds it at zero.
        const float swell = std::sin(Math::Pi * Math::Clamp01(time / BeepSeconds));
        wave.Samples.push_back(ToSample(Level * swell * std::sin(Math::TwoPi * Hz * time)));
    }
    return wave;
}

Asset<DataAsset> ImportWav(std::string_view bytes, const std::string& path) {
    try {
        return MakeAsset<AudioClip>(DecodeWav(bytes));
    } catch (const WavError& error) {
        Log::Error("{0}: the sound is damaged: {1}", path, error.what());
        return MakeAsset<AudioClip>(Placeholder());
    }
}

// Initialised for its side effect: the importer is registered during static initialisation.
[[maybe_unused]] const bool registered = RegisterImporter(".wav", &ImportWav);

} // namespace

} // namespace Platform
