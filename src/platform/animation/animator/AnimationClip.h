// A pose, or poses at points in time, for the objects below an animator. docs/data.md shows how they are written.
#pragma once

#include "platform/reflect/Values.h"

namespace Platform {

/// One value that an animator drives. Whatever its type, it is blended as up to four floats.
struct Channel {
    enum class Kind { Position, Rotation, Scale, Active, Field };

    std::string Target; ///< "." for the animator's own object; else a descendant's path or name.
    Kind Drives = Kind::Position;
    std::string Component; ///< For a Field.
    std::string Field;

    bool operator==(const Channel&) const = default;
};

class AnimationClip {
public:
    /// How values move from key to key: easing out of one and into the next, evenly, or by a jump on arrival.
    enum class Easing { Smooth, Linear, Step };

    struct Key {
        float Time = 0.0f; ///< Seconds.
        DataNode Pose;
    };

    /// A text that is handed to the ClipEventListeners on the animator's object.
    struct Event {
        float Time = 0.0f;
        std::string Text;
    };

    /// The keys of one channel, in order of time.
    struct Track {
        size_t ChannelIndex = 0;
        bool IsRotation = false;
        std::vector<std::pair<float, Vec4>> Keys; ///< Rotations are Euler angles, so that a key can make a full turn.
        Vec4 Start;                               ///< The first key as Sample gives it; all there is to a still pose.
    };

    /// Turns the written poses into tracks, and adds the channels that `channels` lacks. Throws DataError.
    void Compile(std::vector<Channel>& channels);

    /// Seconds; 0 for a pose.
    float Length() const { return m_length; }
    std::span<const Track> Tracks() const { return m_tracks; }
    /// The time in seconds after so many runs through the clip.
    float TimeAt(double runs) const;
    /// A rotation comes as a quaternion (x, y, z, w).
    Vec4 Sample(const Track& track, float time) const;
    /// Whether playing from one number of runs (excluded) to another (included) goes by the event.
    bool Passes(const Event& event, double fromRuns, double toRuns) const;

    DataNode Pose; ///< Short for a key at time 0.
    std::vector<Key> Keys;
    std::vector<Event> Events;
    Easing Ease = Easing::Smooth;
    bool Loop = false;

private:
    void AddKey(float time, const DataNode& pose, std::vector<Channel>& channels);
    Track& TrackOf(const Channel& channel, std::vector<Channel>& channels);

    std::vector<Track> m_tracks;
    float m_length = 0.0f;
};

inline Vec4 Packed(const Quat& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}
inline Quat UnpackedRotation(const Vec4& value) {
    return Math::Normalized(Quat(value.w, value.x, value.y, value.z));
}

} // namespace Platform
