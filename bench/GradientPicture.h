#pragma once

// The small picture the drawing benchmarks draw: a gradient, so that no two texels are alike.
#include "platform/drawing/Picture.h"

#include <memory>

namespace bench_support {

constexpr int PicturePixels = 16;

inline std::shared_ptr<platform::Picture> GradientPicture() {
    auto picture = std::make_shared<platform::Picture>(PicturePixels, PicturePixels);
    for (int y = 0; y < PicturePixels; ++y) {
        for (int x = 0; x < PicturePixels; ++x) {
            picture->SetPixel(x, y, {x / 16.0f, y / 16.0f, 0.5f, 1.0f});
        }
    }
    return picture;
}

} // namespace bench_support
