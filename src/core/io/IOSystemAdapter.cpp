/*
 * Checks requests and runs the transformers, leaving the storage itself to the derived adapters.
 * Write cuts out the requested range, transforms it and passes the result to PerformWrite; Read
 * lets PerformRead fetch the bytes and undoes the transformers in its callback. Init must have
 * succeeded before either is admitted. Empty callbacks are filled in at the entrance, so later
 * steps call them without a test.
 */
#include "core/io/IOSystemAdapter.h"

#include "core/io/BufferTransformers.h"

#include <filesystem>

namespace Orvo::Velmora {
namespace {

template<class... Args>
void FillIfEmpty(std::function<void(Args...)>& callback) {
    if (!callback)
        callback = [](Args...) {};
}

/// Passes the buffer through each transformer in turn, up to the first error.
MaybeError RunChain(auto&& transformers, auto operation, Bytes& buffer) {
    for (const Ref<IOBufferTransformer>& transformer : transformers) {
        // A read may outlast the systems scene.
        if (!transformer)
            return Error{Error::Codes::InvalidRequest, "A buffer transformer is missing"};
        // Each transformer gets a fresh output, so it never writes into the buffer it is reading.
        Bytes output;
        if (MaybeError error = std::invoke(operation, *transformer, buffer, output))
            return error;
        buffer = std::move(output);
    }
    return std::nullopt;
}

} // namespace

std::optional<ByteView> FileRequest::RangeOf(ByteView bytes) const {
    // Offset is tested first, which keeps the subtraction from going negative; comparing with the
    // remainder also avoids overflow in Offset + Count. For 10 bytes and Offset 4, Count 6 fits, 7
    // does not, and 0 gives the last 6. Offset 10 with Count 0 is a valid empty range.
    if (Offset < 0 || Offset > std::ssize(bytes) || Count > std::ssize(bytes) - Offset)
        return std::nullopt;
    return bytes.subspan(static_cast<size_t>(Offset), Count > 0 ? static_cast<size_t>(Count) : std::dynamic_extent);
}

void IOSystemAdapter::Init(Succeeded initSucceeded, Failed initFailed) {
    FillIfEmpty(initSucceeded);
    FillIfEmpty(initFailed);
    // A repeated Init succeeds at once without running PerformInit again.
    if (m_initialized)
        initSucceeded();
    else
        PerformInit(std::move(initSucceeded), std::move(initFailed));
}

void IOSystemAdapter::PerformInit(Succeeded initSucceeded, Failed) {
    m_initialized = true;
    initSucceeded();
}

void IOSystemAdapter::Write(std::optional<FileWriteRequest> request, const Transformers& bufferTransformers,
                            Succeeded writeSucceeded, Failed writeFailed) {
    FillIfEmpty(writeSucceeded);
    FillIfEmpty(writeFailed);
    // Must come before the request is dereferenced below, since it also rejects an absent one.
    if (const MaybeError error = Admit(request.has_value()))
        return writeFailed(*error);
    const std::optional<ByteView> range = request->RangeOf(request->Data);
    if (!range)
        return writeFailed(RangeError(*request));

    Bytes buffer(range->begin(), range->end());
    if (bufferTransformers)
        if (const MaybeError error = RunChain(*bufferTransformers, &IOBufferTransformer::Transform, buffer))
            return writeFailed(*error);
    // The new request carries only the names, so Offset and Count fall back to 0 and cover the
    // whole transformed buffer, whose length may differ from the original range.
    PerformWrite({{request->FileName, request->FilePath}, std::move(buffer)}, std::move(writeSucceeded),
                 std::move(writeFailed));
}

void IOSystemAdapter::Read(const std::optional<FileRequest>& request, Transformers bufferTransformers,
                           Loaded loadSucceeded, Failed loadFailed) {
    FillIfEmpty(loadSucceeded);
    FillIfEmpty(loadFailed);
    if (const MaybeError error = Admit(request.has_value()))
        return loadFailed(*error);

    // Holds its own copies of the transformers and callbacks, as the read may finish after this
    // call. loadFailed is needed twice: here for a failed transformer, and below for a failed
    // read.
    const auto unwrap = [transformers = std::move(bufferTransformers), loadSucceeded, loadFailed](FileResponse stored) {
        if (transformers)
            if (const MaybeError error =
                    RunChain(std::views::reverse(*transformers), &IOBufferTransformer::ReverseTransform, stored.Data))
                return loadFailed(*error);
        loadSucceeded(std::move(stored));
    };
    // The adapter applies the range to the stored bytes, before the transformers are undone.
    PerformRead(*request, unwrap, std::move(loadFailed));
}

std::string IOSystemAdapter::CombinePaths(std::string_view path1, std::string_view path2) const {
    return (std::filesystem::path(path1) / path2).string();
}

std::string IOSystemAdapter::LocationOf(const FileRequest& request) const {
    return GetAbsolutePath(CombinePaths(request.FilePath, request.FileName));
}

Error IOSystemAdapter::RangeError(const FileRequest& request) {
    return {Error::Codes::InvalidArgument, "The range lies outside the bytes of " + request.FileName};
}

MaybeError IOSystemAdapter::Admit(bool hasRequest) const {
    if (!m_initialized)
        return Error{Error::Codes::InitRequired, "Initialization required"};
    if (!hasRequest)
        return Error{Error::Codes::InvalidRequest, "Request is null"};
    return std::nullopt;
}

} // namespace Orvo::Velmora
