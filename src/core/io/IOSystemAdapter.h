// A place where named files can be kept. Each operation ends in exactly one of its two callbacks, on the main thread,
// possibly before it returns. Either callback may be empty.
#pragma once

#include "core/io/Error.h"
#include "platform/device/Bytes.h"
#include "platform/reflect/Ref.h"

namespace Orvo::Velmora {

class IOBufferTransformer;

struct FileRequest {
    /// The requested range of a file's bytes, or none when they do not hold it.
    std::optional<ByteView> RangeOf(ByteView bytes) const;

    std::string FileName;
    std::string FilePath; ///< The folder, relative to the adapter's root.
    int Offset = 0;
    int Count = 0; ///< 0 or less means up to the end.
};

/// The range is one of Data; it becomes the whole file.
struct FileWriteRequest : FileRequest {
    int64_t ActualCount() const { return Count > 0 ? Count : std::ssize(Data) - Offset; }

    Bytes Data;
};

struct FileResponse {
    Bytes Data;
};

class IOSystemAdapter {
public:
    using Succeeded = std::function<void()>;
    using Loaded = std::function<void(FileResponse)>;
    using Answered = std::function<void(bool exists)>;
    using Failed = std::function<void(Error)>;
    /// Applied in order on writing, and in reverse on reading.
    using Transformers = std::optional<std::vector<Ref<IOBufferTransformer>>>;

    virtual ~IOSystemAdapter() = default;

    bool IsInitialized() const { return m_initialized; }

    void Init(Succeeded initSucceeded, Failed initFailed);
    void Write(std::optional<FileWriteRequest> request, const Transformers& bufferTransformers,
               Succeeded writeSucceeded, Failed writeFailed);
    void Read(const std::optional<FileRequest>& request, Transformers bufferTransformers, Loaded loadSucceeded,
              Failed loadFailed);
    /// Works before Init.
    virtual void Exist(const FileRequest& request, Answered existSucceded, Failed existFailed) = 0;

    virtual std::string CombinePaths(std::string_view path1, std::string_view path2) const;
    virtual std::string GetAbsolutePath(std::string_view relativePath) const = 0;

protected:
    // The callbacks that these get are never empty.
    virtual void PerformInit(Succeeded initSucceeded, Failed initFailed);
    /// The request's range is all of its Data.
    virtual void PerformWrite(FileWriteRequest request, Succeeded writeSucceeded, Failed writeFailed) = 0;
    virtual void PerformRead(const FileRequest& request, Loaded loadSucceeded, Failed loadFailed) = 0;

    std::string LocationOf(const FileRequest& request) const;
    static Error RangeError(const FileRequest& request);

private:
    MaybeError Admit(bool hasRequest) const;

    bool m_initialized = false;
};

} // namespace Orvo::Velmora
