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

private:
    friend class AudioListener;
    friend class AudioSource;

    std::shared_ptr<AudioDevice> m_device;
    Roster<AudioSource> m_sources;
    Roster<AudioListener> m_listeners;
};

} // namespace Platform
