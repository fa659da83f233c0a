// Keeps a controller's bytes as a cloud file of the player's, exactly as they are given. Every failure is reported as
// InvalidRequest, so that a backend which cannot be reached is never taken for a file that does not exist.
#pragma once

#include "core/playerdata/DataStorage.h"

namespace Orvo::Velmora {

class OnlineDataStorage final : public DataStorage {
public:
    void Read(const std::string& fileName, ReadFinished readFinishedAction) override;
    void Write(const std::string& fileName, Bytes bytes, WriteFinished writeFinishedAction) override;
    void Exist(const std::string& fileName, ExistFinished existFinishedAction) override;
};

} // namespace Orvo::Velmora
