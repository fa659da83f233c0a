// Gives one placed tree its own shader values, once, when its scene loads, and then removes itself: the renderer keeps
// the values, and the trees keep sharing their material. A tree whose hue varies takes its shade from where it stands
// and how it is turned, so that neighbours differ and each keeps its own from run to run.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshRenderer.h"

namespace Orvo::Velmora {

class InstancedTreePerRendererProperties final : public Component {
public:
    void OnWake() override;
    /// What an edit of a value does: the values again, without removing the component.
    void OnValidate();

    /// Takes the first mesh renderer of the object or below when none is set.
    void GetRenderer();
    void CreateBlock();
    void GenerateColor();
    void UpdateProperties();

    Ref<MeshRenderer> Renderer;
    int AtlasIndex = 0;
    Vec4 TilingOffset{1.0f, 1.0f, 0.0f, 0.0f}; ///< Tiling x, y; offset x, y.
    Platform::Color Color = Platform::Color::White;
    Platform::Color SSSColor = Platform::Color::Green;
    bool UseHueVariationHS = true; ///< The subsurface colour takes the hue and saturation of the generated one.
    bool EnableHueVariation = false;
    Platform::Color HueVariationColor = Platform::Color::White;
    float HueVariationAmount = 1.0f; ///< From white, 0, to the varied colour, 1.
    float HueSaturationOffset = 0.0f;
    float HueValueOffset = 0.1f;
    Vec2 UVScale{1.0f, 1.0f};
    float UVMasterScale = 1.0f;
    float CenterOffset = 0.5f;
    Platform::Color GeneratedColor;
    std::optional<ShaderValues> Block;
};

} // namespace Orvo::Velmora
