// A page of a backend leaderboard, as a list's models: one entry a player, in the order of the page.
//
// Positions are 0-based ranks on the board, largest value first. An experience board holds points; a lap board holds
// lap times in milliseconds negated, so that the faster lap is the larger value. 0 stands for no value.
#pragma once

#include "db/DBItem.h"

#include <optional>
#include <string>

namespace Orvo::Velmora {

class Leaderboard final : public IDataSource {
public:
    class Entry final : public IModel {
    public:
        /// Made from `Id` at the first call; later calls give that same id.
        ObjectId GetId() const override;

        std::string DisplayName;
        std::string Id; ///< The player's backend account.
        int32_t Position = 0;
        int32_t Value = 0;
        bool IsValid = false; ///< Whether `Value` is a real one rather than a stand-in for none.

    private:
        mutable std::optional<ObjectId> m_id;
    };

    std::vector<Asset<IModel>> GetAllItems() const override;
    Asset<IModel> GetById(ObjectId id) const override;

    std::string Id; ///< The statistic's name.
    /// None when the backend's answer had no list, which is not the same as an empty one.
    std::optional<std::vector<std::shared_ptr<Entry>>> Entries;
};

} // namespace Orvo::Velmora
