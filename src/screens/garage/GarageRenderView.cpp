/*
 * Keeps a picture on a menu screen fitted to the texture that the garage renders into, and hides
 * it while a driver loads. The picture subscribes to the garage in OnStart and unsubscribes in
 * OnDestroy; the turntable works on its own, from the clock.
 */
#include "screens/garage/GarageRenderView.h"

#include "career/garage/Garage.h"
#include "platform/scene/Time.h"

namespace Orvo::VKZ {

REFLECT(GarageRawImageController, Component) {
    FIELD(Image);
    FIELD(BlitMode);
    FIELD(OverscanMode);
}

REFLECT(GarageTurntable, Component) {
    FIELD(DegreesPerSecond);
}

void GarageTurntable::OnFrame() {
    // The angle comes from the clock, not from added steps, so uneven frames cause no drift. At 12
    // degrees per second, 45 seconds make 540, which wraps to 180. The wrap comes before the cast
    // to float, which would lose precision on a large angle.
    const float turn = static_cast<float>(std::fmod(Time::PreciseRealNow() * DegreesPerSecond, 360.0));
    GetTransform().SetLocalEulerAngles({0.0f, turn, 0.0f});
}

void GarageRawImageController::OnStart() {
    const Ref<Garage> garage = Garage::Instance();
    if (!garage)
        return;
    // Called once by hand, as the signal added next reports only later changes.
    HandleRenderTargetChanged(*garage->RenderController());
    garage->RenderController()->OnRenderTargetChanged.Add(this, &GarageRawImageController::HandleRenderTargetChanged);
    garage->LoadStarted.Add(this, &GarageRawImageController::OnGarageLoadStarted);
    garage->LoadComplete.Add(this, &GarageRawImageController::OnGarageLoadComplete);
    // Hidden at once, until a load completes or the check below finds one already done.
    Image->CrossFadeAlpha(0.0f, 0.0f);
    // A screen that asked for the driver on show before it started has heard that load end already: the garage
    // announces a driver that it shows at once, and would not announce it again.
    if (garage->LoadedDriver && !garage->RequestedDriver && !garage->LoadingDriver)
        Image->CrossFadeAlpha(1.0f, FadeInSeconds);
}

// The garage may be gone before the picture, and its render controller too; what is left is
// unsubscribed from.
void GarageRawImageController::OnDestroy() {
    const Ref<Garage> garage = Garage::Instance();
    if (!garage)
        return;
    garage->LoadStarted.Remove(this, &GarageRawImageController::OnGarageLoadStarted);
    garage->LoadComplete.Remove(this, &GarageRawImageController::OnGarageLoadComplete);
    if (garage->RenderController())
        garage->RenderController()->OnRenderTargetChanged.Remove(this,
                                                                 &GarageRawImageController::HandleRenderTargetChanged);
}

void GarageRawImageController::HandleRenderTargetChanged(GarageRenderController& controller) {
    const Asset<RenderTexture>& target = controller.RenderTarget();
    const Vec2i source = target ? target->Size() : Vec2i(0);
    const Rect place = Image->GetRectangle().LocalRect();
    const Vec2i destination(Math::RoundToInt(place.Width), Math::RoundToInt(place.Height));
    const auto [scale, offset] =
        Velmora::RenderUtils::CalculateBlitScaleOffset(source, destination, BlitMode, OverscanMode);
    Image->UvRect = Rect{offset.x, offset.y, scale.x, scale.y};
    Image->Texture = target;
}

// Cut to clear with no fade, so the change of bike is not seen; the completed load fades the
// picture back in.
void GarageRawImageController::OnGarageLoadStarted(Asset<VKZDBDriver>) {
    Image->CrossFadeAlpha(0.0f, 0.0f);
}

void GarageRawImageController::OnGarageLoadComplete(Asset<VKZDBDriver>) {
    Image->CrossFadeAlpha(1.0f, FadeInSeconds);
}

} // namespace Orvo::VKZ
