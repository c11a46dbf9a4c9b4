#pragma once

#include "engine/sdk/Analytics.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class AnalyticsFile;

struct AnalyticsClientOptions {
    std::filesystem::path file; // JSON lines in the data folder; empty: events are only logged
    std::string uploadUrl;      // collector taking POSTed JSON lines; empty: no upload
    std::size_t batchSize = 50; // lines per request; a full batch is sent at once
    std::chrono::milliseconds uploadInterval{60'000}; // how long a partial batch waits
    std::chrono::milliseconds firstRetryDelay{5'000};
    std::chrono::milliseconds maxRetryDelay{15 * 60'000};
    std::chrono::milliseconds timeout{10'000};
    // How long going away may spend sending what is pending (a quit right
    // after a level still delivers it); cut short by a failure.
    std::chrono::milliseconds shutdownBudget{2'000};
    // The anonymous id every uploaded line carries; empty: the one kept in
    // the file's folder (made there the first time).
    std::string installId;
};

// Our analytics client: every event becomes one line of the file at once;
// an uploader thread posts the lines in batches and drops them only after a
// 2xx answer, retrying a failure with a doubling delay, or after the delay a
// busy collector asks for (429 or 503 with Retry-After). A batch refused for
// good (400, 413, 415, 422) is set aside beside the file. Lines not yet
// accepted wait in the file for the next run.
class AnalyticsClient final : public AnalyticsSink {
  public:
    explicit AnalyticsClient(AnalyticsClientOptions options);
    // Sends what is pending within the shutdown budget, then stops the
    // uploader, abandoning a request still in flight.
    ~AnalyticsClient() override;

    void Send(const AnalyticsEvent& event) override;
    // Uploads what is pending without waiting for the interval (not during a
    // retry delay).
    void UploadNow();

    bool keepsFile() const;
    const std::string& installId() const { return m_installId; }
    std::uint64_t acceptedBatches() const { return m_acceptedBatches.load(); }

  private:
    struct Outcome {
        bool accepted = false;
        std::chrono::seconds retryAfter{0}; // asked for by a busy collector
    };

    void RunUploader();
    // Sends batches until nothing is pending, one fails or the budget is spent.
    void DrainBeforeLeaving(std::unique_lock<std::mutex>& lock);
    Outcome UploadBatch(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout);

    const AnalyticsClientOptions m_options;
    std::string m_installId;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_uploaderDone;
    bool m_uploaderRunning = false;
    std::unique_ptr<AnalyticsFile> m_file;
    std::size_t m_unsentLines = 0;
    bool m_uploadRequested = false;
    bool m_stopping = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<std::uint64_t> m_acceptedBatches{0};
    std::thread m_uploader;
};

} // namespace engine
