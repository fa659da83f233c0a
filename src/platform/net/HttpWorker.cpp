#include "platform/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <list>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int BusyPollMilliseconds = 50; ///< How soon a stall or a cancellation is noticed.
constexpr int IdlePollMilliseconds = 60'000;
constexpr long MaxRedirections = 8;

std::string Trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(Blanks) - first + 1));
}

/// A transfer while the library works on it.
class Exchange {
public:
    Exchange(CURLM* multi, std::shared_ptr<HttpTransfer> transfer) : m_multi(multi), m_transfer(std::move(transfer)) {
        SetConnectionOptions();
        SetMethodAndHeaders();
        curl_multi_add_handle(m_multi, m_easy);
    }

    ~Exchange() {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
        m_transfer->Finish();
    }

    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    bool Is(const CURL* easy) const { return easy == m_easy; }

    void Conclude(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        m_transfer->Response.Status = static_cast<int>(status);
        if (code != CURLE_OK)
            Fail(code == CURLE_WRITE_ERROR ? "The reply is too long" : curl_easy_strerror(code));
    }

    /// True when the exchange was cancelled or has stalled, and is now failed.
    bool GiveUp() {
        if (m_transfer->Cancelled)
            Fail("Cancelled");
        else if (Clock::now() - m_lastActivity > std::chrono::duration<float>(m_transfer->StallSeconds))
            Fail("The reply has stalled");
        return m_transfer->Response.IsNetworkError();
    }

private:
    void Fail(const char* reason) {
        m_transfer->Response.NetworkError = reason;
        m_transfer->Response.Body.clear();
    }

    void SetConnectionOptions() {
        const HttpRequest& request = m_transfer->Request;
        curl_easy_setopt(m_easy, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, request.FollowRedirections ? 1L : 0L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, MaxRedirections);
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds * 1000.0f));
        // A proxy named by the environment could not reach this machine's loopback.
        if (request.Url.starts_with("http://127.0.0.1:"))
            curl_easy_setopt(m_easy, CURLOPT_PROXY, "");

        curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
        curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &Exchange::OnProgress);
        curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    }

    void SetMethodAndHeaders() {
        const HttpRequest& request = m_transfer->Request;
        if (request.Method == HttpMethod::Head) {
            curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
        } else if (request.Method != HttpMethod::Get) {
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, request.Body.data());
            if (request.Method == HttpMethod::Put)
                curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, "PUT");
            if (std::ranges::none_of(request.Headers,
                                     [](const auto& header) { return header.first == "Content-Type"; }))
                m_headers = curl_slist_append(m_headers, "Content-Type: application/octet-stream");
        }
        for (const auto& [name, value] : request.Headers)
            m_headers = curl_slist_append(m_headers, (name + ": " + value).c_str());
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    }

    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        HttpHeaders& headers = exchange.m_transfer->Response.Headers;
        const std::string_view line(data, size);
        if (line.starts_with("HTTP/"))
            headers.clear(); // Those were a redirection's.
        else if (const std::size_t colon = line.find(':'); colon != line.npos)
            headers.emplace_back(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
        exchange.m_lastActivity = Clock::now();
        return size;
    }

    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self) {
        HttpTransfer& transfer = *static_cast<Exchange*>(self)->m_transfer;
        if (transfer.Response.Body.size() + size > transfer.Request.MaxReplyBytes)
            return 0;
        transfer.Response.Body.append(data, size);
        transfer.BytesReceived = transfer.Response.Body.size();
        return size;
    }

    static int OnProgress(void* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto& exchange = *static_cast<Exchange*>(self);
        exchange.m_transfer->BytesExpected = static_cast<std::uint64_t>(expected);
        if (std::exchange(exchange.m_bytesMoved, received + sent) != received + sent)
            exchange.m_lastActivity = Clock::now();
        return 0;
    }

    CURLM* m_multi;
    std::shared_ptr<HttpTransfer> m_transfer;
    CURL* m_easy = curl_easy_init();
    curl_slist* m_headers = nullptr;
    curl_off_t m_bytesMoved = 0;
    Clock::time_point m_lastActivity = Clock::now();
};

void RemoveConcluded(CURLM* multi, std::list<Exchange>& exchanges) {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
        const auto exchange = std::ranges::find_if(exchanges, [&](auto& e) { return e.Is(message->easy_handle); });
        exchange->Conclude(message->data.result);
        exchanges.erase(exchange);
    }
}

} // namespace

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    m_thread = std::thread(&HttpWorker::Run, this);
}

HttpWorker::~HttpWorker() {
    m_stopping = true;
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    const std::scoped_lock lock(m_mutex);
    m_newTransfers.push_back(std::move(transfer));
    curl_multi_wakeup(m_multi);
}

std::vector<std::shared_ptr<HttpTransfer>> HttpWorker::TakeNewTransfers() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_newTransfers, {});
}

void HttpWorker::Run() {
    std::list<Exchange> exchanges;
    while (!m_stopping) {
        for (auto& transfer : TakeNewTransfers())
            exchanges.emplace_back(m_multi, std::move(transfer));
        int running = 0;
        curl_multi_perform(m_multi, &running);
        RemoveConcluded(m_multi, exchanges);
        exchanges.remove_if([](Exchange& exchange) { return exchange.GiveUp(); });
        curl_multi_poll(m_multi, nullptr, 0, exchanges.empty() ? IdlePollMilliseconds : BusyPollMilliseconds, nullptr);
    }
}

} // namespace Platform
