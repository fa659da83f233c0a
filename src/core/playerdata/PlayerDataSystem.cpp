/*
 * Brings the controllers' containers into memory at the start, and passes loads and saves through
 * a single slot. Init calls LoadOrCreate for one controller after another, which loads the
 * container or else creates a default and saves it; both operations go through Request and Run.
 * Run turns the controller's events into an OperationResult, and m_operation marks the slot as
 * taken until it ends. After a failed Init, m_initFailure and m_failedFile hold what is needed to
 * report the failure and set the file aside before another try.
 */
#include "core/playerdata/PlayerDataSystem.h"

#include "core/foundation/ScopeExit.h"
#include "core/playerdata/SerializedDataController.h"
#include "platform/device/Clock.h"

namespace Orvo::Velmora {

REFLECT(PlayerDataOperationEvent, GameEvent) {}
REFLECT(PlayerDataCompletedOperationEvent, PlayerDataOperationEvent) {}

REFLECT(PlayerDataSystem, BaseSystem<PlayerDataSystem>) {
    FIELD(OperationStartEvent);
    FIELD(OperationEndEvent);
    FIELD(OperationCompletedEvent);
    FIELD(Version);
}

// The default "0.0" passes, while "1" and "1.x" throw.
void PlayerDataSystem::OnLoaded() {
    // Files stamped with anything else could never be loaded again.
    if (!DataVersion::Parse(Version))
        throw DataError("Version must be two to four numbers joined by dots");
}

Step<> PlayerDataSystem::Init() {
    if (m_inited)
        co_return;
    m_initFailure.reset();
    m_failedFile = nullptr;

    for (const Ref<DataController> controller : std::views::reverse(Controllers)) {
        const Ref<ISerializedDataController> serialized = controller.As<ISerializedDataController>();
        // The version goes in before the load, which compares files with it, and before the save
        // of a default, which stamps it.
        if (serialized)
            serialized->SetVersion(Version);

        const OperationResult result = co_await LoadOrCreate(controller);
        if (result.Error) {
            m_initFailure = {serialized ? serialized->StoredFileName() : controller->ObjectName(), *result.Error};
            // Null for a controller that is not a serialized one, and then CanSetAsideFailedFile
            // is false.
            m_failedFile = serialized;
            co_return;
        }
    }
    // The hook still sees Inited() as false.
    OnInitSuccess();
    m_inited = true;
}

PlayerDataSystem::SetAsideResult PlayerDataSystem::SetAsideFailedFile() {
    if (!m_failedFile)
        return {{}, Error{Error::Codes::InvalidRequest, "No saved file stopped the start"}};
    // To the second, so that a file set aside is never replaced by the next one.
    SetAsideResult result{m_failedFile->StoredFileName() + ".damaged-" +
                          Clock::LocalNow().ToString("yyyy-MM-dd-HHmmss")};
    result.Error = m_failedFile->SetAsideStoredFile(result.NewName);
    // After an error the file stays remembered, so that setting it aside can be tried again.
    if (!result.Error)
        m_failedFile = nullptr;
    return result;
}

Step<PlayerDataSystem::OperationResult> PlayerDataSystem::LoadOrCreate(Ref<DataController> controller) {
    controller->ClearData();
    const LoadDataResult loaded = co_await LoadDataControllerData(controller);
    // Only NoDataFound leads on to a default. Any other error, such as InvalidData from an
    // unreadable file, goes back to Init, since the save below would write over that file.
    if (!loaded.Error || loaded.Error->Code != Error::Codes::NoDataFound)
        co_return loaded;

    OnPreFirstInitDataControllerData(*controller);
    controller->InitData();
    OnFirstInitDataControllerData(*controller);
    co_return co_await SaveDataControllerData(controller);
}

Step<> PlayerDataSystem::Uninit() {
    m_inited = false;
    co_await BaseSystem::Uninit();
}

Step<PlayerDataSystem::LoadDataResult> PlayerDataSystem::LoadDataControllerData(Ref<DataController> inController) {
    return Request(OperationType::Load, inController);
}

Step<PlayerDataSystem::SaveDataResult> PlayerDataSystem::SaveDataControllerData(Ref<DataController> inController) {
    return Request(OperationType::Save, inController);
}

Step<PlayerDataSystem::OperationResult> PlayerDataSystem::Request(OperationType operation,
                                                                  Ref<DataController> controller) {
    // The operation is a step of this component, because the caller's may be stopped while it waits.
    const auto outcome = std::make_shared<std::optional<OperationResult>>();
    // While another operation runs, nothing is started, the outcome stays empty, and the caller
    // gets InvalidRequest.
    if (m_operation == OperationType::None)
        co_await StartStep(Run(operation, controller, outcome));
    co_return outcome->value_or(OperationResult::Failure({Error::Codes::InvalidRequest}));
}

/// Leaves the outcome empty when the controller refuses to start, or stops without an answer.
Step<> PlayerDataSystem::Run(OperationType operation, Ref<DataController> controller,
                             std::shared_ptr<std::optional<OperationResult>> outcome) {
    const bool isLoad = operation == OperationType::Load;
    const Asset<DataControllerEvent> succeeded = isLoad ? controller->LoadSucceded() : controller->SaveSucceded();
    const Asset<DataControllerEvent> failed = isLoad ? controller->LoadFailed() : controller->SaveFailed();

    m_operation = operation;
    // Frees the slot on every way out, the early co_return included.
    const ScopeExit end([this] { m_operation = OperationType::None; });
    {
        const Object listener;
        // Registered before Load or Save is called, since either may raise its event before it
        // returns.
        GameEvent::Register(succeeded, &listener, [outcome] { *outcome = OperationResult(); });
        GameEvent::Register(failed, &listener, [outcome](const DataControllerEvent& event) {
            *outcome = OperationResult::Failure(event.Error.value_or(Error{Error::Codes::InvalidRequest}));
        });

        // A refusal raises neither the start event nor the end event.
        if (!(isLoad ? controller->Load() : controller->Save()))
            co_return;
        OperationStartEvent->Raise();
        // Ends on an answer, when the controller is gone, or when it is no longer pending and has
        // not answered.
        co_await WaitWhile([&] { return !outcome->has_value() && controller && controller->OperationPending(); });
    }
    // Raised after success and failure alike. m_operation is still set here, so a handler that
    // asks for another operation at once is refused.
    OperationEndEvent->Operation = operation;
    OperationEndEvent->Raise();
}

Ref<DataController> PlayerDataSystem::GetController(const std::type_info& containerType) {
    Ref<DataController>& cached = m_dataControllerForContainerType[containerType];
    // A null entry is searched for again, so a controller that was added after a miss is still
    // found.
    if (!cached)
        cached = FindController(containerType);
    return cached;
}

Ref<DataController> PlayerDataSystem::FindController(const std::type_info& containerType) const {
    // When several controllers match, the last one in the list wins. Null entries are skipped.
    for (const Ref<DataController>& controller : std::views::reverse(Controllers))
        if (controller && controller->IsContainerType(containerType))
            return controller;
    return nullptr;
}

} // namespace Orvo::Velmora
