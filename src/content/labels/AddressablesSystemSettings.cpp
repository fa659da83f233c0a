/*
 * Answers from the configured entries, by linear search, which keys need a label and which labels
 * a key needs.
 */
#include "content/labels/AddressablesSystemSettings.h"

#include "content/secure/ResourceProviderManagers.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(DependencyStruct) {
    FIELD(Key);
    FIELD(DependenciesLabels);
}

REFLECT(AddressablesSystemSettings, DataAsset) {
    FIELD(_version);
    FIELD(m_WebServiceUrl);
    FIELD(ResourceProviderManagers);
    FIELD(Labels);
    FIELD(DependenciesPerKeys);
}

// A key comes once per entry, even if that entry repeats the label.
std::vector<ObjectId> AddressablesSystemSettings::GetKeysByDependency(const std::string& label) const {
    std::vector<ObjectId> keys;
    for (const DependencyStruct& entry : DependenciesPerKeys) {
        if (std::ranges::count(entry.DependenciesLabels, label) > 0)
            keys.push_back(entry.Key);
    }
    return keys;
}

// The first matching entry wins. The pointer leads into DependenciesPerKeys and holds only until
// that list changes.
const std::vector<std::string>* AddressablesSystemSettings::GetDepencenciesByKey(ObjectId key) const {
    const auto entry = std::ranges::find(DependenciesPerKeys, key, &DependencyStruct::Key);
    return entry != DependenciesPerKeys.end() ? &entry->DependenciesLabels : nullptr;
}

} // namespace Orvo::Velmora
