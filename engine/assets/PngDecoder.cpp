/*
 * Decodes PNG files on worker threads and hands out each result by ticket. Submit queues a job, a
 * worker in Work moves it to the running list, and Run decodes it and stores the result for Take,
 * which removes it. The queue, running list, results and flags are shared under m_mutex, while
 * decoding and callbacks run outside it. m_wake tells workers that the queue or a flag has
 * changed; m_done tells waiters that a job has ended.
 */
#include "engine/assets/PngDecoder.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

PngDecoder::PngDecoder(int threads) {
    // The image library sets its PNG reader up on first use: done here, on
    // this thread, so workers never race to do it.
    IMG_Init(IMG_INIT_PNG);
    // At least one worker is started even for zero or a negative count, or queued jobs would have
    // nobody to run them.
    for (int i = 0; i < std::max(threads, 1); ++i) {
        m_workers.emplace_back([this] { Work(); });
    }
}

PngDecoder::~PngDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Jobs not yet started are dropped; those already running finish before join returns.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

int PngDecoder::DefaultThreads() {
    // hardware_concurrency may return 0 when the count is unknown; that gives -1 here, raised to
    // 1. Four cores give 3 threads, sixteen give 4.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

PngDecoder::Ticket PngDecoder::Submit(std::filesystem::path file, AfterDecode then, Place place) {
    Ticket ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        ticket = m_next++;
        Job job{ticket, std::move(file), std::move(then), place};
        // Of several jobs put first, the newest runs first, since each goes in front of the
        // others.
        if (place == Place::First) {
            m_jobs.push_front(std::move(job));
        } else {
            m_jobs.push_back(std::move(job));
        }
    }
    m_wake.notify_one();
    return ticket;
}

void PngDecoder::HoldBack(bool held) {
    {
        std::lock_guard lock(m_mutex);
        m_heldBack = held;
    }
    // Releasing the hold may make many jobs startable at once, so every worker is woken.
    m_wake.notify_all();
}

// Call with m_mutex held. While files are held back, only a job put first may start, and looking
// at the front job is enough.
bool PngDecoder::Startable() const {
    // Files put first are at the front of the queue.
    return !m_jobs.empty() && (!m_heldBack || m_jobs.front().place == Place::First);
}

// Lets the workers leave once the queue is empty. If jobs are still held back, the workers keep
// waiting until the hold ends.
void PngDecoder::Close() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
}

// Call with m_mutex held. A ticket found in neither list counts as finished, also when its result
// has already been taken.
bool PngDecoder::Pending(Ticket ticket) const {
    return std::any_of(m_jobs.begin(), m_jobs.end(), [&](const Job& job) { return job.ticket == ticket; }) ||
           std::find(m_running.begin(), m_running.end(), ticket) != m_running.end();
}

// Call with m_mutex held. The job goes from queue to running list under one lock, so Pending stays
// true for it throughout. Returns nothing if a worker already has it.
std::optional<PngDecoder::Job> PngDecoder::Claim(Ticket ticket) {
    const auto queued =
        std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Job& job) { return job.ticket == ticket; });
    if (queued == m_jobs.end()) {
        return std::nullopt;
    }
    Job job = std::move(*queued);
    m_jobs.erase(queued);
    m_running.push_back(job.ticket);
    return job;
}

bool PngDecoder::IsDone(Ticket ticket) {
    std::lock_guard lock(m_mutex);
    return !Pending(ticket);
}

void PngDecoder::Wait(Ticket ticket) {
    std::unique_lock lock(m_mutex);
    // Still in the queue: decoded here at once rather than after the files before it.
    if (std::optional<Job> job = Claim(ticket)) {
        // Run takes the mutex itself, so holding it here would deadlock. A claimed job runs on the
        // calling thread, even while files are held back.
        lock.unlock();
        Run(std::move(*job));
        lock.lock();
    }
    m_done.wait(lock, [&] { return !Pending(ticket); });
}

// Blocks until the job has ended. A result can be taken once: a second call finds no entry and
// returns nothing, as a failed decode does.
std::optional<PngImage> PngDecoder::Take(Ticket ticket) {
    Wait(ticket);
    std::lock_guard lock(m_mutex);
    const auto found = m_results.find(ticket);
    if (found == m_results.end()) {
        return std::nullopt;
    }
    Result result = std::move(found->second);
    m_results.erase(found);
    if (!result.decoded) {
        return std::nullopt;
    }
    return std::optional<PngImage>(std::in_place, std::move(result.image));
}

void PngDecoder::Run(Job job) {
    std::optional<PngImage> image = ReadPng(job.file);
    Result result;
    if (image) {
        if (job.then) {
            // Runs on whichever thread decoded the file, a worker or one inside Wait, and before
            // the result is published, so its changes to the image are in what Take returns.
            job.then(*image);
        }
        result.decoded = true;
        result.image = std::move(*image);
    }
    {
        // Storing the result and leaving the running list happen under one lock, so whoever sees
        // the ticket as finished also finds its result.
        std::lock_guard lock(m_mutex);
        m_results.emplace(job.ticket, std::move(result));
        std::erase(m_running, job.ticket);
    }
    m_done.notify_all();
}

void PngDecoder::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || (m_closed && m_jobs.empty()) || Startable(); });
            // Without a stop, nothing startable at this point means that the decoder is closed and
            // the queue is empty.
            if (m_stopping || !Startable()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running.push_back(job.ticket);
        }
        Run(std::move(job));
    }
}

// Reads only the first 24 bytes, so the size is known without decoding; the rest of the file is
// not checked.
std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& file) {
    // Signature, then the IHDR chunk: length, type, width and height big-endian.
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 24 bytes makes the read fail. The chunk type sits at byte 12, after 8
    // bytes of signature and 4 of length.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) ||
        !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    // Zero is not a valid PNG side, and anything above 0x7fffffff would not fit the int returned.
    if (width == 0 || height == 0 || width > 0x7fffffffU || height > 0x7fffffffU) {
        return std::nullopt;
    }
    return std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace engine
