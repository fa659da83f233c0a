// One slot of a race's grid: who rides in it, and the AI personality that rides or assists.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Asset.h"

#include <vector>

namespace Orvo::VKZ {
class VKZDBDriver;
}

namespace Orvo::Velmora {

class DBAI;
class DBDriver;

struct BaseCompetitorData {
    virtual ~BaseCompetitorData() = default;

    Asset<DBDriver> Driver;
    Asset<DBAI> AiData; ///< A human has one too, for when the AI drives or assists.
};

class RaceEventCompetitor {
public:
    RaceEventCompetitor(ObjectId id, std::shared_ptr<BaseCompetitorData> data, bool isAI)
        : Id(id), Data(std::move(data)), IsAI(isAI) {}
    virtual ~RaceEventCompetitor() = default;

    bool operator==(const RaceEventCompetitor& other) const { return Id == other.Id; }

    ObjectId Id; ///< The same as that of its player state, its vehicle and its result.
    std::shared_ptr<BaseCompetitorData> Data;
    bool IsAI;
};

using RaceEventCompetitors = std::vector<std::shared_ptr<RaceEventCompetitor>>;

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

struct BikeCompetitorData : BaseCompetitorData {
    /// None when the driver is not of the game's class.
    Asset<VKZDBDriver> VKZDriver() const;
};

class BikeRaceEventCompetitor : public RaceEventCompetitor {
public:
    using RaceEventCompetitor::RaceEventCompetitor;
};

} // namespace Orvo::VKZ
