// Where a controller keeps its container's bytes under a name. An implementation calls back exactly once for each
// call, on the main thread; the storage may be gone by then.
#pragma once

#include "core/io/Error.h"
#include "platform/device/Bytes.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class DataStorage : public Component {
public:
    struct Result {
        MaybeError Error;
    };
    struct ExistResult : Result {
        bool Exist = false;
    };
    struct ReadResult : Result {
        std::optional<Bytes> Data;
    };
    struct WriteResult : Result {};

    using ReadFinished = std::function<void(Ref<DataStorage>, std::optional<Bytes> data, MaybeError)>;
    using WriteFinished = std::function<void(Ref<DataStorage>, MaybeError)>;
    using ExistFinished = std::function<void(Ref<DataStorage>, bool exist, MaybeError)>;

    virtual void Read(const std::string& fileName, ReadFinished readFinishedAction) = 0;
    virtual void Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) = 0;
    virtual void Exist(const std::string& fileName, ExistFinished existFinishedAction) = 0;
    /// Keeps a file that cannot be used under another name, so that its container can start afresh and a person may
    /// still mend it. Refuses to replace a file. A storage that cannot refuses all.
    virtual MaybeError SetAside(const std::string& fileName, const std::string& newName);

    // The same three, as steps.
    Step<ReadResult> Read(std::string fileName);
    Step<WriteResult> Write(std::string fileName, Bytes bytes);
    Step<ExistResult> Exist(std::string fileName);
};

/// Files on the device, through the IO system and its transformers.
class LocalDataStorage final : public DataStorage {
public:
    void Read(const std::string& fileName, ReadFinished readFinishedAction) override;
    void Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) override;
    void Exist(const std::string& fileName, ExistFinished existFinishedAction) override;
    MaybeError SetAside(const std::string& fileName, const std::string& newName) override;

    std::string filePath; ///< The folder, relative to the persistent-data folder.
};

} // namespace Orvo::Velmora
