#pragma once

#include "engine/assets/Png.hpp"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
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

    // Work on a decoded picture that belongs on the worker too (converting
    // it, measuring it): it runs there before the ticket counts as done, so
    // whoever waited for the ticket sees what it wrote.
    using AfterDecode = std::function<void(PngImage&)>;

    // Where a file joins the files no worker has started: after them, or
    // before them when it is needed sooner.
    enum class Place { Last, First };

    Ticket Submit(std::filesystem::path file, AfterDecode then = {}, Place place = Place::Last);
    // Held back, the workers start only the files put first; the others wait
    // for the release (a file waited for is still decoded at once).
    void HoldBack(bool held);
    // No more files are expected: each worker leaves once nothing is queued.
    // The results stay, and a file submitted after the workers have left is
    // decoded when it is waited for.
    void Close();
    // True once the ticket's file is decoded (or failed, or taken): Wait and Take return at once.
    bool IsDone(Ticket ticket);
    // Waits until the ticket's file is decoded (or failed); the result stays
    // to be taken. A file no worker has started is decoded on this thread.
    void Wait(Ticket ticket);
    // The decoded picture of a ticket (waiting as Wait does), once; empty (logged by the decoder)
    // when the file was missing or not a readable PNG, or the ticket unknown.
    std::optional<PngImage> Take(Ticket ticket);

  private:
    struct Job {
        Ticket ticket = 0;
        std::filesystem::path file;
        AfterDecode then;
        Place place = Place::Last;
    };

    void Work();
    // Decodes a job taken off the queue and hands its result over.
    void Run(Job job);
    // Under the lock: a queued file a worker may start now.
    bool Startable() const;
    // Under the lock: the ticket is still queued or being decoded.
    bool Pending(Ticket ticket) const;
    // Under the lock: the ticket's job taken off the queue (counted as running), if no worker has it.
    std::optional<Job> Claim(Ticket ticket);

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the decoder goes
    std::condition_variable m_done; // a result came
    std::deque<Job> m_jobs;
    struct Result {
        bool decoded = false; // false: the file was missing or not a readable PNG (logged)
        PngImage image;
    };
    std::map<Ticket, Result> m_results;
    std::vector<Ticket> m_running;
    Ticket m_next = 0;
    bool m_stopping = false;
    bool m_closed = false;
    bool m_heldBack = false;
    std::vector<std::thread> m_workers;
};

// The width and height a PNG file's header gives, without decoding it;
// nothing when the file is missing or does not start like a PNG.
std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& file);

} // namespace engine
