/*
 * Carries the value of each channel from the scene, through the mix, and back. Bind finds the
 * targets and reads the rest pose; after that, Reset returns to it, AddClip gathers weighted sums,
 * ApplyLayer lays a finished layer over the value, and Write hands the result to the scene. Each
 * kind of value is held as four floats, so the same sum serves them all.
 */
#include "platform/animation/animator/PoseBuffer.h"

#include "platform/math/Color.h"

namespace Platform {

namespace {

// A truth value is mixed as a number from 0 to 1, and counts as true from the middle up.
constexpr float TruthThreshold = 0.5f;

// Tries the path directly under the root, then searches below each child in turn, depth first. A
// path may therefore start at any depth, and the first match wins.
Ref<SceneObject> FindBelow(const SceneObject& root, std::string_view path) {
    if (const Ref<SceneObject> child = root.FindChild(path))
        return child;
    for (const SceneObject& child : root.Children())
        if (const Ref<SceneObject> found = FindBelow(child, path))
            return found;
    return nullptr;
}

} // namespace

template<class T>
PoseBuffer::FieldAccess PoseBuffer::AccessTo() {
    // A bool becomes 0 or 1 in x, while the other types are copied as raw floats from x onwards,
    // so T must not be larger than a Vec4.
    const auto get = [](const void* field) {
        Vec4 value;
        if constexpr (std::same_as<T, bool>)
            value.x = *static_cast<const bool*>(field);
        else
            std::memcpy(&value.x, field, sizeof(T));
        return value;
    };
    const auto set = [](Component& component, void* field, const MethodInfo* setter, const Vec4& value) {
        T typed{};
        if constexpr (std::same_as<T, bool>)
            typed = value.x >= TruthThreshold;
        else
            std::memcpy(static_cast<void*>(&typed), &value, sizeof(T));
        // An unchanged value stops here, which spares the component a call of its setter on each
        // write.
        if (typed == *static_cast<T*>(field))
            return;
        if (setter)
            setter->Invoke(component, &typed);
        else
            *static_cast<T*>(field) = typed;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of FieldAccess.
    return {get, set};
}

std::optional<PoseBuffer::FieldAccess> PoseBuffer::AccessTo(const std::type_info& type) {
    static const std::map<std::type_index, FieldAccess> Types{
        {typeid(bool), AccessTo<bool>()}, {typeid(float), AccessTo<float>()}, {typeid(Vec2), AccessTo<Vec2>()},
        {typeid(Vec3), AccessTo<Vec3>()}, {typeid(Vec4), AccessTo<Vec4>()},   {typeid(Color), AccessTo<Color>()}};
    // A field of a type outside this table yields nothing, and BindField then refuses it.
    const auto found = Types.find(type);
    return found == Types.end() ? std::nullopt : std::optional(found->second);
}

void PoseBuffer::Bind(const Component& animator, const std::vector<Channel>& channels) {
    m_slots.clear();
    for (const Channel& channel : channels) {
        // The slot is added even if its channel turns out to have no target, because tracks find
        // their slots by channel index.
        Slot& slot = m_slots.emplace_back();
        slot.Drives = channel.Drives;
        slot.Target =
            channel.Target == "." ? Ref<SceneObject>(animator.Owner()) : FindBelow(animator.Owner(), channel.Target);
        if (!slot.Target) {
            Log::Error("{0}: there is no object \"{1}\" to animate.", animator.Describe(), channel.Target);
        } else if (channel.Drives == Channel::Kind::Field && !slot.BindField(channel)) {
            Log::Error("{0}: \"{1}\" has no {2}.{3} that can be animated.", animator.Describe(), channel.Target,
                       channel.Component, channel.Field);
        } else {
            slot.Value = slot.Rest = slot.Read();
        }
    }
}

void PoseBuffer::Reset() {
    for (Slot& slot : m_slots)
        slot.Value = slot.Rest;
}

void PoseBuffer::AddClip(const AnimationClip& clip, float time, float weight) {
    // Channels for which the clip has no track gain no weight, and so keep what earlier layers
    // gave them.
    for (const AnimationClip::Track& track : clip.Tracks())
        m_slots[track.ChannelIndex].Accumulate(clip.Sample(track, time), weight);
}

void PoseBuffer::ApplyLayer() {
    for (Slot& slot : m_slots) {
        if (slot.LayerWeight <= 0.0f)
            continue;
        // The pose so far fills the weight that the clips leave open: a value of 2 under a clip's
        // 10 at 0.25 becomes 2.5 + 1.5 = 4. The max keeps weights that add up to slightly more
        // than 1 from subtracting it.
        slot.Accumulate(slot.Value, std::max(1.0f - slot.LayerWeight, 0.0f));
        slot.Value = slot.Drives == Channel::Kind::Rotation ? Packed(UnpackedRotation(slot.LayerSum)) : slot.LayerSum;
        // Sum and weight must both return to 0, or this layer would leak into the next.
        slot.LayerSum = {};
        slot.LayerWeight = 0.0f;
    }
}

void PoseBuffer::Write() const {
    // Slots that no clip touched are written as well, with the value they hold.
    for (const Slot& slot : m_slots)
        if (slot.Target)
            slot.Write();
}

bool PoseBuffer::Slot::BindField(const Channel& channel) {
    // An unknown class name gives null, which matches no component in the loop.
    const ClassInfo* wanted = ClassInfo::Find(channel.Component, typeid(Component));
    for (Component& component : Target->Components()) {
        if (!wanted || !component.Class().IsA(*wanted->Id))
            continue;
        const std::optional<FieldRef> field = Instance::Of(component).Field(channel.Field);
        const std::optional<FieldAccess> access = field ? AccessTo(field->Info->Type->Id) : std::nullopt;
        // The first component of the wanted class decides; later ones of that class are not tried.
        if (!access)
            return false;
        FieldOwner = component;
        // A bare pointer into the component, which is why Write checks FieldOwner before using it.
        Field = field->Value;
        Access = *access;
        // A component that must hear of a change offers a setter to data.
        const MethodInfo* setter = component.Class().FindMethod("Set" + channel.Field);
        // Invoke receives the address of a value of the field's own type, so a setter that takes
        // another type is passed over and the field is written directly. For a field "Range" the
        // name looked for is "SetRange".
        Setter = setter && setter->Argument && setter->Argument->Id == field->Info->Type->Id ? setter : nullptr;
        return true;
    }
    return false;
}

void PoseBuffer::Slot::Accumulate(const Vec4& value, float weight) {
    // A quaternion and its negative are the same rotation, and would cancel out in a sum.
    const bool opposed = Drives == Channel::Kind::Rotation && Math::Dot(LayerSum, value) < 0.0f;
    LayerSum += value * (opposed ? -weight : weight);
    LayerWeight += weight;
}

Vec4 PoseBuffer::Slot::Read() const {
    const Transform& transform = Target->GetTransform();
    switch (Drives) {
    case Channel::Kind::Position: return {transform.LocalPosition(), 0.0f};
    case Channel::Kind::Rotation: return Packed(transform.LocalRotation());
    case Channel::Kind::Scale: return {transform.LocalScale(), 0.0f};
    // Fills all four floats with 0 or 1, of which Write looks at x.
    case Channel::Kind::Active: return Vec4(Target->IsActiveSelf());
    case Channel::Kind::Field: break;
    }
    return Access.Get(Field);
}

void PoseBuffer::Slot::Write() const {
    Transform& transform = Target->GetTransform();
    switch (Drives) {
    case Channel::Kind::Position: transform.SetLocalPosition(Vec3(Value)); break;
    case Channel::Kind::Rotation: transform.SetLocalRotation(UnpackedRotation(Value)); break;
    case Channel::Kind::Scale: transform.SetLocalScale(Vec3(Value)); break;
    case Channel::Kind::Active: Target->SetActive(Value.x >= TruthThreshold); break;
    case Channel::Kind::Field:
        // Empty when BindField found nothing to drive, in which case Access and Field are unset
        // too.
        if (FieldOwner)
            Access.Set(*FieldOwner, Field, Setter, Value);
        break;
    }
}

} // namespace Platform
