// Shared records and the handle that holds them. AssetStore loads one instance for each address.
#pragma once

#include "platform/reflect/Ref.h"

#include <string>

namespace Platform {

/// A record shared by all who name it, and compared by identity. Once loaded it stays for the whole run.
class DataAsset : public Object {
public:
    /// The last part of the address, or whatever its maker called it.
    const std::string& AssetName() const { return m_assetName; }
    void SetAssetName(std::string name) { m_assetName = std::move(name); }
    /// Empty for an asset that was made at run time or written in place.
    const std::string& AssetAddress() const { return m_assetAddress; }

    /// Runs once the fields are filled, by loading or by cloning. An exception rejects the data.
    virtual void OnLoaded() {}

private:
    friend class AssetStore;

    std::string m_assetName;
    std::string m_assetAddress;
};

/// An asset that holds no state of the game (a mesh, a material, a template), and so may be dropped while unused.
class Resource : public DataAsset {};

/// Shared ownership of an asset. Following an empty one throws MissingReference. T may be incomplete where it is
/// stored.
template<class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    template<class U>
        requires std::convertible_to<U*, T*>
    Asset(std::shared_ptr<U> asset) : m_asset(std::move(asset)) {}
    template<class U>
        requires std::convertible_to<U*, T*>
    Asset(const Asset<U>& other) : m_asset(other.Shared()) {}

    T* Get() const { return m_asset.get(); }
    explicit operator bool() const { return m_asset != nullptr; }
    T* operator->() const {
        if (!m_asset) [[unlikely]]
            ThrowMissingReference(typeid(T*));
        return m_asset.get();
    }
    T& operator*() const { return *operator->(); }

    /// The same asset as another class or interface; empty when it is not one.
    template<class U>
    Asset<U> As() const {
        return std::dynamic_pointer_cast<U>(m_asset);
    }

    const std::shared_ptr<T>& Shared() const { return m_asset; }

    friend bool operator==(const Asset& asset, std::nullptr_t) { return !asset; }
    friend bool operator==(const Asset& asset, const T* target) { return asset.Get() == target; }
    template<class U>
    bool operator==(const Asset<U>& other) const {
        return m_asset == other.Shared();
    }

private:
    std::shared_ptr<T> m_asset;
};

template<class T, class... Args>
Asset<T> MakeAsset(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

/// A handle to an asset of which the caller has only a plain reference, such as `*this`.
template<std::derived_from<DataAsset> T>
Asset<T> AssetOf(T& asset) {
    return std::shared_ptr<T>(asset.shared_from_this(), &asset);
}

/// A new asset of the same dynamic class, with the described fields copied.
Asset<DataAsset> CloneAsset(const DataAsset& original);

template<class T>
Asset<T> Clone(const Asset<T>& original) {
    return CloneAsset(*original).template As<T>();
}

} // namespace Platform

template<class T>
struct std::hash<Platform::Asset<T>> {
    size_t operator()(const Platform::Asset<T>& asset) const noexcept { return std::hash<const void*>()(asset.Get()); }
};
