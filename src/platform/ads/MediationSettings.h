// What the advert network knows this game by.
#pragma once

#include "platform/reflect/Asset.h"

#include <string>

namespace Platform::Ads {

class MediationSettings final : public DataAsset {
public:
    std::string AndroidAppKey;
    std::string IOSAppKey;
};

} // namespace Platform::Ads
