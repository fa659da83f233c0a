#include "platform/assets/TemplateReader.h"

#include "platform/scene/ObjectTree.h"

#include <cctype>
#include <charconv>

namespace Platform {
namespace {

/// "Class" or "Class#2": the first, or the second, component of a class on an object.
struct ComponentName {
    ComponentName(const DataNode& node, std::string_view text) {
        const std::string_view name = text.substr(0, text.find('#'));
        Class = ClassInfo::Find(name, typeid(Component));
        if (!Class)
            node.Fail(fmt::format("unknown component class '{}'", name));
        if (name.size() < text.size()) {
            const char* end = text.data() + text.size();
            if (std::from_chars(text.data() + name.size() + 1, end, Number).ptr != end || Number < 1)
                node.Fail(fmt::format("'{}' needs a number from 1 after '#'", text));
        }
    }

    Component* FindOn(const SceneObject& object, bool withSubclasses) const {
        int seen = 0;
        for (Component& component : object.Components())
            if ((withSubclasses ? component.Class().IsA(*Class->Id) : &component.Class() == Class) && ++seen == Number)
                return &component;
        return nullptr;
    }

    const ClassInfo* Class;
    int Number = 1;
};

bool IsRemoval(const DataNode& entry) {
    return entry.IsScalar() && entry.AsText() == "remove";
}

/// The component takes over the fields of one of a base class on its object, which is removed.
void TakePlaceOf(Component& component, const DataNode& baseName) {
    Component* const base = ComponentName(baseName, baseName.AsText()).FindOn(component.Owner(), false);
    if (!base || base == &component || !component.Class().IsA(*base->Class().Id))
        baseName.Fail("the object has no such component of a base class");
    const ClassInfo& shared = base->Class();
    Instance target = Instance::Of(component);
    while (target.Class != &shared)
        target = {target.Class->ToBase(target.Address), target.Class->Base()};
    shared.CopyFields(target.Address, Instance::Of(*base).Address, {{base, &component}});
    ObjectTree::Remove(*base);
}

} // namespace

Asset<Template> TemplateReader::Build(const DataNode& document, std::string name) {
    m_root = MakeObject(document, std::move(name), 0);
    return MakeAsset<Template>(m_root);
}

void TemplateReader::Fill(const DataNode& document) {
    for (const auto& [component, fields] : m_unfilled) {
        if (!component)
            continue;
        m_current = &component->Owner();
        m_complaints.Attempt(*fields, [&] {
            const Instance target = Instance::Of(*component);
            target.Class->ReadFields(target.Address, *fields, *this, {"enabled", "replaces"});
        });
    }
    m_complaints.ThrowIfAny();
    m_complaints.Attempt(document, [&] { ObjectTree::NotifyLoaded(*m_root); });
    m_complaints.ThrowIfAny();
}

std::shared_ptr<SceneObject> TemplateReader::MakeObject(const DataNode& node, std::string name, int inheritedLayer) {
    std::shared_ptr<SceneObject> object;
    if (const DataNode* baseName = node.Find("base")) {
        const Asset<Template> base = m_file.LoadBase(*baseName).As<Template>();
        if (!base)
            baseName->Fail("this is not a template");
        object = ObjectTree::Copy(base->Root());
        object->SetName(std::move(name));
    } else {
        object = std::make_shared<SceneObject>(std::move(name));
        object->SetLayer(inheritedLayer);
    }
    Apply(*object, node);
    return object;
}

void TemplateReader::Apply(SceneObject& object, const DataNode& node) {
    // The layer comes first wherever it is written, because the children inherit it.
    if (const DataNode* layer = node.Find("layer"))
        m_complaints.Attempt(*layer, [&] { object.SetLayer(FromData<Layer>(*layer)); });
    for (const DataNode& entry : node.Entries())
        if (entry.Key() != "base" && entry.Key() != "layer")
            m_complaints.Attempt(entry, [&] { ApplyKey(object, entry); });
}

void TemplateReader::ApplyKey(SceneObject& object, const DataNode& entry) {
    const std::string& key = entry.Key();
    if (key == "name")
        object.SetName(entry.AsText());
    else if (key == "active")
        object.SetActive(entry.AsBool());
    else if (key == "position")
        object.GetTransform().SetLocalPosition(FromData<Vec3>(entry));
    else if (key == "rotation")
        object.GetTransform().SetLocalRotation(FromData<Quat>(entry));
    else if (key == "scale")
        object.GetTransform().SetLocalScale(entry.IsScalar() ? Vec3(entry.AsFloat()) : FromData<Vec3>(entry));
    else if (key == "children" || key == "objects")
        for (const DataNode& child : entry.Entries())
            m_complaints.Attempt(child, [&] { ApplyChild(object, child); });
    else if (std::isupper(static_cast<unsigned char>(key[0])))
        ApplyComponent(object, entry);
    else
        entry.Fail(
            "unknown key (expected a component, base, name, layer, active, position, rotation, scale, children)");
}

void TemplateReader::ApplyChild(SceneObject& parent, const DataNode& entry) {
    const Ref<SceneObject> existing = parent.FindChild(entry.Key());
    if (IsRemoval(entry)) {
        if (!existing)
            entry.Fail("there is no such child to remove");
        ObjectTree::Remove(*existing);
    } else if (existing) {
        if (entry.Find("base"))
            entry.Fail("this child exists already, and cannot be given a base");
        Apply(*existing, entry);
    } else {
        const size_t slash = entry.Key().rfind('/');
        const Ref<SceneObject> holder =
            slash == std::string::npos ? Ref<SceneObject>(parent) : parent.FindChild(entry.Key().substr(0, slash));
        if (!holder)
            entry.Fail("there is no child '" + entry.Key().substr(0, slash) + "'");
        ObjectTree::AddChild(*holder, MakeObject(entry, entry.Key().substr(slash + 1), holder->GetLayer()));
    }
}

void TemplateReader::ApplyComponent(SceneObject& object, const DataNode& entry) {
    const ComponentName name(entry, entry.Key());
    Component* component = name.FindOn(object, false);
    if (IsRemoval(entry)) {
        if (!component)
            entry.Fail("there is no such component to remove");
        ObjectTree::Remove(*component);
        return;
    }
    if (!component)
        component = object.AddComponent(*name.Class).Get();
    if (const DataNode* replaced = entry.Find("replaces"))
        TakePlaceOf(*component, *replaced);
    if (const DataNode* enabled = entry.Find("enabled"))
        component->SetEnabled(enabled->AsBool());
    m_unfilled.emplace_back(component, &entry);
}

Object& TemplateReader::ResolveObject(const DataNode& path, Filter accepts, const std::type_info& wanted) {
    const std::string_view text = path.AsText();
    const size_t colon = text.find(':');
    SceneObject& object = FindObject(path, text.substr(0, colon));

    std::vector<Object*> candidates;
    if (colon != text.npos) {
        candidates = {ComponentName(path, text.substr(colon + 1)).FindOn(object, true)};
    } else {
        candidates = {&object, &object.GetTransform()};
        for (Component& component : object.Components())
            candidates.push_back(&component);
    }
    for (Object* candidate : candidates)
        if (candidate && accepts(*candidate))
            return *candidate;
    path.Fail(fmt::format("'{}' has no {}", text, TypeName(wanted)));
}

SceneObject& TemplateReader::FindObject(const DataNode& node, std::string_view path) const {
    Ref<SceneObject> object = path.starts_with('/') ? m_root.get() : path.starts_with('.') ? m_current : nullptr;
    for (const auto piece : path | std::views::split('/')) {
        const std::string_view name(piece.begin(), piece.end());
        if (name.empty() || name == ".")
            continue;
        if (!object)
            object = FindNearestToRoot(node, name);
        else if (!(object = name == ".." ? object->Parent() : object->FindChild(name)))
            break;
    }
    if (!object)
        node.Fail(fmt::format("there is no object '{}'", path));
    return *object;
}

SceneObject& TemplateReader::FindNearestToRoot(const DataNode& node, std::string_view name) const {
    for (std::vector<SceneObject*> level{m_root.get()}; !level.empty();) {
        std::vector<SceneObject*> next;
        SceneObject* found = nullptr;
        for (const SceneObject* parent : level) {
            for (SceneObject& child : parent->Children()) {
                if (child.Name() == name && std::exchange(found, &child))
                    node.Fail(fmt::format("several objects are called '{}': give a path", name));
                next.push_back(&child);
            }
        }
        if (found)
            return *found;
        level = std::move(next);
    }
    if (m_root->Name() != name)
        node.Fail(fmt::format("there is no object '{}'", name));
    return *m_root;
}

} // namespace Platform
