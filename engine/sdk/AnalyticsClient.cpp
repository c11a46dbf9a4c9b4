/*
 * Writes each event to a file or to the log, and posts the file's lines to a collector from one
 * background thread. Send appends under m_mutex and raises m_uploadRequested when enough lines
 * wait; RunUploader sleeps on m_wake and calls UploadBatch, which gives up the mutex for the
 * length of the HTTP request. The file's sent offset moves only after a successful answer or past
 * a stretch with nothing to post, so a failed batch is read again from the same place.
 */
#include "engine/sdk/AnalyticsClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/AnalyticsFile.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/HttpClient.hpp"

#include <algorithm>

namespace engine {

// The members are set without the mutex because the thread starts last, when the file and the
// first upload request are in place. A null m_file therefore means log-only mode, and the uploader
// never runs with one.
AnalyticsClient::AnalyticsClient(AnalyticsClientOptions options) : m_options(std::move(options)) {
    if (m_options.file.empty()) {
        Log::Info("analytics: no data folder; events are only written to the log");
        return;
    }
    m_file = std::make_unique<AnalyticsFile>(m_options.file);
    if (!m_file->isOpen()) {
        m_file.reset();
        return;
    }
    if (m_options.uploadUrl.empty()) {
        Log::Info("analytics: no collector URL in the settings; events stay in {}", m_options.file.string());
        return;
    }
    // Lines left by an earlier run go first.
    m_uploadRequested = m_file->HasUnsent();
    m_uploader = std::thread([this] { RunUploader(); });
}

AnalyticsClient::~AnalyticsClient() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so the uploader cannot check its wait condition, miss the change and
        // then sleep through the notification.
        m_stopping = true;
    }
    // Ends a request already running, for which m_wake does nothing; without it the join could
    // last until the request times out.
    m_cancel.store(true);
    m_wake.notify_all();
    if (m_uploader.joinable()) {
        m_uploader.join();
    }
}

bool AnalyticsClient::keepsFile() const {
    std::lock_guard lock(m_mutex);
    return m_file != nullptr;
}

void AnalyticsClient::Send(const AnalyticsEvent& event) {
    const std::string line = ToJsonLine(event);
    std::lock_guard lock(m_mutex);
    // A refused line, such as one over the file's length limit, goes to the log instead and is not
    // counted as waiting.
    if (!m_file || !m_file->Append(line)) {
        Log::Info("analytics event: {}", line);
        return;
    }
    if (++m_unsentLines >= m_options.batchSize) {
        m_uploadRequested = true;
        m_wake.notify_all();
    }
}

void AnalyticsClient::UploadNow() {
    {
        std::lock_guard lock(m_mutex);
        m_uploadRequested = true;
    }
    m_wake.notify_all();
}

void AnalyticsClient::RunUploader() {
    std::unique_lock lock(m_mutex);
    std::chrono::milliseconds retryDelay = m_options.firstRetryDelay;
    bool failing = false;
    // The mutex is held throughout except while waiting and while UploadBatch is in its request,
    // so m_stopping is tested again after both.
    while (!m_stopping) {
        const auto delay = failing ? retryDelay : m_options.uploadInterval;
        // During a retry delay only stopping wakes the uploader early.
        m_wake.wait_for(lock, delay,
                        [this, failing] { return m_stopping || (!failing && m_uploadRequested); });
        if (m_stopping) {
            break;
        }
        // Cleared before the batch is read, so a request raised while the mutex is released is not
        // wiped out by this older one.
        m_uploadRequested = false;
        if (!m_file->HasUnsent()) {
            failing = false;
            continue;
        }
        if (UploadBatch(lock)) {
            failing = false;
            retryDelay = m_options.firstRetryDelay;
            // More waiting: send it without waiting for the interval.
            m_uploadRequested = m_file->HasUnsent();
        } else if (failing) {
            // The first failure waits firstRetryDelay and later ones double it: with the defaults
            // 5 s, 10 s, 20 s and so on, where 640 s is followed by 900 s, not 1280 s.
            retryDelay = std::min(retryDelay * 2, m_options.maxRetryDelay);
        } else {
            failing = true;
        }
    }
}

// The caller passes the lock held and gets it back held. Sends may append in between, but the sent
// offset is moved only here, so batch.end still fits the file afterwards.
bool AnalyticsClient::UploadBatch(std::unique_lock<std::mutex>& lock) {
    const AnalyticsFile::Batch batch = m_file->ReadUnsent(m_options.batchSize);
    std::string body;
    for (const std::string& line : batch.lines) {
        if (FromJsonLine(line)) {
            body += line;
            body += '\n';
        } else if (!line.empty()) {
            Log::Warning("analytics: skipping a broken line of {} bytes in {}", line.size(),
                         m_file->path().string());
        }
    }
    if (body.empty()) {
        m_file->MarkSent(batch.end); // nothing worth sending in this stretch
        // True, so RunUploader goes on to the lines behind this stretch at once and starts no
        // retry delay.
        return true;
    }

    HttpRequest request;
    request.url = m_options.uploadUrl;
    request.body = std::move(body);
    request.contentType = "application/x-ndjson";
    request.timeout = m_options.timeout;
    request.maxResponseBytes = 64 * 1024;
    request.cancel = &m_cancel;
    // Appends go on while the request runs; they land after batch.end.
    lock.unlock();
    const HttpResponse response = HttpPost(request);
    lock.lock();

    if (response.ok()) {
        // Counted before the lines leave the file: whoever sees them gone
        // also sees the batch counted.
        m_acceptedBatches.fetch_add(1);
        m_file->MarkSent(batch.end);
        // Lines from an earlier run were never counted, so the batch can be larger than the count:
        // with 3 counted and 50 sent, the result is 0 rather than an unsigned wrap.
        m_unsentLines -= std::min(m_unsentLines, batch.lines.size());
        return true;
    }
    if (response.outcome == HttpResponse::Outcome::Answered) {
        Log::Warning("analytics: collector {} answered status {}; {} lines kept for a retry",
                     UrlForLog(m_options.uploadUrl), response.status, batch.lines.size());
    } else if (response.outcome != HttpResponse::Outcome::Canceled) {
        Log::Warning("analytics: upload to {} failed: {}; {} lines kept for a retry",
                     UrlForLog(m_options.uploadUrl), response.error, batch.lines.size());
    }
    return false;
}

} // namespace engine
