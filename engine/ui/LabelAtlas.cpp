/*
 * Packs label pixels into a few shared square textures. Store pads the label, resets pages whose
 * labels are all gone, and then looks for room: in the present pages, after a repack if less than
 * half of their area is live, and last in a new page. Pages hold only weak references, so a label
 * frees its place by dropping its slot. Repacking rewrites live slots in place, so a slot's page
 * and rectangle may change during any Store call.
 */
#include "engine/ui/LabelAtlas.hpp"

#include "engine/render/Texture2D.hpp"

#include <algorithm>

namespace engine {

namespace {

// Transparent texels around each label, so smooth sampling at its edge never
// picks up a neighbour.
constexpr int kPadding = 2;

} // namespace

UiRect LabelAtlas::Slot::uvRect() const {
    const auto size = static_cast<float>(kPageSize);
    return {pixels.x / size, pixels.y / size, pixels.width / size, pixels.height / size};
}

LabelAtlas& LabelAtlas::Instance() {
    static LabelAtlas atlas;
    return atlas;
}

void LabelAtlas::Clear() {
    // Slots still held share ownership of their page texture, so it outlives this call, but the
    // atlas no longer counts or repacks them.
    m_pages.clear();
}

bool LabelAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    // The shortest shelf that takes the height without wasting much of it.
    Shelf* best = nullptr;
    // A label never goes on a lower shelf, nor on one more than a quarter plus 4 texels taller
    // than itself. A height of 20 accepts shelves from 20 to 29, which stops small labels from
    // using up tall shelves.
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= height && shelf.height <= height + height / 4 + 4 &&
            shelf.x + width <= kPageSize && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A new shelf starts where the last one ends and takes this label's height for good. Its width
    // is not tested here: Store has already refused labels wider than a page.
    if (best == nullptr) {
        const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
        if (top + height > kPageSize) {
            return false;
        }
        page.shelves.push_back({top, height, 0});
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    // Shelves only fill from left to right. Space behind a freed label comes back when the whole
    // page empties or is repacked.
    best->x += width;
    return true;
}

void LabelAtlas::ReleaseEmptyPages() {
    for (Page& page : m_pages) {
        std::erase_if(page.slots, [](const std::weak_ptr<Slot>& slot) { return slot.expired(); });
        if (page.slots.empty()) {
            page.shelves.clear(); // nothing lives here: start the page afresh
        }
    }
}

std::shared_ptr<LabelAtlas::Slot> LabelAtlas::Allocate(int width, int height, bool mayGrow) {
    for (Page& page : m_pages) {
        int x = 0;
        int y = 0;
        if (Place(page, width, height, x, y)) {
            auto slot = std::make_shared<Slot>();
            slot->page = page.texture;
            // The stored rectangle leaves out the padding, while the shelf has reserved it; code
            // that measures a slot's footprint must add it again.
            slot->pixels = {static_cast<float>(x + kPadding), static_cast<float>(y + kPadding),
                            static_cast<float>(width - 2 * kPadding),
                            static_cast<float>(height - 2 * kPadding)};
            page.slots.push_back(slot);
            return slot;
        }
    }
    if (mayGrow && m_pages.size() < kMaxPages) {
        m_pages.push_back(
            {std::make_shared<Texture2D>(kPageSize, kPageSize, Color32{255, 255, 255, 0}, "labels"), {}, {}});
        // The retry may not grow, so one call adds at most one page.
        return Allocate(width, height, false);
    }
    return nullptr;
}

std::shared_ptr<const LabelAtlas::Slot> LabelAtlas::Store(const Texture2D& pixels) {
    const int width = pixels.width() + 2 * kPadding;
    const int height = pixels.height() + 2 * kPadding;
    if (width > kPageSize || height > kPageSize) {
        return nullptr;
    }
    ReleaseEmptyPages();
    // Only an atlas without pages may grow at this first attempt; otherwise repacking gets its
    // chance before a new page.
    auto slot = Allocate(width, height, m_pages.empty());
    // With one page of 1024x1024, this repacks when the live labels and their padding cover less
    // than 524288 texels.
    if (!slot && LiveArea() * 2 < m_pages.size() * kPageSize * kPageSize) {
        // Mostly texts that changed since: pack the live ones tight instead of growing.
        Repack();
        slot = Allocate(width, height, false);
    }
    if (!slot) {
        slot = Allocate(width, height, true);
    }
    if (!slot) {
        return nullptr;
    }
    Copy(pixels, {0, 0, static_cast<float>(pixels.width()), static_cast<float>(pixels.height())}, *slot->page,
         static_cast<int>(slot->pixels.x), static_cast<int>(slot->pixels.y));
    return slot;
}

void LabelAtlas::Repack() {
    // Every live label, tallest first, into fresh pages; the slots keep their
    // identity, so the labels holding them follow.
    std::vector<std::shared_ptr<Slot>> live;
    for (Page& page : m_pages) {
        for (const auto& weak : page.slots) {
            if (auto slot = weak.lock()) {
                live.push_back(std::move(slot));
            }
        }
    }
    // Tall labels open the shelves and slightly shorter ones can then join them; in the opposite
    // order each taller label would need a new shelf.
    std::stable_sort(live.begin(), live.end(),
                     [](const auto& a, const auto& b) { return a->pixels.height > b->pixels.height; });
    // Emptying m_pages makes Allocate build fresh pages, so no copy can overwrite a label still
    // waiting to move. The old pages stay alive here as the source of the pixels.
    std::vector<Page> old = std::move(m_pages);
    m_pages.clear();
    for (const auto& slot : live) {
        const UiRect source = slot->pixels;
        const std::shared_ptr<Texture2D> from = slot->page;
        auto moved = Allocate(static_cast<int>(source.width) + 2 * kPadding,
                              static_cast<int>(source.height) + 2 * kPadding, true);
        if (!moved) {
            continue; // cannot happen: the same slots fitted before
        }
        Copy(*from, source, *moved->page, static_cast<int>(moved->pixels.x),
             static_cast<int>(moved->pixels.y));
        // The new page tracks the label's own slot, not the temporary.
        Page& page = *std::find_if(m_pages.begin(), m_pages.end(),
                                   [&](const Page& p) { return p.texture == moved->page; });
        // Allocate has just put the temporary last in this list. Left there, it would expire and
        // the page could count as empty and be reused under a live label.
        page.slots.back() = slot;
        slot->page = moved->page;
        slot->pixels = moved->pixels;
    }
}

std::size_t LabelAtlas::LiveArea() const {
    std::size_t area = 0;
    for (const Page& page : m_pages) {
        for (const auto& weak : page.slots) {
            if (auto slot = weak.lock()) {
                // Padding counts because it takes up shelf space too.
                area += static_cast<std::size_t>((slot->pixels.width + 2 * kPadding) *
                                                 (slot->pixels.height + 2 * kPadding));
            }
        }
    }
    return area;
}

void LabelAtlas::Copy(const Texture2D& from, const UiRect& source, Texture2D& to, int x, int y) {
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    const int sx = static_cast<int>(source.x);
    const int sy = static_cast<int>(source.y);
    // The block covers the padding as well, so writing it also wipes what an earlier label left
    // around the edge. The padding is white with zero alpha, so blending at the edge of a white
    // label fades it without darkening it.
    std::vector<Color32> block(static_cast<std::size_t>(w + 2 * kPadding) *
                                   static_cast<std::size_t>(h + 2 * kPadding),
                               Color32{255, 255, 255, 0});
    const auto& pixels = from.GetPixels32();
    for (int row = 0; row < h; ++row) {
        const auto* begin = &pixels[static_cast<std::size_t>(sx + (sy + row) * from.width())];
        std::copy(begin, begin + w,
                  &block[static_cast<std::size_t>(kPadding + (row + kPadding) * (w + 2 * kPadding))]);
    }
    // The given x and y mark the label's first texel, so the block starts one padding before it.
    to.SetPixels32(x - kPadding, y - kPadding, w + 2 * kPadding, h + 2 * kPadding, block);
    to.Apply();
}

} // namespace engine
