// How menu screens show the garage's 3D showroom. The garage's GarageRenderController passes on each new texture that
// its camera draws into, and a GarageRawImageController on each picture of a screen fits the texture into the picture
// and fades it out while the garage loads another bike.
#pragma once

#include "career/garage/GarageRenderController.h"
#include "db/RiderRecords.h"
#include "platform/ui/drawing/Image.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::VKZ {

/// Without a garage in the scene it does nothing, and the picture keeps what its layout gives it.
class GarageRawImageController final : public Component {
public:
    static constexpr float FadeInSeconds = 0.5f;

    void OnStart() override;
    void OnDestroy() override;

    /// Fits the texture once, for the picture's size now: a later change of the picture's size is not followed.
    void HandleRenderTargetChanged(GarageRenderController& controller);
    void OnGarageLoadStarted(Asset<VKZDBDriver> driver);
    void OnGarageLoadComplete(Asset<VKZDBDriver> driver);

    Ref<UI::RawImage> Image;
    Velmora::RenderUtils::BlitMode BlitMode = Velmora::RenderUtils::BlitMode::KeepHeight;
    Velmora::RenderUtils::OverScanMode OverscanMode = Velmora::RenderUtils::OverScanMode::None;
};

/// Turns its object about its vertical axis, unhurried by a pause: the showroom's turntable.
class GarageTurntable final : public Component {
public:
    void OnFrame() override;

    float DegreesPerSecond = 12.0f;
};

} // namespace Orvo::VKZ
