#include "app/RaceField.h"
#include "support/game/RaceTest.h"

#include "platform/math/Random.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sstream>

namespace Orvo::VKZ {
namespace {

/// Set VKZ_FIELD to "track riders laps difficulty seed" to measure one race of the whole field and print it.
class FieldTest : public RaceTest {};

TEST_F(FieldTest, DISABLED_Measure) {
    std::string track = "aldmere", difficulty = "medium";
    int riders = 20, laps = 3;
    uint64_t seed = 1;
    if (const char* setting = std::getenv("VKZ_FIELD")) {
        std::istringstream words(setting);
        words >> track >> riders >> laps >> difficulty >> seed;
    }
    Platform::Random::Seed(seed);
    GoToRace({.Track = track, .Laps = 0, .Riders = riders, .Difficulty = difficulty});
    RunUntilStart();
    Human()->SetAIControlled(true);
    RaceField field;
    field.Ride(laps, 1200.0);
    fmt::print("{} {} seed {}: {}\n", track, difficulty, seed, field.Summary(laps));
    for (const RaceField::Rider& rider : field.Riders())
        fmt::print("  laps {} falls {} respawns {} off {:.1f}s times {:.2f}\n", rider.Laps(), rider.Falls,
                   rider.Respawns, rider.OffTrackSeconds, fmt::join(rider.LapTimes(), " "));
}

} // namespace
} // namespace Orvo::VKZ
