#include "vehicle/audio/AudioSourcePool.h"

namespace Orvo::VKZ {

REFLECT(AudioSourcePool, Component) {
    FIELD(sources);
}

void AudioSourcePool::OnLoaded() {
    if (sources.empty())
        throw DataError("an AudioSourcePool needs at least one source, the model of any that it adds");
}

Ref<AudioSource> AudioSourcePool::GetFreeSource() {
    for (const Ref<AudioSource>& source : sources)
        if (!source->IsPlaying())
            return source;

    Log::Warning("AudioSourcePool out of sources");
    const AudioSource& model = *sources.front();
    // Set up as the model is, field by field as described; whoever takes a source sets its clip, volume and pitch.
    const Ref<AudioSource> added = Owner().AddComponent<AudioSource>(
        [&](AudioSource& source) { ClassInfo::Get(typeid(AudioSource)).CopyFields(&source, &model, {}); });
    // Listed, so that it serves again once it is free: otherwise every overflow would make one more.
    sources.push_back(added);
    return added;
}

} // namespace Orvo::VKZ
