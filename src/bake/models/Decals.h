// The decals that the game throws onto a livery: a rider's number and his sponsors' stickers. A design names each
// decal's projector, where it stands and what it throws; the bake hangs the projectors on the model's joints, draws
// the pictures (the game draws no lettering into textures), and tells each rider's skin which picture each projector
// throws.
#pragma once

#include "bake/models/Design.h"
#include "bake/models/Livery.h"

namespace Orvo::Bake {

/// The design's projectors, each as a child of its joint, by its path in the model's template.
std::vector<std::pair<std::string, DataNode>> DescribeProjectors(const Design& design);

/// Writes sponsors/ID.png for every sponsor, and liveries/RIDER/number.png for every rider.
void DrawDecalPictures(Job& job, const std::vector<Livery>& liveries);

/// What each projector of the design at the address throws for the rider, as the skin's records hold it.
DataNode DescribeDecals(Job& job, const std::string& design, const Livery& livery);

} // namespace Orvo::Bake
