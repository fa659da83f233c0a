// Names that the game and its backend share.
#pragma once

#include <string_view>

namespace Orvo::Velmora {

struct BackendConstants {
    // Hard currency, soft currency and real money.
    static constexpr std::string_view HC = "HC";
    static constexpr std::string_view SC = "SC";
    static constexpr std::string_view RM = "RM";

    static constexpr std::string_view AdsTag = "ads"; ///< The item can be earned by watching an advert.
    static constexpr std::string_view OneTimePurchaseTag = "onetime";
    static constexpr std::string_view XP = "Xp"; ///< The statistic that holds the experience.
    static constexpr std::string_view DriverLevelPlayerDataKey = "DriverLevel";
};

} // namespace Orvo::Velmora
