// The component that owns one container, knows whether it has changed, and runs one load or save of it at a time.
// Load and Save return at once; the outcome of each is exactly one raise of a result event.
#pragma once

#include "core/events/GameEvent.h"
#include "core/io/Error.h"
#include "core/playerdata/DataContainer.h"
#include "platform/device/Bytes.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class DataController;

class DataControllerEvent final : public GameEvent {
public:
    Ref<Velmora::DataController> DataController;
    MaybeError Error;
};

namespace DataControllerErrors {
inline constexpr const char* ErrorDescriptionNoDataWritten = "No data has been written to storage";
inline constexpr const char* ErrorDescriptionNoDataRead = "No data has been read from storage";
inline constexpr const char* ErrorDescriptionUnreadableData = "The stored data cannot be read";
inline constexpr const char* ErrorDescriptionAutoResolveFailed = "Unable to auto resolve container";
inline constexpr const char* ErrorDescriptionNoStorage = "No storage assigned";
inline constexpr const char* ErrorDescriptionNoContainer = "No container assigned";
inline constexpr const char* ErrorDescriptionVersionMismatch = "Version mismatch";
} // namespace DataControllerErrors

class IDataController {
public:
    using ExistCallback = std::function<void(Ref<DataController>, bool exists, MaybeError)>;

    virtual ~IDataController() = default;

    virtual const Asset<DataControllerEvent>& LoadSucceded() const = 0;
    virtual const Asset<DataControllerEvent>& LoadFailed() const = 0;
    virtual const Asset<DataControllerEvent>& SaveSucceded() const = 0;
    virtual const Asset<DataControllerEvent>& SaveFailed() const = 0;
    virtual const Asset<DataControllerEvent>& ContainerChanged() const = 0;

    /// Both are false, and do nothing, while an operation is pending. An unchanged container is not written.
    virtual bool Save() = 0;
    virtual bool Load() = 0;
    /// Takes a new default container, without touching the storage.
    virtual void InitData() = 0;
    virtual void ClearData() = 0;
    virtual void DataExist(ExistCallback existCallback) = 0;
};

class DataController : public Component, public IDataController {
public:
    Ref<DataContainer> Container() const { return m_container.get(); }
    /// Another container, or none in place of one, counts as a change.
    void SetContainer(std::shared_ptr<DataContainer> container);
    /// Since the state that was last saved successfully.
    bool IsContainerChanged() const { return m_containerChanged; }
    bool OperationPending() const { return m_operationPending; }

    /// Whether U is the class of this controller's container or derives from it.
    template<std::derived_from<DataContainer> U>
    bool IsContainerType() const {
        return IsContainerType(typeid(U));
    }
    bool IsContainerType(const std::type_info& candidate) const;

    bool Save() override;
    bool Load() override;
    void InitData() override;
    void ClearData() override { SetContainer(nullptr); }
    void DataExist(ExistCallback existCallback) override;

protected:
    virtual const std::type_info& ContainerType() const = 0;
    virtual std::shared_ptr<DataContainer> CreateDefaultContainer() = 0;
    /// Prepares a new or a loaded container, just before it is taken.
    virtual void SetupContainer(DataContainer& container) = 0;

    virtual void BeginListeningToContainerEvents();
    virtual void EndListeningToContainerEvents();
    virtual void InternalOnContainerDataChanged() {}

    virtual Step<> InternalLoad();
    /// Takes its copy of the container before its first wait.
    virtual Step<> InternalSave();
    virtual void OnContainerLoadSuccess(std::shared_ptr<DataContainer> loadedContainer);
    virtual void OnContainerSaveSuccess();

    /// An event that is not set is passed over.
    void RaiseEvent(const Asset<DataControllerEvent>& event, MaybeError error = std::nullopt);
    void RaiseError(const Asset<DataControllerEvent>& event, Error::Codes code, std::string description);
    /// Also writes the error to the engine log.
    void RaiseError(const Asset<DataControllerEvent>& event, const Error& error);

    [[nodiscard]] static MaybeError Compress(std::optional<ByteView> inData, Bytes& outData);
    [[nodiscard]] static MaybeError Decompress(std::optional<ByteView> inData, Bytes& outData);

private:
    Step<> RunOperation(Step<> operation);
    void OnContainerDataChanged();

    std::shared_ptr<DataContainer> m_container;
    bool m_containerChanged = false;
    bool m_changedSinceSaveBegan = false;
    bool m_operationPending = false;
};

/// A controller typed by the class of its container.
template<std::derived_from<DataContainer> T>
class BaseDataController : public DataController {
public:
    REFLECT_INSIDE(BaseDataController, DataController) {
        FIELD(LoadSucceededEvent);
        FIELD(LoadFailedEvent);
        FIELD(SaveSucceededEvent);
        FIELD(SaveFailedEvent);
        FIELD(ContainerChangedEvent);
    }

    Ref<T> Container() const { return DataController::Container().template As<T>(); }

    const Asset<DataControllerEvent>& LoadSucceded() const final { return LoadSucceededEvent; }
    const Asset<DataControllerEvent>& LoadFailed() const final { return LoadFailedEvent; }
    const Asset<DataControllerEvent>& SaveSucceded() const final { return SaveSucceededEvent; }
    const Asset<DataControllerEvent>& SaveFailed() const final { return SaveFailedEvent; }
    const Asset<DataControllerEvent>& ContainerChanged() const final { return ContainerChangedEvent; }

    Asset<DataControllerEvent> LoadSucceededEvent;
    Asset<DataControllerEvent> LoadFailedEvent;
    Asset<DataControllerEvent> SaveSucceededEvent;
    Asset<DataControllerEvent> SaveFailedEvent;
    Asset<DataControllerEvent> ContainerChangedEvent;

protected:
    virtual std::shared_ptr<T> InternalCreateDefaultContainer() { return std::make_shared<T>(); }
    /// Prepares a new or a loaded container, just before it is taken.
    virtual void SetupContainer(T& /*container*/) {}

private:
    const std::type_info& ContainerType() const final { return typeid(T); }
    std::shared_ptr<DataContainer> CreateDefaultContainer() final { return InternalCreateDefaultContainer(); }
    void SetupContainer(DataContainer& container) final { SetupContainer(dynamic_cast<T&>(container)); }
};

} // namespace Orvo::Velmora
