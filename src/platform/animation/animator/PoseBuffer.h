// One animator's channels, tied to the objects that they drive. Clips are mixed here, then written out together.
#pragma once

#include "platform/animation/animator/AnimationClip.h"
#include "platform/scene/Component.h"

namespace Platform {

class PoseBuffer {
public:
    /// Finds the targets, and takes their present values as the rest pose. A channel without a target is an error in
    /// the log, and drives nothing.
    void Bind(const Component& animator, const std::vector<Channel>& channels);

    /// Goes back to the rest pose.
    void Reset();
    void AddClip(const AnimationClip& clip, float time, float weight);
    /// Lays the clips added since the last call over the pose. Where their weights are short of 1 it shows through.
    void ApplyLayer();
    void Write() const;

private:
    /// How a field of some type is seen as four floats.
    struct FieldAccess {
        Vec4 (*Get)(const void* field);
        void (*Set)(Component& component, void* field, const MethodInfo* setter, const Vec4& value);
    };

    struct Slot {
        Channel::Kind Drives = Channel::Kind::Position;
        Ref<SceneObject> Target;
        Ref<Component> FieldOwner;
        void* Field = nullptr;
        FieldAccess Access{};
        const MethodInfo* Setter = nullptr;

        Vec4 Rest;
        Vec4 Value;
        Vec4 LayerSum;
        float LayerWeight = 0.0f;

        bool BindField(const Channel& channel);
        void Accumulate(const Vec4& value, float weight);
        Vec4 Read() const;
        void Write() const;
    };

    template<class T>
    static FieldAccess AccessTo();
    static std::optional<FieldAccess> AccessTo(const std::type_info& type);

    std::vector<Slot> m_slots;
};

} // namespace Platform
