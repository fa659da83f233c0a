// A tuning run without a race: a director, and one rider on a circle of 200 points that the test carries round by
// hand, with the data collector on its mind.
#pragma once

#include "ai/MindFixture.h"
#include "ai/tools/AITuningDataCollector.h"
#include "ai/tools/AITuningDirector.h"
#include "ai/tools/AITuningElements.h"
#include "race/track/SplineFollower.h"
#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::Velmora {

/// A vehicle that is its telemetry, its follower on the track line and, if given, its repositioner.
class TuningVehicle final : public Vehicle {
public:
    Ref<IVehicleInputController> GetVehicleInputController() const override { return nullptr; }
    Ref<VehicleDataProvider> GetVehicleDataProvider() const override { return GetComponent<FakeTelemetry>(); }
    Ref<SplineFollower> GetSplineFollower() const override { return GetComponent<SplineFollower>(); }
    Ref<SplineRepositioner> GetSplineRepositioner() const override { return Repositioner; }

    Ref<SplineRepositioner> Repositioner;
};

/// Says where it was asked to put the bike: "pose" or "centre".
class TuningRepositioner final : public SplineRepositioner {
public:
    void OnStart() override {}
    void Reposition(ESplineSide /*side*/, float /*offset*/) override { Calls.push_back("centre"); }
    void Reposition(const Transform& position) override {
        Calls.push_back("pose");
        Pose = position.Position();
    }
    void Reposition(int /*splinePointIdx*/) override { Calls.push_back("point"); }

    std::vector<std::string> Calls;
    Vec3 Pose{};
};

class TuningTest : public MindTest {
public:
    static constexpr int Points = 200;
    static constexpr float Radius = 100.0f;
    static constexpr float HalfWidth = 5.0f;

    /// The director's fields, and the components and children of the rider's AI object, as a template's keys.
    explicit TuningTest(std::string_view directorFields = "", std::string_view aiParts = "") {
        Director =
            Spawn<AITuningDirector>(fmt::format("AITuningDirector: {{mDirectorTimeScale: 1, {}}}", directorFields));
        Line = MakeAsset<Spline>();
        for (int i = 0; i < Points; ++i) {
            SplinePoint& point = Line->AddPoint(At(static_cast<float>(i)));
            point.mLeftBorderDistance = point.mRightBorderDistance = HalfWidth;
        }
        Line->BuildInfos();

        std::string text =
            "{TuningVehicle: {Repositioner: .}, TuningRepositioner: {}, FakeTelemetry: {}, "
            "SplineFollower: {}, children: {AI: {AIMind: "
            "{mVehicle: /, mFsm: ., mPsyche: ., splineFollower: .}, AIPsyche: {}, SplineFollower: {}, "
            "StateMachine: {enabled: false, Graph: {start: Idle, states: {Idle: {}}}}, "
            "AITuningDataCollector: {mMind: ., isMotorbike: true, FrontWheelIndex: 4, BackWheelIndex: 5}";
        if (!aiParts.empty())
            text.append(", ").append(aiParts);
        text += "}}}";
        Rider = Spawn(text);
        Telemetry = Rider->GetComponent<FakeTelemetry>();
        Repositioner = Rider->GetComponent<TuningRepositioner>();
        Mind = Rider->GetComponentInChildren<AIMind>();
        Mind->Init();
        Collector = Mind->GetComponent<AITuningDataCollector>();
        Rider->GetComponent<SplineFollower>()->SetMySpline(Line);
        Mind->GetTrajectorySplineFollower()->SetMySpline(Line);
    }

    /// On the circle, anticlockwise, so that outwards is to the right.
    static Vec3 At(float index, float right = 0.0f) {
        const float angle = Math::TwoPi * index / Points;
        return (Radius + right) * Vec3(std::cos(angle), 0.0f, std::sin(angle));
    }
    /// Along the line there, turned that much to the right.
    void Place(float index, float right = 0.0f, float turnDegrees = 0.0f) {
        const float angle = Math::TwoPi * index / Points;
        Rider->GetTransform().SetPose(At(index, right), Math::Euler(0.0f, -angle * Math::RadToDeg + turnDegrees, 0.0f));
    }
    /// A point a frame, each in as many fixed steps.
    void RideTo(float index, float pointsPerFrame = 1.0f) {
        for (float at = m_at; pointsPerFrame > 0 ? at <= index : at >= index; at += pointsPerFrame) {
            Place(at);
            RunFrames();
        }
        m_at = index;
    }
    void StartAt(float index) {
        m_at = index;
        Place(index);
        RunFrames();
    }

    Ref<AITuningDirector> Director;
    Asset<Spline> Line;
    Ref<SceneObject> Rider;
    Ref<AIMind> Mind;
    Ref<AITuningDataCollector> Collector;
    Ref<TuningRepositioner> Repositioner;

private:
    float m_at = 0.0f;
};

} // namespace Orvo::Velmora
