// Some stores install a large data file beside the application, and have it fetched when it is missing.
#pragma once

#include "platform/scene/Runtime.h"

namespace Platform {

/// A desktop has none: Runtime::Find gives null unless a port installs its own.
class ExpansionFileDownloader : public Service {
public:
    virtual void Configure(const std::string& key) = 0;
    /// Empty when the external storage is not there.
    virtual std::string Folder() const = 0;
    /// Empty until the file is on the device.
    virtual std::string MainFilePath() const = 0;
    /// The device shows its own download screen.
    virtual void Fetch() = 0;
};

} // namespace Platform
