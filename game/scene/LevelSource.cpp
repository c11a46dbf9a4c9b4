#include "game/scene/LevelSource.hpp"

#include "engine/assets/ContentFolder.hpp"
#include "game/scene/LevelAssets.hpp"
#include "game/scene/LevelFactory.hpp"

#include <algorithm>
#include <chrono>
// AddressSanitizer brings its own allocator: glibc's heaps are not where the
// memory is, and trimming them from several workers at once crashed in glibc.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define SPRITZ_TRIM_HEAPS 1
#include <malloc.h>
#endif

namespace spritz {
namespace {

std::shared_ptr<const LevelAssets> Build(const std::shared_ptr<const LoadedLevel>& level,
                                         const std::filesystem::path& file, const std::string& descriptor) {
    if (level) {
        return AssetsOfLevel(*level);
    }
    engine::FetchContentFolder(file.parent_path());
    return LoadLevelAssets(file, descriptor);
}

// The levels dropped before this one was built freed megabytes inside the
// heaps (the worker threads' heaps among them); hand the free pages back to
// the system so that resident memory follows what is held.
void ReturnFreedMemory() {
#ifdef SPRITZ_TRIM_HEAPS
    malloc_trim(0);
#endif
}

bool Finished(const std::future<std::shared_ptr<const LevelAssets>>& pending) {
    return pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

struct Holding {
    const void* list = nullptr; // of the played level
    std::weak_ptr<LevelSource> played;
    std::weak_ptr<LevelSource> next;
    // Where `next` was found, while it is still to be made ready.
    std::weak_ptr<const LevelSources> nextList;
    std::size_t nextIndex = 0;
    std::weak_ptr<LevelSource> shown;
    const void* resumeList = nullptr;
    std::weak_ptr<LevelSource> resume; // where the list left for another goes on
    std::vector<std::weak_ptr<LevelSource>> holders;

    void Remember(const std::shared_ptr<LevelSource>& source) {
        const auto known = std::find_if(holders.begin(), holders.end(),
                                        [&](const auto& holder) { return holder.lock() == source; });
        if (known == holders.end()) {
            holders.push_back(source);
        }
    }

    // Drops every holder that is none of the three kept ones.
    void DropOthers() {
        const auto kept = [&](const std::shared_ptr<LevelSource>& source) {
            return source == played.lock() || source == next.lock() || source == shown.lock() ||
                   source == resume.lock();
        };
        std::erase_if(holders, [&](const std::weak_ptr<LevelSource>& holder) {
            const std::shared_ptr<LevelSource> source = holder.lock();
            if (!source) {
                return true;
            }
            if (kept(source)) {
                return false;
            }
            source->Drop();
            return !source->Holds();
        });
    }
};

Holding& TheHolding() {
    static Holding holding;
    return holding;
}

struct Candidate {
    std::shared_ptr<LevelSource> source; // null when no level of the list loads
    LevelSource::Readiness readiness = LevelSource::Readiness::Damaged;
};

// The level played for the one at `index`: the first from there on that is
// not known to be damaged, asked to get ready.
Candidate PlayedFor(const LevelSources& list, std::size_t index) {
    for (std::size_t step = 0; step < list.size(); ++step) {
        const std::shared_ptr<LevelSource>& source = list[(index + step) % list.size()];
        if (const LevelSource::Readiness readiness = source->Prepare();
            readiness != LevelSource::Readiness::Damaged) {
            return {source, readiness};
        }
    }
    return {};
}

} // namespace

LevelSource::LevelSource(std::shared_ptr<const LoadedLevel> level)
    : m_level(std::move(level)), m_descriptor(m_level->descriptor.name) {}

LevelSource::LevelSource(std::filesystem::path descriptorFile, std::string descriptor)
    : m_file(std::move(descriptorFile)), m_descriptor(std::move(descriptor)) {}

LevelSource::~LevelSource() {
    if (m_pending.valid()) {
        m_pending.wait();
    }
}

std::shared_ptr<const LevelAssets> LevelSource::Assets() {
    if (m_pending.valid()) {
        m_assets = m_pending.get();
        m_damaged = m_assets == nullptr;
    }
    if (!m_assets && !m_damaged) {
        m_assets = Build(m_level, m_file, m_descriptor);
        m_damaged = m_assets == nullptr;
    }
    return m_assets;
}

void LevelSource::Prefetch() {
    if (m_assets || m_pending.valid() || m_damaged) {
        return;
    }
    // The worker gets its own copies: the source may be dropped meanwhile.
    m_pending = std::async(std::launch::async, [level = m_level, file = m_file, descriptor = m_descriptor] {
        std::shared_ptr<const LevelAssets> assets = Build(level, file, descriptor);
        ReturnFreedMemory();
        return assets;
    });
}

LevelSource::Readiness LevelSource::Prepare() {
    if (Finished(m_pending)) {
        m_assets = m_pending.get();
        m_damaged = m_assets == nullptr;
    }
    if (m_assets) {
        return Readiness::Ready;
    }
    if (m_damaged) {
        return Readiness::Damaged;
    }
    Prefetch();
    return Readiness::Reading;
}

void LevelSource::Drop() {
    m_assets.reset();
    if (Finished(m_pending)) {
        m_damaged = m_pending.get() == nullptr;
    }
}

bool PrepareLevel(const LevelSources& list, std::size_t index) {
    const Candidate candidate = PlayedFor(list, index);
    if (candidate.source) {
        // Held like any other level, so that a start given up does not keep it.
        TheHolding().Remember(candidate.source);
    }
    return candidate.readiness != LevelSource::Readiness::Reading;
}

void NoteLevelPlayed(const std::shared_ptr<const LevelSources>& list, std::size_t played, std::size_t next) {
    Holding& holding = TheHolding();
    const void* id = list.get();
    if (id == holding.resumeList) {
        holding.resume.reset();
        holding.resumeList = nullptr;
    } else if (id != holding.list && holding.resume.expired()) {
        holding.resume = holding.next;
        holding.resumeList = holding.list;
    }
    holding.list = id;
    holding.played = (*list)[played];
    holding.next = (*list)[next];
    holding.nextList = list;
    holding.nextIndex = next;
    holding.shown.reset();
    holding.Remember((*list)[played]);
    holding.Remember((*list)[next]);
    holding.DropOthers();
    PrepareNextLevel();
}

void PrepareNextLevel() {
    Holding& holding = TheHolding();
    const std::shared_ptr<const LevelSources> list = holding.nextList.lock();
    if (!list) {
        return;
    }
    const Candidate candidate = PlayedFor(*list, holding.nextIndex);
    if (candidate.source) {
        holding.next = candidate.source;
        holding.Remember(candidate.source);
    }
    if (candidate.readiness != LevelSource::Readiness::Reading) {
        holding.nextList.reset();
    }
}

void NoteLevelShown(const std::shared_ptr<LevelSource>& shown) {
    Holding& holding = TheHolding();
    holding.shown = shown;
    holding.Remember(shown);
    holding.DropOthers();
}

std::vector<std::string> HeldLevelAssets() {
    std::vector<std::string> held;
    for (const std::weak_ptr<LevelSource>& holder : TheHolding().holders) {
        if (const auto source = holder.lock(); source && source->Holds()) {
            held.push_back(source->descriptor());
        }
    }
    return held;
}

} // namespace spritz
