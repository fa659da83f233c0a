// A human figure of rigid pieces, each a child of the one that it hangs from, and the inverse kinematics that bend it.
// The Animator on the same object poses it. At rest it faces its object's +z, and so do its head and spine.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

/// Where a hand or a foot should go, in the world. A weight of 0 leaves the animated pose, 1 replaces it.
struct LimbGoal {
    Vec3 Position;
    Quat Rotation;
    Vec3 Hint; ///< The elbow or knee bends towards it.
    float PositionWeight = 0.0f;
    float RotationWeight = 0.0f;
    float HintWeight = 0.0f;
};

struct LookGoal {
    Vec3 Position;
    float Weight = 0.0f; ///< Multiplies the next three.
    float BodyWeight = 0.0f;
    float HeadWeight = 1.0f;
    float EyesWeight = 0.0f;
    float ClampWeight = 0.5f; ///< The share of a half turn that is ruled out: 0 looks anywhere, 1 not at all.
};

struct IKRequest {
    LimbGoal RightHand;
    LimbGoal LeftHand;
    LimbGoal RightFoot;
    LimbGoal LeftFoot;
    LookGoal Look;
};

/// Two bones and what they carry: shoulder, elbow and hand, or hip, knee and foot.
struct Limb {
    /// Does nothing for a limb that lacks a joint. A goal out of reach stretches the limb towards it.
    void Reach(const LimbGoal& goal) const;

    Ref<Transform> Upper;
    Ref<Transform> Lower;
    Ref<Transform> End;
    Vec3 Bend = Math::Forward; ///< Which way the middle joint gives when the limb is straight, in Upper's axes.
};

class Figure final : public Component {
public:
    /// Puts every joint that Solve turns back as it was at the first call.
    void Relax();
    /// The look comes first, since it moves the shoulders.
    void Solve(const IKRequest& request) const;

    Ref<Transform> Spine;
    Ref<Transform> Head;
    std::vector<Ref<Transform>> Eyes;
    Limb RightArm{.Bend = Math::Back};
    Limb LeftArm{.Bend = Math::Back};
    Limb RightLeg;
    Limb LeftLeg;

private:
    void Look(const LookGoal& goal) const;
    void RememberRest();

    std::vector<std::pair<Ref<Transform>, Quat>> m_rest;
};

} // namespace Platform
