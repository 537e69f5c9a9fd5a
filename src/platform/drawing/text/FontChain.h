#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace platform::text {

/// The typefaces text is drawn in: Andika first (drawn for beginning readers), then faces for the
/// scripts it lacks (Arabic, Hebrew, Devanagari, Thai, the CJK faces with the device language's
/// first, Noto Sans), and DejaVu Sans last, each found through fontconfig. A face that is not
/// installed is left out with one warning. One chain serves the whole program; every use holds
/// its lock, since a face has one size at a time. Only the first face stays open from the start:
/// the others are opened when a character first needs them (the CJK faces alone map megabytes).
class FontChain {
public:
    static FontChain& Get();

    std::mutex& mutex() { return _mutex; }
    int count() const { return static_cast<int>(_faces.size()); }
    /// Opened on first use; null only when a face that opened at the start no longer does, which
    /// `FaceFor` never answers.
    FT_FaceRec_* face(int index) const;
    const std::string& family(int index) const { return _faces[static_cast<std::size_t>(index)].family; }
    const std::filesystem::path& file(int index) const {
        return _faces[static_cast<std::size_t>(index)].file;
    }
    /// The index of a face of the chain, or -1.
    int IndexOf(const FT_FaceRec_* face) const;

    /// The first face that draws the character, preferring `previous` for what belongs to the
    /// letter before it (marks, joiners) or to no script (spaces, punctuation, digits); 0 when
    /// none draws it.
    int FaceFor(char32_t character, int previous) const;
    /// Sets a face to a size in pixels (a face keeps the last one set).
    void SetPixelSize(int index, int pixelSize);
    /// The face's shaping font, kept for the program's life and following its size.
    hb_font_t* ShapingFont(int index);

    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

private:
    FontChain();
    ~FontChain();

    struct Face {
        std::string family;
        std::filesystem::path file;
        int index = 0;
        FT_FaceRec_* face = nullptr;
        hb_font_t* shaping = nullptr;
        /// Tried and failed after the start: not tried again.
        bool failed = false;
        int pixelSize = 0;
    };

    std::mutex _mutex;
    FT_LibraryRec_* _library = nullptr;
    mutable std::vector<Face> _faces;
};

} // namespace platform::text
