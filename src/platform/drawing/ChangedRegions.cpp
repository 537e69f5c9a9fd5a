/*
 * Turns a loose set of rectangles into at most MostRegions whole-pixel ones that still cover their
 * on-screen parts. Cover works on integer boxes: it snaps and clips each bound, collapses them
 * into one if there are too many to pair, joins pairs that waste little, then joins the cheapest
 * pairs until the limit holds. Each merge takes the union of two boxes, so no step loses a pixel
 * covered before it.
 */
#include "platform/drawing/ChangedRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

struct Box {
    long left = 0;
    long bottom = 0;
    long right = 0;
    long top = 0;

    long area() const { return (right - left) * (top - bottom); }
};

Box Union(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// Pixels the union adds beyond the two areas. Overlap can make it negative: two 10 by 10 boxes
// shifted by 5 give 150 - 100 - 100 = -50.
long Waste(const Box& a, const Box& b) {
    return Union(a, b).area() - a.area() - b.area();
}

// Drawing a region again costs a pass over every item reaching it: two regions closer than this
// many pixels of waste are drawn as one.
constexpr long WasteWorthAPass = 64L * 64;
// Past this many, pairing them costs more than it saves.
constexpr std::size_t MostBoundsPaired = 64;

// With a limit of 100, 10.2 becomes 9 going down and 12 going up. NaN is replaced first, because
// clamp would pass it on to an undefined integer conversion.
long Edge(float coordinate, long limit, bool up) {
    const double grown = up ? std::ceil(static_cast<double>(coordinate)) + 1.0
                            : std::floor(static_cast<double>(coordinate)) - 1.0;
    return static_cast<long>(std::clamp(std::isnan(grown) ? 0.0 : grown, 0.0, static_cast<double>(limit)));
}

} // namespace

std::vector<Rect> ChangedRegions::Cover(std::span<const Rect> bounds, glm::ivec2 screen) {
    std::vector<Box> boxes;
    for (const Rect& rect : bounds) {
        const Box box{Edge(rect.x, screen.x, false), Edge(rect.y, screen.y, false),
                      Edge(rect.x + rect.width, screen.x, true), Edge(rect.y + rect.height, screen.y, true)};
        // A bound wholly off screen has both edges clamped to the same value, so it is dropped
        // here.
        if (box.right > box.left && box.top > box.bottom) {
            boxes.push_back(box);
        }
    }
    if (boxes.size() > MostBoundsPaired) {
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            boxes[0] = Union(boxes[0], boxes[i]);
        }
        boxes.resize(1);
    }
    // The search restarts after each merge, since the grown box may now be close to one already
    // passed over. It ends because every merge removes a box.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (Waste(boxes[i], boxes[j]) <= WasteWorthAPass) {
                    boxes[i] = Union(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    while (boxes.size() > MostRegions) {
        std::size_t first = 0;
        std::size_t second = 1;
        long least = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (const long waste = Waste(boxes[i], boxes[j]); waste < least) {
                    least = waste;
                    first = i;
                    second = j;
                }
            }
        }
        boxes[first] = Union(boxes[first], boxes[second]);
        // The second index is always the larger, so erasing it leaves the merged box in place.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
    }
    std::vector<Rect> regions;
    regions.reserve(boxes.size());
    for (const Box& box : boxes) {
        regions.push_back({static_cast<float>(box.left), static_cast<float>(box.bottom),
                           static_cast<float>(box.right - box.left),
                           static_cast<float>(box.top - box.bottom)});
    }
    return regions;
}

// Sums each region on its own, so pixels shared by two regions count twice.
float ChangedRegions::Area(std::span<const Rect> regions) {
    float area = 0.0f;
    for (const Rect& region : regions) {
        area += region.width * region.height;
    }
    return area;
}

} // namespace platform
