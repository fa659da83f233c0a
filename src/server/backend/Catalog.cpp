/*
 * Turns catalog files into checked items and answers lookups on them. The constructor lists the
 * folder and passes each document to Add, which wraps it in a Reader, builds the items through
 * nested Readers and then checks what bundles and containers hold. The lookups read the map that
 * Add fills, keyed by the version name written inside the file, not by the file's name. Errors in
 * a file are thrown as std::runtime_error, while asking for an unknown version throws a
 * BackendError that refuses that call.
 */
#include "server/backend/Catalog.h"

#include "server/backend/BackendError.h"
#include "server/backend/ServerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <span>
#include <stdexcept>

namespace Orvo::Server {
namespace {

using Names = std::span<const std::string_view>;

// What a bundle or container may grant. "RM" is missing here but present in PriceCodes, so an item
// can be priced in it while contents that list it are refused.
constexpr std::string_view VirtualCurrencies[] = {"SC", "HC"};
constexpr std::string_view PriceCodes[] = {"SC", "HC", "RM"};
constexpr std::string_view ItemKeys[] = {
    "ItemId",       "DisplayName", "Description", "Tags",     "VirtualCurrencyPrices",
    "ItemImageUrl", "CustomData",  "Bundle",      "Container"};
// The order matters here and in ContainerKeys: ContentsOf reads the first key as the item ids and
// the second as the currency amounts.
constexpr std::string_view BundleKeys[] = {"BundledItems", "BundledVirtualCurrencies"};
constexpr std::string_view ContainerKeys[] = {"ItemContents", "VirtualCurrencyContents"};
constexpr std::string_view FileKeys[] = {"CatalogVersion", "Items"};

/// Reads the fields of one object of a file; every failure names the file and the field, as
/// "catalogs/main.json: Items[2].VirtualCurrencyPrices.SC: must be ...".
class Reader {
public:
    Reader(const nlohmann::json& object, std::string file, std::string path, Names keys)
        : m_object(object), m_file(std::move(file)), m_path(std::move(path)) {
        // Comes before the loop because items() also walks an array, with its indexes as keys, and
        // would then report "0" as an unknown field.
        if (!m_object.is_object())
            Fail("", "must be a JSON object");
        // A misspelt optional field would otherwise read as absent and pass unnoticed.
        for (const auto& [key, value] : m_object.items())
            if (std::ranges::find(keys, key) == keys.end())
                Fail(key, fmt::format("is not a field; the fields are {0}", fmt::join(keys, ", ")));
    }

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        const std::string where = m_path.empty()  ? std::string(field)
                                  : field.empty() ? m_path
                                                  : fmt::format("{0}.{1}", m_path, field);
        throw std::runtime_error(fmt::format("{0}: {1}: {2}", m_file, where, problem));
    }

    // A field set to null counts as absent, so a required text that is null "is missing" and a
    // null "Bundle" means no bundle. The pointer leads into the parsed document and lasts no
    // longer than it does.
    const nlohmann::json* Find(std::string_view name) const {
        const auto found = m_object.find(name);
        return found != m_object.end() && !found->is_null() ? &*found : nullptr;
    }
    // The field must be present, as the result of Find is dereferenced unchecked; ContentsOf tests
    // for it first. The path grows with each level, so "Bundle" inside "Items[2]" reports its
    // errors under "Items[2].Bundle".
    Reader Object(std::string_view name, Names keys) const {
        return Reader(*Find(name), m_file, m_path.empty() ? std::string(name) : fmt::format("{0}.{1}", m_path, name),
                      keys);
    }

    // An optional text that is absent reads as empty, the same as one written as "". A required
    // one is refused in both cases.
    std::string Text(std::string_view name, bool required) const {
        const nlohmann::json* value = Find(name);
        if (!value) {
            if (required)
                Fail(name, "is missing");
            return {};
        }
        if (!value->is_string() || (required && value->get_ref<const std::string&>().empty()))
            Fail(name, required ? "must be a text that is not empty" : "must be a text");
        return value->get<std::string>();
    }

