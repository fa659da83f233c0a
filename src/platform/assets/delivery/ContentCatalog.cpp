/*
 * Converts catalogs to JSON and back, and derives a catalog's hash from the JSON it writes. Syntax
 * errors, missing keys, wrong types and values out of range all leave FromJson as ContentError, so
 * callers need to catch only that. ToJson writes the keys that ReadCatalog and ReadBundle expect,
 * so a new field belongs in both directions. Since Hash covers the exact text of ToJson, changing
 * its key order or indentation changes every catalog's hash.
 */
#include "platform/assets/delivery/ContentCatalog.h"

#include "platform/assets/delivery/Bundle.h"
#include "platform/assets/delivery/ContentError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr int FormatVersion = 1;
constexpr size_t MaxNameLength = 100;
constexpr int MaxNesting = 8;

[[noreturn]] void Reject(const std::string& reason) {
    throw ContentError("The catalog is damaged: " + reason);
}

std::string ReadName(const Json& object, const char* key) {
    auto name = object.at(key).get<std::string>();
    if (!IsPlainName(name))
        Reject(std::string("a \"") + key + "\" is not a plain name");
    return name;
}

std::uint64_t ReadNumber(const Json& object, const char* key, std::uint64_t most) {
    const Json& number = object.at(key);
    // The type is tested before the value is converted, so -1 and 1.5 are refused instead of
    // wrapping or being rounded. The limit also makes the cast of "crc" to 32 bits lossless.
    if (!number.is_number_unsigned() || number.get<std::uint64_t>() > most)
        Reject(std::string("a \"") + key + "\" is out of range");
    return number.get<std::uint64_t>();
}

ContentCatalog::BundleEntry ReadBundle(const Json& json) {
    return {.Request = {.Name = ReadName(json, "name"),
                        .Hash = ReadName(json, "hash"),
                        .Crc = static_cast<std::uint32_t>(ReadNumber(json, "crc", UINT32_MAX)),
                        .Size = ReadNumber(json, "size", Bundle::MaxBytes)},
            .InternalId = json.at("id"),
            .ProviderId = json.at("provider"),
            .Labels = json.at("labels"),
            .Files = json.at("files")};
}

ContentCatalog ReadCatalog(const Json& json) {
    if (json.at("version") != FormatVersion)
        Reject("its version is unknown");
    ContentCatalog catalog{.Name = ReadName(json, "name")};
    // Asking for an array by reference throws for any other type, where a plain loop would accept
    // an object or null.
    for (const Json& bundle : json.at("bundles").get_ref<const Json::array_t&>())
        catalog.Bundles.push_back(ReadBundle(bundle));
    // The section is optional, but once present it must have all three keys, since at() throws for
    // a missing one.
    if (const auto updates = json.find("updates"); updates != json.end())
        catalog.Updates = {updates->at("catalog"), updates->at("hash"), updates->at("hashProvider")};
    return catalog;
}

} // namespace

ContentCatalog ContentCatalog::FromJson(std::string_view text) {
    // Copying a value recurses, so depth must be bounded while parsing.
    const auto limitNesting = [](int depth, Json::parse_event_t, Json&) {
        // A sound catalog needs four levels: the root, the list of bundles, a bundle, and its
        // labels or files. Reject throws through the parser; returning false would merely discard
        // the value and go on.
        if (depth > MaxNesting)
            Reject("it is nested too deeply");
        return true;
    };
    try {
        return ReadCatalog(Json::parse(text, limitNesting));
    } catch (const Json::exception& exception) {
        Reject(exception.what());
    }
}

std::string ContentCatalog::ToJson() const {
    Json json = {{"version", FormatVersion}, {"name", Name}};
    if (Updates)
        json["updates"] = {
            {"catalog", Updates->CatalogId}, {"hash", Updates->HashId}, {"hashProvider", Updates->HashProviderId}};
    json["bundles"] = Json::array();
    for (const BundleEntry& bundle : Bundles) {
        json["bundles"].push_back({{"name", bundle.Request.Name},
                                   {"hash", bundle.Request.Hash},
                                   {"crc", bundle.Request.Crc},
                                   {"size", bundle.Request.Size},
                                   {"id", bundle.InternalId},
                                   {"provider", bundle.ProviderId},
                                   {"labels", bundle.Labels},
                                   {"files", bundle.Files}});
    }
    // The ordered JSON type keeps keys as inserted, so equal catalogs give equal text.
    return json.dump(1);
}

std::string ContentCatalog::Hash() const {
    // Half a SHA-256 is 16 bytes, or 32 hexadecimal digits, which passes IsPlainName.
    return ContentHash(ToJson());
}

bool IsPlainName(std::string_view name) {
    // The unsigned parameter keeps isalnum defined for bytes from 0x80 up, and the bound shuts out
    // letters that a locale might add.
    const auto isPlain = [](unsigned char c) { return (c < 0x80 && std::isalnum(c)) || c == '-' || c == '_'; };
    return !name.empty() && name.size() <= MaxNameLength && std::ranges::all_of(name, isPlain);
}

} // namespace Platform
