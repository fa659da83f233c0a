/*
 * Finds files in the mounted sources, turns them into assets and keeps one asset for each path.
 * Load looks in the cache first and otherwise has LoadFile read the file, which may load further
 * files on the way. Assets are published before they are finished, so a stack of the paths being
 * loaded and a list of those published allow a failed load to be undone with all that it brought
 * in. Assets that hold each other are freed by emptying their fields.
 */
#include "platform/assets/AssetStore.h"

#include "platform/assets/AssetFileReader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

#include <set>

namespace Platform {
namespace {

constexpr std::string_view YamlExtension = ".yaml";

// Made at first use, so that importers can be registered from static initialisers, whose order
// across files is not fixed.
std::map<std::string, Importer, std::less<>>& Importers() {
    static std::map<std::string, Importer, std::less<>> importers;
    return importers;
}

std::string_view LastPart(std::string_view path) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0: the whole path is the last
    // part.
    return path.substr(path.rfind('/') + 1);
}

std::string_view Extension(std::string_view path) {
    const std::string_view name = LastPart(path);
    // `maps/a.png` gives `.png`. Without a dot, npos is cut down to the size of the name and the
    // result is empty.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

bool IsUnusedResource(const Asset<DataAsset>& asset) {
    // One owner means that only the store, or for a part only its collection, holds the asset. A
    // single part in use therefore keeps the whole collection.
    if (asset.Shared().use_count() > 1 || !asset->Is<Resource>())
        return false;
    const auto* collection = dynamic_cast<const AssetCollection*>(asset.Get());
    return !collection ||
           std::ranges::all_of(collection->Parts, [](const auto& part) { return IsUnusedResource(part.second); });
}

void ResetFields(const Object& object) {
    const ClassInfo* info = ClassInfo::Find(typeid(object));
    // Copying the fields of a fresh object over the old one drops the references it held. Classes
    // that cannot be created are left alone.
    if (info && info->Create)
        info->CopyFields(Instance::Of(object).Address, info->Create().get(), {});
}

/// Lets go of the assets. Those that are then still alive may be holding each other, and have their fields emptied.
void Discard(std::vector<Asset<DataAsset>> assets) {
    std::vector<std::weak_ptr<DataAsset>> watched;
    // The exchange moves the strong references into a temporary that dies with the loop. Only then
    // does `watched` tell which assets are held by something else.
    for (const Asset<DataAsset>& asset : std::exchange(assets, {})) {
        watched.push_back(asset.Shared());
        if (const Asset<AssetCollection> collection = asset.As<AssetCollection>())
            for (const auto& [name, part] : collection->Parts)
                watched.push_back(part.Shared());
    }
    // Two assets that refer to each other both survive the loop above; emptying the first frees
    // the second. One that is still in use elsewhere is emptied as well.
    for (const std::weak_ptr<DataAsset>& weak : watched) {
        const Asset<DataAsset> survivor = weak.lock();
        if (const Asset<Template> tree = survivor.As<Template>())
            for (const Ref<Component> component : tree->GetComponentsInChildren<Component>(true))
                ResetFields(*component);
        else if (survivor)
            ResetFields(*survivor);
    }
}

} // namespace

REFLECT(AssetCollection, Resource) {}

Address Address::Parse(std::string_view text) {
    Address address;
    // `ui/flags#Verland` and `ui/flags[Verland]` both give the path ui/flags and the part Verland.
    if (const size_t mark = text.find_first_of("#["); mark != text.npos) {
        address.Part = text.substr(mark + 1);
        if (text[mark] == '[' && address.Part.ends_with(']'))
            address.Part.pop_back();
        text = text.substr(0, mark);
    }
    // Dropped so that both ways to write a path find the same entry in m_files.
    if (text.ends_with(YamlExtension))
        text.remove_suffix(YamlExtension.size());
    address.Path = text;
    return address;
}

std::string Address::ToString() const {
    return Part.empty() ? Path : fmt::format("{}[{}]", Path, Part);
}

std::string Address::File() const {
    // `views/pause` becomes `views/pause.yaml`, while `maps/a.png` stays. A dot in the last part
    // of the path counts as the start of an extension.
    return Extension(Path).empty() ? Path + std::string(YamlExtension) : Path;
}

std::string Address::Name() const {
    const std::string_view name = LastPart(Path);
    return Part.empty() ? std::string(name.substr(0, name.rfind('.'))) : Part;
}

Asset<DataAsset> AssetCollection::FindPart(std::string_view name) const {
    const auto found = std::ranges::find(Parts, name, [](const auto& part) { return std::string_view(part.first); });
    return found == Parts.end() ? nullptr : found->second;
}

bool RegisterImporter(std::string_view extension, Importer importer) {
    // False when the extension is taken already; the first importer stays.
    return Importers().emplace(extension, importer).second;
}

bool IsAssetFile(std::string_view path) {
    return path.ends_with(YamlExtension) || Importers().contains(Extension(path));
}

AssetStore::AssetStore() = default;

AssetStore::~AssetStore() {
    // Clearing the map alone would leave alive the assets that hold each other.
    ReleaseAll();
}

void AssetStore::Mount(std::shared_ptr<ContentSource> source) {
    m_sources.push_back(std::move(source));
}

void AssetStore::Unmount(const ContentSource& source) {
    std::erase_if(m_sources, [&](const auto& mounted) { return mounted.get() == &source; });
}

const ContentSource* AssetStore::SourceOf(std::string_view file) const {
    // Searched from the last mounted, so a later source overrides the files of an earlier one.
    for (const auto& source : m_sources | std::views::reverse)
        if (source->Contains(file))
            return source.get();
    return nullptr;
}

bool AssetStore::Exists(std::string_view address) const {
    return SourceOf(Address::Parse(address).File()) != nullptr;
}

std::string AssetStore::ReadFile(std::string_view path) const {
    if (const ContentSource* source = SourceOf(path))
        return source->Read(path);
    throw DataError(fmt::format("there is no file {}", path));
}

std::vector<std::string> AssetStore::ListFiles() const {
    // The set lists a path once even if several sources have it, and in sorted order.
    std::set<std::string> paths;
    for (const auto& source : m_sources)
        for (std::string& path : source->List())
            paths.insert(std::move(path));
    return {paths.begin(), paths.end()};
}

Asset<DataAsset> AssetStore::Load(std::string_view text) {
    const Address address = Address::Parse(text);
    // This also finds a file that is published but still being filled, which is how two files can
    // refer to each other.
    const auto loaded = m_files.find(address.Path);
    const Asset<DataAsset> file = loaded != m_files.end() ? loaded->second : LoadFile({address.Path});
    if (address.Part.empty())
        return file;

    const Asset<AssetCollection> collection = file.As<AssetCollection>();
    const Asset<DataAsset> part = collection ? collection->FindPart(address.Part) : nullptr;
    if (!part)
        throw DataError(fmt::format("{} has no part '{}'", address.File(), address.Part));
    Label(*part, address);
    return part;
}

Asset<DataAsset> AssetStore::LoadFile(const Address& address) {
    // Load comes here only for a path that is not in m_files, so a path that is loading has not
    // been published yet and there is nothing to hand out.
    if (IsLoading(address.Path))
        throw DataError(address.File() + " contains itself");

    // If a was published before, and b publishes itself, loads c and then fails, the count is 1: b
    // and c are withdrawn and a stays. c has to go because it may refer to the unfinished b.
    const size_t publishedBefore = m_published.size();
    m_loading.push_back(address.Path);
    try {
        const std::string file = address.File();
        if (file.ends_with(YamlExtension)) {
            const std::string text = ReadFile(file);
            AssetFileReader(*this, address)
                .Read(DataNode::IsPacked(text) ? DataNode::ParsePacked(text, file) : DataNode::ParseYaml(text, file));
        } else if (const auto importer = Importers().find(Extension(file)); importer != Importers().end())
            Publish(address.Path, importer->second(ReadFile(file), file));
        else
            throw DataError(file + " is of no known kind");
    } catch (...) {
        m_loading.pop_back();
        WithdrawSince(publishedBefore);
        throw;
    }
    m_loading.pop_back();
    // Kept until the outermost load is done, since its failure must still be able to withdraw the
    // files loaded inside it.
    if (m_loading.empty())
        m_published.clear();
    return m_files.at(address.Path);
}

bool AssetStore::IsLoading(std::string_view path) const {
    return std::ranges::find(m_loading, path) != m_loading.end();
}

void AssetStore::Publish(const std::string& path, const Asset<DataAsset>& asset) {
    Label(*asset, {path});
    m_files[path] = asset;
    m_published.push_back(path);
}

void AssetStore::WithdrawSince(size_t publishedCount) {
    std::vector<Asset<DataAsset>> withdrawn;
    // Extracting keeps each asset alive until Discard has them all. A path that is no longer in
    // the map gives an empty node and is passed over.
    for (; m_published.size() > publishedCount; m_published.pop_back())
        if (auto entry = m_files.extract(m_published.back()))
            withdrawn.push_back(std::move(entry.mapped()));
    Discard(std::move(withdrawn));
}

void AssetStore::Label(DataAsset& asset, const Address& address) {
    // The first address stays, so labelling again at each Load of a part changes nothing. A name
    // that was set before is kept too.
    if (!asset.m_assetAddress.empty())
        return;
    asset.m_assetAddress = address.ToString();
    if (asset.m_assetName.empty())
        asset.m_assetName = address.Name();
}

// Does nothing during a load, when a new asset may have no owner yet but the store. Passes are
// repeated until one frees nothing.
void AssetStore::ReleaseUnused() {
    // Dropping a template frees its materials, and dropping those their textures.
    while (m_loading.empty() &&
           std::erase_if(m_files, [](const auto& file) { return IsUnusedResource(file.second); })) {
    }
}

void AssetStore::ReleaseAll() {
    std::vector<Asset<DataAsset>> assets;
    // The map is emptied before any asset is destroyed, so no entry is left that leads to one
    // being discarded.
    for (auto& [path, asset] : std::exchange(m_files, {}))
        assets.push_back(std::move(asset));
    Discard(std::move(assets));
}

} // namespace Platform
