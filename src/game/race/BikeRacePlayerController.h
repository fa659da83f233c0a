// The race player controller of a bike: driving aids and racing-line hints for a human, and the change of statistics
// and aids when the AI takes a human's bike over or hands it back.
#pragma once

#include "race/session/cast/RacePlayerController.h"

namespace Orvo::Velmora {
class SplineHintRendererController;
}

namespace Orvo::VKZ {

class VKZBike;

class BikeRacePlayerController : public RacePlayerController {
public:
    Ref<VKZBike> Bike() const;
    Ref<SplineHintRendererController> GetCurrentSplineHintRendererController() const {
        return m_SplineHintRendererController;
    }

    AssetReference SplineHintRendererControllerPrefab; ///< Unset: no hints.

protected:
    void OnSetAIControlled(bool isNowAIControlled) override;
    Step<> InitCamera() override;
    Step<> InitCustom() override;
    Step<> UninitCamera() override;

private:
    Step<> SpawnHints();
    void InitCameraViewControllers();
    void UninitCameraViewControllers();

    Ref<SplineHintRendererController> m_SplineHintRendererController;
};

} // namespace Orvo::VKZ
