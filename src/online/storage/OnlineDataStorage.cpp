#include "online/storage/OnlineDataStorage.h"

#include "online/backend/StorageAspect.h"

namespace Orvo::Velmora {
namespace {

Ref<StorageAspect> Cloud() {
    return OnlineSystem::Instance()->GetAspect<StorageAspect>();
}

MaybeError ErrorOf(const AspectOperationResult& result) {
    if (result.Success)
        return std::nullopt;
    return Error{Error::Codes::InvalidRequest, result.Error ? result.Error->ToString() : std::string()};
}

} // namespace

REFLECT(OnlineDataStorage, DataStorage) {}

void OnlineDataStorage::Read(const std::string& fileName, ReadFinished readFinishedAction) {
    using Download = StorageAspect::DownloadAspectOperationResult;
    const Ref<DataStorage> self = this;
    Cloud()->Download(fileName, std::make_shared<Download>(), [=](const Download& result) {
        readFinishedAction(self, result.Success ? result.Data : std::nullopt, ErrorOf(result));
    });
}

void OnlineDataStorage::Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) {
    const Ref<DataStorage> self = this;
    Cloud()->Upload(fileName, std::move(bytes), std::make_shared<AspectOperationResult>(),
                    [=](const AspectOperationResult& result) { writeFinishedAction(self, ErrorOf(result)); });
}

void OnlineDataStorage::Exist(const std::string& fileName, ExistFinished existFinishedAction) {
    using LookUp = StorageAspect::FileExistAspectOperationResult;
    const Ref<DataStorage> self = this;
    Cloud()->Exist(fileName, std::make_shared<LookUp>(), [=](const LookUp& result) {
        existFinishedAction(self, result.Success && result.Exist, ErrorOf(result));
    });
}

} // namespace Orvo::Velmora
