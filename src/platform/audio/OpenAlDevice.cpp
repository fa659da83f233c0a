// The audio devices that mix with OpenAL Soft.
#include "platform/audio/AudioDevice.h"
#include "platform/device/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <unordered_map>

namespace Platform {

namespace {

struct CloseDevice {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
// The library does not destroy a context that is still current, so it is unset first. Another
// device's current context is left alone.
struct DestroyContext {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

/// The voices of one opened device, which is either kind.
template<class Interface>
class OpenAlDevice : public Interface {
public:
    /// Takes the device over. `attributes` ends with a zero.
    OpenAlDevice(ALCdevice* device, const ALCint* attributes)
        : m_device(device), m_context(device ? alcCreateContext(device, attributes) : nullptr) {
        if (!IsOpen())
            return;
        MakeCurrent();
        alDistanceModel(AL_NONE); // Distance is already part of each voice's gain.
    }

    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The members follow in reverse order of declaration: the context first, the
    // device last.
    ~OpenAlDevice() override {
        if (!IsOpen())
            return;
        MakeCurrent();
        for (const auto& [source, voice] : m_voices)
            alDeleteSources(1, &source);
        for (const auto& [wave, buffer] : m_buffers)
            alDeleteBuffers(1, &buffer);
    }

    bool IsOpen() const { return m_context != nullptr; }

    // Tidies up before asking for a source, so that released voices which have ended make room for
    // the new one. Voices go before buffers: each holds its wave, and a buffer counts as unused
    // only when no voice does. The caller's own pointer keeps an existing buffer of `wave` through
    // this, ready to be used again.
    VoiceId Start(const std::shared_ptr<const Wave>& wave, const VoiceMix& mix) override {
        MakeCurrent();
        DeleteFinishedVoices();
        DeleteUnusedBuffers();

        ALuint source = 0;
        alGenSources(1, &source);
        if (source == 0) // Every voice is taken, and one more would not be told apart.
            return VoiceId::None;
        m_voices[source] = {.Sound = wave};
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(wave)));
        // Positions are now measured from the listener, so Pan alone sets the direction.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Comes before playing, so that nothing is heard at the default gain or pitch.
        Adjust(VoiceId{source}, mix);
        alSourcePlay(source);
        return VoiceId{source};
    }

    void Adjust(VoiceId voice, const VoiceMix& mix) override {
        if (voice == VoiceId::None)
            return;
        MakeCurrent();
        const auto source = static_cast<ALuint>(voice);
        alSourcef(source, AL_GAIN, mix.Gain);
        alSourcef(source, AL_PITCH, mix.Pitch);
        // Places the voice on a half circle of radius 1 before the listener, who faces along
        // negative z by default. A Pan of 0 gives (0, 0, -1), straight ahead, and 0.6 gives (0.6,
        // 0, -0.8). The fmax keeps the root real when Pan lies outside -1..1.
        alSource3f(source, AL_POSITION, mix.Pan, 0.0f, -std::sqrt(std::fmax(1.0f - mix.Pan * mix.Pan, 0.0f)));
        alSourcei(source, AL_LOOPING, mix.Loop);
    }

    void Stop(VoiceId voice) override {
        if (voice == VoiceId::None)
            return;
        MakeCurrent();
        alSourceStop(static_cast<ALuint>(voice));
        Release(voice);
    }

    // Gives the voice up without silencing it: it plays to its end, and a later Start deletes it.
    // A looping voice has no end, so it needs Stop instead. The id must not be used afterwards, as
    // OpenAL may give the same number to a new source. An id that is not in the map makes `at`
    // throw.
    void Release(VoiceId voice) override {
        if (voice != VoiceId::None)
            m_voices.at(static_cast<ALuint>(voice)).IsReleased = true;
    }

protected:
    ALCdevice* Device() const { return m_device.get(); }

private:
    struct Voice {
        std::shared_ptr<const Wave> Sound; ///< Keeps its buffer from being deleted.
        bool IsReleased = false;
    };

