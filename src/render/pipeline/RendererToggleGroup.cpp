/*
 * Writes stored render settings onto renderers and describes the types for reflection. The
 * applicator calls its group, the group walks its configurations in list order, and each
 * configuration overwrites the same four properties on its renderers. Static initialisation also
 * hands the bike class a function that reads a group's id.
 */
#include "render/pipeline/RendererToggleGroup.h"

#include "platform/reflect/ReflectMore.h"
#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {

REFLECT(RendererToggleGroup::Config) {
    FIELD(Id);
    FIELD(renderers);
    FIELD(renderersEnabled);
    FIELD(shadowMode);
    FIELD(receiveShadows);
    FIELD(motionVectorGenerationMode);
}
REFLECT(RendererToggleGroup, Component) {
    FIELD(id);
    FIELD(configs);
    METHOD(Apply);
}
REFLECT(RendererToggleGroupApplicator, Component) {
    FIELD(toggleGroup);
    METHOD(Apply);
}

// The bike keeps a list of groups, which its own layer knows only by name.
REFLECT_MORE(VKZ::VKZBike) {
    FIELD(rendererToggleGroups);
}
// Only the side effect matters: the hook lets the bike ask for an id without seeing the group's
// definition.
[[maybe_unused]] static const bool bikeReadsIds = [] {
    VKZ::VKZBike::ToggleGroupId = [](const RendererToggleGroup& group) { return group.Id(); };
    return true;
}();

void RendererToggleGroup::Config::Apply() const {
    for (const Ref<Renderer>& renderer : renderers) {
        // An empty slot is passed over, so the renderers after it still get their settings.
        if (!renderer)
            continue;
        renderer->SetEnabled(renderersEnabled);
        renderer->CastShadows = shadowMode;
        renderer->ReceiveShadows = receiveShadows;
        renderer->MotionVectors = motionVectorGenerationMode;
    }
}

RendererToggleGroup::Config* RendererToggleGroup::GetConfig(ObjectId configId) {
    const auto found = std::ranges::find(configs, configId, &Config::Id);
    return found == configs.end() ? nullptr : &*found;
}

void RendererToggleGroup::Apply() {
    for (const Config& config : configs)
        config.Apply();
}

void RendererToggleGroupApplicator::Apply() {
    if (toggleGroup)
        toggleGroup->Apply();
}

} // namespace Orvo::Velmora
