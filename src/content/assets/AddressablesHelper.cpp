#include "content/assets/AddressablesHelper.h"

#include "content/labels/AddressablesSystem.h"
#include "platform/graphics/Material.h"

namespace Orvo::Velmora {

class IAssetReferenceRequest {
public:
    virtual ~IAssetReferenceRequest() = default;

    virtual bool Load() = 0;
    virtual bool Unload() = 0;
};

namespace {

/// The loader calls the request, which passes the call on. So two owners never share a delegate, and a request that
/// has gone takes its pending call with it.
template<class TAsset>
class AssetReferenceRequest final : public Object, public IAssetReferenceRequest {
public:
    void SetData(const AssetReference& reference, AssetReferenceDelegate delegate) {
        m_reference = reference;
        LoadDelegate = std::move(delegate);
    }

    bool Load() override {
        if (const Ref<AddressablesSystem> system = AddressablesSystem::Instance())
            m_loader = &system->AssetLoader();
        return m_loader && m_loader->Load<TAsset>(m_reference, Callback());
    }

    bool Unload() override { return m_loader && m_loader->Unload(m_reference, {}, Callback()); }

private:
    AssetReferenceDelegate Callback() { return {this, &AssetReferenceRequest::OnLoaded}; }

    void OnLoaded(const AssetReference& loaded) {
        // The owner may release its helper, and with it this request, from inside the call.
        std::exchange(LoadDelegate, {})(loaded);
    }

    AssetReference m_reference;
    AssetReferenceDelegate LoadDelegate;
    Ref<IAddressablesAssetLoader> m_loader; ///< The one that counted the load: a reboot brings another.
};

using SpriteAssetReferenceRequest = AssetReferenceRequest<DataAsset>;
using AtlasedSpriteAssetReferenceRequest = AssetReferenceRequest<DataAsset>;
using MaterialAssetReferenceRequest = AssetReferenceRequest<Material>;

} // namespace

AddressablesHelper::AddressablesHelper() = default;

AddressablesHelper::~AddressablesHelper() {
    Release();
}

template<class Request>
bool AddressablesHelper::Load(const AssetReference& reference, AssetReferenceDelegate delegate) {
    auto request = std::make_unique<Request>();
    request->SetData(reference, std::move(delegate));
    if (!request->Load())
        return false;
    Requests.push_back(std::move(request));
    return true;
}

bool AddressablesHelper::LoadSprite(const AssetReferenceSprite& reference, AssetReferenceDelegate delegate) {
    return Load<SpriteAssetReferenceRequest>(reference, std::move(delegate));
}

bool AddressablesHelper::LoadAtlasedSprite(const AssetReferenceAtlasedSprite& reference,
                                           AssetReferenceDelegate delegate) {
    return Load<AtlasedSpriteAssetReferenceRequest>(reference, std::move(delegate));
}

bool AddressablesHelper::LoadMaterial(const AssetReference& reference, AssetReferenceDelegate delegate) {
    return Load<MaterialAssetReferenceRequest>(reference, std::move(delegate));
}

void AddressablesHelper::Release() {
    for (const auto& request : std::exchange(Requests, {}))
        request->Unload();
}

} // namespace Orvo::Velmora
