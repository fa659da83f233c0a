/*
 * Computes the volume of mixer groups along their chain of parents, and lets code set it by
 * parameter name. OnLoaded rejects a chain that loops, which Gain relies on, as its recursion ends
 * only at a group without a parent.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT(AudioMixerGroup, DataAsset) {
    FIELD(Parent);
    FIELD(Parameter);
    FIELD(Decibels);
}

REFLECT(AudioMixer, DataAsset) {
    FIELD(Groups);
}

void AudioMixerGroup::OnLoaded() {
    std::vector<const AudioMixerGroup*> chain;
    for (const AudioMixerGroup* group = this; group; group = group->Parent.Get()) {
        if (std::ranges::find(chain, group) != chain.end()) {
            Parent = nullptr; // The groups of a ring would keep each other alive.
            throw DataError("a mixer group cannot feed into itself");
        }
        chain.push_back(group);
    }
}

float AudioMixerGroup::Gain() const {
    // Every 20 decibels are a factor of ten: -20 gives 0.1, and under a parent that is also at -20
    // the product is 0.01.
    const float own = Decibels > SilenceDecibels ? std::pow(10.0f, Decibels / 20.0f) : 0.0f;
    return Parent ? own * Parent->Gain() : own;
}

void AudioMixer::SetDecibels(std::string_view parameter, float decibels) {
    if (AudioMixerGroup* group = FindGroup(parameter))
        group->Decibels = decibels;
    else
        Log::Error("The mixer {0} has no parameter \"{1}\".", AssetName(), parameter);
}

std::optional<float> AudioMixer::Decibels(std::string_view parameter) const {
    const AudioMixerGroup* group = FindGroup(parameter);
    return group ? std::optional(group->Decibels) : std::nullopt;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view parameter) const {
    // The first match wins if two groups share a parameter.
    const auto found = std::ranges::find_if(Groups, [&](const auto& group) { return group->Parameter == parameter; });
    return found == Groups.end() ? nullptr : found->Get();
}

} // namespace Platform
