#include "content/secure/ResourceProviderManagers.h"

namespace Orvo::Velmora {

REFLECT(BaseAddressablesResourceProviderManager, DataAsset) {}
REFLECT(DefaultAddressablesResourceProviderManager, BaseAddressablesResourceProviderManager) {}
REFLECT(SecureCDN77AssetBundleProviderManager, BaseAddressablesResourceProviderManager) {}
REFLECT(SecureCDN77HashProviderManager, BaseAddressablesResourceProviderManager) {}
REFLECT(SecureCDN77JsonAssetProviderManager, BaseAddressablesResourceProviderManager) {}

} // namespace Orvo::Velmora
