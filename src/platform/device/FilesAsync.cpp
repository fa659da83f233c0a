/*
 * Each request becomes a std::async task that first waits for the task before it, so that
 * operations run singly and in order. FileQueue holds them in a deque, and in the Input phase
 * takes the finished ones from its front and posts their callbacks to Runtime. The deque has no
 * lock, so requests and phases must come from the same thread.
 */
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/scene/Runtime.h"

#include <deque>
#include <future>

namespace Platform::Files {
namespace {

/// Runs file operations one after another, off the main thread. Its end waits for them, so quitting loses no save.
class FileQueue final : public Service {
public:
    template<class Work, class Outcome>
    void Add(Work work, std::function<void(Outcome)> done) {
        // The callback's captures stay here, where they were made; only the outcome crosses threads.
        auto outcome = std::make_shared<Outcome>();
        std::shared_future<void> previous =
            m_operations.empty() ? std::shared_future<void>() : m_operations.back().Work;
        auto task = [previous = std::move(previous), work = std::move(work), outcome]() mutable {
            // Emptying the future lets go of the earlier operation once it is over, rather than
            // keeping it as long as this task.
            if (previous.valid())
                std::exchange(previous, {}).wait();
            *outcome = work();
        };
        // A deferred launch would never count as ready, and would do its work on the thread that
        // waits.
        m_operations.push_back({std::async(std::launch::async, std::move(task)), [outcome, done = std::move(done)] {
                                    if (done)
                                        done(std::move(*outcome));
                                }});
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Input)
            return;
        // Looking only at the front keeps the callbacks in the order of the requests.
        while (!m_operations.empty() && IsOver(m_operations.front().Work)) {
            Runtime::Post(std::move(m_operations.front().Report));
            m_operations.pop_front();
        }
    }

private:
    struct Operation {
        std::shared_future<void> Work;
        std::function<void()> Report;
    };

    static bool IsOver(const std::shared_future<void>& work) {

        // Without RealTimeFiles the outcome arrives at the next Input phase, however slow the disk
        // is.
        if (!Application::Settings().RealTimeFiles)
            work.wait();
        return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // The last future of a std::async task blocks in its destructor until the task ends, which is
    // how the queue's end waits.
    std::deque<Operation> m_operations;
};

} // namespace

void ReadAsync(Path path, std::function<void(ReadResult)> done) {
    ReadAsync(std::move(path), 0, std::nullopt, std::move(done));
}

void ReadAsync(Path path, size_t offset, std::optional<size_t> count, std::function<void(ReadResult)> done) {
    Runtime::Use<FileQueue>().Add([path = std::move(path), offset, count] { return Read(path, offset, count); },
                                  std::move(done));
}

void ReplaceAsync(Path path, Bytes bytes, std::function<void(Result)> done) {
    Runtime::Use<FileQueue>().Add([path = std::move(path), bytes = std::move(bytes)] { return Replace(path, bytes); },
                                  std::move(done));
}

} // namespace Platform::Files
