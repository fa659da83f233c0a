// A few riders with minds on the ring of the race tests. A test either poses the bikes and lets one mind think a step
// at a time, or lets the AI system ride them.
//
//     StartRiders({300, 10, 17});        // the human far away, two riders 7 m apart
//     Pose(1, 10, 0, 10);                // at 10 m, on the line, at 10 m/s
//     Think(1);
//     Mind(1).LastFrameTargetInfo()...
#pragma once

#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/mind/AIMind.h"
#include "race/RingTest.h"

namespace Orvo::VKZ {

/// Stands in for following the racing line: aims at a lane of the vehicle's spline some way ahead, at one speed.
class LaneBehaviour final : public Velmora::BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, Velmora::AITargetInfo& currentTargetInfo) override;

    float Ahead = 20.0f; ///< Metres along the spline.
    float Side = 0.0f;   ///< Metres to the right, as the ring's lanes.
    float Speed = 40.0f; ///< km/h

private:
    void OnInit() override { mAiBhPriority.mExecutionPriority = 10; }
};

class TrafficTest : public RingTest {
public:
    static constexpr float Step = 0.02f; ///< The tactical period.

    /// Starts the ring with a bike at each place, the human's first, and gives every bike a mind. `parts` adds
    /// components to each mind's object, or changes those of the standard mind.
    void StartRiders(std::initializer_list<float> places, const std::string& parts = "");
    /// A main line longer than the bikes' median by a few metres, as the real circuits have.
    void UseLongerMainLine();

    Velmora::AIMind& Mind(int rider) const { return *m_minds.at(rider); }
    template<class T>
    T& Part(int rider) const {
        return *Mind(rider).GetComponentInChildren<T>(true);
    }

    /// Puts the bike that far along the ring and to the right of the line, moving forwards at that speed in m/s, and
    /// tells both its followers.
    void Pose(int rider, float metres, float side, float speed = 0.0f);
    /// The mind's sensors and tactical layer, as the AI system runs them, but for this mind alone and with the
    /// bikes held where they are. Running frames instead lets the AI system ride every mind, as in a race.
    void Think(int rider, int steps = 1);

    /// Where the bike is along the ring, in metres from the line, from its own follower.
    float PlaceOf(int rider) const;
    /// To the right of the median, by the bike's follower.
    float SideOf(int rider) const;

private:
    std::vector<Ref<Velmora::AIMind>> m_minds;
};

} // namespace Orvo::VKZ
