// A player's views as the race drives them: off for a player whom nobody watches, and otherwise the camera rig of his
// vehicle, the rear view while its button is held and the next view at each press. The player's camera controller,
// beside the race's player controller, implements it.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Ref.h"

namespace Orvo::Velmora {

class IVehicleCameraSetup;

class RaceViews {
public:
    virtual ~RaceViews() = default;

    /// For a player whom nobody watches.
    virtual void Disable() = 0;
    /// Switches them on, makes the rig's views the cycle and switches to the default one.
    virtual void Watch(Ref<IVehicleCameraSetup> rig) = 0;

    virtual ObjectId CameraId() const = 0;
    virtual ObjectId RearView() const = 0;
    /// False, with nothing changed, for an unknown view or after a veto.
    virtual bool SwitchTo(ObjectId view) = 0;
    virtual bool Next() = 0;
};

} // namespace Orvo::Velmora
