/*
 * Follows the riders of whole races from the grid to the results. One test watches the animators
 * through the start, one feeds made-up results to the rule for a local win, and the last runs
 * races to their end and compares the animation with that rule. The rule depends on the index of
 * the human in the race results, so the size of the field decides the outcome when he comes last.
 */
#include "platform/animation/animator/Animator.h"
#include "race/events/RaceEventResult.h"
#include "support/game/RaceTest.h"
#include "vehicle/rider/Rider.h"

namespace Orvo::VKZ {
namespace {

class RiderRaceTest : public RaceTest {
public:
    static Ref<Rider> RiderOf(const Ref<VKZBike>& bike) { return bike->GetComponentInChildren<Rider>(); }
    // The animator sits on the third person model, which the rider refers to, and not on the
    // rider's own object.
    static Platform::Animator& AnimatorOf(const Ref<VKZBike>& bike) {
        return *RiderOf(bike)->ThirdPerson()->GetComponent<Platform::Animator>();
    }
    /// The results with the human at that index, or nowhere for -1, and the others in grid order.
    static void PlaceHuman(int place) {
        const ObjectId human = Human()->PlayerState->GUID;
        RaceEventResults results;
        for (const auto& competitor : Race()->GetCompetitors())
            if (competitor->Id != human)
                results.push_back(std::make_shared<IntRaceEventResult>());
        // The slot is inserted among the others, so the place may be at most their number: 0 to 5
        // in a race of six. With -1 the list stays one entry short.
        if (place >= 0)
            results.insert(results.begin() + place, std::make_shared<IntRaceEventResult>());
        for (size_t index = 0, other = 0; index < results.size(); ++index)
            results[index]->Id = static_cast<int>(index) == place ? human : Race()->GetCompetitors()[other++]->Id;
        Race()->SetResults(std::move(results));
    }
};

TEST_F(RiderRaceTest, EveryRiderSitsOnHisBikeAndSetsOffAtTheStart) {
    GoToRace({.Riders = 3});
    for (const Ref<VKZBike>& bike : Bikes()) {
        EXPECT_EQ(RiderOf(bike)->State, Rider::EState::OnBike);
        EXPECT_EQ(&RiderOf(bike)->ThirdPerson()->Parent()->GetTransform(), bike->DriverSeat.Get());
        EXPECT_EQ(AnimatorOf(bike).StateName(), "Waiting");
    }
    RunUntilStart();
    RunSeconds(3.0);
    for (const Ref<VKZBike>& bike : Bikes()) {
        EXPECT_TRUE(AnimatorOf(bike).GetBool("raceStarted"));
        EXPECT_EQ(AnimatorOf(bike).StateName(), "Riding");
    }
}

TEST_F(RiderRaceTest, ThePlayerWinsForEveryoneInTheFirstFourOnly) {
    GoToRace({.Riders = 6});
    EXPECT_FALSE(Rider::IsLocalHumanWinner()) << "no results yet";
    const struct {
        int Place;
        bool Wins;
    } cases[] = {{0, true}, {3, true}, {4, false}, {5, false}, {-1, false}};
    // Indexes count from zero, so 3 is fourth place and still wins, while 4 is fifth and does not.
    for (const auto& [place, wins] : cases) {
        PlaceHuman(place);
        EXPECT_EQ(Rider::IsLocalHumanWinner(), wins) << "at index " << place;
    }
}

TEST_F(RiderRaceTest, AfterTheRaceEveryRiderCelebratesOrHangsHisHeadByThePlayersPlace) {
    // A player who has not finished is placed last.
    for (const int riders : {3, 6}) {
        GoToRace({.Riders = riders});
        RunUntilStart();
        RunSeconds(2.0);
        Human()->RequestFinishRace("");
        RunUntilResults();
        RunFrames(2);
        // Last of three is index 2, a win. Last of six is index 5, a loss. All riders share the
        // outcome, not just the player's own.
        const bool wins = riders <= 4;
        for (const Ref<VKZBike>& bike : Bikes()) {
            EXPECT_EQ(AnimatorOf(bike).GetBool("winner"), wins);
            EXPECT_EQ(AnimatorOf(bike).StateName(), wins ? "PunchingTheAir" : "HangingHisHead");
        }
        // The race has to be left for the menu before the loop can go to the next one.
        Human()->RequestQuitRace("");
        RunUntilMenu();
    }
}

} // namespace
} // namespace Orvo::VKZ
