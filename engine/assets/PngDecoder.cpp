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
    for (int i = 0; i < std::max(threads, 1); ++i) {
        m_workers.emplace_back([this] { Work(); });
    }
}

PngDecoder::~PngDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

int PngDecoder::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

PngDecoder::Ticket PngDecoder::Submit(std::filesystem::path file) {
    Ticket ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        ticket = m_next++;
        m_jobs.emplace_back(ticket, std::move(file));
    }
    m_wake.notify_one();
    return ticket;
}

bool PngDecoder::IsReady(Ticket ticket) {
    std::lock_guard lock(m_mutex);
    return m_results.count(ticket) > 0;
}

std::optional<PngImage> PngDecoder::Take(Ticket ticket) {
    std::unique_lock lock(m_mutex);
    const auto queued = [&] {
        return std::any_of(m_jobs.begin(), m_jobs.end(),
                           [&](const auto& job) { return job.first == ticket; }) ||
               std::find(m_running.begin(), m_running.end(), ticket) != m_running.end();
    };
    m_done.wait(lock, [&] { return m_results.count(ticket) > 0 || !queued(); });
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

void PngDecoder::Work() {
    for (;;) {
        std::pair<Ticket, std::filesystem::path> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running.push_back(job.first);
        }
        std::optional<PngImage> image = ReadPng(job.second);
        Result result;
        if (image) {
            result.decoded = true;
            result.image = std::move(*image);
        }
        {
            std::lock_guard lock(m_mutex);
            m_results.emplace(job.first, std::move(result));
            std::erase(m_running, job.first);
        }
        m_done.notify_all();
    }
}

std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& file) {
    // Signature, then the IHDR chunk: length, type, width and height big-endian.
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(file, std::ios::binary);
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
    if (width == 0 || height == 0 || width > 0x7fffffffU || height > 0x7fffffffU) {
        return std::nullopt;
    }
    return std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace engine