    // Order and repeats are kept, since an id listed twice in a bundle stands for two units.
    std::vector<std::string> Ids(std::string_view name) const {
        const nlohmann::json* list = Find(name);
        if (!list)
            return {};
        if (!list->is_array())
            Fail(name, "must be a list of texts");
        std::vector<std::string> ids;
        for (const nlohmann::json& id : *list) {
            if (!id.is_string() || id.get_ref<const std::string&>().empty())
                Fail(name, "must be a list of texts that are not empty");
            ids.push_back(id.get<std::string>());
        }
        return ids;
    }

    std::map<std::string, std::int64_t> Amounts(std::string_view name, Names codes) const {
        const nlohmann::json* object = Find(name);
        if (!object)
            return {};
        if (!object->is_object())
            Fail(name, "must be a JSON object of amounts by currency");
        std::map<std::string, std::int64_t> amounts;
        for (const auto& [code, amount] : object->items()) {
            if (std::ranges::find(codes, code) == codes.end())
                Fail(name, fmt::format("\"{0}\" is none of {1}", code, fmt::join(codes, ", ")));
            // An unsigned number too large for 64 signed bits, such as 9223372036854775808, turns
            // negative in the conversion and is refused here as well.
            if (!amount.is_number_integer() || amount.get<std::int64_t>() < 0)
                Fail(fmt::format("{0}.{1}", name, code), "must be a whole number of 0 or more");
            amounts.emplace(code, amount.get<std::int64_t>());
        }
        return amounts;
    }

private:
    const nlohmann::json& m_object;
    std::string m_file;
    std::string m_path;
};

std::optional<CatalogContents> ContentsOf(const Reader& item, std::string_view field, Names keys) {
    if (!item.Find(field))
        return std::nullopt;
    const Reader contents = item.Object(field, keys);
    return CatalogContents{contents.Ids(keys[0]), contents.Amounts(keys[1], VirtualCurrencies)};
}

CatalogItem ItemOf(const Reader& reader) {
    CatalogItem item;
    item.ItemId = reader.Text("ItemId", true);
    item.DisplayName = reader.Text("DisplayName", false);
    item.Description = reader.Text("Description", false);
    item.Tags = reader.Ids("Tags");
    item.Prices = reader.Amounts("VirtualCurrencyPrices", PriceCodes);
    item.ImageUrl = reader.Text("ItemImageUrl", false);
    item.CustomData = reader.Text("CustomData", false);
    item.Bundle = ContentsOf(reader, "Bundle", BundleKeys);
    item.Container = ContentsOf(reader, "Container", ContainerKeys);
    if (item.Bundle && item.Container)
        reader.Fail("Bundle", "an item is a bundle or a container, not both");
    return item;
}

/// What a bundle or a container holds must be in the same version, and a bundle holds no bundle, so that opening one
/// grants items alone.
void CheckContents(const std::vector<CatalogItem>& items, const std::vector<Reader>& readers) {
    // Runs once the whole list is read, so a bundle may name an item that comes later in the file.
    // Both vectors share their indexes: readers[i] places the error of items[i], as in
    // "Items[0].Bundle.BundledItems". The bundle test covers containers too, and it also stops a
    // bundle that lists itself.
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (const auto& [field, contents] : {std::pair("Bundle.BundledItems", &items[i].Bundle),
                                              std::pair("Container.ItemContents", &items[i].Container)}) {
            if (!*contents)
                continue;
            for (const std::string& id : (*contents)->Items) {
                const auto held = std::ranges::find(items, id, &CatalogItem::ItemId);
                if (held == items.end())
                    readers[i].Fail(field, fmt::format("no item \"{0}\" in this catalog", id));
                if (held->Bundle)
                    readers[i].Fail(field, fmt::format("\"{0}\" is a bundle itself", id));
            }
        }
    }
}

} // namespace

