#include "ai/TrafficTest.h"
#include "ai/sensors/AINearbyVehiclesSensor.h"

#include <array>
#include <limits>
#include <numeric>
#include <random>

namespace Orvo::VKZ {
namespace {

using namespace Velmora;
using testing::ElementsAre;

class NearbyVehiclesSensorTest : public TrafficTest {
public:
    using List = AINearbyVehiclesSensor::VehicleList;

    /// The riders in the list, by their place on the grid.
    std::vector<int> RidersIn(const List& list) const {
        std::vector<int> riders;
        for (const AINearbyVehiclesSensor::VehicleInfos* info : list)
            for (int rider = 0; rider < std::ssize(Bikes); ++rider)
                if (info->mMind == &Mind(rider))
                    riders.push_back(rider);
        return riders;
    }
    const AINearbyVehiclesSensor::VehicleInfos& EntryOf(const List& list, int rider) const {
        const auto found = std::ranges::find_if(list, [&](const auto* info) { return info->mMind == &Mind(rider); });
        if (found == list.end())
            throw std::runtime_error("the rider is not in the list");
        return **found;
    }
};

// The bikes' median is shorter than the main line, which the lap must not be wrapped with. (Places are on the
// median's points: a global search that starts exactly between two points may take the later one.)
TEST_F(NearbyVehiclesSensorTest, TellsAheadFromBehindAcrossTheStartLine) {
    struct Case {
        float Owner, Other;
        bool Behind;
        float Gap;
    };
    StartRiders({300, 0, 0});
    UseLongerMainLine();
    const auto& sensor = Part<AINearByVehiclesBySplineSensor>(1);
    Mind(1).ActivateSensor(ObjectId("Nearby"));

    for (const Case& c : {Case{10, -6, true, 16}, Case{-6, 6, false, 12}, Case{100, 130, false, 30}}) {
        SCOPED_TRACE(testing::Message() << "owner at " << c.Owner << ", the other at " << c.Other);
        Pose(1, c.Owner, 0);
        Pose(2, c.Other, 0);
        Think(1);

        const List& forward = sensor.MyForwardVehicleInfos();
        const List& backward = sensor.MyBackwardVehicleInfos();
        ASSERT_THAT(RidersIn(c.Behind ? backward : forward), testing::Contains(2));
        const auto& other = EntryOf(c.Behind ? backward : forward, 2);
        EXPECT_NEAR(std::sqrt(other.mDistanceSqr), c.Gap, 0.05f);
        EXPECT_NEAR(other.mLocalPosition.z, c.Behind ? -c.Gap : c.Gap, 0.6f);
        EXPECT_FALSE(other.mIsSpatialDistance);
        ASSERT_FALSE(forward.empty());
        EXPECT_EQ(forward.front()->mMind, &Mind(1)) << "the owner's own entry comes first";
        EXPECT_EQ(forward.front()->mDistanceSqr, 0.0f);
    }
}

TEST_F(NearbyVehiclesSensorTest, ListsEachSideNearestFirst) {
    StartRiders({300, 100, 130, 110, 120, 95, 70});
    Mind(1).ActivateSensor(ObjectId("Nearby"));
    for (int rider = 1; rider < std::ssize(Bikes); ++rider)
        Pose(rider, PlaceOf(rider), 0);
    Think(1);

    const auto& sensor = Part<AINearByVehiclesBySplineSensor>(1);
    EXPECT_THAT(RidersIn(sensor.MyForwardVehicleInfos()), ElementsAre(1, 3, 4, 2, 0));
    EXPECT_THAT(RidersIn(sensor.MyBackwardVehicleInfos()), ElementsAre(5, 6));
}

// The AI system reads each rider's place once a step for every sensor: the lists follow the riders as they are posed
// again between its steps.
TEST_F(NearbyVehiclesSensorTest, ListsTheFieldAsTheAISystemRidesIt) {
    StartRiders({300, 100, 130, 110});
    Mind(1).ActivateSensor(ObjectId("Nearby"));
    const auto& sensor = Part<AINearByVehiclesBySplineSensor>(1);
    const struct {
        std::array<float, 3> Places; ///< Of riders 1 to 3.
        std::vector<int> Ahead;
    } steps[] = {{{100, 130, 110}, {1, 3, 2, 0}}, {{100, 105, 140}, {1, 2, 3, 0}}};
    for (const auto& step : steps) {
        for (int rider = 1; rider <= 3; ++rider)
            Pose(rider, step.Places[static_cast<size_t>(rider - 1)], 0);
        RunFrames();
        EXPECT_EQ(RidersIn(sensor.MyForwardVehicleInfos()), step.Ahead);
        EXPECT_THAT(RidersIn(sensor.MyBackwardVehicleInfos()), testing::IsEmpty());
    }
}

/// The sensor's ordering on records of a test's own, with no riders behind them.
class OrderedRecords final : public AINearbyVehiclesSensor {
public:
    /// The records' indices in the order of the two lists, ahead and then behind; every third record is behind.
    std::vector<size_t> Order(std::span<const float> distances) {
        mVehiclesInfoCache.assign(distances.size(), {});
        for (size_t i = 0; i < distances.size(); ++i)
            mVehiclesInfoCache[i] = {.mDistanceSqr = distances[i], .mIsBehind = i % 3 == 0};
        SortCollidersByDistanceAndFillLists(static_cast<int>(distances.size()));
        std::vector<size_t> order;
        for (const VehicleList* list : {&mForwardVehiclesInfoCache, &mBackVehiclesInfoCache})
            for (const VehicleInfos* record : *list)
                order.push_back(static_cast<size_t>(record - mVehiclesInfoCache.data()));
        return order;
    }
};

// Equal distances and those that are not numbers come in the order of an exchange sort, whatever the sort that the
// sensor uses for distinct ones and whatever order the step before left: the race's replays depend on it.
TEST(NearbyVehiclesOrderTest, IsThatOfAnExchangeSortWithEqualDistancesAndOnesThatAreNotNumbers) {
    const auto exchanged = [](std::span<const float> distances) {
        std::vector<size_t> order(distances.size());
        std::iota(order.begin(), order.end(), size_t{0});
        for (size_t i = 0; i + 1 < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j)
                if (distances[order[j]] < distances[order[i]])
                    std::swap(order[i], order[j]);
        std::vector<size_t> lists;
        for (const bool behind : {false, true})
            std::ranges::copy_if(order, std::back_inserter(lists), [&](size_t i) { return (i % 3 == 0) == behind; });
        return lists;
    };
    OrderedRecords sensor;
    std::mt19937 draws(7);
    for (int round = 0; round < 400; ++round) {
        std::vector<float> distances(1 + draws() % AINearbyVehiclesSensor::MaxCacheSize);
        // Few values, so that many are equal; now and then one that is not a number. Each count is sorted twice, the
        // second time from the order that the first left.
        for (int step = 0; step < 2; ++step) {
            for (float& distance : distances)
                distance = draws() % 23 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(draws() % (round % 2 == 0 ? 4 : 4000));
            ASSERT_EQ(sensor.Order(distances), exchanged(distances)) << "round " << round << ", step " << step;
        }
    }
}

// The bike's body is 1.6 m long and its wheels are colliders of no mind: a standing rider searches 3.7 m, and sees
// each rider once.
TEST_F(NearbyVehiclesSensorTest, SpatialSensorSeesRidersWithinItsSphereOnce) {
    StartRiders({300, 2, 6.2f, 10, -1});
    Mind(1).ActivateSensor(ObjectId("Around"));
    for (int rider = 1; rider < std::ssize(Bikes); ++rider)
        Pose(rider, PlaceOf(rider) > Lap / 2 ? PlaceOf(rider) - Lap : PlaceOf(rider), 0);
    Think(1);

    const auto& sensor = Part<AINearbyVehiclesBySpatialCheckSensor>(1);
    EXPECT_THAT(RidersIn(sensor.MyForwardVehicleInfos()), ElementsAre(1, 2));
    EXPECT_THAT(RidersIn(sensor.MyBackwardVehicleInfos()), ElementsAre(4));
    const auto& ahead = EntryOf(sensor.MyForwardVehicleInfos(), 2);
    EXPECT_TRUE(ahead.mIsSpatialDistance);
    EXPECT_NEAR(std::sqrt(ahead.mDistanceSqr), 4.2f, 0.05f);
}

} // namespace
} // namespace Orvo::VKZ
