// Finding controls: what the pointer is over, what keys can reach, and which control lies in a direction.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Platform::UI {

/// The object of the topmost graphic that blocks the pointer at a point of the window.
Ref<SceneObject> Raycast(Vec2 screenPoint);

/// Replaces `controls` with the usable ones that keys and pads can reach, in drawing order.
void FindReachable(std::vector<Ref<Selectable>>& controls);

/// The nearest of the candidates in a direction. Up and down go round from one end of a column to the other. `back`,
/// the control that the focus came from by the opposite direction, is taken again when it lies in line, so that a
/// step there and back returns where it began: from a button under a wide row, up and down again.
Ref<Selectable> FindNeighbour(Selectable& from, Direction direction, std::span<const Ref<Selectable>> candidates,
                              const Selectable* back = nullptr);

} // namespace Platform::UI
