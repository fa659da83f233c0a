#include "online/storage/OnlineDataStorage.h"

#include "online/backend/StorageAspect.h"
#include "platform/device/Crypto.h"

#include <fmt/format.h>

namespace Orvo::Velmora {
namespace {

/// Beside each file's device copy: "1 <CRC-32 of the bytes>" while the copy holds bytes that the cloud has not taken,
/// "0" once it has. A mark of "1" alone, as earlier versions wrote it, marks whatever the copy holds.
const std::string AheadMarkSuffix = ".ahead";

Bytes AheadMark(ByteView bytes) {
    const std::string mark = fmt::format("1 {:08x}", Crypto::Crc32(bytes));
    return Bytes(mark.begin(), mark.end());
}

/// A copy is ahead when its mark says so and, when the mark names the bytes, the copy holds them: a copy that could
/// not be written after its mark was is the older one.
bool IsAhead(const Bytes& mark, const Bytes& copy) {
    return mark == Bytes{'1'} || mark == AheadMark(copy);
}

Ref<StorageAspect> Cloud() {
    return OnlineSystem::Instance()->GetAspect<StorageAspect>();
}

MaybeError ErrorOf(const AspectOperationResult& result) {
    if (result.Success)
        return std::nullopt;
    return Error{Error::Codes::InvalidRequest, result.Error ? result.Error->ToString() : std::string()};
}

/// An aspect call that ends in a callback, as a step; the result is shared, since the callback may come late.
template<class Result, class Call>
Step<std::shared_ptr<Result>> Await(Call call) {
    const auto result = std::make_shared<Result>();
    const auto done = std::make_shared<bool>(false);
    call(result, [done](const Result&) { *done = true; });
    co_await WaitUntil([done] { return *done; });
    co_return result;
}

Step<std::shared_ptr<StorageAspect::FileExistAspectOperationResult>> CloudLookUp(std::string fileName) {
    using LookUp = StorageAspect::FileExistAspectOperationResult;
    co_return co_await Await<LookUp>([&](std::shared_ptr<LookUp> result, auto callback) {
        Cloud()->Exist(fileName, std::move(result), std::move(callback));
    });
}

Error Unfinished(const std::string& fileName) {
    return Error{Error::Codes::InvalidRequest,
                 "The online storage closed before the operation on " + fileName + " ended"};
}

void Fail(const DataStorage::ReadFinished& finished, const std::string& fileName) {
    finished(nullptr, std::nullopt, Unfinished(fileName));
}
void Fail(const DataStorage::WriteFinished& finished, const std::string& fileName) {
    finished(nullptr, Unfinished(fileName));
}
void Fail(const DataStorage::ExistFinished& finished, const std::string& fileName) {
    finished(nullptr, false, Unfinished(fileName));
}

} // namespace

// A step's parameters live in its frame, which is destroyed when the step ends or is stopped, and also when it
// cannot start; the reply that is still armed then is the failure.
template<class Finished>
class OnlineDataStorage::Reply {
public:
    Reply(Finished finished, std::string fileName) : m_finished(std::move(finished)), m_fileName(std::move(fileName)) {}
    Reply(Reply&& other) noexcept
        : m_finished(std::exchange(other.m_finished, nullptr)), m_fileName(std::move(other.m_fileName)) {}
    Reply& operator=(Reply&&) = delete;
    ~Reply() {
        if (!m_finished)
            return;
        try {
            Fail(std::exchange(m_finished, nullptr), m_fileName);
        } catch (const std::exception& error) {
            Log::Error("{0}: {1}", m_fileName, error.what());
        }
    }

    template<class... Args>
    void operator()(Args&&... args) {
        std::exchange(m_finished, nullptr)(std::forward<Args>(args)...);
    }

private:
    Finished m_finished;
    std::string m_fileName;
};

REFLECT(OnlineDataStorage, DataStorage) {
    FIELD(DeviceCopy);
}

void OnlineDataStorage::Read(const std::string& fileName, ReadFinished readFinishedAction) {
    StartStep(ReadFile(fileName, Reply(std::move(readFinishedAction), fileName)));
}

void OnlineDataStorage::Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) {
    StartStep(WriteFile(fileName, std::move(bytes), Reply(std::move(writeFinishedAction), fileName)));
}

