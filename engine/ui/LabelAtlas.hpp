#pragma once

#include "engine/ui/UiRect.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// Shared pages that hold the pixels of every label, so that labels draw in
// the same batch as each other. A label keeps a slot while its text stays
// the same; a new text takes a new slot and frees the old one. A page is
// reused once empty; when the pages are full but mostly of freed slots, the
// live ones are packed again (their rectangles move, which is why a label
// reads its slot at each draw); only pages full of live labels add a page.
class LabelAtlas {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr std::size_t kMaxPages = 4;

    struct Slot {
        std::shared_ptr<Texture2D> page;
        UiRect pixels; // inside the page, padding excluded
        UiRect uvRect() const;
    };

    static LabelAtlas& Instance();

    // Copies the pixels into a page. Null when they do not fit in one page,
    // or every page is full of live labels: the label then keeps its own texture.
    std::shared_ptr<const Slot> Store(const Texture2D& pixels);

    std::size_t pageCount() const { return m_pages.size(); }
    // Drops every page (tests; a change of content scale).
    void Clear();

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::shared_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;
        std::vector<std::weak_ptr<Slot>> slots;
    };

    bool Place(Page& page, int width, int height, int& x, int& y);
    void ReleaseEmptyPages();
    // A place in the pages there are; with mayGrow, in a new page when none has room.
    std::shared_ptr<Slot> Allocate(int width, int height, bool mayGrow);
    std::size_t LiveArea() const;
    void Repack();
    static void Copy(const Texture2D& from, const UiRect& source, Texture2D& to, int x, int y);

    std::vector<Page> m_pages;
};

} // namespace engine
