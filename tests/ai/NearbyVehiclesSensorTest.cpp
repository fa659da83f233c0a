#include "ai/TrafficTest.h"
#include "ai/sensors/AINearbyVehiclesSensor.h"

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
