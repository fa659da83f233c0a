/*
 * Minimap loads the map and dot sprites, then carries its rig along with the player's bike.
 * MinimapScreen finds that rig's camera and has it draw into a texture that the HUD picture shows.
 * The camera is the only thing the two share. Minimap disables itself on waking, and the pre-race
 * handler enables it only once it has a bike.
 */
#include "ui/racehud/Minimap.h"

#include "content/assets/AddressablesHelper.h"
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/drawing/Image.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(MinimapScreen, Component) {
    FIELD(Picture);
}

REFLECT(Minimap, Component) {
    FIELD(preRaceGSChangedEvent);
    FIELD(spriteReference);
    FIELD(dotReference);
    FIELD(mapRenderer);
    FIELD(dotRenderer);
}

Minimap::Minimap() = default;
Minimap::~Minimap() = default;

void Minimap::OnWake() {
    preRaceGSChangedEvent->Register(this, &Minimap::OnPreRace);
    // Off until OnPreRace has found a bike, because OnLateFrame reads the bike without a check.
    SetEnabled(false);
    m_helper = std::make_unique<AddressablesHelper>();
    Show(mapRenderer, spriteReference, Color::White);
    Show(dotRenderer, dotReference, Color(1.0f, 0.0f, 0.0f, 1.0f));
}

/// Transparent until its picture is there.
void Minimap::Show(const Ref<SpriteRenderer>& renderer, const AssetReference& sprite, Color tint) {
    renderer->Tint.A = 0.0f;
    // The renderer may be gone by the time the load completes, so the callback tests it. The tint,
    // and with it the alpha, comes after the picture, so no untextured sprite flashes up.
    m_helper->LoadAtlasedSprite(sprite, {this, [renderer, tint](const AssetReference& loaded) {
                                             if (!renderer)
                                                 return;
                                             renderer->Picture = loaded.GetAsset<Texture>();
                                             renderer->Tint = tint;
                                         }});
}

void Minimap::OnPreRace() {
    // Unregistering first makes this a one-time setup. If no racer with a vehicle is found at that
    // moment, the rig stays off.
    GameEvent::Unregister(preRaceGSChangedEvent, this, &Minimap::OnPreRace);
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<PlayerController> human = scenes ? scenes->GetLocalHumanPlayerController() : nullptr;
    const Ref<RacePlayerController> racer = human.As<RacePlayerController>();
    if (!racer || !racer->GetVehicle())
        return;
    bike = &racer->GetVehicle()->GetTransform();
    SetEnabled(true);
}

void Minimap::OnLateFrame() {
    Transform& rig = GetTransform();
    const Vec3 place = bike->Position();
    // The rig keeps its own height and takes only x and z from the bike.
    rig.SetPosition({place.x, rig.Position().y, place.z});
    // From the bike's forward direction, so that its lean and pitch do not tip the heading.
    const Vec3 forward = bike->Forward();
    // Yaw is measured from +z towards +x: a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0)
    // gives 90.
    const float yaw = Math::RadToDeg * std::atan2(forward.x, forward.z);
    const Vec3 own = rig.EulerAngles();
    rig.SetEulerAngles({own.x, yaw, own.z});
}

void Minimap::OnDestroy() {
    // Needed when the pre-race event never came; after OnPreRace it merely repeats the removal.
    GameEvent::Unregister(preRaceGSChangedEvent, this, &Minimap::OnPreRace);
    m_helper.reset();
}

/// Without a rig in the scene there is nothing to show, and the picture goes.
void MinimapScreen::OnStart() {
    const Ref<Minimap> rig = FindComponent<Minimap>();
    m_camera = rig ? rig->GetComponentInChildren<Platform::Camera>(true) : nullptr;
    if (!m_camera) {
        Picture->Owner().SetActive(false);
        // OnLateFrame uses the camera unchecked, so it must not run without one.
        SetEnabled(false);
    }
}

void MinimapScreen::OnLateFrame() {
    const Rect place = UI::Rectangle::Of(Picture->Owner()).ScreenRect();
    // At least one pixel a side, so that a collapsed picture never asks for an empty texture.
    const Vec2i pixels(std::max(1, Math::RoundToInt(place.Width)), std::max(1, Math::RoundToInt(place.Height)));
    // The texture is made anew only when the rounded size changes, such as after a window resize.
    if (m_target && m_target->Descriptor().Size() == pixels)
        return;
    m_target =
        MakeAsset<RenderTexture>(RenderTextureDescriptor{.Width = pixels.x, .Height = pixels.y, .DepthBits = 16});
    m_target->Rename("Minimap");
    // The target is set before the camera is switched on, so that it never runs enabled without
    // one.
    m_camera->TargetTexture = m_target;
    m_camera->SetEnabled(true);
    Picture->Texture = m_target;
}

void MinimapScreen::OnDestroy() {
    // There is no camera when the scene had no rig, or when the rig went first.
    if (!m_camera)
        return;
    m_camera->SetEnabled(false);
    m_camera->TargetTexture = nullptr;
}

} // namespace Orvo::Velmora