void OnlineDataStorage::Exist(const std::string& fileName, ExistFinished existFinishedAction) {
    StartStep(LookUp(fileName, Reply(std::move(existFinishedAction), fileName)));
}

Step<> OnlineDataStorage::LookUp(std::string fileName, Reply<ExistFinished> existFinishedAction) {
    const Ref<DataStorage> self = this;
    const auto cloud = co_await CloudLookUp(fileName);
    if (cloud->Success && cloud->Exist)
        co_return existFinishedAction(self, true, std::nullopt);
    // Also when the backend cannot be reached: a copy ahead of the cloud is the newest there is.
    const bool served = (co_await CopyToServe(fileName, !cloud->Success)).has_value();
    if (!served && !cloud->Success)
        co_return existFinishedAction(self, false, ErrorOf(*cloud));
    existFinishedAction(self, served, std::nullopt);
}

Step<> OnlineDataStorage::ReadFile(std::string fileName, Reply<ReadFinished> readFinishedAction) {
    const Ref<DataStorage> self = this;
    const auto cloud = co_await CloudLookUp(fileName);
    if (std::optional<Bytes> copy = co_await CopyToServe(fileName, !cloud->Success || cloud->Exist)) {
        readFinishedAction(self, copy, std::nullopt);
        if (cloud->Success)
            co_await Upload(fileName,
                            std::move(*copy)); // the failure of which leaves the copy ahead, for the next read
        co_return;
    }

    using Download = StorageAspect::DownloadAspectOperationResult;
    const auto download = co_await Await<Download>([&](std::shared_ptr<Download> result, auto callback) {
        Cloud()->Download(fileName, std::move(result), std::move(callback));
    });
    if (download->Success && download->Data && DeviceCopy) {
        if (!(co_await DeviceCopy->Write(fileName, *download->Data)).Error)
            co_await MarkAhead(fileName, std::nullopt);
    }
    readFinishedAction(self, download->Success ? download->Data : std::nullopt, ErrorOf(*download));
}

Step<> OnlineDataStorage::WriteFile(std::string fileName, Bytes bytes, Reply<WriteFinished> writeFinishedAction) {
    const Ref<DataStorage> self = this;
    if (DeviceCopy) {
        // Marked first: a copy newer than its mark would be taken for one that the cloud already has.
        co_await MarkAhead(fileName, bytes);
        co_await DeviceCopy->Write(fileName, bytes);
    }
    writeFinishedAction(self, co_await Upload(fileName, std::move(bytes)));
}

Step<std::optional<Bytes>> OnlineDataStorage::CopyToServe(std::string fileName, bool inCloud) {
    if (!DeviceCopy)
        co_return std::nullopt;
    std::optional<Bytes> mark;
    if (inCloud) {
        DataStorage::ReadResult read = co_await DeviceCopy->Read(fileName + AheadMarkSuffix);
        if (read.Error || !read.Data || read.Data->empty() || read.Data->front() != '1')
            co_return std::nullopt;
        mark = std::move(read.Data);
    }
    DataStorage::ReadResult copy = co_await DeviceCopy->Read(fileName);
    if (copy.Error || !copy.Data || copy.Data->empty() || (mark && !IsAhead(*mark, *copy.Data)))
        co_return std::nullopt;
    co_return std::move(copy.Data);
}

Step<MaybeError> OnlineDataStorage::Upload(std::string fileName, Bytes bytes) {
    const auto upload =
        co_await Await<AspectOperationResult>([&](std::shared_ptr<AspectOperationResult> result, auto callback) {
            Cloud()->Upload(fileName, std::move(bytes), std::move(result), std::move(callback));
        });
    MaybeError error = ErrorOf(*upload);
    if (!error && DeviceCopy)
        co_await MarkAhead(fileName, std::nullopt);
    co_return error;
}

Step<> OnlineDataStorage::MarkAhead(std::string fileName, std::optional<Bytes> ahead) {
    co_await DeviceCopy->Write(fileName + AheadMarkSuffix, ahead ? AheadMark(*ahead) : Bytes{'0'});
}

} // namespace Orvo::Velmora
