/*
 * Turns UTF-8 text into positioned glyphs. LayoutText splits the text at '\n', assigns each
 * character a face, shapes the paragraph and measures it; if it is too wide, BreakLines chooses
 * the cuts and each line is shaped again on its own. Shaper does the shaping, through HarfBuzz
 * directly or through libraqm when right-to-left text is involved, and notes the faces it used,
 * from which the line metrics come last. Offsets and clusters are bytes of the whole text
 * throughout. The font chain's lock is held from choosing faces to reading metrics, because the
 * sizes set on the faces must not change in between.
 */
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/text/FontChain.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/drawing/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <hb-ft.h>
#include <hb.h>
#include <linebreak.h>
#include <memory>
#include <mutex>
#include <raqm.h>
#include <string>

namespace platform::text {
namespace {

// The first strong letter decides, as the bidirectional algorithm's paragraph rule does.
bool ReadsRightToLeft(const std::vector<Character>& characters, std::size_t first, std::size_t last) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (std::size_t i = first; i < last; ++i) {
        const hb_script_t script = hb_unicode_script(unicode, characters[i].code);
        // Digits, spaces, punctuation and marks belong to no one script and are passed over: a
        // paragraph of "123 " followed by Hebrew letters reads right to left. With nothing but
        // these it reads left to right.
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) {
            continue;
        }
        return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL;
    }
    return false;
}

// One glyph as the shaper leaves it, in pixels. The offset has y up and moves this glyph alone;
// the advance moves the pen for the next. The cluster is the byte of the whole text it comes from.
struct Shaped {
    int face;
    std::uint32_t glyph;
    float advance;
    glm::vec2 offset;
    std::uint32_t cluster;
};

// A stretch of bytes [begin, end) of the whole text that one face draws. LayoutText makes the runs
// per paragraph, so a line cut from it has to clip them to its own range.
struct FaceRun {
    int face;
    std::size_t begin;
    std::size_t end;
};

struct RaqmDeleter {
    void operator()(raqm_t* layout) const { raqm_destroy(layout); }
};

bool IsRightToLeft(char32_t code, hb_unicode_funcs_t* unicode) {
    return hb_script_get_horizontal_direction(hb_unicode_script(unicode, code)) == HB_DIRECTION_RTL;
}

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// Shapes pieces of one text at one size. It keeps a view of the text and a reference to the
// characters, so both must outlive it, and it needs the font chain's lock held for as long as it
// is used. The faces marked in _used add up over all calls to Shape, so the metrics cover the
// whole text.
class Shaper {
public:
    Shaper(std::string_view text, const std::vector<Character>& characters, int pixelSize,
           std::string language)
        : _text(text), _characters(characters), _pixelSize(pixelSize), _language(std::move(language)),
          _chain(FontChain::Get()) {}

    // Shapes text[begin, end) in visual order; clusters are bytes of the whole text.
    std::vector<Shaped> Shape(std::size_t begin, std::size_t end, bool rightToLeft,
                              const std::vector<FaceRun>& runs) {
        if (end <= begin) {
            return {};
        }
        // Text with no right-to-left character has no reordering to do: it is shaped run by run
        // with the chain's kept fonts, as the layout library would, without its per-call set-up.
        if (!rightToLeft && !HasRightToLeft(begin, end)) {
            return ShapeLeftToRight(begin, end, runs);
        }
        return ShapeBidirectional(begin, end, rightToLeft, runs);
    }

