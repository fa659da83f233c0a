// The version of the installed game, which the online version check compares.
#pragma once

#include "core/foundation/Singleton.h"

namespace Orvo::Utils {

class AppBundleVersion final : public Singleton<AppBundleVersion> {
public:
    static const std::string& GetBundleVersion();
};

} // namespace Orvo::Utils
