/*
 * Decides from the keys of a document whether it is a collection, a single data asset or a
 * template, then builds the asset in two steps. An empty object is created and published first,
 * and its fields are filled afterwards, so that whatever the fields load may refer back to it.
 * Bases are copied before a node's own fields, which therefore override them. Problems are
 * gathered where reading can go on, and thrown together at the end.
 */
#include "platform/assets/AssetFileReader.h"

#include "platform/assets/TemplateReader.h"

namespace Platform {
namespace {

const ClassInfo& AssetClass(const DataNode& name) {
    if (const ClassInfo* info = ClassInfo::Find(name.AsText(), typeid(DataAsset)))
        return *info;
    name.Fail("unknown asset class '" + name.AsText() + "'");
}

const ClassInfo* ClassByDocumentKey(const DataNode& node) {
    // Made once, at the first call. When a node holds the document keys of several classes, the
    // first in the order of ClassInfo::All wins.
    static const std::vector<const ClassInfo*> keyed = [] {
        std::vector<const ClassInfo*> classes = ClassInfo::All();
        std::erase_if(classes, [](const ClassInfo* info) { return info->DocumentKey.empty(); });
        return classes;
    }();
    const auto found = std::ranges::find_if(keyed, [&](const ClassInfo* info) { return node.Find(info->DocumentKey); });
    return found == keyed.end() ? nullptr : *found;
}

} // namespace

void Complaints::Attempt(const DataNode& place, const std::function<void()>& work) {
    std::string complaint;
    try {
        work();
        return;
    } catch (const std::exception& error) {
        complaint = error.what();
    }
    // A message that already contains `.yaml:` names its own place, often deeper in another file,
    // and is left as it is.
    if (complaint.find(".yaml:") == std::string::npos)
        complaint = place.Origin() + ": " + complaint;
    // Several entries that fail over the same broken file report it once.
    if (m_text.find(complaint) == std::string::npos)
        m_text += (m_text.empty() ? "" : "\n") + complaint;
}

void Complaints::ThrowIfAny() const {
    if (!m_text.empty())
        throw DataError(m_text);
}

void AssetFileReader::Read(const DataNode& document) {
    const DataNode* base = document.Find("base");
    // The order of the tests matters: `assets` makes a collection even beside a `class`. A
    // document that has only a `base` follows the kind of that base, and is read as a template
    // when the base is one.
    if (document.Find("assets")) {
        ReadCollection(document);
    } else if (document.Find("class") || ClassByDocumentKey(document) || (base && !LoadBase(*base)->Is<Template>())) {
        const Asset<DataAsset> asset = Create(document, nullptr);
        m_store.Publish(m_address.Path, asset);
        Fill(*asset, document);
    } else {
        TemplateReader reader(*this);
        m_store.Publish(m_address.Path, reader.Build(document, m_address.Name()));
        reader.Fill(document);
    }
}

void AssetFileReader::ReadCollection(const DataNode& document) {
    document.ExpectKeys({"class", "assets"});
    const DataNode* className = document.Find("class");
    const ClassInfo* commonClass = className ? &AssetClass(*className) : nullptr;
    // Set before the entries are created, because Create may already look up a base by its short
    // name.
    m_entries = &document.At("assets");

    // All are made before any is filled, so that they can refer to each other in any order.
    const auto collection = MakeAsset<AssetCollection>();
    m_store.Publish(m_address.Path, collection);
    for (const DataNode& entry : m_entries->Entries()) {
        // An entry that takes its class from a base in this file must come after that base, which
        // is otherwise not yet among the Parts. Filling goes in the same order, so the base has
        // its values by the time they are copied.
        collection->Parts.emplace_back(entry.Key(), Create(entry, commonClass));
        AssetStore::Label(*collection->Parts.back().second, {m_address.Path, entry.Key()});
    }
    Complaints complaints;
    for (const DataNode& entry : m_entries->Entries())
        complaints.Attempt(entry, [&] { Fill(*collection->FindPart(entry.Key()), entry); });
    complaints.ThrowIfAny();
}

// The node's own `class` comes first, then the class of its base, then the fallback; a document
// key counts only when there is none of these.
Asset<DataAsset> AssetFileReader::Create(const DataNode& node, const ClassInfo* fallback) {
    const ClassInfo* info = fallback;
    if (const DataNode* name = node.Find("class"))
        info = &AssetClass(*name);
    else if (const DataNode* base = node.Find("base"))
        info = &LoadBase(*base)->Class();
    else if (!info)
        info = ClassByDocumentKey(node);
    if (!info)
        node.Fail("'class' is missing");
    if (!info->Create)
        node.Fail(fmt::format("a {} cannot be made: name a class with 'class'", info->Name));
    return info->CreateAs<DataAsset>();
}

void AssetFileReader::Fill(DataAsset& asset, const DataNode& node) {
    const Instance target = Instance::Of(asset);
    if (const DataNode* baseName = node.Find("base")) {
        const Asset<DataAsset> base = LoadBase(*baseName);
        const Instance source = Instance::Of(*base);
        // The base must be of the target's class or of one that it derives from, so that all its
        // fields exist in the target. Anything else gives null here. An entry that names itself as
        // its base is refused too.
        void* asBase = target.Class->Upcast(target.Address, *source.Class->Id);
        if (!asBase || base == &asset)
            baseName->Fail(fmt::format("this cannot be the base of a {}", target.Class->Name));
        source.Class->CopyFields(asBase, source.Address, {});
    }
    Complaints complaints;
    complaints.Attempt(node, [&] {
        // `class` and `base` have been dealt with already, and are passed along as keys that are
        // not fields. OnLoaded runs only if the fields were read without an exception.
        target.Class->ReadFields(target.Address, node, *this, {"class", "base"});
        asset.OnLoaded();
    });
    complaints.ThrowIfAny();
}

Address AssetFileReader::FullAddress(const DataNode& node) const {
    // A name among the entries wins over a file of that name. Within ui/flags, `Verland` becomes
    // ui/flags[Verland] if there is such an entry.
    if (m_entries && m_entries->Find(node.AsText()))
        return {m_address.Path, node.AsText()};
    return Address::Parse(node.AsText());
}

Asset<DataAsset> AssetFileReader::LoadBase(const DataNode& node) {
    const Address address = FullAddress(node);
    // A file that is still being read has nothing finished to copy. The exception is a part of
    // this same file, which can be a base while its collection is loading.
    if (m_store.IsLoading(address.Path) && (address.Path != m_address.Path || address.Part.empty()))
        node.Fail(address.File() + " contains itself");
    return ResolveAsset(node, typeid(DataAsset));
}

Asset<DataAsset> AssetFileReader::ResolveAsset(const DataNode& node, const std::type_info& wanted) {
    // An asset written in place is built on the spot and belongs to the field alone: it is not
    // published, so no address leads to it.
    if (node.IsMap() && wanted == typeid(Template)) {
        TemplateReader reader(*this);
        const Asset<Template> tree = reader.Build(node, node.Key());
        reader.Fill(node);
        return tree;
    }
    if (node.IsMap()) {
        const Asset<DataAsset> asset = Create(node, ClassInfo::Find(wanted));
        asset->SetAssetName(node.Key());
        Fill(*asset, node);
        return asset;
    }
    Asset<DataAsset> asset;
    Complaints complaints;
    // Wrapped so that a failure that names no place is reported at the node that asked for the
    // asset.
    complaints.Attempt(node, [&] { asset = m_store.Load(FullAddress(node).ToString()); });
    complaints.ThrowIfAny();
    return asset;
}

std::string AssetFileReader::ResolveAddress(const DataNode& node) {
    const Address address = FullAddress(node);
    const std::string text = address.ToString();
    // Only checks that the address can be answered. Nothing is loaded, which is what sets a
    // reference apart from an Asset field.
    if (!m_store.Exists(text) && !m_store.IsObtainable(text))
        node.Fail("there is no file " + address.File());
    m_store.AddressNamed.Raise(node, text);
    return text;
}

} // namespace Platform
