// The stored form of a tuning configuration: the statistics of the lap that it rode, and the values of every element's
// parameters as rows. Nothing in a run writes or reads one; tools outside a run may.
#pragma once

#include "ai/tools/AITuningParameters.h"
#include "platform/math/Math.h"
#include "platform/math/OrderedMap.h"
#include "platform/reflect/Asset.h"

namespace Orvo::Velmora {

struct AILapData;

/// One row of a stored configuration: a parameter's id and its typed value.
class AITuningConfParam final : public AITuningValueRow {
public:
    AITuningConfParam() = default;
    explicit AITuningConfParam(ObjectId name) : AITuningValueRow(name) {}
    AITuningConfParam(const AITuningConfParam& other) = default;
    AITuningConfParam& operator=(const AITuningConfParam& other) = default;
};

/// By element id, in the order of the elements.
using AITuningParametersMap = OrderedMap<ObjectId, AITuningParameters>;

class AITuningConfiguration final : public DataAsset {
public:
    using AITuningConfParam = Velmora::AITuningConfParam;

    struct PropPair {
        ObjectId mID; ///< An element's.
        std::vector<AITuningConfParam> mParams;
    };

    /// The lap's figures, then a pair of rows for each entry of the map: of all its parameters, or of those that
    /// apply now.
    void CopyFrom(const AILapData& lapData, const AITuningParametersMap& parameters, bool copyAll);
    /// The rows of the first pair of that id.
    bool TryGetValue(ObjectId id, std::vector<AITuningConfParam>& rows) const;

    float mLapTime = 0.0f;
    float mMinSplineDistance = Math::MaxFloat;
    float mMaxSplineDistance = -Math::MaxFloat;
    double mAvgSplineDistance = 0.0;
    float mMinSpeed = Math::MaxFloat;
    float mMaxSpeed = -Math::MaxFloat;
    double mAvgSpeed = 0.0;
    std::vector<PropPair> mProperties;
};

struct AITuningConfigurationWithLapTime {
    Asset<AITuningConfiguration> AIConfiguration;
    float LapTime = 0.0f;
};

} // namespace Orvo::Velmora
