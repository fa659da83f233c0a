/*
 * Bends a figure's joints towards look and limb goals, working in world space on transforms that
 * are already posed. Solve turns the spine, head and eyes first, then hands each limb its own
 * goal, and a limb is solved as a triangle whose two bones keep their lengths. Solving starts from
 * the rotations it finds, so a second solve with no new pose in between would build on the result
 * of the first.
 */
#include "platform/animation/figure/Figure.h"

namespace Platform {

REFLECT(Limb) {
    FIELD(Upper);
    FIELD(Lower);
    FIELD(End);
    FIELD(Bend);
}

REFLECT(Figure, Component) {
    FIELD(Spine);
    FIELD(Head);
    FIELD(Eyes);
    FIELD(RightArm);
    FIELD(LeftArm);
    FIELD(RightLeg);
    FIELD(LeftLeg);
}

namespace {

/// In the world's axes.
void Turn(Transform& joint, const Quat& turn) {
    joint.SetRotation(Math::Normalized(turn * joint.Rotation()));
}

/// The unit vector across `axis` that is nearest to `wanted`, or else to `fallback`.
Vec3 Across(const Vec3& axis, const Vec3& wanted, const Vec3& fallback) {
    constexpr float LeastOffset = 1e-3f;
    // A candidate almost along the axis leaves too short a projection to give a direction. For the
    // axis +z, a wanted (0, 0, 5) projects to zero, and a fallback of (0, 1, 0.5) then gives (0,
    // 1, 0).
    for (const Vec3& candidate : {wanted, fallback})
        if (const Vec3 across = Math::ProjectOnPlane(candidate, axis); Math::Length(across) > LeastOffset)
            return Math::Normalized(across);
    return Math::Perpendicular(axis);
}

// The limb is a triangle of known sides. Its plane keeps the animated bend unless the hint says otherwise, and both
// bones are carried over into it whole, so that the middle joint stays a hinge and no piece twists on itself.
void PlaceEnd(const Limb& limb, const LimbGoal& goal) {
    const Vec3 root = limb.Upper->Position();
    const Vec3 upper = limb.Lower->Position() - root;
    const Vec3 lower = limb.End->Position() - limb.Lower->Position();
    // At a position weight of 0 this is the animated end, so a hint alone can swing the middle
    // joint while the end stays put.
    const Vec3 toTarget = Math::Lerp(upper + lower, goal.Position - root, goal.PositionWeight);
    const float upperLength = Math::Length(upper);
    const float lowerLength = Math::Length(lower);
    if (!(std::min({Math::Length(toTarget), upperLength, lowerLength}) > Math::TinyLength))
        return;

    const Vec3 posedAxis = Math::Normalized(upper + lower);
    const Vec3 posedBend = Across(posedAxis, upper, limb.Upper->TransformDirection(limb.Bend));
    const Vec3 axis = Math::Normalized(toTarget);
    const Vec3 carriedBend = Math::FromToRotation(posedAxis, axis) * posedBend;
    // A hint in line with the limb falls back to the carried bend, which makes the swivel 0. An
    // angle of 80 degrees at a hint weight of 0.5 swings the bend by 40.
    const float swivel = Math::SignedAngle(carriedBend, Across(axis, goal.Hint - root, carriedBend), axis);
    const Vec3 bend = Math::AngleAxis(swivel * Math::Clamp01(goal.HintWeight), axis) * carriedBend;

    // Bones of 0.3 and 0.25 can span from 0.05 to 0.55, so a target 0.9 away is met at 0.55. Bones
    // of equal length allow 0, but the test above has ruled out a target that near, so the
    // division below holds.
    const float reach =
        Math::Clamp(Math::Length(toTarget), std::abs(upperLength - lowerLength), upperLength + lowerLength);
    // The law of cosines gives how far along the axis the middle joint lies. Sides of 5 and 5 with
    // a reach of 6 put it 3 along and 4 out. When the limb is straight, rounding can push the
    // square below zero, hence the max.
    const float along = (Math::Square(upperLength) - Math::Square(lowerLength) + Math::Square(reach)) / (2.0f * reach);
    const Vec3 newUpper =
        axis * along + bend * std::sqrt(std::max(Math::Square(upperLength) - Math::Square(along), 0.0f));
    const Vec3 newLower = axis * reach - newUpper;

    const Vec3 posedHinge = Math::Cross(posedAxis, posedBend);
    const Vec3 hinge = Math::Cross(axis, bend);
    const auto carry = [&](const Vec3& from, const Vec3& to) {
        return Math::LookRotation(to, hinge) * Math::Inverse(Math::LookRotation(from, posedHinge));
    };
    // Worked out before Upper turns, since that turn drags its child Lower along and would change
    // the rotation read here.
    const Quat lowerRotation = Math::Normalized(carry(lower, newLower) * limb.Lower->Rotation());
    Turn(*limb.Upper, carry(upper, newUpper));
    limb.Lower->SetRotation(lowerRotation);
}

} // namespace

void Limb::Reach(const LimbGoal& goal) const {
    if (!Upper || !Lower || !End)
        return;
    if (goal.PositionWeight > 0.0f || goal.HintWeight > 0.0f)
        PlaceEnd(*this, goal);
    // Comes after the placing, which has carried the end round with the bones.
    if (goal.RotationWeight > 0.0f)
        End->SetRotation(Math::Slerp(End->Rotation(), goal.Rotation, goal.RotationWeight));
}

void Figure::RememberRest() {
    std::vector<Ref<Transform>> joints = Eyes;
    joints.insert(joints.end(), {Spine, Head});
    for (const Limb* limb : {&RightArm, &LeftArm, &RightLeg, &LeftLeg})
        joints.insert(joints.end(), {limb->Upper, limb->Lower, limb->End});
    // Missing joints get an entry too, so the list is never empty once filled, and Relax remembers
    // only once. Joints assigned later are not in it.
    for (const Ref<Transform>& joint : joints)
        m_rest.emplace_back(joint, joint ? joint->LocalRotation() : Math::Identity);
}

void Figure::Relax() {
    if (m_rest.empty())
        RememberRest();
    for (const auto& [joint, rotation] : m_rest)
        if (joint)
            joint->SetLocalRotation(rotation);
}

void Figure::Solve(const IKRequest& request) const {
    if (Head && request.Look.Weight > 0.0f)
        Look(request.Look);
    RightArm.Reach(request.RightHand);
    LeftArm.Reach(request.LeftHand);
    RightLeg.Reach(request.RightFoot);
    LeftLeg.Reach(request.LeftFoot);
}

void Figure::Look(const LookGoal& goal) const {
    // A clamp weight of 0.5 allows 90 degrees from the head's present forward, and 0.75 allows 45.
    const float limit = Math::Pi * (1.0f - Math::Clamp01(goal.ClampWeight));
    const Vec3 gaze =
        Math::RotateTowards(Head->Forward(), Math::Normalized(goal.Position - Head->Position()), limit, 0.0f);
    // Each joint turns by its share of what the ones before it have left.
    const auto turn = [&](const Ref<Transform>& joint, const Ref<Transform>& looker, float share) {
        if (joint)
            Turn(*joint,
                 Math::Slerp(Math::Identity, Math::FromToRotation(looker->Forward(), gaze), goal.Weight * share));
    };
    // The spine is judged by where the head faces. With the gaze 80 degrees off, a full weight and
    // shares of 0.25 and 0.5, the spine turns 20, then the head 30 of the 60 left.
    turn(Spine, Head, goal.BodyWeight);
    turn(Head, Head, goal.HeadWeight);
    for (const Ref<Transform>& eye : Eyes)
        turn(eye, eye, goal.EyesWeight);
}

} // namespace Platform
