// A sound as an asset. Any ".wav" address loads as one.
#pragma once

#include "platform/audio/Wave.h"
#include "platform/reflect/Asset.h"

namespace Platform {

class AudioClip final : public Resource {
public:
    explicit AudioClip(Wave wave) : m_wave(std::make_shared<const Wave>(std::move(wave))) {}

    float Seconds() const { return static_cast<float>(m_wave->Seconds()); }
    const std::shared_ptr<const Wave>& Sound() const { return m_wave; }

private:
    std::shared_ptr<const Wave> m_wave;
};

} // namespace Platform