    std::vector<Shaped> ShapeBidirectional(std::size_t begin, std::size_t end, bool rightToLeft,
                                           const std::vector<FaceRun>& runs) {
        std::vector<Shaped> shaped;
        std::unique_ptr<raqm_t, RaqmDeleter> layout(raqm_create());
        const std::size_t length = end - begin;
        if (layout == nullptr || !raqm_set_text_utf8(layout.get(), _text.data() + begin, length) ||
            !raqm_set_par_direction(layout.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR)) {
            return shaped;
        }
        if (!_language.empty()) {
            raqm_set_language(layout.get(), _language.c_str(), 0, length);
        }
        // Face 0 is set for the whole slice first, then the runs of other faces replace it over
        // their ranges. This also counts face 0 as used, so it takes part in the line metrics.
        raqm_set_freetype_face(layout.get(), Face(0));
        for (const FaceRun& run : runs) {
            const std::size_t from = std::max(run.begin, begin);
            const std::size_t to = std::min(run.end, end);
            if (from < to && run.face != 0) {
                // The library was given just the slice, so ranges count from begin: a run at bytes
                // 12 to 20 in a slice starting at 10 becomes offset 2, length 8.
                raqm_set_freetype_face_range(layout.get(), Face(run.face), from - begin, to - from);
            }
        }
        if (!raqm_layout(layout.get())) {
            return shaped;
        }
        std::size_t count = 0;
        const raqm_glyph_t* glyphs = raqm_get_glyphs(layout.get(), &count);
        shaped.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const raqm_glyph_t& glyph = glyphs[i];
            shaped.push_back(
                {std::max(0, _chain.IndexOf(glyph.ftface)),
                 glyph.index,
                 static_cast<float>(glyph.x_advance) / 64.0f,
                 {static_cast<float>(glyph.x_offset) / 64.0f, static_cast<float>(glyph.y_offset) / 64.0f},
                 static_cast<std::uint32_t>(begin) + glyph.cluster});
        }
        return shaped;
    }

    // Runs of one face and one script (marks, spaces and punctuation join the script around
    // them), each shaped with the whole text as context.
    std::vector<Shaped> ShapeLeftToRight(std::size_t begin, std::size_t end,
                                         const std::vector<FaceRun>& runs) {
        std::vector<Shaped> shaped;
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        // The binary search relies on the characters being in the order of their offsets.
        const auto first = std::lower_bound(_characters.begin(), _characters.end(), begin,
                                            [](const Character& c, std::size_t at) { return c.offset < at; });
        struct Item {
            std::size_t begin;
            std::size_t end;
            int face;
            hb_script_t script;
        };
        std::vector<Item> items;
        for (auto it = first; it != _characters.end() && it->offset < end; ++it) {
            const std::size_t to = it + 1 != _characters.end() ? (it + 1)->offset : _text.size();
            const auto run = std::find_if(runs.begin(), runs.end(), [&](const FaceRun& r) {
                return r.begin <= it->offset && it->offset < r.end;
            });
            const int face = run != runs.end() ? run->face : 0;
            hb_script_t script = hb_unicode_script(unicode, it->code);
            const bool neutral =
                script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
            // A neutral character joins the item before it, and an item that has met no script yet
            // takes the first one that follows: "12 abc" becomes one Latin item. A change of face
            // starts a new item even inside one script.
            if (!items.empty() && items.back().face == face &&
                (neutral || items.back().script == script || items.back().script == HB_SCRIPT_COMMON)) {
                if (!neutral) {
                    items.back().script = script;
                }
                items.back().end = std::min(to, end);
                continue;
            }
            items.push_back({it->offset, std::min(to, end), face, neutral ? HB_SCRIPT_COMMON : script});
        }
        // One buffer serves all calls, so its memory is reused from line to line.
        if (_buffer == nullptr) {
            _buffer.reset(hb_buffer_create());
        }
        hb_language_t language =
            _language.empty() ? hb_language_get_default() : hb_language_from_string(_language.c_str(), -1);
        for (const Item& item : items) {
            hb_buffer_t* buffer = _buffer.get();
            // Clearing also drops direction, script and language, which is why they are set again
            // for each item.
            hb_buffer_clear_contents(buffer);
            // HarfBuzz gets the whole text with the item's range inside it. Clusters therefore
            // come back as bytes of the whole text, and begin is not added to them as it is for
            // libraqm.
            hb_buffer_add_utf8(buffer, _text.data(), static_cast<int>(_text.size()),
                               static_cast<unsigned>(item.begin), static_cast<int>(item.end - item.begin));
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, item.script == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : item.script);
            hb_buffer_set_language(buffer, language);
            // Called for its effects: it sets the size before the shaping font is fetched and
            // marks the face as used.
            Face(item.face);
            hb_shape(_chain.ShapingFont(item.face), buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned i = 0; i < count; ++i) {
                shaped.push_back({item.face,
                                  infos[i].codepoint,
                                  static_cast<float>(positions[i].x_advance) / 64.0f,
                                  {static_cast<float>(positions[i].x_offset) / 64.0f,
                                   static_cast<float>(positions[i].y_offset) / 64.0f},
                                  infos[i].cluster});
            }
        }
        return shaped;
    }

    bool HasRightToLeft(std::size_t begin, std::size_t end) const {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        return std::any_of(_characters.begin(), _characters.end(), [&](const Character& c) {
            return c.offset >= begin && c.offset < end && IsRightToLeft(c.code, unicode);
        });
    }

    // Sets the size at each use, since another text may have left the face at a different one.
    // Growing _used keeps the marks already made.
    FT_Face Face(int index) {
        _chain.SetPixelSize(index, _pixelSize);
        _used.resize(static_cast<std::size_t>(_chain.count()), false);
        _used[static_cast<std::size_t>(index)] = true;
        return _chain.face(index);
    }

    // The tallest reach above and below the baseline of the faces used, and the line step.
    void Metrics(float& ascent, float& descent, float& lineHeight) const {
        // Reads the size the faces have at this moment, so it belongs after shaping and under the
        // same lock. With no face used, all three are 0.
        ascent = 0.0f;
        descent = 0.0f;
        lineHeight = 0.0f;
        for (std::size_t i = 0; i < _used.size(); ++i) {
            if (!_used[i]) {
                continue;
            }
            const FT_Size_Metrics& metrics = _chain.face(static_cast<int>(i))->size->metrics;
            ascent = std::max(ascent, static_cast<float>(metrics.ascender) / 64.0f);
            // FreeType gives the descender as a negative number below the baseline; here it
            // becomes a positive depth.
            descent = std::max(descent, -static_cast<float>(metrics.descender) / 64.0f);
            lineHeight = std::max(lineHeight, static_cast<float>(metrics.height) / 64.0f);
        }
        // The extremes can come from different faces: an ascent of 20 from one and a descent of 10
        // from another need 30, even if the faces' own heights are 28 and 27.
        lineHeight = std::max(lineHeight, ascent + descent);
    }

