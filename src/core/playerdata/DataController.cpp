/*
 * Tracks the changes of one container and runs its loads and saves as coroutine steps. A change
 * arrives through the container's Changed signal or through SetContainer, and sets both change
 * flags. Load and Save go through RunOperation, whose pending flag turns away a second operation.
 * The InternalLoad and InternalSave defined here touch no storage: one takes a default container,
 * the other just reports success.
 */
#include "core/playerdata/DataController.h"

#include "core/foundation/ScopeExit.h"
#include "core/serialization/ObjectGraph.h"
#include "platform/device/Gzip.h"

namespace Orvo::Velmora {

REFLECT(DataControllerEvent, GameEvent) {}
REFLECT(DataController, Component) {}

void DataController::SetContainer(std::shared_ptr<DataContainer> container) {
    if (container == m_container)
        return;
    // Both listening functions work on m_container, so the old one must be left before the
    // assignment and the new one joined after it.
    EndListeningToContainerEvents();
    m_container = std::move(container);
    BeginListeningToContainerEvents();
    OnContainerDataChanged();
}

bool DataController::IsContainerType(const std::type_info& candidate) const {
    if (candidate == ContainerType())
        return true;
    const SavedClass* description = SavedClass::Find(candidate);
    // A type_info does not tell its base class, so the search climbs through the saved-class
    // descriptions. A class without a description ends it with false.
    return description && description->BaseId && IsContainerType(*description->BaseId);
}

bool DataController::Load() {
    if (m_operationPending)
        return false;
    StartStep(RunOperation(InternalLoad()));
    return true;
}

bool DataController::Save() {
    if (m_operationPending)
        return false;
    // Must come before the operation starts: InternalSave copies the container before its first
    // wait, and a later change has to set this flag again.
    m_changedSinceSaveBegan = false;
    if (m_containerChanged)
        StartStep(RunOperation(InternalSave()));
    else
        RaiseEvent(SaveSucceded());
    return true;
}

Step<> DataController::RunOperation(Step<> operation) {
    m_operationPending = true;
    // Clears the flag however the coroutine ends. Until then it stays set, so a handler that runs
    // within the operation and calls Load or Save gets false.
    const ScopeExit end([this] { m_operationPending = false; });
    co_await std::move(operation);
}

void DataController::InitData() {
    std::shared_ptr<DataContainer> container = CreateDefaultContainer();
    // Done before the controller listens, so changes made during the setup do not reach it one by
    // one.
    SetupContainer(*container);
    SetContainer(std::move(container));
}

void DataController::DataExist(ExistCallback existCallback) {
    // Answers from memory alone, and calls back before returning.
    existCallback(this, m_container != nullptr, std::nullopt);
}

void DataController::BeginListeningToContainerEvents() {
    if (m_container)
        m_container->Changed.Add(this, &DataController::OnContainerDataChanged);
}

void DataController::EndListeningToContainerEvents() {
    if (m_container)
        m_container->Changed.Remove(this, &DataController::OnContainerDataChanged);
}

void DataController::OnContainerDataChanged() {
    m_containerChanged = true;
    m_changedSinceSaveBegan = true;
    InternalOnContainerDataChanged();
    RaiseEvent(ContainerChanged());
}

Step<> DataController::InternalLoad() {
    InitData();
    OnContainerLoadSuccess(m_container);
    co_return;
}

Step<> DataController::InternalSave() {
    OnContainerSaveSuccess();
    co_return;
}

void DataController::OnContainerLoadSuccess(std::shared_ptr<DataContainer> loadedContainer) {
    // A null container is accepted: the controller then holds none, and the load still counts as a
    // success.
    if (loadedContainer)
        SetupContainer(*loadedContainer);
    // Comes before the event, so that handlers of LoadSucceded find the new container in place.
    // Replacing the container also marks it as changed, so the next save writes it.
    SetContainer(std::move(loadedContainer));
    RaiseEvent(LoadSucceded());
}

// Not reached when a save fails, which leaves the container marked as changed for the next
// attempt.
void DataController::OnContainerSaveSuccess() {
    // What changed while the bytes were on their way is not among them.
    m_containerChanged = m_changedSinceSaveBegan;
    RaiseEvent(SaveSucceded());
}

void DataController::RaiseEvent(const Asset<DataControllerEvent>& event, MaybeError error) {
    if (!event)
        return;
    event->DataController = this;
    // The fields live in the event object and are overwritten by its next raise. Assigning an
    // empty error matters too, as it removes the one from an earlier raise.
    event->Error = std::move(error);
    event->Raise();
}

void DataController::RaiseError(const Asset<DataControllerEvent>& event, Error::Codes code, std::string description) {
    RaiseEvent(event, Error{code, std::move(description)});
}

void DataController::RaiseError(const Asset<DataControllerEvent>& event, const Error& error) {
    Log::Info("{0} Error: {1}", ObjectName(), error.ToString());
    RaiseEvent(event, error);
}

MaybeError DataController::Compress(std::optional<ByteView> inData, Bytes& outData) {
    // A missing input is an error, while an empty view is passed on to be compressed. An empty
    // return value means success.
    if (!inData)
        return Error{Error::Codes::InvalidRequest, "null data cannot be Compressed."};
    outData = Gzip::Compress(*inData);
    return std::nullopt;
}

MaybeError DataController::Decompress(std::optional<ByteView> inData, Bytes& outData) {
    // Far above any real container, and far below what would exhaust the device.
    constexpr size_t MaxContainerSize = size_t{16} << 20;

    if (!inData)
        return Error{Error::Codes::InvalidRequest, "null data cannot be Decompressed."};
    std::optional<Bytes> unpacked = Gzip::Decompress(*inData, MaxContainerSize);
    if (!unpacked)
        return Error{Error::Codes::InvalidRequest, "Invalid gzip stream"};
    // Assigned only on success, so after an error outData still holds what the caller had in it.
    outData = std::move(*unpacked);
    return std::nullopt;
}

} // namespace Orvo::Velmora
