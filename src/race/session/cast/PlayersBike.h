// Where a race finds the status of the player's own bike, with the wear that his riding has left: the career keeps it
// in the player's profile, which implements this among the player's data.
#pragma once

#include <memory>

namespace Orvo::VKZ {

struct BikeStatusData;

class PlayersBike {
public:
    virtual ~PlayersBike() = default;

    /// None while the profile holds none.
    virtual const std::shared_ptr<BikeStatusData>& BikeStatus() const = 0;
};

} // namespace Orvo::VKZ