private:
    std::string_view _text;
    const std::vector<Character>& _characters;
    std::unique_ptr<hb_buffer_t, BufferDeleter> _buffer;
    int _pixelSize;
    std::string _language;
    FontChain& _chain;
    std::vector<bool> _used;
};

bool IsSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r';
}

// The sum of advances, which is how far the pen moves and not how far the ink reaches. Spaces
// count.
float Width(const std::vector<Shaped>& glyphs) {
    float width = 0.0f;
    for (const Shaped& glyph : glyphs) {
        width += glyph.advance;
    }
    return width;
}

// Where lines of one paragraph begin, each no wider than maxWidth where a break allows it.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(std::string_view text, std::size_t begin,
                                                            std::size_t end,
                                                            const std::vector<Shaped>& shaped, float maxWidth,
                                                            const std::string& language) {
    const std::size_t length = end - begin;
    // The library notes at a character's last byte whether a break may follow it, so a line may
    // begin at byte i when breaks[i - 1] allows it.
    std::vector<char> breaks(length, LINEBREAK_NOBREAK);
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data() + begin), length,
                        language.empty() ? nullptr : language.c_str(), breaks.data());
    std::vector<float> advanceAt(length + 1, 0.0f);
    std::vector<bool> clusterStart(length + 1, false);
    clusterStart[length] = true;
    for (const Shaped& glyph : shaped) {
        const std::size_t at = glyph.cluster - begin;
        // Several glyphs can share a cluster, so their advances add up. Filing them by byte also
        // undoes the visual order in which right-to-left glyphs arrive.
        advanceAt[at] += glyph.advance;
        clusterStart[at] = true;
    }
    std::vector<float> before(length + 1, 0.0f);
    for (std::size_t i = 0; i < length; ++i) {
        // Running totals: the width of bytes [a, b) is before[b] - before[a], with no need to add
        // glyphs up again for each candidate.
        before[i + 1] = before[i] + advanceAt[i];
    }
    auto trimmedEnd = [&](std::size_t from, std::size_t to) {
        while (to > from && IsSpace(text[begin + to - 1])) {
            --to;
        }
        return to;
    };
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    for (std::size_t at = 1; at <= length; ++at) {
        const bool allowed = at == length || breaks[at - 1] == LINEBREAK_ALLOWBREAK;
        // A byte with no glyph starting at it lies inside a cluster, such as a ligature; cutting
        // there would split what was measured as one piece.
        if (!allowed || !clusterStart[at]) {
            continue;
        }
        const std::size_t visibleEnd = trimmedEnd(lineStart, at);
        // Cuts at the last break that was passed, not at this one. With a limit of 100 and breaks
        // at widths 60, 90 and 130, the third overflows and the line ends at 90. A piece with no
        // earlier break in its line stays whole, even when wider than the limit. Spaces at the end
        // are left out of the measure, so they cannot push a word down.
        if (before[visibleEnd] - before[lineStart] > maxWidth && lastBreak > lineStart) {
            lines.emplace_back(begin + lineStart, begin + trimmedEnd(lineStart, lastBreak));
            lineStart = lastBreak;
        }
        lastBreak = at;
    }
    lines.emplace_back(begin + lineStart, begin + trimmedEnd(lineStart, length));
    return lines;
}

} // namespace

