/*
 * Gives storages two ways to be called: with a callback, and as a step that a coroutine can await.
 * Each step hands the callback form a lambda that fills a shared slot, then waits in Await until
 * the slot is full. LocalDataStorage implements the callback form by passing the name, its folder
 * and a pair of lambdas, one for success and one for failure, to the IO system.
 */
#include "core/playerdata/DataStorage.h"

#include "core/io/IOSystem.h"

namespace Orvo::Velmora {
namespace {

/// Shared with a callback, which may outlive the step that waits for it.
template<class Result>
using Pending = std::shared_ptr<std::optional<Result>>;

// Takes the pointer by value, so that the coroutine frame owns a share of the slot while the
// condition reads it.
template<class Result>
Step<Result> Await(Pending<Result> result) {
    co_await WaitUntil([&] { return result->has_value(); });
    co_return std::move(**result);
}

} // namespace

REFLECT(DataStorage, Component) {}

REFLECT(LocalDataStorage, DataStorage) {
    FIELD(filePath);
}

// The name is taken by value because the coroutine may run on after the caller's string is gone.
// The call below has a second argument, which picks the virtual overload and not this step again.
Step<DataStorage::ReadResult> DataStorage::Read(std::string fileName) {
    const auto result = std::make_shared<std::optional<ReadResult>>();
    Read(fileName, [result](Ref<DataStorage>, std::optional<Bytes> data, MaybeError error) {
        *result = ReadResult{{std::move(error)}, std::move(data)};
    });
    co_return co_await Await(result);
}

Step<DataStorage::WriteResult> DataStorage::Write(std::string fileName, Bytes bytes) {
    const auto result = std::make_shared<std::optional<WriteResult>>();
    Write(fileName, std::move(bytes),
          [result](Ref<DataStorage>, MaybeError error) { *result = WriteResult{{std::move(error)}}; });
    co_return co_await Await(result);
}

Step<DataStorage::ExistResult> DataStorage::Exist(std::string fileName) {
    const auto result = std::make_shared<std::optional<ExistResult>>();
    Exist(fileName, [result](Ref<DataStorage>, bool exist, MaybeError error) {
        *result = ExistResult{{std::move(error)}, exist};
    });
    co_return co_await Await(result);
}

MaybeError DataStorage::SetAside(const std::string& fileName, const std::string&) {
    return Error{Error::Codes::InvalidRequest, fileName + " cannot be set aside in this storage"};
}

// The overrides of this class hide the base's steps of the same names, so those are called through
// a DataStorage.
void LocalDataStorage::Read(const std::string& fileName, ReadFinished readFinishedAction) {
    const Ref<DataStorage> self = this;
    IOSystem::Instance()->Read(
        FileRequest{fileName, filePath},
        [=](FileResponse response) { readFinishedAction(self, std::move(response.Data), std::nullopt); },
        [=](Error error) { readFinishedAction(self, std::nullopt, std::move(error)); });
}

void LocalDataStorage::Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) {
    const Ref<DataStorage> self = this;
    IOSystem::Instance()->Write(
        FileWriteRequest{{fileName, filePath}, std::move(bytes)}, [=] { writeFinishedAction(self, std::nullopt); },
        [=](Error error) { writeFinishedAction(self, std::move(error)); });
}

// A failed look-up reports false together with its error, so a caller has to check the error
// before it takes false to mean that there is no file.
void LocalDataStorage::Exist(const std::string& fileName, ExistFinished existFinishedAction) {
    const Ref<DataStorage> self = this;
    IOSystem::Instance()->Exist(
        {fileName, filePath}, [=](bool exist) { existFinishedAction(self, exist, std::nullopt); },
        [=](Error error) { existFinishedAction(self, false, std::move(error)); });
}

MaybeError LocalDataStorage::SetAside(const std::string& fileName, const std::string& newName) {
    return IOSystem::Instance()->Rename(FileRequest{fileName, filePath}, newName);
}

} // namespace Orvo::Velmora
