/*
 * Compiles written poses into one track of timed values per channel, and samples those tracks.
 * Compile has to run before TimeAt, Sample and Passes, which rely on the tracks and the length it
 * builds. The list of channels is the caller's, and a track refers to it by index alone, so its
 * entries must keep their places afterwards. Rotations stay Euler angles in the keys and become
 * quaternions only on the way out.
 */
#include "platform/animation/animator/AnimationClip.h"

#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT_ENUM(Channel::Kind, Position, Rotation, Scale, Active);
REFLECT_ENUM(AnimationClip::Easing, Smooth, Linear, Step);

REFLECT(AnimationClip::Key) {
    FIELD(Time);
    FIELD(Pose);
}

REFLECT(AnimationClip::Event) {
    FIELD(Time);
    FIELD(Text);
}

REFLECT(AnimationClip) {
    FIELD(Pose);
    FIELD(Keys);
    FIELD(Events);
    FIELD(Ease);
    FIELD(Loop);
}

namespace {

Channel ReadChannel(const DataNode& target, const DataNode& property) {
    const std::string& name = property.Key();
    // The first dot parts component from field: "Light.Color.x" gives "Light" and "Color.x". A
    // name without a dot has to be one of the other kinds.
    if (const size_t dot = name.find('.'); dot != std::string::npos)
        return {target.Key(), Channel::Kind::Field, name.substr(0, dot), name.substr(dot + 1)};
    return {.Target = target.Key(), .Drives = FromData<Channel::Kind>(property.KeyNode())};
}

/// A field's type is known only when an animator finds its component, so its value is told by how it is written.
Vec4 ReadFieldValue(const DataNode& node) {
    if (node.IsList()) {
        // Numbers left out keep these defaults: [1, 2] is read as (1, 2, 0, 1).
        Vec4 value(0.0f, 0.0f, 0.0f, 1.0f);
        if (node.Items().size() > 4)
            node.Fail("an animated value has four numbers at most");
        for (int i = 0; const DataNode& item : node.Items())
            value[i++] = item.AsFloat();
        return value;
    }
    if (node.AsText().starts_with('#')) {
        return FromData<Color>(node).Rgba();
    }
    if (node.AsText() == "true" || node.AsText() == "false")
        return Vec4(node.AsBool());
    return Vec4(node.AsFloat());
}

Vec4 ReadChannelValue(const Channel& channel, const DataNode& node) {
    switch (channel.Drives) {
    case Channel::Kind::Active: return Vec4(node.AsBool());
    case Channel::Kind::Field: return ReadFieldValue(node);
    default: return Vec4(FromData<Vec3>(node), 0.0f);
    }
}

Vec4 Blendable(const AnimationClip::Track& track, const Vec4& keyed) {
    return track.IsRotation ? Packed(Math::Euler(Vec3(keyed))) : keyed;
}

} // namespace

void AnimationClip::Compile(std::vector<Channel>& channels) {
    m_tracks.clear();
    m_length = 0.0f;
    AddKey(0.0f, Pose, channels);
    for (const Key& key : Keys)
        AddKey(key.Time, key.Pose, channels);
    // An event after the last key makes the clip longer: keys up to 1 s and an event at 1.5 s give
    // a length of 1.5 s, with the last values held until then.
    for (const Event& event : Events)
        m_length = std::max(m_length, event.Time);
}

void AnimationClip::AddKey(float time, const DataNode& pose, std::vector<Channel>& channels) {
    // Written as a negation so that NaN is refused too. m_length is the time of the key before, or
    // 0 at first. Equal times pass, which allows a jump between two keys.
    if (!(time >= m_length) || std::isinf(time))
        pose.Fail("the keys of a clip go forward in time, from 0");
    m_length = time;
    for (const DataNode& target : pose.Entries()) {
        for (const DataNode& property : target.Entries()) {
            const Channel channel = ReadChannel(target, property);
            Track& track = TrackOf(channel, channels);
            track.Keys.emplace_back(time, ReadChannelValue(channel, property));
            track.Start = Blendable(track, track.Keys.front().second);
        }
    }
}

// The reference holds only until another track is added, since m_tracks may move as it grows.
AnimationClip::Track& AnimationClip::TrackOf(const Channel& channel, std::vector<Channel>& channels) {
    const auto index = static_cast<size_t>(std::ranges::find(channels, channel) - channels.begin());
    if (index == channels.size())
        channels.push_back(channel);
    if (const auto track = std::ranges::find(m_tracks, index, &Track::ChannelIndex); track != m_tracks.end())
        return *track;
    return m_tracks.emplace_back(Track{.ChannelIndex = index, .IsRotation = channel.Drives == Channel::Kind::Rotation});
}

float AnimationClip::TimeAt(double runs) const {
    // With a length of 2 s, 2.25 runs give 0.5 s when looping, and 2 s, the end, when not.
    return m_length * static_cast<float>(Loop ? runs - std::floor(runs) : std::min(runs, 1.0));
}

Vec4 AnimationClip::Sample(const Track& track, float time) const {
    // A time before the first key takes that key's value. This also makes sure that the search
    // below has a key to step back to.
    if (track.Keys.size() == 1 || time < track.Keys.front().first)
        return track.Start;
    // Finds the first key later than the time. Of two keys at the same time, the second therefore
    // counts from that moment on.
    const auto next = std::ranges::upper_bound(track.Keys, time, {}, &std::pair<float, Vec4>::first);
    const auto& [fromTime, from] = *std::prev(next);
    if (next == track.Keys.end() || Ease == Easing::Step)
        return Blendable(track, from);
    const float along = Math::InverseLerp(fromTime, next->first, time);
    return Blendable(track,
                     Math::Lerp(from, next->second, Ease == Easing::Smooth ? Math::SmoothStep(0, 1, along) : along));
}

bool AnimationClip::Passes(const Event& event, double fromRuns, double toRuns) const {
    const double at = m_length > 0.0f ? event.Time / m_length : 0.0;
    // The last time the event came up to toRuns, counted in runs. For an event at 0.5 s of a
    // looping 2 s clip, going from 1.2 to 1.3 runs gives 1.25, which lies between them. A step
    // over several loops still counts as one passing, and an event at time 0 is passed at the very
    // start only if fromRuns is below 0.
    const double latest = Loop ? at + std::max(std::floor(toRuns - at), 0.0) : at;
    return fromRuns < latest && latest <= toRuns;
}

} // namespace Platform
