/*
 * Keeps one locator per catalog name and answers lookups from them. OpenShipped fills the list,
 * Initialize then lays the updates kept on the device over it, and Update fetches newer catalogs,
 * keeps them and puts them in force; each of these ends in Add. Add appends, so the order of the
 * list is the order of arrival: LocateAsset searches it from the back and lets the latest catalog
 * win, while Locate merges the answers of all. Add also invalidates references into the list, so
 * code that leads to it works on copied names.
 */
#include "platform/assets/delivery/CatalogList.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/ResourceManager.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"

#include <unordered_set>

namespace Platform {
namespace {

namespace fs = std::filesystem;

fs::path FileIn(const fs::path& folder, std::string_view name) {
    return folder / fmt::format("{0}.json", name);
}

fs::path KeptUpdate(std::string_view name) {
    return FileIn(Application::PersistentDataFolder() / "Content" / "catalogs", name);
}

ContentCatalog ReadCatalog(const fs::path& file) {
    const Files::ReadResult read = Files::Read(file);
    if (!read)
        throw ContentError(read.Error);
    try {
        return ContentCatalog::FromJson(AsText(read.Data));
    } catch (const ContentError& error) {
        // The parser does not know where its text came from, so the path is added here.
        throw ContentError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

Operation Fetch(std::string key, std::string id, std::string_view provider, ResourceType type) {
    return Resources().Provide(std::make_shared<const ResourceLocation>(
        ResourceLocation{std::move(key), std::move(id), std::string(provider), type}));
}

// The catalog must have Updates, which is dereferenced unchecked; CheckForUpdates and Update skip
// catalogs without it.
Operation FetchHash(const ContentCatalog& catalog) {
    return Fetch(catalog.Name + ".hash", catalog.Updates->HashId, catalog.Updates->HashProviderId, ResourceType::Text);
}

// Takes the text up to the first space or line break: "ab12 downloads.json" and "ab12\n" both give
// "ab12". Without either, the whole text is the hash.
std::string PublishedHash(const Operation& fetch) {
    const auto& text = fetch->ResultAs<std::string>();
    return text.substr(0, text.find_first_of(" \r\n"));
}

} // namespace

void CatalogList::OpenShipped(const fs::path& folder) {
    ContentCatalog shipped = ReadCatalog(FileIn(folder, ShippedName));
    // Mounting comes first because the next line moves the catalog away. The downloads catalog is
    // listed but not mounted, as its bundles are not in the folder.
    Resources().MountShipped(folder, shipped);
    Add(std::move(shipped));
    Add(ReadCatalog(FileIn(folder, DownloadsName)));
}

void CatalogList::Add(ContentCatalog catalog) {
    // The old catalog is erased rather than overwritten, so its replacement goes to the end, where
    // LocateAsset looks first.
    std::erase_if(m_locators, [&](const ResourceLocator& locator) { return locator.Catalog().Name == catalog.Name; });
    m_locators.emplace_back(std::move(catalog));
    Assets().IsObtainable = Handler<bool(std::string_view)>(
        this, [this](std::string_view address) { return LocateAsset(address) != nullptr; });
}

OperationHandle CatalogList::Initialize() {
    return Loads().Start({}, [this] {
        // The names are copied first because RestoreUpdate can reach Add, which changes m_locators
        // and would break a loop over it.
        std::vector<std::string> names;
        for (const ResourceLocator& locator : m_locators) {
            if (locator.Catalog().Updates)
                names.push_back(locator.Catalog().Name);
        }
        for (const std::string& name : names)
            RestoreUpdate(name);
        return NoResult;
    });
}

void CatalogList::RestoreUpdate(const std::string& name) {
    const fs::path file = KeptUpdate(name);
    if (!Files::Exists(file))
        return;
    try {
        ContentCatalog catalog = ReadCatalog(file);
        // Add replaces by the name inside the catalog, so a file with another name in it would
        // displace the wrong one.
        if (catalog.Name != name)
            throw ContentError(file.string() + ": The catalog is damaged: it has another name");
        Add(std::move(catalog));
    } catch (const ContentError& error) {
        Log::Error("{}", error.what());
        // Add was not reached, so the catalog already in the list stays in force.
        Files::Remove(file);
    }
}

AsyncHandle<std::vector<std::string>> CatalogList::CheckForUpdates() {
    struct Check {
        std::string Name;
        std::string OwnHash;
        Operation Fetch;
    };
    std::vector<Check> checks;
    Operations fetches;
    for (const ResourceLocator& locator : m_locators) {
        // The name and hash are copied now, so the later comparison does not depend on m_locators.
        // The same fetch goes into both lists: as a dependency to wait for, and beside the hash it
        // is compared with.
        if (const ContentCatalog& catalog = locator.Catalog(); catalog.Updates)
            checks.push_back({catalog.Name, catalog.Hash(), fetches.emplace_back(FetchHash(catalog))});
    }
    return AsyncHandle<std::vector<std::string>>(Loads().Start(fetches, [checks]() -> Outcome {
        std::vector<std::string> outdated;
        for (const Check& check : checks) {
            if (PublishedHash(check.Fetch) != check.OwnHash)
                outdated.push_back(check.Name);
        }
        return outdated;
    }));
}

OperationHandle CatalogList::Update(const std::vector<std::string>& names) {
    Operations updates;
    // Names that match no catalog, or one without an update source, are passed over silently.
    for (const ResourceLocator& locator : m_locators) {
        if (const ContentCatalog& catalog = locator.Catalog();
            catalog.Updates && std::ranges::count(names, catalog.Name))
            updates.push_back(StartUpdate(catalog));
    }
    return Loads().Start(updates, [] { return NoResult; });
}

Operation CatalogList::StartUpdate(const ContentCatalog& current) {
    const Operation hash = FetchHash(current);
    const Operation fetch =
        Fetch(current.Name + ".json", current.Updates->CatalogId, JsonAssetProvider::Id, ResourceType::Catalog);
    // The name is captured by value, since `current` lives in m_locators and may be gone when this
    // runs.
    return Loads().StartPart({hash, fetch}, [this, hash, fetch, name = current.Name] {
        const auto& catalog = fetch->ResultAs<ContentCatalog>();
        // The hash is computed from the parsed catalog written out again by ToJson, not from the
        // downloaded text, so the published hash must be made the same way.
        if (catalog.Name != name || catalog.Hash() != PublishedHash(hash))
            throw ContentError(fmt::format("The catalog {0} does not match its hash", name));
        // Writing comes before Add, so a failed write leaves the current catalog in force.
        if (const Files::Result written = Files::Replace(KeptUpdate(name), AsBytes(catalog.ToJson())); !written)
            throw ContentError(written.Error);
        Add(catalog);
        return NoResult;
    });
}

AsyncHandle<Locations> CatalogList::LoadResourceLocations(std::vector<std::string> keys) {
    return AsyncHandle<Locations>(Loads().Start({}, [this, keys = std::move(keys)]() -> Outcome {
        Locations locations;
        for (const std::string& key : keys)
            MergeLocations(locations, Locate(key));
        return locations;
    }));
}

Locations CatalogList::Locate(std::string_view key) const {
    Locations locations;
    for (const ResourceLocator& locator : m_locators) {
        if (const Locations* found = locator.Locate(key))
            MergeLocations(locations, *found);
    }
    return locations;
}

Location CatalogList::LocateAsset(std::string_view address) const {
    const std::string path = Address::Parse(address).Path;
    for (const ResourceLocator& locator : m_locators | std::views::reverse) {
        // A key may also be a label, which finds files with other names; comparing PrimaryKey
        // accepts only a true address.
        if (const Locations* found = locator.Locate(path); found && found->front()->PrimaryKey == path)
            return found->front();
    }
    return nullptr;
}

void MergeLocations(Locations& locations, const Locations& more) {
    // Locations are compared by pointer, not by content. Inserting while copying also drops
    // repeats within `more`: {a, b} and {b, c, c} give {a, b, c}.
    std::unordered_set<Location> known(locations.begin(), locations.end());
    std::ranges::copy_if(more, std::back_inserter(locations),
                         [&](const Location& location) { return known.insert(location).second; });
}

} // namespace Platform
