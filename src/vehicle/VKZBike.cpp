/*
 * Lists for reflection the bike's fields that are described here, looks up a renderer group by its
 * id, and passes the condition of the parts to the physics.
 */
#include "vehicle/VKZBike.h"

#include "db/BikeStatusData.h"
#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {

REFLECT(VKZBike, Vehicle) {
    FIELD(CameraDummy);
    FIELD(DriverSeat);
    FIELD(PedalsLeftFoot);
    FIELD(PedalsRightFoot);
    FIELD(HandlebarLeftHand);
    FIELD(HandlebarRightHand);
    FIELD(BikeController);
    FIELD(InputTranslator);
    FIELD(InputController);
    FIELD(VehicleDataProvider);
    // The race describes the follower and the repositioner, the render pipeline the toggle groups, and the cameras
    // their master controller.
}

Ref<RendererToggleGroup> VKZBike::GetRendererToggleGroup(ObjectId toggleGroupId) const {
    // The search runs from the back, so of two groups with the same id the later one in the list
    // wins. Empty entries are skipped before ToggleGroupId is called; that pointer starts as null
    // and must be set before the first lookup that meets a group.
    const auto found = std::find_if(rendererToggleGroups.rbegin(), rendererToggleGroups.rend(),
                                    [&](const auto& group) { return group && ToggleGroupId(*group) == toggleGroupId; });
    return found == rendererToggleGroups.rend() ? nullptr : *found;
}

void VKZBike::SetStats(const BikeStatusData& stats) {
    // The whole struct is replaced, so a member not named here goes back to its default.
    BikeController->stats = {.engine = stats.EngineStatus.StatValue,
                             .suspension = stats.SuspensionStatus.StatValue,
                             .tires = stats.TiresStatus.StatValue,
                             .brakes = stats.BrakesStatus.StatValue,
                             .exaustSystem = stats.ExaustSystemStatus.StatValue};
}

} // namespace Orvo::VKZ
