#pragma once

#include <cstddef>
#include <set>

#include "engine/render/image.h"

namespace railhop::content::test {

// How many distinct colours (to 1/16 per channel) a picture holds, from
// every fourth pixel: a flat or empty picture has a handful.
inline std::size_t variety(const engine::Image& image) {
    std::set<int> colours;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const engine::Color c = image.pixel(x, y);
            colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                           static_cast<int>(c.b * 15));
        }
    }
    return colours.size();
}

}  // namespace railhop::content::test
