/*
 * Copies a lap's figures and the current parameter values of a tuning run into a storable asset,
 * and finds an element's rows again by its id; each copy replaces everything the asset held
 * before.
 */
#include "ai/tools/AITuningConfiguration.h"

#include "ai/tools/AITuningDataCollector.h"

namespace Orvo::Velmora {

REFLECT(AITuningConfParam, AITuningValueRow) {}

REFLECT(AITuningConfiguration::PropPair) {
    FIELD(mID);
    FIELD(mParams);
}

REFLECT(AITuningConfiguration, DataAsset) {
    FIELD(mLapTime);
    FIELD(mMinSplineDistance);
    FIELD(mMaxSplineDistance);
    FIELD(mAvgSplineDistance);
    FIELD(mMinSpeed);
    FIELD(mMaxSpeed);
    FIELD(mAvgSpeed);
    FIELD(mProperties);
}

REFLECT(AITuningConfigurationWithLapTime) {
    FIELD(AIConfiguration);
    FIELD(LapTime);
}

void AITuningConfiguration::CopyFrom(const AILapData& lapData, const AITuningParametersMap& parameters, bool copyAll) {
    mProperties.clear();
    mLapTime = lapData.mLapTime;
    mMinSpeed = lapData.mMinSpeed;
    mAvgSpeed = lapData.mAvgSpeed;
    mMaxSpeed = lapData.mMaxSpeed;
    mMinSplineDistance = lapData.mMinSplineDistance;
    mAvgSplineDistance = lapData.mAvgSplineDistance;
    mMaxSplineDistance = lapData.mMaxSplineDistance;
    for (const auto& [id, set] : parameters) {
        PropPair& pair = mProperties.emplace_back();
        pair.mID = id;
        // Each parameter writes itself into a fresh row, so the rows follow the order of the
        // visit. The reference to the pair stays valid because mProperties grows only when the
        // next entry begins.
        const auto add = [&](const AITuningParameter& param) { param.SetValueTo(pair.mParams.emplace_back()); };
        if (copyAll) {
            for (int j = 0; j < set.Count(); ++j)
                add(set.GetParameter(j));
        } else {
            // A null result ends the walk, so an element with nothing enabled still gets a pair,
            // but one without rows.
            for (int j = 0; const AITuningParameter* param = set.GetEnabledParameter(j); ++j)
                add(*param);
        }
    }
}

// A miss empties the caller's rows, so values from an earlier lookup cannot be taken for this
// one's.
bool AITuningConfiguration::TryGetValue(ObjectId id, std::vector<AITuningConfParam>& rows) const {
    const auto found = std::ranges::find(mProperties, id, &PropPair::mID);
    if (found == mProperties.end()) {
        rows.clear();
        return false;
    }
    rows = found->mParams;
    return true;
}

} // namespace Orvo::Velmora
