/*
 * Keeps an ordered chain of fonts and picks one for each character. The constructor asks
 * fontconfig for each family's file, tries it with FreeType and leaves just the first face open;
 * the others open when first asked for. `FaceFor` returns an index into the chain, which the
 * sizing and shaping methods then take. Each entry owns its FreeType face and the HarfBuzz font
 * made from it, so size changes must reach both.
 */
#include "platform/drawing/text/FontChain.h"

#include "platform/device/SystemLanguage.h"
#include "platform/log/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <hb-ft.h>
#include <hb.h>
#include <optional>
#include <utility>

namespace platform::text {
namespace {

// `index` picks a face inside the file, as one collection file can hold several.
struct Found {
    std::filesystem::path file;
    int index = 0;
};

std::optional<Found> Match(const std::string& family) {
    std::optional<Found> found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig expects both substitutions before a match; they apply the user's configuration
    // and fill in defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* path = nullptr;
        int index = 0;
        // fontconfig always answers with something; only the asked family will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // Copied here because the string belongs to `match`, which is destroyed just below.
            found = Found{reinterpret_cast<const char*>(path), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The CJK faces share their characters and differ in how they draw them: the reader's own
// comes first.
std::vector<std::string> CjkFamilies() {
    std::vector<std::string> order{"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP",
                                   "Noto Sans CJK KR"};
    const char* first = nullptr;
    switch (DeviceLanguage::Get()) {
    case SystemLanguage::Japanese:
        first = "Noto Sans CJK JP";
        break;
    case SystemLanguage::Korean:
        first = "Noto Sans CJK KR";
        break;
    case SystemLanguage::ChineseTraditional:
        first = "Noto Sans CJK TC";
        break;
    default:
        break;
    }
    if (first != nullptr) {
        // The other faces keep their order: for Japanese the result is JP, SC, TC, KR.
        std::stable_partition(order.begin(), order.end(),
                              [first](const std::string& f) { return f == first; });
    }
    return order;
}

// Combining marks and format characters must share a face with the character before them, since
// shaping works within one font and could not place a mark on a base from another.
bool BelongsToThePrevious(hb_unicode_general_category_t category) {
    switch (category) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        return true;
    default:
        return false;
    }
}

bool IsLetter(hb_unicode_general_category_t category) {
    switch (category) {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        return true;
    default:
        return false;
    }
}

} // namespace

FontChain& FontChain::Get() {
    // Built on the first call, and kept until the program exits.
    static FontChain chain;
    return chain;
}

FontChain::FontChain() {
    if (FT_Init_FreeType(&_library) != 0) {
        Log::Error("Text cannot be drawn: FreeType does not start");
        _library = nullptr;
        return;
    }
    // The order is the priority: when several faces hold a character, the earliest gives its
    // shape, so the broad families are added last.
    std::vector<std::string> families{"Andika", "Noto Sans Arabic", "Noto Sans Hebrew",
                                      "Noto Sans Devanagari", "Noto Sans Thai"};
    for (std::string& cjk : CjkFamilies()) {
        families.push_back(std::move(cjk));
    }
    families.insert(families.end(), {"Noto Sans", "DejaVu Sans"});
    std::vector<std::string> missing;
    for (const std::string& family : families) {
        const std::optional<Found> found = Match(family);
        FT_Face face = nullptr;
        // A family counts as missing both when fontconfig does not know it and when its file does
        // not open.
        if (!found || FT_New_Face(_library, found->file.c_str(), found->index, &face) != 0) {
            missing.push_back(family);
            continue;
        }
        // Opened to know it reads; closed again, so its file is not kept in memory until needed.
        if (!_faces.empty()) {
            FT_Done_Face(face);
            face = nullptr;
        }
        // Missing families leave no gap, so an index depends on what is installed and means
        // nothing outside this run.
        _faces.push_back({family, found->file, found->index, face});
    }
    // The files are all the text needs of fontconfig; its caches go at once.
    FcFini();
    if (_faces.empty()) {
        Log::Error("No font found: neither Andika nor any face of its fallbacks is installed");
    } else if (!missing.empty()) {
        std::string list;
        for (const std::string& family : missing) {
            list += (list.empty() ? "" : ", ") + family;
        }
        Log::Warning("Some fonts are not installed, so some scripts may not show (scripts/setup installs "
                     "them): " +
                     list);
    }
}

// The HarfBuzz font goes before the face it was made from, and the library last, because closing
// it frees any face still open.
FontChain::~FontChain() {
    for (Face& face : _faces) {
        if (face.shaping != nullptr) {
            hb_font_destroy(face.shaping);
        }
        if (face.face != nullptr) {
            FT_Done_Face(face.face);
        }
    }
    if (_library != nullptr) {
        FT_Done_FreeType(_library);
    }
}

// Opens the face on first use. A failure is remembered, so it is logged once and later calls
// return null without touching the file. The index is not checked and must lie within the chain.
FT_FaceRec_* FontChain::face(int index) const {
    Face& face = _faces[static_cast<std::size_t>(index)];
    if (face.face == nullptr && !face.failed) {
        if (FT_New_Face(_library, face.file.c_str(), face.index, &face.face) != 0) {
            face.face = nullptr;
            face.failed = true;
            Log::Error("The font " + face.family + " (" + face.file.string() + ") no longer opens");
        }
    }
    return face.face;
}

int FontChain::IndexOf(const FT_FaceRec_* face) const {
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        // Faces not opened yet are stored as null, so without this test a null argument would
        // match one of them.
        if (face != nullptr && _faces[i].face == face) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FontChain::FaceFor(char32_t character, int previous) const {
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), character);
    const bool hasPrevious = previous >= 0 && previous < count();
    if (hasPrevious && BelongsToThePrevious(category)) {
        return previous;
    }
    // Spaces, digits and punctuation stay in the previous face when it has them, so a space
    // between two Arabic words does not split the run. Letters skip this and search from the
    // start, which brings a Latin letter after Arabic back to the first face that holds it.
    if (hasPrevious && !IsLetter(category) && face(previous) != nullptr &&
        FT_Get_Char_Index(face(previous), character) != 0) {
        return previous;
    }
    // The search opens faces as it goes, so a character found late in the chain opens those before
    // it too.
    for (int i = 0; i < count(); ++i) {
        if (face(i) != nullptr && FT_Get_Char_Index(face(i), character) != 0) {
            return i;
        }
    }
    // No face has the character, so the first one stands in with its missing-glyph shape.
    return 0;
}

void FontChain::SetPixelSize(int index, int pixelSize) {
    Face& face = _faces[static_cast<std::size_t>(index)];
    if (face.pixelSize != pixelSize) {
        face.pixelSize = pixelSize;
        // A width of 0 tells FreeType to use the height for both.
        FT_Set_Pixel_Sizes(this->face(index), 0, static_cast<FT_UInt>(pixelSize));
        if (face.shaping != nullptr) {
            // HarfBuzz keeps the scale it read from the face, and would go on measuring at the old
            // size without this call.
            hb_ft_font_changed(face.shaping);
        }
    }
}

hb_font_t* FontChain::ShapingFont(int index) {
    Face& face = _faces[static_cast<std::size_t>(index)];
    if (face.shaping == nullptr) {
        // The HarfBuzz font takes its own reference to the face and reads the size set at this
        // moment; later sizes reach it through `SetPixelSize`.
        face.shaping = hb_ft_font_create_referenced(this->face(index));
    }
    return face.shaping;
}

} // namespace platform::text
