/*
 * Marks renderers as hidden or shown so that at most one level of the group is visible, chosen by
 * distance or by a forced index.
 */
#include "platform/graphics/LodGroup.h"

#include "platform/graphics/pipeline/RenderScene.h"

namespace Platform {

REFLECT(LodGroup::Level) {
    FIELD(Distance);
    FIELD(Renderers);
}
REFLECT(LodGroup, Component) {
    FIELD(Levels);
    FIELD(Center);
    FIELD(ForcedLevel);
}

namespace {

void SetHidden(const LodGroup::Level& level, bool hidden) {
    for (const Ref<Renderer>& renderer : level.Renderers)
        if (renderer)
            renderer->HiddenByLod = hidden;
}

} // namespace

void LodGroup::OnEnable() {
    RenderScene::Join(&RenderScene::LodGroups, this);
}

void LodGroup::OnDisable() {
    RenderScene::Leave(&RenderScene::LodGroups, this);
    // At distance 0 the finest level shows, unless one is forced, so that leaving the scene does
    // not keep it hidden.
    Select(0.0f);
}

void LodGroup::Select(float distance) {
    // Everything is hidden first, because a renderer of the chosen level may belong to others too.
    for (const Level& level : Levels)
        SetHidden(level, true);
    const auto reaches = [&](const Level& level) { return level.Distance <= 0.0f || distance <= level.Distance; };
    const auto chosen = ForcedLevel < 0 ? std::ranges::find_if(Levels, reaches)
                                        : std::ranges::next(Levels.begin(), ForcedLevel, Levels.end());
    if (chosen != Levels.end())
        SetHidden(*chosen, false);
}

} // namespace Platform
