// A program for the graphics device: GLSL ES 3.00 in passes, each with variants that keywords select.
// docs/graphics.md describes the ".shader" file. A variant is compiled when it is first drawn or warmed up.
#pragma once

#include "platform/graphics/RenderState.h"
#include "platform/graphics/ShaderValues.h"

#include <functional>

namespace Platform {

/// A bit for each of a pass's keywords.
using ShaderVariant = uint64_t;

struct ShaderPass {
    /// A part of the render state that a material may set through a value.
    struct StateBinding {
        ShaderId Value;
        void (*Apply)(RenderState& state, int value);
    };
    /// The keyword HAS<name> is on whenever there is a texture called <name>.
    struct Keyword {
        ShaderId Name;
        ShaderId Texture;
    };

    ShaderVariant BitOf(ShaderId keyword) const;
    /// The whole text of one stage ("VERTEX" or "FRAGMENT") of a variant.
    std::string Compose(std::string_view stage, ShaderVariant variant) const;

    ShaderId Name;
    std::string File; ///< For messages.
    std::string Source;
    std::vector<Keyword> Keywords; ///< Every name that the source tests with #if or #ifdef.
    RenderState State;
    std::vector<StateBinding> Bindings;
    std::vector<ShaderId> Tags; ///< Other names that a search for a pass finds it by.
    mutable DeviceSlot OnDevice;
};

/// The passes that the pipeline looks for in the shaders of scene objects.
namespace PassNames {
inline const ShaderId Forward{"Forward"};
inline const ShaderId ShadowCaster{"ShadowCaster"};
inline const ShaderId DepthOnly{"DepthOnly"};
} // namespace PassNames

class Shader final : public Resource {
public:
    using IncludeReader = std::function<std::string(const std::string& name)>;

    /// Throws std::runtime_error for a directive that makes no sense. The GLSL itself is checked by the device.
    static Asset<Shader> Parse(std::string_view text, const std::string& file, const IncludeReader& readInclude = {});
    /// Plain magenta, drawn in place of a shader that is missing or faulty.
    static Asset<Shader> Placeholder();

    /// The first pass of that name or tag; -1 when there is none.
    int FindPass(ShaderId name) const;

    std::vector<ShaderPass> Passes;
    ShaderValues Defaults;
    int RenderQueue = Queues::Opaque;
};

} // namespace Platform