namespace {

// The set-up fills state shared by the whole process, so two threads must not run it at once. Both
// functions that ask for breaks call this first.
void PrepareLineBreaking() {
    static std::once_flag ready;
    std::call_once(ready, init_linebreak);
}

} // namespace

// Works on the text alone, with no shaping and no lock. In "ab cd" the break is noted at the
// space, byte 2, so the result is 3. The text's start and end are not listed, nor are the forced
// breaks after '\n', which have a value of their own.
std::vector<std::size_t> LineBreakOpportunities(std::string_view text, std::string_view language) {
    PrepareLineBreaking();
    std::vector<std::size_t> opportunities;
    if (text.size() < 2) {
        return opportunities;
    }
    const std::string tag(language.empty() ? DeviceLanguage::Tag(DeviceLanguage::Get()) : language);
    std::vector<char> breaks(text.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(),
                        tag.empty() ? nullptr : tag.c_str(), breaks.data());
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (breaks[at - 1] == LINEBREAK_ALLOWBREAK) {
            opportunities.push_back(at);
        }
    }
    return opportunities;
}

bool ReadsRightToLeft(std::string_view text) {
    // With no '\n' find gives npos, and substr then takes the whole text.
    const std::vector<Character> characters = DecodeUtf8(text.substr(0, text.find('\n')));
    return ReadsRightToLeft(characters, 0, characters.size());
}

