// Which labels the game tracks, which of them each piece of content needs, and where secure addresses come from.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Asset.h"

#include <vector>

namespace Orvo::Velmora {

class BaseAddressablesResourceProviderManager;

struct DependencyStruct {
    ObjectId Key;
    std::vector<std::string> DependenciesLabels;
};

class AddressablesSystemSettings final : public DataAsset {
public:
    const std::string& Version() const { return _version; }
    const std::string& WebServiceUrl() const { return m_WebServiceUrl; }

    std::vector<ObjectId> GetKeysByDependency(const std::string& label) const;
    /// Null for a key without an entry.
    const std::vector<std::string>* GetDepencenciesByKey(ObjectId key) const;

    std::string _version;
    std::string m_WebServiceUrl = "https://services.vkz.invalid/api/CDNSecureUrl";
    std::vector<Asset<BaseAddressablesResourceProviderManager>> ResourceProviderManagers;
    std::vector<std::string> Labels;
    std::vector<DependencyStruct> DependenciesPerKeys;
};

} // namespace Orvo::Velmora
