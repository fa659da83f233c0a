// Keeps a controller's bytes as a cloud file of the player's, exactly as they are given. Every failure is reported as
// InvalidRequest, so that a backend which cannot be reached is never taken for a file that does not exist.
//
// With a device copy, every file written is also kept on the device, marked as ahead of the cloud until the backend
// has taken it. A copy that is ahead serves the reads and is uploaded again at each of them, and one that the cloud
// lacks (a career saved on the device before it had a cloud file) serves and is uploaded too; so a save that the
// backend did not take is reported as failed, as before, and yet is not lost when the game quits.
//
// Each operation is a step of the storage's own. A storage destroyed or deactivated before an operation ends calls
// it back at once with InvalidRequest, and without itself, so that its caller never waits for ever.
#pragma once

#include "core/playerdata/DataStorage.h"

namespace Orvo::Velmora {

class OnlineDataStorage final : public DataStorage {
public:
    void Read(const std::string& fileName, ReadFinished readFinishedAction) override;
    void Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) override;
    void Exist(const std::string& fileName, ExistFinished existFinishedAction) override;

    Ref<DataStorage> DeviceCopy; ///< None keeps the files in the cloud alone.

private:
    /// An operation's callback, called once: with the outcome, or with a failure when its step is stopped first.
    template<class Finished>
    class Reply;

    Step<> ReadFile(std::string fileName, Reply<ReadFinished> readFinishedAction);
    Step<> WriteFile(std::string fileName, Bytes bytes, Reply<WriteFinished> writeFinishedAction);
    Step<> LookUp(std::string fileName, Reply<ExistFinished> existFinishedAction);

    /// The device's copy when it is ahead of the cloud, or when the cloud lacks the file; none otherwise.
    Step<std::optional<Bytes>> CopyToServe(std::string fileName, bool inCloud);
    /// Uploads the bytes, and marks the device's copy as in step with the cloud once the backend has them.
    Step<MaybeError> Upload(std::string fileName, Bytes bytes);
    /// Marks the copy as ahead of the cloud with the bytes that it is to hold, or none for in step.
    Step<> MarkAhead(std::string fileName, std::optional<Bytes> ahead);
};

} // namespace Orvo::Velmora