TextLayout LayoutText(std::string_view text, int pixelSize, float maxWidth, TextAlignment alignment,
                      std::string_view language) {
    PrepareLineBreaking();
    TextLayout result;
    result.pixelSize = pixelSize;
    FontChain& chain = FontChain::Get();
    std::lock_guard lock(chain.mutex());
    // An early return leaves a layout with no glyphs, no line starts and size 0. Past this point
    // face 0 exists, which FaceFor's last answer relies on.
    if (text.empty() || pixelSize <= 0 || chain.count() == 0) {
        return result;
    }
    const std::string tag(language.empty() ? DeviceLanguage::Tag(DeviceLanguage::Get()) : language);
    const std::vector<Character> characters = DecodeUtf8(text);
    Shaper shaper(text, characters, pixelSize, tag);

    struct Line {
        std::vector<Shaped> glyphs;
        float width;
        bool rightToLeft;
        std::size_t start;
    };
    std::vector<Line> lines;
    std::size_t first = 0;
    // The test includes equality so that a '\n' at the very end still opens a last, empty line:
    // "a\n" has two characters and gives two lines, the second starting at byte 2.
    while (first <= characters.size()) {
        std::size_t last = first;
        while (last < characters.size() && characters[last].code != U'\n') {
            ++last;
        }
        const std::size_t begin = first < characters.size() ? characters[first].offset : text.size();
        const std::size_t end = last < characters.size() ? characters[last].offset : text.size();
        std::vector<FaceRun> runs;
        // Begins afresh in each paragraph, so a space or digit at its start does not inherit a
        // face from the paragraph before.
        int previous = -1;
        for (std::size_t i = first; i < last; ++i) {
            const int face = chain.FaceFor(characters[i].code, previous);
            const std::size_t to = i + 1 < characters.size() ? characters[i + 1].offset : text.size();
            if (!runs.empty() && runs.back().face == face) {
                runs.back().end = to;
            } else {
                runs.push_back({face, characters[i].offset, to});
            }
            previous = face;
        }
        const bool rightToLeft = ReadsRightToLeft(characters, first, last);
        if (lines.empty()) {
            result.rightToLeft = rightToLeft;
        }
        std::vector<Shaped> whole = shaper.Shape(begin, end, rightToLeft, runs);
        const float width = Width(whole);
        if (maxWidth > 0.0f && width > maxWidth) {
            for (const auto& [from, to] : BreakLines(text, begin, end, whole, maxWidth, tag)) {
                // Each line is shaped anew instead of taking its share of the paragraph's glyphs,
                // because order and letter forms depend on where the line begins and ends. Its
                // width is measured again for the same reason.
                std::vector<Shaped> part = shaper.Shape(from, to, rightToLeft, runs);
                const float partWidth = Width(part);
                lines.push_back({std::move(part), partWidth, rightToLeft, from});
            }
        } else {
            lines.push_back({std::move(whole), width, rightToLeft, begin});
        }
        if (last >= characters.size()) {
            break;
        }
        first = last + 1;
    }

    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    shaper.Metrics(ascent, descent, lineHeight);
    float blockWidth = 0.0f;
    for (const Line& line : lines) {
        blockWidth = std::max(blockWidth, line.width);
    }
    result.size = {std::ceil(blockWidth),
                   std::ceil(static_cast<float>(lines.size() - 1) * lineHeight + ascent + descent)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // What the line lacks to the widest one. With a block of 200 and a line of 140 the room is
        // 60: centred text starts at x = 30, and a right-to-left line aligned to Start begins at
        // 60.
        const float room = blockWidth - line.width;
        float x = alignment == TextAlignment::Center ? room * 0.5f : 0.0f;
        if ((alignment == TextAlignment::Start && line.rightToLeft) ||
            (alignment == TextAlignment::End && !line.rightToLeft)) {
            x = room;
        }
        const float baseline = static_cast<float>(i) * lineHeight + ascent;
        result.lineStarts.push_back(line.start);
        for (const Shaped& glyph : line.glyphs) {
            result.glyphs.push_back(
                {glyph.face, glyph.glyph, {x + glyph.offset.x, baseline - glyph.offset.y}, glyph.cluster});
            x += glyph.advance;
        }
    }
    return result;
}

} // namespace platform::text
