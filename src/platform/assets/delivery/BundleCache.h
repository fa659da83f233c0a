// Downloaded bundles on the device, as Content/bundles/<name>/<hash>.zip in the persistent data folder. The files are
// their own index, and each appears whole or not at all.
#pragma once

#include "platform/assets/delivery/Bundle.h"

namespace Platform::BundleCache {

std::filesystem::path Folder();

bool Contains(const BundleRequest& request);
/// Null when it is not there. A damaged file is reported and removed, so that it is downloaded again.
std::shared_ptr<Bundle> Open(const BundleRequest& request);
/// Keeps the bytes in place of any other version. Throws ContentError, and keeps nothing, when they are not what the
/// request describes or cannot be written.
std::shared_ptr<Bundle> Store(const BundleRequest& request, std::string_view bytes);

/// The hashes of the versions that are kept.
std::vector<std::string> Versions(const std::string& name);
void ClearVersion(const std::string& name, const std::string& hash);
void ClearAllVersions(const std::string& name);
void Clear();

} // namespace Platform::BundleCache
