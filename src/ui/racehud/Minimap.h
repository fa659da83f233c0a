// The rig of the minimap: a top-down camera and the player's dot, carried over the circuit's map as the player's bike
// rides. The map lies still in the world, on a layer that only the rig's camera sees; the camera draws into the race
// display. Until the race's pre-race state the rig is switched off.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/assets/AssetReference.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
class RenderTexture;
class SpriteRenderer;
namespace UI {
class RawImage;
}
} // namespace Platform

namespace Orvo::Velmora {

class AddressablesHelper;

class Minimap final : public Component {
public:
    Minimap();
    ~Minimap() override;

    void OnWake() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    Asset<GameEvent> preRaceGSChangedEvent;
    AssetReferenceAtlasedSprite spriteReference; ///< The circuit's map.
    AssetReferenceAtlasedSprite dotReference;
    Ref<SpriteRenderer> mapRenderer;
    Ref<SpriteRenderer> dotRenderer;
    Ref<Transform> bike; ///< Of the player's vehicle.

private:
    void OnPreRace();
    void Show(const Ref<SpriteRenderer>& renderer, const AssetReference& sprite, Color tint);

    std::unique_ptr<AddressablesHelper> m_helper; ///< Released with the component, so that races leave nothing loaded.
};

/// Shows what the camera of the scene's minimap sees, in a picture of the race display. It gives the camera, which the
/// rig leaves switched off, a texture as large in pixels as the picture is on screen, and switches it on.
class MinimapScreen final : public Component {
public:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    Ref<UI::RawImage> Picture;

private:
    Ref<Platform::Camera> m_camera;
    Asset<RenderTexture> m_target;
};

} // namespace Orvo::Velmora
