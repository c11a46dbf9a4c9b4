#pragma once

#include "engine/assets/Png.hpp"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// Decodes PNG files on a few worker threads while the main thread goes on
// building; the main thread takes each result by its ticket (waiting for
// it if need be) and does the GPU side itself. Results pass from the workers
// to the taker under one lock. Going away, it drops the files no worker has
// started and joins the workers.
class PngDecoder {
  public:
    using Ticket = std::size_t;

    // `threads` workers (at least one).
    explicit PngDecoder(int threads = DefaultThreads());
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
    ~PngDecoder();

    // A few cores, leaving one to the main thread.
    static int DefaultThreads();

    Ticket Submit(std::filesystem::path file);
    // True once the ticket's file is decoded (or failed), so Take will not wait.
    bool IsReady(Ticket ticket);
    // The decoded picture of a ticket, once; empty (logged by the decoder)
    // when the file was missing or not a readable PNG, or the ticket unknown.
    std::optional<PngImage> Take(Ticket ticket);

  private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the decoder goes
    std::condition_variable m_done; // a result came
    std::deque<std::pair<Ticket, std::filesystem::path>> m_jobs;
    struct Result {
        bool decoded = false; // false: the file was missing or not a readable PNG (logged)
        PngImage image;
    };
    std::map<Ticket, Result> m_results;
    std::vector<Ticket> m_running;
    Ticket m_next = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

// The width and height a PNG file's header gives, without decoding it;
// nothing when the file is missing or does not start like a PNG.
std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& file);

} // namespace engine
