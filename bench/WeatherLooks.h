// Two weathers on one race: the race is set up and loaded under the first, the second is applied over it by the weather
// system as a race's own set-up applies it, and what each weather changed in the scene is kept, so that the race can
// be shown under either from one frame to the next. That lets both be measured over the same stretch of the same race.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Texture.h"
#include "platform/scene/SceneObject.h"
#include "render/postprocess/ColorGradingSettings.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::VKZ {

class WeatherLooks {
public:
    /// Takes the scene's looks under the weather that it has, applies `second` by the weather system, running frames
    /// until it is done, and takes the looks again. Throws when there is no weather system or no such weather. The
    /// second weather is shown at its end.
    WeatherLooks(const std::string& second, const std::function<void()>& runFrame);

    /// 0 for the race's own weather, 1 for the second. Cheap when that one is already shown.
    void Show(int look);
    int Shown() const { return m_shown; }

private:
    /// What a weather sets that stays in the scene: what WeatherSystem's application changes.
    struct Look {
        std::vector<std::vector<Asset<Material>>> Materials; ///< Of each of m_renderers.
        Asset<Material> Sky;
        bool Fog = false;
        std::optional<Color> FogColor;
        float FogStart = 0.0f, FogEnd = 0.0f, FogOpacity = 0.0f, FogDensity = 0.0f;
        int FogMode = 0;
        float ReflectionIntensity = 0.0f, AmbientIntensity = 0.0f;
        int ReflectionMode = 0;
        Asset<Texture> CustomReflection;
        Color SunTint;
        float SunIntensity = 0.0f;
        bool Flare = false, Skids = false, PlanarReflection = false;
        Asset<ColorGradingSettings> Grading;
        /// Each wheel's manager of this weather's tyre effects, and the emitters that it made.
        std::vector<std::pair<Ref<Component>, Ref<SceneObject>>> Wheels;
        std::vector<Ref<SceneObject>> Spawned; ///< Round the player: the rain.
    };

    Look Take() const;
    void Apply(const Look& look);

    std::vector<Ref<MeshRenderer>> m_renderers; ///< Those whose materials differ between the weathers.
    std::array<Look, 2> m_looks;
    int m_shown = 1;
};

} // namespace Orvo::VKZ
