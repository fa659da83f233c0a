#include "core/util/AppBundleVersion.h"

#include "platform/device/Application.h"

namespace Orvo::Utils {

REFLECT(AppBundleVersion, Singleton<AppBundleVersion>) {}

const std::string& AppBundleVersion::GetBundleVersion() {
    return Application::Version();
}

} // namespace Orvo::Utils
