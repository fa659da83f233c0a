// The tree of volume controls that every sound passes through. Code sets them by the names of their parameters.
#pragma once

#include "platform/reflect/Asset.h"

#include <optional>
#include <vector>

namespace Platform {

class AudioMixerGroup final : public DataAsset {
public:
    /// At this volume or below, nothing at all is heard.
    static constexpr float SilenceDecibels = -144.0f;

    void OnLoaded() override;

    /// Linear: this group's volume and those of all above it.
    float Gain() const;

    Asset<AudioMixerGroup> Parent;
    std::string Parameter; ///< The name by which the mixer sets Decibels.
    float Decibels = 0.0f;
};

class AudioMixer final : public DataAsset {
public:
    /// Logs an error when no group has that parameter.
    void SetDecibels(std::string_view parameter, float decibels);
    std::optional<float> Decibels(std::string_view parameter) const;

    std::vector<Asset<AudioMixerGroup>> Groups;

private:
    AudioMixerGroup* FindGroup(std::string_view parameter) const;
};

} // namespace Platform
