/*
 * Registers the fixture's fakes so that SpawnMind's template text can name them.
 */
#include "ai/MindFixture.h"

#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::Velmora {

REFLECT(FakeTelemetry, VehicleDataProvider) {}
REFLECT(FakeVehicle, Vehicle) {
    FIELD(Repositioner);
}

} // namespace Orvo::Velmora
