// The texture cache's index: which file holds the image of each URI. Every change rewrites the whole file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Orvo::Velmora {

class ResourcesEntries {
public:
    enum class ResourceType { Texture };

    struct Entry {
        std::string URI;
        ResourceType Type = ResourceType::Texture;
        std::string ResourceTargetPath;
    };

    /// Empty when the file is missing, and, with an error in the log, when it is damaged.
    static ResourcesEntries Load(std::filesystem::path file);

    /// Replaces the entry of the same URI, and saves.
    void Add(Entry entry);
    /// The same, left to a later Save: for entries that come in a batch.
    void AddUnsaved(Entry entry);
    void Remove(const std::string& uri);
    /// Writes the whole index. Logs what cannot be written.
    void Save() const;

    std::vector<Entry> Entries;
    std::filesystem::path TargetFile;

private:
    bool Erase(const std::string& uri);
};

} // namespace Orvo::Velmora
