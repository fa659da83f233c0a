// Places a circuit's reflection probes and its light probes with the authoring tools, on the shipped content, and
// writes them as the circuit's probes file, which the bake puts into each of the circuit's scenes.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content and no scene. Reads --track, --spacing, --cell and --write (the file to
/// write, data/circuit/probes/TRACK.yaml of the source tree; without it nothing is written).
DataNode MeasureProbes(BenchOptions& options);

} // namespace Orvo::VKZ
