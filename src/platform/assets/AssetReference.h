// The address of an asset that is loaded when it is wanted, unlike an Asset field, which is loaded with its owner.
// In data it is written as the address: `Prefab: views/pause`, `Flag: ui/flags#Verland`.
//
//     Ref<SceneObject> view = co_await Prefab.Instantiate(Owner());
//     Asset<Material> sky = co_await Sky.LoadAsset<Material>();
//
// A reference remembers its own load, and its copies share that memory. Each instance of a template starts afresh.
#pragma once

#include "platform/assets/AsyncHandle.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/scene/Template.h"

namespace Platform {

using InstanceHandle = AsyncHandle<Ref<SceneObject>>;

class AssetReference {
public:
    AssetReference() = default;
    /// From "id", "id[name]" or "id#name".
    explicit AssetReference(std::string_view key);

    const std::string& AssetId() const;
    const std::string& SubObjectName() const;
    /// "id", or "id[name]" for a sub-object.
    std::string RuntimeKey() const;
    /// Whether it names anything at all.
    bool IsValid() const { return m_state != nullptr; }
    explicit operator bool() const { return IsValid(); }

    /// Starts the load, or gives the one that this reference already holds.
    template<class T>
    AsyncHandle<Asset<T>> LoadAsset() const {
        return AsyncHandle<Asset<T>>(LoadAsset(AssetType::Of<T>()));
    }
    OperationHandle LoadAsset(AssetType type) const;
    /// Invalid unless a load is held.
    OperationHandle Handle() const;
    /// Empty until the load has succeeded, and after the release.
    template<class T>
    Asset<T> GetAsset() const {
        return AsyncHandle<Asset<T>>(Handle()).Result();
    }
    /// Does nothing when no load is held.
    void ReleaseAsset() const;

    /// Loads the template and makes an instance of it, unless the parent has been destroyed by then.
    InstanceHandle Instantiate(Ref<SceneObject> parent = nullptr) const;
    InstanceHandle Instantiate(const Vec3& position, const Quat& rotation, Ref<SceneObject> parent = nullptr) const;
    /// Destroys the instance at the end of the frame. Destroying it in any other way releases it just as well.
    static void ReleaseInstance(Ref<SceneObject> instance);

    /// References are equal when they name the same asset.
    bool operator==(const AssetReference& other) const { return RuntimeKey() == other.RuntimeKey(); }
    bool operator<(const AssetReference& other) const { return RuntimeKey() < other.RuntimeKey(); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// These only tell the reader what a field is meant to name.
using AssetReferenceSprite = AssetReference;
using AssetReferenceAtlasedSprite = AssetReference;

/// An address that no file answers to is an error in the data.
void ReadValue(AssetReference& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const AssetReference& value);
void CopyValue(AssetReference& to, const AssetReference& from, const CloneMap& map);

} // namespace Platform

template<>
struct std::hash<Platform::AssetReference> {
    size_t operator()(const Platform::AssetReference& reference) const {
        return std::hash<std::string>()(reference.RuntimeKey());
    }
};
