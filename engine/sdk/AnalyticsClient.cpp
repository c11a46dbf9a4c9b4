#include "engine/sdk/AnalyticsClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/AnalyticsFile.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/HttpClient.hpp"
#include "engine/sdk/InstallId.hpp"

#include <algorithm>

namespace engine {
namespace {

// What the collector will never take as it stands: bad lines, too large, a
// type it does not read. (Not 401, 403 or 404: those are a setting that the
// studio may fix, so the lines wait.)
bool RefusedForGood(long status) {
    return status == 400 || status == 413 || status == 415 || status == 422;
}

} // namespace

AnalyticsClient::AnalyticsClient(AnalyticsClientOptions options)
    : m_options(std::move(options)), m_installId(m_options.installId) {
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
    if (m_installId.empty()) {
        m_installId = LoadOrCreateInstallId(m_options.file.parent_path() / "install_id");
    }
    if (!IsInstallId(m_installId)) {
        Log::Warning("analytics: no install id; events stay in {}", m_options.file.string());
        return;
    }
    // Lines left by an earlier run go first.
    m_uploadRequested = m_file->HasUnsent();
    m_uploaderRunning = true;
    m_uploader = std::thread([this] { RunUploader(); });
}

AnalyticsClient::~AnalyticsClient() {
    {
        std::unique_lock lock(m_mutex);
        m_stopping = true;
        m_wake.notify_all();
        // The uploader sends what is pending; a request still running when
        // the budget is spent is abandoned.
        m_uploaderDone.wait_for(lock, m_options.shutdownBudget, [this] { return !m_uploaderRunning; });
    }
    m_cancel.store(true);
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
    std::chrono::milliseconds backoff = m_options.firstRetryDelay;
    std::chrono::milliseconds wait = m_options.uploadInterval;
    bool failing = false;
    while (!m_stopping) {
        // During a retry delay only stopping wakes the uploader early.
        m_wake.wait_for(lock, wait,
                        [this, failing] { return m_stopping || (!failing && m_uploadRequested); });
        if (m_stopping) {
            break;
        }
        m_uploadRequested = false;
        if (!m_file->HasUnsent()) {
            failing = false;
            wait = m_options.uploadInterval;
            continue;
        }
        const Outcome outcome = UploadBatch(lock, m_options.timeout);
        if (outcome.accepted) {
            failing = false;
            backoff = m_options.firstRetryDelay;
            wait = m_options.uploadInterval;
            // More waiting: send it without waiting for the interval.
            m_uploadRequested = m_file->HasUnsent();
            continue;
        }
        if (failing) {
            backoff = std::min(backoff * 2, m_options.maxRetryDelay);
        }
        failing = true;
        // A busy collector says when to come back; every other failure
        // backs off on its own.
        wait = outcome.retryAfter > std::chrono::seconds(0) ? std::chrono::milliseconds(outcome.retryAfter)
                                                            : backoff;
    }
    if (!failing) {
        DrainBeforeLeaving(lock);
    }
    m_uploaderRunning = false;
    m_uploaderDone.notify_all();
}

void AnalyticsClient::DrainBeforeLeaving(std::unique_lock<std::mutex>& lock) {
    const auto deadline = std::chrono::steady_clock::now() + m_options.shutdownBudget;
    while (m_file->HasUnsent()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0) ||
            !UploadBatch(lock, std::min(left, m_options.timeout)).accepted) {
            return;
        }
    }
}

AnalyticsClient::Outcome AnalyticsClient::UploadBatch(std::unique_lock<std::mutex>& lock,
                                                      std::chrono::milliseconds timeout) {
    const AnalyticsFile::Batch batch = m_file->ReadUnsent(m_options.batchSize);
    std::string body;
    for (std::size_t i = 0; i < batch.lines.size(); ++i) {
        const std::string& line = batch.lines[i];
        if (const auto upload = ToUploadLine(line, m_installId, batch.firstSequence + i)) {
            body += *upload;
            body += '\n';
        } else if (!line.empty()) {
            Log::Warning("analytics: skipping a broken line of {} bytes in {}", line.size(),
                         m_file->path().string());
        }
    }
    if (body.empty()) {
        m_file->MarkSent(batch); // nothing worth sending in this stretch
        return {true};
    }

    HttpRequest request;
    request.url = m_options.uploadUrl;
    request.body = std::move(body);
    request.contentType = "application/x-ndjson";
    request.timeout = timeout;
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
        m_file->MarkSent(batch);
        m_unsentLines -= std::min(m_unsentLines, batch.lines.size());
        return {true};
    }
    if (response.outcome == HttpResponse::Outcome::Answered && RefusedForGood(response.status)) {
        // Sending it again would be refused again, and hold back every line
        // after it: it is set aside in the data folder instead.
        Log::Warning("analytics: collector {} refused {} lines (status {}: {}); set aside in {}.refused",
                     UrlForLog(m_options.uploadUrl), batch.lines.size(), response.status,
                     response.body.substr(0, 200), m_file->path().string());
        m_file->SetAside(batch);
        m_file->MarkSent(batch);
        m_unsentLines -= std::min(m_unsentLines, batch.lines.size());
        return {true};
    }
    Outcome outcome;
    if (response.outcome == HttpResponse::Outcome::Answered) {
        const bool busy = response.status == 429 || response.status == 503;
        if (busy) {
            outcome.retryAfter = response.retryAfter;
        }
        Log::Warning("analytics: collector {} answered status {}; {} lines kept for a retry{}",
                     UrlForLog(m_options.uploadUrl), response.status, batch.lines.size(),
                     busy && response.retryAfter.count() > 0
                         ? fmt::format(" in {} s", response.retryAfter.count())
                         : std::string());
    } else if (response.outcome != HttpResponse::Outcome::Canceled) {
        Log::Warning("analytics: upload to {} failed: {}; {} lines kept for a retry",
                     UrlForLog(m_options.uploadUrl), response.error, batch.lines.size());
    }
    return outcome;
}

} // namespace engine
