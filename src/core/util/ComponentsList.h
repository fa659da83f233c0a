// The components of one class below a root object, inactive ones included, by position or by their objects' names.
// It searches when first asked. Changes that others make to the tree show after SetNeedsRefresh, or while it is empty.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/OrderedMap.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

template<class ComponentType>
class ComponentsList {
public:
    using Item = Ref<ComponentType>;

    explicit ComponentsList(Ref<SceneObject> root = nullptr, bool directChildrenOnly = false)
        : rootGameObject(root), findDirectChildrenOnly(directChildrenOnly) {}

    Ref<SceneObject> RootGameObject() const { return rootGameObject; }
    void SetRootGameObject(Ref<SceneObject> root) {
        if (std::exchange(rootGameObject, root) != root)
            SetNeedsRefresh();
    }
    bool FindDirectChildrenOnly() const { return findDirectChildrenOnly; }
    void SetFindDirectChildrenOnly(bool only) {
        if (std::exchange(findDirectChildrenOnly, only) != only)
            SetNeedsRefresh();
    }
    void SetNeedsRefresh() {
        components.clear();
        componentsByName.reset();
    }

    const std::vector<Item>& Components() const {
        if (components.empty())
            FindComponents();
        return components;
    }
    /// Of two with one name, the later.
    const OrderedMap<std::string, Item>& ComponentsByName() const {
        if (!componentsByName) {
            componentsByName.emplace();
            for (const Item& item : Components()) {
                if (item)
                    (*componentsByName)[item->ObjectName()] = item;
            }
        }
        return *componentsByName;
    }

    auto begin() const { return Components().begin(); }
    auto end() const { return Components().end(); }
    int Count() const { return static_cast<int>(Components().size()); }
    Item operator[](int index) const { return Components().at(index); }
    /// None when there is no such name.
    Item operator[](std::string_view name) const {
        const Item* item = ComponentsByName().TryGet(name);
        return item ? *item : nullptr;
    }
    /// -1 when it is not listed.
    int IndexOf(const Item& item) const {
        const auto found = std::ranges::find(Components(), item);
        return found == components.end() ? -1 : static_cast<int>(found - components.begin());
    }
    /// By name alone: a namesake counts.
    bool Contains(const Item& item) const { return item && ComponentsByName().contains(item->ObjectName()); }

    /// Moves the component's object under the root.
    void Add(Item item) {
        if (!rootGameObject)
            return;
        item->Owner().SetParent(rootGameObject);
        SetNeedsRefresh();
    }
    /// Destroys the component's object.
    bool Remove(Item item) {
        if (!Contains(item))
            return false;
        RemoveImpl(item);
        SetNeedsRefresh();
        return true;
    }
    void Clear() {
        if (!rootGameObject)
            return;
        for (const Item& item : std::vector(Components()))
            RemoveImpl(item);
        SetNeedsRefresh();
    }

private:
    void FindComponents() const {
        if (!rootGameObject)
            return;
        components = rootGameObject->template GetComponentsInChildren<ComponentType>(true);
        std::erase_if(components, [&](const Item& item) {
            return rootGameObject == &item->Owner() ||
                   (findDirectChildrenOnly && item->Owner().Parent() != rootGameObject);
        });
    }

    /// Detached first, or a search would find it until the end of the frame.
    static void RemoveImpl(const Item& item) {
        if (!item)
            return;
        item->Owner().SetParent(nullptr);
        item->Owner().Destroy();
    }

    Ref<SceneObject> rootGameObject;
    bool findDirectChildrenOnly;
    mutable std::vector<Item> components;
    mutable std::optional<OrderedMap<std::string, Item>> componentsByName;
};

} // namespace Orvo::Velmora
