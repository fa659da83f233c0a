// Owns the player's persistent data: loads every container at start-up, creates and saves those that do not exist yet,
// and runs one load or save at a time.
//
//     const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/playerdata/DataController.h"

#include <map>
#include <ranges>
#include <typeindex>

namespace Orvo::Velmora {

class ISerializedDataController;
class PlayerDataOperationEvent;
class PlayerDataCompletedOperationEvent;

class PlayerDataSystem : public BaseSystem<PlayerDataSystem> {
public:
    enum class OperationType { None, Load, Save };

    struct OperationResult {
        static OperationResult Failure(Velmora::Error error) { return {false, std::move(error)}; }

        bool Success = true;
        MaybeError Error; ///< Set exactly when Success is false.
    };
    using LoadDataResult = OperationResult;
    using SaveDataResult = OperationResult;

    /// Why Init stopped, for the player to read.
    struct InitFailure {
        /// "settings.sav: Invalid checksum (code InvalidChecksum)"
        std::string ToString() const { return FileName + ": " + Error.ToString(); }

        std::string FileName;
        Velmora::Error Error;
    };
    struct SetAsideResult {
        std::string NewName; ///< "settings.sav.damaged-2026-12-29-101500"
        MaybeError Error;
    };
    using OperationDelegate = Signal<bool /*success*/>;

    void OnLoaded() override;

    /// Loads the controllers from the last to the first, up to the first failure. It may be tried again.
    Step<> Init() override;
    Step<> Uninit() override;
    bool Inited() const { return m_inited; }
    const std::optional<InitFailure>& LastInitFailure() const { return m_initFailure; }
    /// Whether the last Init stopped at a stored file, which SetAsideFailedFile can move out of the way.
    bool CanSetAsideFailedFile() const { return static_cast<bool>(m_failedFile); }
    /// Renames that file after the date and time, and never deletes it, so that the next Init starts its container
    /// from the default and a person may still mend it.
    SetAsideResult SetAsideFailedFile();

    /// Both are refused while another operation runs. One that has begun runs to its end even if its caller does not.
    Step<LoadDataResult> LoadDataControllerData(Ref<DataController> inController);
    Step<SaveDataResult> SaveDataControllerData(Ref<DataController> inController);
    OperationType Operation() const { return m_operation; }

    /// The controller whose container class is T or a base of T, or none.
    template<std::derived_from<DataContainer> T>
    Ref<DataController> GetController() {
        return GetController(typeid(T));
    }
    template<std::derived_from<DataContainer> T>
    Ref<DataController> FindController() const {
        return FindController(typeid(T));
    }
    /// None until it is loaded, and while there is no player-data system.
    template<std::derived_from<DataContainer> T>
    static Ref<T> GetContainer() {
        const Ref<DataController> controller = Instance() ? Instance()->GetController<T>() : nullptr;
        return controller ? controller->Container().As<T>() : nullptr;
    }
    /// The container that implements the interface T, from the last controller to the first; none as GetContainer's.
    template<class T>
    static Ref<T> FindContainer() {
        const auto system = Instance();
        if (!system)
            return nullptr;
        for (const Ref<DataController>& controller : std::views::reverse(system->Controllers))
            if (const Ref<T> container = controller ? controller->Container().template As<T>() : nullptr)
                return container;
        return nullptr;
    }

    Asset<PlayerDataOperationEvent> OperationStartEvent; ///< Its Operation is not written.
    Asset<PlayerDataOperationEvent> OperationEndEvent;
    Asset<PlayerDataCompletedOperationEvent> OperationCompletedEvent; ///< For a subclass to raise, as are the next two.
    OperationDelegate LoadEvent;
    OperationDelegate SaveEvent;
    std::string Version = "0.0"; ///< Of the saved data; files of a higher one are refused.

protected:
    /// Before and after a controller that found nothing to load gets its default container.
    virtual void OnPreFirstInitDataControllerData(DataController& /*dataController*/) {}
    virtual void OnFirstInitDataControllerData(DataController& /*dataController*/) {}
    virtual void OnInitSuccess() {}

    std::vector<Ref<DataController>> Controllers; ///< Filled by the subclass as it wakes.

private:
    Step<OperationResult> LoadOrCreate(Ref<DataController> controller);
    Step<OperationResult> Request(OperationType operation, Ref<DataController> controller);
    Step<> Run(OperationType operation, Ref<DataController> controller,
               std::shared_ptr<std::optional<OperationResult>> outcome);
    Ref<DataController> GetController(const std::type_info& containerType);
    Ref<DataController> FindController(const std::type_info& containerType) const;

    std::map<std::type_index, Ref<DataController>> m_dataControllerForContainerType;
    OperationType m_operation = OperationType::None;
    bool m_inited = false;
    std::optional<InitFailure> m_initFailure;
    Ref<ISerializedDataController> m_failedFile;
};

class PlayerDataOperationEvent : public GameEvent {
public:
    PlayerDataSystem::OperationType Operation = PlayerDataSystem::OperationType::None;
};

class PlayerDataCompletedOperationEvent final : public PlayerDataOperationEvent {
public:
    bool Success = false;
};

} // namespace Orvo::Velmora
