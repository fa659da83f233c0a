// The thread that runs HTTP exchanges, any number side by side. Only HttpClient uses it.
#pragma once

#include "platform/net/HttpMessages.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

/// One exchange, shared by the two threads. `Response` is the worker's until `Finished` is set.
struct HttpTransfer {
    void Finish() {
        Finished = true;
        Finished.notify_all();
    }

    HttpRequest Request;
    float StallSeconds = 0.0f;
    HttpResponse Response;
    std::atomic<std::uint64_t> BytesReceived = 0;
    std::atomic<std::uint64_t> BytesExpected = 0; ///< 0 until the server has said.
    std::atomic<bool> Cancelled = false;
    std::atomic<bool> Finished = false;
};

class HttpWorker {
public:
    HttpWorker();
    /// Abandons what is still in flight.
    ~HttpWorker();

    void Start(std::shared_ptr<HttpTransfer> transfer);

private:
    void Run();
    std::vector<std::shared_ptr<HttpTransfer>> TakeNewTransfers();

    void* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<HttpTransfer>> m_newTransfers;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace Platform
