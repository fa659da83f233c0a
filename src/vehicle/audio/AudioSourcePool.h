// The audio sources that a vehicle's sounds share. A sound takes a source that is not playing and gives it back by
// stopping it; the sources carry the mixer group and the placement in the world, so the sounds need not know them.
#pragma once

#include "core/Namespaces.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/OrderedMap.h"

namespace Orvo::VKZ {

class AudioSourcePool final : public Component {
public:
    void OnLoaded() override;

    /// The first source that is not playing. When all play, one more joins the pool, made like the first.
    Ref<AudioSource> GetFreeSource();

    std::vector<Ref<AudioSource>> sources; ///< At least one.
};

/// The looped sounds of a component by what they stand for: each holds a pooled source from its start to its release.
template<class Key>
class PooledLoops {
public:
    /// Enough for every key, so that no frame allocates.
    void Reserve(size_t count) { m_sources.reserve(count); }

    /// The key's source; a new one starts the clip from its beginning, silent and at its own pitch.
    AudioSource& Take(const Key& key, const Asset<AudioClip>& clip, AudioSourcePool& pool) {
        if (const Ref<AudioSource>* taken = m_sources.TryGet(key))
            return **taken;
        const Ref<AudioSource> source = pool.GetFreeSource();
        source->Clip = clip;
        source->Volume = 0.0f;
        source->Pitch = 1.0f;
        source->Loop = true;
        source->Play();
        m_sources[key] = source;
        return *source;
    }

    /// Stops the key's source, if it has one, and frees it for others.
    void Release(const Key& key) {
        const auto taken = m_sources.find(key);
        if (taken == m_sources.end())
            return;
        if (const Ref<AudioSource>& source = taken->second) {
            source->Stop();
            source->Clip = nullptr;
        }
        m_sources.erase(taken);
    }

    bool Contains(const Key& key) const { return m_sources.contains(key); }
    size_t Count() const { return m_sources.size(); }

private:
    OrderedMap<Key, Ref<AudioSource>> m_sources;
};

} // namespace Orvo::VKZ
