/*
 * Keeps the cache index as a list in memory and as one JSON file on disk. Load and Save have to
 * agree on the key names. AddUnsaved and Remove both go through Erase, which finds an entry by its
 * URI.
 */
#include "content/cache/ResourcesEntries.h"

#include "core/Namespaces.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::Velmora {

ResourcesEntries ResourcesEntries::Load(std::filesystem::path file) {
    ResourcesEntries index;
    // Set before the early return, so that an index that starts empty knows where to save.
    index.TargetFile = std::move(file);
    if (!Files::Exists(index.TargetFile))
        return index;
    try {
        const DataNode json =
            DataNode::ParseJson(AsText(Files::Read(index.TargetFile).Data), index.TargetFile.string());
        for (const DataNode& entry : json.At("Entries").Items()) {
            index.Entries.push_back({entry.At("URI").AsText(), static_cast<ResourceType>(entry.At("Type").AsInteger()),
                                     entry.At("ResourceTargetPath").AsText()});
        }
    } catch (const DataError& error) {
        Log::Error("The cache index is damaged, and starts empty: {0}", error.what());
        // Entries read before the error go too, so a damaged file never yields half an index.
        index.Entries.clear();
    }
    return index;
}

void ResourcesEntries::Add(Entry entry) {
    AddUnsaved(std::move(entry));
    Save();
}

void ResourcesEntries::AddUnsaved(Entry entry) {
    // Keeps a URI from being listed twice; a replaced entry moves to the end.
    Erase(entry.URI);
    Entries.push_back(std::move(entry));
}

void ResourcesEntries::Remove(const std::string& uri) {
    // An unknown URI costs no write: when several jobs fail for one image, only the first removal
    // saves.
    if (Erase(uri))
        Save();
}

bool ResourcesEntries::Erase(const std::string& uri) {
    const auto entry = std::ranges::find(Entries, uri, &Entry::URI);
    if (entry == Entries.end())
        return false;
    Entries.erase(entry);
    return true;
}

void ResourcesEntries::Save() const {
    DataNode entries = DataNode::List();
    for (const Entry& entry : Entries) {
        // The type is stored as its number, so reordering the enumerators would change what
        // existing files mean.
        entries.Append(DataNode::Map({{"URI", entry.URI},
                                      {"Type", static_cast<int>(entry.Type)},
                                      {"ResourceTargetPath", entry.ResourceTargetPath}}));
    }
    const std::string json = DataNode::Map({{"Entries", std::move(entries)}}).ToJson();
    if (const Files::Result written = Files::Replace(TargetFile, AsBytes(json)); !written)
        Log::Error("{0}", written.Error);
}

} // namespace Orvo::Velmora