    /// The library has one current context for the whole process.
    void MakeCurrent() const {
        // The al functions act on whichever context is current, and with two devices open that may
        // be the other one's. The private helpers rely on Start having called this.
        if (alcGetCurrentContext() != m_context.get())
            alcMakeContextCurrent(m_context.get());
    }

    // Waves are told apart by pointer and not by content, so two equal waves get a buffer each. A
    // new map entry starts at 0, which is no buffer's name, and alGenBuffers writes the real name
    // straight into the map.
    ALuint BufferOf(const std::shared_ptr<const Wave>& wave) {
        ALuint& buffer = m_buffers[wave];
        if (buffer == 0) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, wave->Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, wave->Samples.data(),
                         static_cast<ALsizei>(wave->Samples.size() * sizeof(int16_t)), wave->SampleRate);
        }
        return buffer;
    }

    void DeleteFinishedVoices() {
        std::erase_if(m_voices, [](const auto& entry) {
            // This value stays for a voice that is not released. Such a voice is kept even after
            // it has played out, because its id may still be passed to Adjust or Stop.
            ALint state = AL_PLAYING;
            if (entry.second.IsReleased)
                alGetSourcei(entry.first, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING)
                alDeleteSources(1, &entry.first);
            return state != AL_PLAYING;
        });
    }

    void DeleteUnusedBuffers() {
        std::erase_if(m_buffers, [](const auto& entry) {
            // The one remaining pointer is the map's own key.
            const bool isUnused = entry.first.use_count() == 1;
            if (isUnused)
                alDeleteBuffers(1, &entry.second);
            return isUnused;
        });
    }

    // Declared before the context, which is created from it and must be gone before it closes.
    std::unique_ptr<ALCdevice, CloseDevice> m_device;
    std::unique_ptr<ALCcontext, DestroyContext> m_context;
    std::unordered_map<ALuint, Voice> m_voices;
    std::unordered_map<std::shared_ptr<const Wave>, ALuint> m_buffers;
};

class OpenAlLoopback final : public OpenAlDevice<LoopbackAudioDevice> {
public:
    OpenAlLoopback() : OpenAlDevice(alcLoopbackOpenDeviceSOFT(nullptr), Attributes) {}

    std::vector<float> Mix(double seconds) override {
        // A negative or NaN length becomes 0 and gives an empty result. Otherwise there are two
        // floats a frame, so 100 frames fill 200.
        const auto frames = static_cast<ALCsizei>(std::lround(std::fmax(seconds, 0.0) * SampleRate));
        std::vector<float> levels(2 * static_cast<size_t>(frames));
        if (frames > 0)
            alcRenderSamplesSOFT(Device(), levels.data(), frames);
        return levels;
    }

private:
    // Pairs of name and value. They must agree with the buffer in Mix, which has room for two
    // floats a frame.
    static constexpr ALCint Attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                            ALC_STEREO_SOFT, //
                                            ALC_FORMAT_TYPE_SOFT,
                                            ALC_FLOAT_SOFT, //
                                            ALC_FREQUENCY,
                                            SampleRate,
                                            0};
};

} // namespace

std::unique_ptr<AudioDevice> OpenSpeakers() {
    // A full grid at the start is louder than the card can play; the limiter turns it down instead of clipping.
    constexpr ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    auto device = std::make_unique<OpenAlDevice<AudioDevice>>(alcOpenDevice(nullptr), attributes);
    if (device->IsOpen())
        return device;
    Log::Warning("No sound device could be opened; playing on in silence.");
    return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<LoopbackAudioDevice> OpenLoopback() {
    auto device = std::make_unique<OpenAlLoopback>();
    if (!device->IsOpen())
        throw std::runtime_error("The sound library cannot mix into memory.");
    return device;
}

} // namespace Platform
