/*
 * Puts bikes at chosen spots of a ring track, makes them fall or calls the repositioner directly,
 * and checks where, when and in what paint they come back. A spot is metres along the track and
 * metres to the side, negative on the left, and IsAt compares it with 0.3 m to spare. A fall is
 * made by setting the state, so a test must then run time past RepositionDelay to see the respawn
 * it leads to.
 */
#include "platform/graphics/MeshRenderer.h"
#include "race/RingTest.h"
#include "race/track/respawn/BikeGhostMode.h"
#include "race/track/respawn/BikeSplineRepositioner.h"

namespace Orvo::VKZ {
namespace {

using Brightwhirl::Ibisco::BikeState;

class RespawnTest : public RingTest {
public:
    BikeSplineRepositioner& Repositioner(int rider = 0) {
        return *Bikes[rider]->GetComponent<BikeSplineRepositioner>();
    }
    BikeState StateOf(int rider = 0) { return Bikes[rider]->BikeController->State(); }
    // Goes by the layer alone, so the look of the paint has to be checked separately.
    bool IsGhost() { return Bikes[0]->Owner().GetLayer() == Layers::Find("Ghost"); }

    void Fall(int rider = 0) { Bikes[rider]->BikeController->setState(BikeState::FALLEN); }
    void MoveAside(float side) {
        Place(0, 101.0f, side);
        RunFrames(3);
    }
    static auto IsAt(float metres, float side) { return IsNear(At(metres, side), 0.3f); }
};

TEST_F(RespawnTest, EachSideGivesItsSpot) {
    struct Case {
        float LiesAt;
        ESplineSide Side;
        float Offset;
        float ReturnsAt;
    };
    Start({101});
    // The offset is taken inward from the chosen edge, 5 m from the middle: a bike at 1 m is
    // nearest to the right edge, so 5 - 0.8 = 4.2. From the centre it counts to the left, hence
    // -2. The last three cases start at 9 m, beyond the edge, where a named side must still give
    // its own spot.
    for (const Case& c : {Case{1.0f, ESplineSide::eNearest, 0.8f, 4.2f},
                          Case{-1.0f, ESplineSide::eNearest, 0.0f, -5.0f}, Case{9.0f, ESplineSide::eLeft, 1.0f, -4.0f},
                          Case{9.0f, ESplineSide::eRight, 0.0f, 5.0f}, Case{9.0f, ESplineSide::eCenter, 2.0f, -2.0f}}) {
        MoveAside(c.LiesAt);
        Repositioner().Reposition(c.Side, c.Offset);
        EXPECT_THAT(Body(0).Position(), IsAt(101.0f, c.ReturnsAt));
        EXPECT_LT(Math::Angle(Body(0).Rotation(), Heading(101.0f)), 1.0f);
    }
}

TEST_F(RespawnTest, AFallenHumanReturnsClearOfOthersAsAGhost) {
    Start({101, 101, 98});
    MoveAside(9.0f);
    // These two hold the middle of the track at 101 m and 98 m, so the fallen bike has to return
    // further back than where it lies.
    Place(1, 101.0f, 0.0f);
    Place(2, 98.0f, 0.0f);
    const auto fairing = Bikes[0]->Owner().AddComponent<MeshRenderer>();
    const auto paint = LoadText<Material>("{class: Material, Shader: shaders/lit.shader, Values: {_Gloss: 0.5}}");
    fairing->Materials = {paint};
    const std::vector<Ref<MeshRenderer>> none;
    Bikes[0]->GetComponent<BikeGhostMode>()->Init(fairing, fairing, none, none);

    Fall();
    EXPECT_TRUE(IsGhost());
    EXPECT_LT(fairing->SharedMaterial()->BaseColor().A, 1.0f);
    EXPECT_EQ(fairing->SharedMaterial()->Values.GetFloat("_Gloss"), 0.5f);
    RunSeconds(Repositioner().RepositionDelay - 0.1);
    EXPECT_EQ(StateOf(), BikeState::FALLEN);

    ASSERT_TRUE(RunUntil([&] { return StateOf() == BikeState::RUNNING; }, 2.0));
    EXPECT_GT(TakeWarnings("Respawn position blocked by a vehicle"), 0);
    EXPECT_NEAR(Bikes[0]->SplineFollower->LateralDistance(), 0.0f, 0.2f);
    // Accepts 90 m to 96 m, which is behind both of the others, the rear one being at 98 m.
    EXPECT_THAT(Bikes[0]->SplineFollower->lastDistance, testing::FloatNear(93.0f, 3.0f));

    const float duration = Bikes[0]->GetComponent<EnableGhostModeAfterRespawn>()->duration;
    RunSeconds(duration - 1.0);
    EXPECT_TRUE(IsGhost());
    // Ends 0.1 s past the duration, the check before it having been 1 s short.
    RunSeconds(1.1);
    EXPECT_FALSE(IsGhost());
    EXPECT_EQ(fairing->SharedMaterial(), paint);
}

// As when the number and the sponsors are baked into a new livery after the grid is spawned.
TEST_F(RespawnTest, AGhostIsSeenThroughThePaintThatTheBikeWearsWhenItFallsAndGetsItBack) {
    Start({101});
    const auto fairing = Bikes[0]->Owner().AddComponent<MeshRenderer>();
    const auto load = [&](float gloss) {
        return LoadText<Material>(
            fmt::format("{{class: Material, Shader: shaders/lit.shader, Values: {{_Gloss: {}}}}}", gloss));
    };
    fairing->Materials = {load(0.5f)};
    const std::vector<Ref<MeshRenderer>> none;
    const Ref<BikeGhostMode> ghost = Bikes[0]->GetComponent<BikeGhostMode>();
    ghost->Init(fairing, fairing, none, none);
    // Put on after Init, so a ghost made from the paint seen there would show a gloss of 0.5, not
    // 0.8.
    const Asset<Material> baked = load(0.8f);
    fairing->Materials = {baked};

    ghost->Enable();
    EXPECT_LT(fairing->SharedMaterial()->BaseColor().A, 1.0f);
    EXPECT_EQ(fairing->SharedMaterial()->Values.GetFloat("_Gloss"), 0.8f);
    ghost->SetEnabled(false);
    EXPECT_EQ(fairing->SharedMaterial(), baked);
}

TEST_F(RespawnTest, AHumanWhomTheAIRidesReturnsAtTheFarEdgeAndARivalWaitsForItsMind) {
    Start({101, 200});
    State->PlayerStates[0]->IsAIControlled = true;
    // To the right of the middle, so that the nearest edge would be +HalfWidth and the expected
    // -HalfWidth can only be the far one.
    MoveAside(2.0f);
    Fall(0);
    Fall(1);

    ASSERT_TRUE(RunUntil([&] { return StateOf() == BikeState::RUNNING; }));
    EXPECT_NEAR(Bikes[0]->SplineFollower->LateralDistance(), -HalfWidth, 0.2f);
    EXPECT_EQ(StateOf(1), BikeState::FALLEN);
}

TEST_F(RespawnTest, AnEarlierRespawnCancelsTheOneAfterTheFall) {
    Start({101});
    Raise("End"); // so that standing still is not taken for being stuck
    int respawns = 0;
    Repositioner().RegisterToRepositionEvent({State.Get(), [&] { ++respawns; }});
    Fall();
    RunSeconds(1.0);

    Repositioner().Reposition(ESplineSide::eLeft, 0.0f);
    EXPECT_EQ(respawns, 0) << "not before the bike has spawned";
    // Twice the delay leaves time for the respawn due after the fall to come too, so a count of
    // one shows that it was cancelled.
    RunSeconds(2.0 * Repositioner().RepositionDelay);
    EXPECT_EQ(respawns, 1);
}

TEST_F(RespawnTest, WithoutASplineItSaysSoAndMovesNothing) {
    // Cleared before Start, because the error is expected to be there as soon as Start returns.
    TrackManager::Instance()->spline = nullptr;
    Start({101});
    EXPECT_EQ(TakeErrors("Missing Spline!"), 1);
    Repositioner().Reposition(ESplineSide::eLeft, 0.0f);
    EXPECT_THAT(Body(0).Position(), IsAt(101.0f, 0.0f));
}

} // namespace
} // namespace Orvo::VKZ
