#pragma once

#include <string>
#include <string_view>

namespace platform {

/// What a raster picture's header declares, read before any pixel is decoded, so a file that asks
/// for more memory than a picture may take, or whose chunks claim more bytes than it holds, is
/// refused instead of handed to the decoder.
struct PictureHeader {
    enum class Format { Png, Jpeg, Other };

    /// The largest side and the most pixels a decoded raster picture may have.
    static constexpr int LargestSide = 8192;
    static constexpr long long MostPixels = 4096LL * 4096LL;

    Format format = Format::Other;
    /// 0 when the header does not say (cut short, or not a picture of these formats).
    int width = 0;
    int height = 0;
    /// Why the file's own layout cannot be right (a chunk longer than the file); empty when none.
    std::string layoutFault;

    static PictureHeader Read(std::string_view bytes);
    /// Empty when the picture may be decoded; otherwise why not.
    std::string Refusal() const;
};

} // namespace platform
