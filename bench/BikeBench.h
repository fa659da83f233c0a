// How the player's bike performs on flat asphalt, ridden with a scripted gamepad and keyboard through its input chain.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, and no scene.
DataNode MeasureBike(BenchOptions& options);

} // namespace Orvo::VKZ
