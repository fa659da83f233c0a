/*
 * Keeps an address together with the handle of its load in one shared state, so that copies of a
 * reference start and release the same load. An empty reference has no state at all. Loading and
 * instantiating are passed on to Addressables under the runtime key, while reading and cloning
 * make references with a state of their own.
 */
#include "platform/assets/AssetReference.h"

#include "platform/assets/Addressables.h"
#include "platform/assets/AssetStore.h"

namespace Platform {
namespace {

const std::string NoText;

} // namespace

struct AssetReference::State {
    Address Target;
    OperationHandle Load;
};

AssetReference::AssetReference(std::string_view key) {
    // A key without a path, such as `#Verland`, gives an empty reference too.
    if (Address address = Address::Parse(key); !address.Path.empty())
        m_state = std::make_shared<State>(State{std::move(address)});
}

const std::string& AssetReference::AssetId() const {
    return m_state ? m_state->Target.Path : NoText;
}

const std::string& AssetReference::SubObjectName() const {
    return m_state ? m_state->Target.Part : NoText;
}

// `ui/flags#Verland` comes out as `ui/flags[Verland]`, so both spellings compare and hash alike.
std::string AssetReference::RuntimeKey() const {
    return m_state ? m_state->Target.ToString() : NoText;
}

OperationHandle AssetReference::LoadAsset(AssetType type) const {
    // The empty key makes the load fail, so the caller still gets a handle that reports the error.
    if (!m_state)
        return Addressables::LoadAsset(NoText, type);
    // A failed load is not kept: asking again tries again.
    if (!m_state->Load.IsValid() || m_state->Load.Status() == OperationStatus::Failed)
        m_state->Load = Addressables::LoadAsset(RuntimeKey(), type);
    return m_state->Load;
}

OperationHandle AssetReference::Handle() const {
    return m_state ? m_state->Load : OperationHandle();
}

void AssetReference::ReleaseAsset() const {
    // The handle is taken out of the state first, so the next LoadAsset, from any copy, starts a
    // new load.
    if (m_state)
        std::exchange(m_state->Load, {}).Release();
}

InstanceHandle AssetReference::Instantiate(Ref<SceneObject> parent) const {
    return Addressables::Instantiate(RuntimeKey(), {.Parent = parent});
}

InstanceHandle AssetReference::Instantiate(const Vec3& position, const Quat& rotation, Ref<SceneObject> parent) const {
    return Addressables::Instantiate(RuntimeKey(), {parent, position, rotation});
}

void AssetReference::ReleaseInstance(Ref<SceneObject> instance) {
    Addressables::ReleaseInstance(instance);
}

void ReadValue(AssetReference& value, const DataNode& node, ReadContext& context) {
    const bool namesNothing = node.IsNull() || node.AsText().empty();
    value = namesNothing ? AssetReference() : AssetReference(context.ResolveAddress(node));
}

DataNode WriteValue(const AssetReference& value) {
    return value ? DataNode(value.RuntimeKey()) : DataNode();
}

void CopyValue(AssetReference& to, const AssetReference& from, const CloneMap&) {
    // Built from the key instead of assigned, since assigning would share the load with the
    // original.
    to = from ? AssetReference(from.RuntimeKey()) : AssetReference();
}

} // namespace Platform
