// Loads assets by address, at once, and keeps one instance of each. docs/data.md describes the files.
//
// An address is a path with an optional part: "views/pause" (".yaml" is left out), "models/bike.glb[Fairing]",
// "events/race[Start]". Data may write the part as "events/race#Start", which needs no quotes anywhere in YAML.
#pragma once

#include "platform/assets/ContentSource.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/scene/Runtime.h"

namespace Platform {

struct Address {
    std::string Path; ///< Without ".yaml".
    std::string Part;

    static Address Parse(std::string_view text);
    /// "path" or "path[part]".
    std::string ToString() const;
    /// The path with its extension.
    std::string File() const;
    /// The part, or else the file's name without folder and extension.
    std::string Name() const;
};

/// An asset that holds others by name: the meshes of a model, or a file of `assets:`.
class AssetCollection : public Resource {
public:
    std::vector<std::pair<std::string, Asset<DataAsset>>> Parts;

    /// Empty when there is no such part.
    virtual Asset<DataAsset> FindPart(std::string_view name) const;
};

/// Makes an asset from the bytes of a file that is not YAML. It may throw, or log an error and give a placeholder.
using Importer = Asset<DataAsset> (*)(std::string_view bytes, const std::string& path);

/// For a source file's static initialiser: `const bool registered = RegisterImporter(".png", &ImportImage);`
bool RegisterImporter(std::string_view extension, Importer importer);
/// False for a file that is neither YAML nor of a kind with an importer, such as one that a shader includes.
bool IsAssetFile(std::string_view path);

class AssetStore final : public Service {
public:
    AssetStore();
    ~AssetStore() override;

    /// A later source hides the files of earlier ones.
    void Mount(std::shared_ptr<ContentSource> source);
    void Unmount(const ContentSource& source);
    /// In the order they were mounted.
    const std::vector<std::shared_ptr<ContentSource>>& Sources() const { return m_sources; }

    /// Of the file alone; a part is only checked by loading.
    bool Exists(std::string_view address) const;
    /// The bytes of a file, named with its extension. Throws DataError.
    std::string ReadFile(std::string_view path) const;
    /// Every file of every source, sorted.
    std::vector<std::string> ListFiles() const;

    /// Loads the asset and all that it refers to directly. A scene gives a Template whose root's children are the
    /// scene's objects. Throws DataError.
    Asset<DataAsset> Load(std::string_view address);

    template<class T>
    Asset<T> Load(std::string_view address) {
        if (Asset<T> asset = Load(address).As<T>())
            return asset;
        throw DataError(std::string(address) + " is not a " + TypeName(typeid(T)));
    }

    /// Drops the resources that nothing else holds. Data assets stay.
    void ReleaseUnused();
    /// Drops everything, also assets that hold each other.
    void ReleaseAll();
    /// How many files are loaded.
    int LoadedCount() const { return static_cast<int>(m_files.size()); }

    /// Raised with the place and the address whenever a file names one for later loading, so that a tool can check it.
    Signal<const DataNode&, const std::string&> AddressNamed;
    /// Says whether an address that no source has can be downloaded, in which case files may name it for later loading.
    Handler<bool(std::string_view)> IsObtainable;

private:
    friend class AssetFileReader;

    Asset<DataAsset> LoadFile(const Address& address);
    /// Makes an asset findable before its fields are read, which is what lets references be cyclic.
    void Publish(const std::string& path, const Asset<DataAsset>& asset);
    void WithdrawSince(size_t publishedCount);
    bool IsLoading(std::string_view path) const;
    static void Label(DataAsset& asset, const Address& address);
    const ContentSource* SourceOf(std::string_view file) const;

    std::vector<std::shared_ptr<ContentSource>> m_sources;
    std::map<std::string, Asset<DataAsset>, std::less<>> m_files;
    std::vector<std::string> m_loading;   ///< The files being read, outermost first.
    std::vector<std::string> m_published; ///< Since the outermost load began; withdrawn if it fails.
};

inline AssetStore& Assets() {
    return Runtime::Use<AssetStore>();
}

} // namespace Platform
