// What the bikes' effects cost: tyre smoke, dust and spray, and skid marks, in one race with them on and off by turns.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, no devices and no scene. Reads --track, --quality and --weather.
DataNode MeasureEffects(BenchOptions& options);

} // namespace Orvo::VKZ
