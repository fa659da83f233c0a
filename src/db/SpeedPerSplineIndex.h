// The speed to expect at one point of a track's main spline. A track has thousands, so data writes each as a pair:
// `[index, speed]`.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Values.h"

namespace Orvo::Velmora {

struct SpeedPerSplineIndex {
    int SplineIndex = 0;
    float DetectedSpeed = 0.0f; ///< m/s
};

inline void ReadValue(SpeedPerSplineIndex& sample, const DataNode& node, ReadContext& context) {
    ReadData(sample.SplineIndex, node.Items(2)[0], context);
    ReadData(sample.DetectedSpeed, node.Items(2)[1], context);
}

inline DataNode WriteValue(const SpeedPerSplineIndex& sample) {
    return DataNode::List({sample.SplineIndex, sample.DetectedSpeed});
}

} // namespace Orvo::Velmora