// A price of 0 is still a price and differs from none, so test the optional itself and not its
// value.
std::optional<std::int64_t> CatalogItem::PriceIn(std::string_view currency) const {
    const auto price = Prices.find(std::string(currency));
    return price != Prices.end() ? std::optional(price->second) : std::nullopt;
}

// The version is passed in because an item does not store its own. Texts, tags and prices are
// written even when empty; "Bundle" and "Container" appear only when the item has them.
nlohmann::json CatalogItem::ToJson(std::string_view version) const {
    nlohmann::json item = {{"ItemId", ItemId},
                           {"CatalogVersion", version},
                           {"DisplayName", DisplayName},
                           {"Description", Description},
                           {"Tags", Tags},
                           {"VirtualCurrencyPrices", Prices},
                           {"ItemImageUrl", ImageUrl},
                           {"CustomData", CustomData}};
    if (Bundle)
        item["Bundle"] = {{"BundledItems", Bundle->Items}, {"BundledVirtualCurrencies", Bundle->Currencies}};
    if (Container)
        item["Container"] = {{"ItemContents", Container->Items}, {"VirtualCurrencyContents", Container->Currencies}};
    return item;
}

Catalog::Catalog(const ServerData& data) {
    const std::filesystem::path folder = data.Folder() / Folder;
    if (!std::filesystem::is_directory(folder))
        return;
    std::vector<std::string> names;
    // Subfolders are not searched, and the extension must match exactly. The names lose it, so
    // "main.json" is asked of the rules as "catalogs/main" and gets it back only for error
    // messages.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(fmt::format("{0}/{1}", Folder, entry.path().stem().string()));
    // Directory order is unspecified. Sorting makes the same file take the blame on every start
    // when two declare one version.
    std::ranges::sort(names);
    for (const std::string& name : names)
        Add(data.Get(name), name + ".json");
}

void Catalog::Add(const nlohmann::json& version, const std::string& file) {
    const Reader reader(version, file, "", FileKeys);
    const std::string name = reader.Text("CatalogVersion", true);
    if (m_versions.contains(name))
        reader.Fail("CatalogVersion", fmt::format("\"{0}\" is in another file too", name));
    const nlohmann::json* list = reader.Find("Items");
    if (!list || !list->is_array())
        reader.Fail("Items", "must be a list of items");

    std::vector<CatalogItem> items;
    std::vector<Reader> readers;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // This reference holds only until the next emplace_back, which may move the readers, so it
        // is not used beyond its own turn of the loop.
        const Reader& item = readers.emplace_back((*list)[i], file, fmt::format("Items[{0}]", i), ItemKeys);
        items.push_back(ItemOf(item));
        if (!ids.insert(items.back().ItemId).second)
            item.Fail("ItemId", fmt::format("\"{0}\" is listed twice", items.back().ItemId));
    }
    CheckContents(items, readers);
    // Stored last, so a version that fails any check leaves the catalog as it was.
    m_versions.emplace(name, std::move(items));
}

// The reference points into the map, whose entries stay in place when Add brings in another
// version; Add refuses a name it already has, so a stored list is not replaced.
const std::vector<CatalogItem>& Catalog::Items(std::string_view version) const {
    const auto found = m_versions.find(version);
    if (found == m_versions.end())
        throw BackendError(BackendCode::InvalidRequest,
                           fmt::format("CatalogVersion: the store has no catalog \"{0}\"", version));
    return found->second;
}

std::span<const CatalogItem> Catalog::ItemsOrNone(std::string_view version) const {
    const auto found = m_versions.find(version);
    return found == m_versions.end() ? std::span<const CatalogItem>() : std::span<const CatalogItem>(found->second);
}

// An unknown version throws through Items, while an unknown item gives null. Callers must handle
// both.
const CatalogItem* Catalog::Find(std::string_view version, std::string_view itemId) const {
    const std::vector<CatalogItem>& items = Items(version);
    const auto found = std::ranges::find(items, itemId, &CatalogItem::ItemId);
    return found != items.end() ? &*found : nullptr;
}

} // namespace Orvo::Server
