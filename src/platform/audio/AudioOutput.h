// The service that plays the enabled audio sources on a device. It is silent unless it is installed with one:
//
//     Runtime::Install<AudioOutput>(OpenSpeakers());
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Roster.h"
#include "platform/scene/Runtime.h"

namespace Platform {

class AudioOutput final : public Service {
public:
    explicit AudioOutput(std::shared_ptr<AudioDevice> device = std::make_shared<SilentAudioDevice>())
        : m_device(std::move(device)) {}

    void OnPhase(FramePhase phase) override;

    AudioDevice& Device() const { return *m_device; }
    /// False before the service is made, or where its device is heard by nobody: what only feeds the sound, as an
    /// engine's recordings, then has no use. Asking makes no service.
    static bool SomethingIsHeard() {
        const AudioOutput* output = Runtime::Find<AudioOutput>();
        return output && output->Device().IsHeard();
    }

private:
    friend class AudioListener;
    friend class AudioSource;

    std::shared_ptr<AudioDevice> m_device;
    Roster<AudioSource> m_sources;
    Roster<AudioListener> m_listeners;
};

} // namespace Platform
