/*
 * Registers the provider managers for reflection without any fields; the four concrete ones are
 * instantiations of one template and differ only in the provider type they make.
 */
#include "content/secure/ResourceProviderManagers.h"

namespace Orvo::Velmora {

REFLECT(BaseAddressablesResourceProviderManager, DataAsset) {}
REFLECT(DefaultAddressablesResourceProviderManager, BaseAddressablesResourceProviderManager) {}
REFLECT(SecureEdgeAssetBundleProviderManager, BaseAddressablesResourceProviderManager) {}
REFLECT(SecureEdgeHashProviderManager, BaseAddressablesResourceProviderManager) {}
REFLECT(SecureEdgeJsonAssetProviderManager, BaseAddressablesResourceProviderManager) {}

} // namespace Orvo::Velmora
