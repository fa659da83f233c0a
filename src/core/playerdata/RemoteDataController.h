// A serialized controller for data that may also have changed elsewhere: it chooses between the container that it
// holds and one that it loads, or keeps the loaded one aside until somebody else has chosen.
#pragma once

#include "core/playerdata/SerializedDataController.h"

namespace Orvo::Velmora {

template<class T>
class RemoteDataController : public SerializedDataController<T> {
public:
    REFLECT_INSIDE(RemoteDataController, SerializedDataController<T>) {}

    void ResolveConflict(bool pickRemoteContainer) {
        if (!RemoteContainer) {
            Log::Info("No conflict to resolve!");
            return;
        }
        if (pickRemoteContainer)
            this->SetContainer(RemoteContainer);
        RemoteContainer = nullptr;
        OnDataConflictSolved();
    }

    std::shared_ptr<T> RemoteContainer; ///< Set while a conflict is open.

protected:
    /// False when the choice is not this controller's to make. To keep the held container, pick `Container().Pin()`.
    virtual bool AutoResolveConflict(const std::shared_ptr<T>& inRemoteContainer,
                                     std::shared_ptr<T>& outPickedContainer) = 0;
    /// The one that was saved later; the loaded one when both were saved in the same second.
    std::shared_ptr<T> NewerOfHeldAnd(const std::shared_ptr<T>& loaded) const {
        const Ref<T> held = this->Container();
        const bool keep = held && (!loaded || held->EpochLastSerialization() > loaded->EpochLastSerialization());
        return keep ? held.Pin() : loaded;
    }
    virtual void OnRemoteLoadSuccess() {}
    virtual void OnRemoteLoadFail() {}
    virtual void OnDataConflictSolved() {}

    void OnContainerLoadSuccess(std::shared_ptr<DataContainer> loadedContainer) override {
        const std::shared_ptr<T> loaded = std::dynamic_pointer_cast<T>(loadedContainer);
        if (std::shared_ptr<T> picked; AutoResolveConflict(loaded, picked)) {
            SerializedDataController<T>::OnContainerLoadSuccess(std::move(picked));
            OnRemoteLoadSuccess();
        } else {
            RemoteContainer = loaded;
            OnRemoteLoadFail();
            this->RaiseError(this->LoadFailed(), Error::Codes::DataConflict,
                             DataControllerErrors::ErrorDescriptionAutoResolveFailed);
        }
    }
};

} // namespace Orvo::Velmora
