// A controller that keeps its container as a named file of a storage: stamped, serialized and gzipped.
#pragma once

#include "core/playerdata/DataController.h"
#include "core/playerdata/DataStorage.h"
#include "core/playerdata/DataVersion.h"
#include "core/serialization/BinarySerializer.h"
#include "platform/device/Clock.h"

namespace Orvo::Velmora {

// The part of a serialized controller that does not depend on the container's type.
// PlayerDataSystem reaches it through As, to pass on the version, name the file in a failure and
// set it aside.
class ISerializedDataController {
public:
    virtual ~ISerializedDataController() = default;

    /// Written into saved containers, and the highest that a load accepts.
    virtual const std::string& Version() const = 0;
    virtual void SetVersion(std::string version) = 0;
    virtual const std::string& StoredFileName() const = 0;
    /// Renames the stored file in its storage.
    virtual MaybeError SetAsideStoredFile(const std::string& newName) = 0;
};

// A load runs ReadFile, Decompress, Deserialize and Accepts in turn, and the first that fails
// raises LoadFailed and ends it. A save runs Pack and then the storage's Write, and raises
// SaveFailed if either fails. A null Storage becomes a NoStorage error in both.
template<class T>
class SerializedDataController : public BaseDataController<T>, public ISerializedDataController {
public:
    REFLECT_INSIDE(SerializedDataController, BaseDataController<T>) {
        FIELD(FileName);
        FIELD(Storage);
    }

    const std::string& Version() const final { return m_version; }
    void SetVersion(std::string version) final { m_version = std::move(version); }
    const std::string& StoredFileName() const final { return FileName; }
    MaybeError SetAsideStoredFile(const std::string& newName) final {
        return Storage ? Storage->SetAside(FileName, newName) : NoStorage();
    }

    // Without a storage the callback runs before this returns, with false and an error.
    void DataExist(IDataController::ExistCallback existCallback) override {
        const Ref<DataController> self = this;
        if (!Storage)
            return existCallback(self, false, NoStorage());
        Storage->Exist(FileName, [=](Ref<DataStorage>, bool exist, MaybeError error) {
            existCallback(self, exist, std::move(error));
        });
    }

    std::string FileName;
    Ref<DataStorage> Storage;

protected:
    Step<> InternalLoad() override {
        const DataStorage::ReadResult stored = co_await ReadFile();
        if (stored.Error)
            co_return this->RaiseEvent(this->LoadFailed(), stored.Error);

        Bytes stream;
        if (const MaybeError error = this->Decompress(stored.Data, stream))
            co_return this->RaiseError(this->LoadFailed(), *error);

        // Not NoDataFound, to which the answer is to write a default container over the file.
        const std::shared_ptr<T> container = m_serializer.Deserialize(stream);
        if (!container)
            co_return this->RaiseError(this->LoadFailed(), Error::Codes::InvalidData,
                                       DataControllerErrors::ErrorDescriptionUnreadableData);
        // Checked before the hand-over, so that a refused container never reaches
        // OnContainerLoadSuccess.
        if (!Accepts(container->Version()))
            co_return this->RaiseError(this->LoadFailed(), Error::Codes::InvalidVersion,
                                       DataControllerErrors::ErrorDescriptionVersionMismatch);
        // A subclass may still turn this into a failure, as RemoteDataController does with
        // DataConflict.
        this->OnContainerLoadSuccess(container);
    }

    Step<> InternalSave() override {
        Bytes bytes;
        MaybeError error = Storage ? Pack(bytes) : NoStorage();
        // Reached only with a storage and packed bytes, so a failure to pack leaves the stored
        // file as it was.
        if (!error)
            error = (co_await Storage->Write(FileName, std::move(bytes))).Error;

        if (error)
            this->RaiseEvent(this->SaveFailed(), error);
        else
            this->OnContainerSaveSuccess();
    }

private:
    static Error NoStorage() { return {Error::Codes::NoStorage, DataControllerErrors::ErrorDescriptionNoStorage}; }

    /// The file's bytes, of which there is at least one, or an error.
    Step<DataStorage::ReadResult> ReadFile() {
        if (!Storage)
            co_return {{NoStorage()}};
        const DataStorage::ExistResult lookUp = co_await Storage->Exist(FileName);
        // Tested before Exist, which a failed look-up may leave false as well. Taken for a missing
        // file, that would make LoadOrCreate save a default over a file that may be there.
        if (lookUp.Error)
            co_return {{lookUp.Error}};

        if (lookUp.Exist) {
            DataStorage::ReadResult stored = co_await Storage->Read(FileName);
            // A file of zero bytes counts as no data, just like a missing one, and so gets a
            // default container at the start.
            if (stored.Error || (stored.Data && !stored.Data->empty()))
                co_return stored;
        }
        co_return {{Error{Error::Codes::NoDataFound, DataControllerErrors::ErrorDescriptionNoDataRead}}};
    }

    MaybeError Pack(Bytes& bytes) {
        const Ref<T> container = this->Container();
        if (!container)
            return Error{Error::Codes::InvalidData, DataControllerErrors::ErrorDescriptionNoContainer};
        // Both stamps are set before Serialize, so that they belong to what is written. The time
        // is what NewerOfHeldAnd in RemoteDataController compares.
        container->m_EpochLastsSerialization = static_cast<int32_t>(Clock::UtcNow().UnixSeconds());
        container->_Version = m_version;

        const std::optional<Bytes> stream = m_serializer.Serialize(container.Get());
        if (!stream)
            return Error{Error::Codes::NoDataFound, DataControllerErrors::ErrorDescriptionNoDataWritten};
        return this->Compress(*stream, bytes);
    }

    bool Accepts(std::string_view storedVersion) const {
        const std::optional<DataVersion> stored = DataVersion::Parse(storedVersion);
        const std::optional<DataVersion> own = DataVersion::Parse(m_version);
        // With an own version of 1.2, files of 1.1.9 and 1.2 pass, while 1.3 and 1.2.0 are
        // refused. A version that does not parse, on either side, is refused too.
        return stored && own && *stored <= *own;
    }

    BinarySerializer<T> m_serializer;
    // Until SetVersion is called, only files stamped 0.0 are accepted, because no version that
    // parses is lower.
    std::string m_version = "0.0";
};

} // namespace Orvo::Velmora
