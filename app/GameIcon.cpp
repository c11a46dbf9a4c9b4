/*
 * Loads Icon.png from the content folder and turns its rows over for the window.
 */
#include "app/GameIcon.hpp"

#include "engine/assets/Png.hpp"

#include <algorithm>
#include <cstddef>

namespace spritz::app {

engine::WindowIcon GameIcon(const engine::Resources& content) {
    const auto image = engine::ReadPng(content.Root() / "Icon.png");
    if (!image) {
        // A failed read gives an icon without pixels, not an error.
        return {};
    }
    // Textures keep their rows bottom-up; a window icon wants them top-down.
    engine::WindowIcon icon{image->width, image->height, {}};
    icon.pixels.resize(image->pixels.size());
    const auto row = static_cast<std::size_t>(image->width) * 4;
    // Row y lands at height - 1 - y: in a 64-row picture, row 0 becomes row 63.
    for (int y = 0; y < image->height; ++y) {
        const auto from =
            image->pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        std::copy_n(from, row,
                    icon.pixels.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image->height - 1 - y)));
    }
    return icon;
}

} // namespace spritz::app
