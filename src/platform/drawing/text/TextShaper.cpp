/*
 * Turns styled text into positioned glyphs and lines. LayoutText joins the runs into one string
 * with a byte range per run, and Layouter works through it paragraph by paragraph: it picks a face
 * per character, finds the bidirectional levels, cuts and shapes items, and breaks and shapes
 * again what is too wide. Place comes last, because line heights depend on the faces that shaping
 * recorded. Text positions are held as character indices or as byte offsets, and the two must not
 * be mixed. The word caches, the shaping buffer and the faces are shared by the whole program, so
 * Layouter runs under the font chain's lock.
 */
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/text/FontChain.h"
#include "platform/drawing/text/ShapedWords.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/drawing/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cmath>
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>
#include <linebreak.h>
#include <memory>
#include <mutex>
#include <string>

namespace platform::text {
namespace {

/// Bytes [begin, end) of the joined text in one run's size.
struct RunRange {
    std::size_t begin;
    std::size_t end;
    // From 1 to 512, limited by both forms of LayoutText.
    int pixelSize;
};

// Such characters say nothing about direction or script, so ReadsRightToLeft passes over them and
// Itemize lets them join their neighbours.
bool Neutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

/// Characters of one run, face, bidirectional level and script, shaped together.
struct Item {
    std::size_t begin;
    std::size_t end;
    int run;
    int face;
    // Odd reads right to left, even left to right.
    int level;
    hb_script_t script;
    // Left to right whatever the direction, with clusters counted from the start of the whole
    // text.
    std::vector<ShapedGlyph> glyphs;
    float width = 0.0f;
};

struct Line {
    std::vector<Item> items;
    float width = 0.0f;
    bool rightToLeft = false;
    std::size_t start = 0;
    /// The sizes of the runs on it (of the run it stands in when it is empty).
    std::vector<int> sizes;
};

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

/// What outlives one layout: the shaped words, whether a space may split a stretch, and the
/// shaper's buffer. Guarded by the font chain's lock.
struct ShapingMemory {
    RecentlyUsed<std::vector<ShapedGlyph>> words{4096};
    RecentlyUsed<bool> splits{4096};
    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer{hb_buffer_create()};
};

ShapingMemory& Memory() {
    static ShapingMemory memory;
    return memory;
}

// The shaper reads this many characters of context on either side.
constexpr int ContextLength = 5;

// Continuation bytes are 10xxxxxx: of the two bytes C3 A9, A9 passes the test and C3 does not.
bool Continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Moves back over whole characters and stops at limit. With the bytes 61 C3 A9, one character back
// from 3 skips A9 and lands on 1.
std::size_t StepBack(std::string_view text, std::size_t from, std::size_t limit, int characters) {
    while (characters-- > 0 && from > limit) {
        do {
            --from;
        } while (from > limit && Continues(text[from]));
    }
    return from;
}

std::size_t StepForward(std::string_view text, std::size_t from, std::size_t limit, int characters) {
    while (characters-- > 0 && from < limit) {
        do {
            ++from;
        } while (from < limit && Continues(text[from]));
    }
    return from;
}

template <typename Number> void AppendBytes(std::string& key, Number number) {
    key.append(reinterpret_cast<const char*>(&number), sizeof(number));
}

// The length goes first so that neighbouring pieces cannot be confused: "ab" then "c" differs from
// "a" then "bc".
void AppendPiece(std::string& key, std::string_view piece) {
    AppendBytes(key, piece.size());
    key.append(piece);
}

// In pixels; descent is positive below the baseline, the opposite of FreeType's sign.
struct FaceMetrics {
    int face;
    int pixelSize;
    float ascent;
    float descent;
    float height;
};

// Whether a character can lift a left-to-right paragraph above level 0: right-to-left letters,
// Arabic digits and the explicit embeddings, overrides and isolates. None lies below U+0590.
bool RaisesLevel(char32_t code) {
    if (code < 0x590) {
        return false;
    }
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(code));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_AN ||
           FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type);
}

// The '\r' of a "\r\n" ending is left in the paragraph, which is cut at '\n' alone, so it counts
// as a space here. These bytes never occur inside a longer UTF-8 character, so testing single
// bytes is enough.
bool IsSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r';
}

// Must run before set_linebreaks_utf32. Lay calls it ahead of the lock, so the once flag is what
// keeps two threads from initialising together.
void PrepareLineBreaking() {
    static std::once_flag ready;
    std::call_once(ready, init_linebreak);
}

// Where lines of one paragraph (characters [first, last)) begin, each no wider than maxWidth where
// a break allows it. The break rules read the decoded characters, since the library's own UTF-8
// reader stops on malformed bytes.
std::vector<std::pair<std::size_t, std::size_t>>
BreakLines(std::string_view text, const std::vector<Character>& characters, std::size_t first,
           std::size_t last, const std::vector<Item>& items, float maxWidth, const std::string& language) {
    auto byteAt = [&](std::size_t character) {
        return character < characters.size() ? characters[character].offset : text.size();
    };
    const std::size_t begin = byteAt(first);
    const std::size_t length = byteAt(last) - begin;
    // One code per character, kept even for a bad one, so breaks[i] still speaks about character
    // first + i.
    std::vector<utf32_t> codes(last - first);
    for (std::size_t i = first; i < last; ++i) {
        // U+FFFF is the library's end of text; it and what is no character stand as replacements.
        const char32_t code = characters[i].code;
        const bool character = code < 0xFFFF || (code > 0xFFFF && code <= 0x10FFFF);
        codes[i - first] =
            static_cast<utf32_t>(character && (code < 0xD800 || code > 0xDFFF) ? code : 0xFFFD);
    }
    std::vector<char> breaks(codes.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(codes.data(), codes.size(), language.empty() ? nullptr : language.c_str(),
                         breaks.data());
    std::vector<float> advanceAt(length + 1, 0.0f);
    std::vector<bool> clusterStart(length + 1, false);
    clusterStart[length] = true;
    for (const Item& item : items) {
        for (const ShapedGlyph& glyph : item.glyphs) {
            const std::size_t at = glyph.cluster - begin;
            // Several glyphs may share a cluster, as a letter and its mark do, so their advances
            // add up.
            advanceAt[at] += glyph.advance;
            clusterStart[at] = true;
        }
    }
    // Running sums make a stretch's width one subtraction: advances 10, 6, 8 give 0, 10, 16, 24,
    // so bytes [1, 3) take 24 - 10 = 14.
    std::vector<float> before(length + 1, 0.0f);
    for (std::size_t i = 0; i < length; ++i) {
        before[i + 1] = before[i] + advanceAt[i];
    }
    // Spaces at a line's end neither count towards its width nor belong to it.
    auto trimmedEnd = [&](std::size_t from, std::size_t to) {
        while (to > from && IsSpace(text[begin + to - 1])) {
            --to;
        }
        return to;
    };
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    // Greedy: with a limit of 100 and breaks at widths 40, 80 and 120, the third overruns, so the
    // line ends at the second and the next begins there with 40.
    for (std::size_t k = 1; k <= codes.size(); ++k) {
        const std::size_t at = byteAt(first + k) - begin;
        const bool allowed = k == codes.size() || breaks[k - 1] == LINEBREAK_ALLOWBREAK;
        // A break inside a cluster, such as a ligature, has no glyph boundary to cut at.
        if (!allowed || !clusterStart[at]) {
            continue;
        }
        const std::size_t visibleEnd = trimmedEnd(lineStart, at);
        // Without the second test a word wider than the limit would first give an empty line; it
        // stands on a line of its own instead, overrunning.
        if (before[visibleEnd] - before[lineStart] > maxWidth && lastBreak > lineStart) {
            lines.emplace_back(begin + lineStart, begin + trimmedEnd(lineStart, lastBreak));
            lineStart = lastBreak;
        }
        lastBreak = at;
    }
    lines.emplace_back(begin + lineStart, begin + trimmedEnd(lineStart, length));
    return lines;
}

// Items in the order a reader sees them: every stretch at a level or above reversed, from the
// highest level down to the lowest odd one.
void InVisualOrder(std::vector<Item>& items) {
    int highest = 0;
    // Above any level, so that a line with no odd level goes through no reversal.
    int lowestOdd = 1000;
    for (const Item& item : items) {
        highest = std::max(highest, item.level);
        if ((item.level & 1) != 0) {
            lowestOdd = std::min(lowestOdd, item.level);
        }
    }
    // Levels 0 1 2 1 0 on items A B C D E: level 2 reverses C alone, level 1 reverses B C D, which
    // gives A D C B E.
    for (int level = highest; level >= lowestOdd; --level) {
        for (auto from = items.begin(); from != items.end();) {
            if (from->level < level) {
                ++from;
                continue;
            }
            auto to =
                std::find_if(from, items.end(), [level](const Item& item) { return item.level < level; });
            std::reverse(from, to);
            from = to;
        }
    }
}

// Good for one layout, as Lay gives its result away. It keeps a view of the text and references to
// the runs and options, which must outlive it, and expects the lock held, at least one run and at
// least one face.
class Layouter {
public:
    Layouter(std::string_view text, const std::vector<RunRange>& runs, const LayoutOptions& options)
        : _text(text), _runs(runs), _options(options),
          _language(options.language.empty() ? DeviceLanguage::Tag(DeviceLanguage::Get()) : options.language),
          _chain(FontChain::Get()), _characters(DecodeUtf8(text)) {}

    TextLayout Lay() {
        AssignRuns();
        std::vector<Line> lines;
        bool first = true;
        // The end itself is included, so text that ends in '\n' gets a last empty line: "a\n"
        // gives the paragraphs [0, 1) and [2, 2).
        for (std::size_t from = 0; from <= _characters.size();) {
            std::size_t to = from;
            while (to < _characters.size() && _characters[to].code != U'\n') {
                ++to;
            }
            const bool rightToLeft = LayParagraph(from, to, lines);
            if (first) {
                _result.rightToLeft = rightToLeft;
                first = false;
            }
            from = to + 1;
        }
        Place(lines);
        return std::move(_result);
    }

private:
    // One past the last character gives the end of the text, which makes ByteAt(i + 1) the end of
    // character i.
    std::size_t ByteAt(std::size_t character) const {
        return character < _characters.size() ? _characters[character].offset : _text.size();
    }

    // Characters and runs both ascend by byte, so one pass is enough. The inner loop steps over
    // empty runs: with [0, 3), [3, 3), [3, 7), byte 3 goes to the third.
    void AssignRuns() {
        _runOf.resize(_characters.size());
        std::size_t run = 0;
        for (std::size_t i = 0; i < _characters.size(); ++i) {
            while (run + 1 < _runs.size() && _characters[i].offset >= _runs[run].end) {
                ++run;
            }
            _runOf[i] = static_cast<int>(run);
        }
    }

    // The run a byte stands in: the one that holds it, else the last before it.
    int RunAtByte(std::size_t byte) const {
        // Among runs beginning at the same byte the last one wins. An empty line asks with the
        // byte of its '\n', or with the text's end.
        int found = 0;
        for (std::size_t i = 0; i < _runs.size() && _runs[i].begin <= byte; ++i) {
            found = static_cast<int>(i);
        }
        return found;
    }

    // The first strong letter decides, as the bidirectional algorithm's paragraph rule does.
    bool ReadsRightToLeft(std::size_t first, std::size_t last) const {
        // Works from the letter's script; digits are neutral, so "12" before a Hebrew word still
        // gives a right-to-left paragraph. With no letter at all it is left to right.
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        for (std::size_t i = first; i < last; ++i) {
            const hb_script_t script = hb_unicode_script(unicode, _characters[i].code);
            if (!Neutral(script)) {
                return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL;
            }
        }
        return false;
    }

    // The bidirectional levels of characters [first, last); all 0 for a left-to-right paragraph
    // with nothing that reads right to left, the common case, which skips FriBidi.
    void Levels(std::size_t first, std::size_t last, bool rightToLeft) {
        const int base = rightToLeft ? 1 : 0;
        // Index 0 is the paragraph's first character, not the text's; Itemize subtracts the same
        // start.
        _levels.assign(last - first, static_cast<FriBidiLevel>(base));
        const bool mayReverse =
            rightToLeft || std::any_of(_characters.begin() + static_cast<std::ptrdiff_t>(first),
                                       _characters.begin() + static_cast<std::ptrdiff_t>(last),
                                       [](const Character& c) { return RaisesLevel(c.code); });
        if (!mayReverse || first == last) {
            return;
        }
        const auto count = static_cast<FriBidiStrIndex>(last - first);
        std::vector<FriBidiChar> codes(last - first);
        for (std::size_t i = first; i < last; ++i) {
            codes[i - first] = static_cast<FriBidiChar>(_characters[i].code);
        }
        std::vector<FriBidiCharType> types(codes.size());
        fribidi_get_bidi_types(codes.data(), count, types.data());
        std::vector<FriBidiBracketType> brackets(codes.size());
        fribidi_get_bracket_types(codes.data(), count, types.data(), brackets.data());
        FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        // Zero means failure; the whole paragraph then falls back to its base level.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction,
                                                _levels.data()) == 0) {
            _levels.assign(last - first, static_cast<FriBidiLevel>(base));
            return;
        }
        // Blanks at the end of the paragraph take its level.
        for (std::size_t i = codes.size(); i-- > 0;) {
            if (!FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]) && !FRIBIDI_IS_ISOLATE(types[i])) {
                break;
            }
            _levels[i] = static_cast<FriBidiLevel>(base);
        }
    }

    // Stretches of characters [first, last) of one run, face, level and script (marks, spaces and
    // punctuation join the script around them), in logical order.
    std::vector<Item> Itemize(std::size_t first, std::size_t last, std::size_t paragraph) const {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        std::vector<Item> items;
        for (std::size_t i = first; i < last; ++i) {
            const int run = _runOf[i];
            const int face = _faceOf[i];
            // Levels run from 0 to 125.
            const int level = static_cast<unsigned char>(_levels[i - paragraph]);
            const hb_script_t script = hb_unicode_script(unicode, _characters[i].code);
            const bool neutral = Neutral(script);
            if (!items.empty()) {
                Item& back = items.back();
                // A neutral character joins the item before it, and an item still without a script
                // takes the first one it meets: in "(abc" the bracket opens a common item that 'a'
                // turns Latin.
                if (back.run == run && back.face == face && back.level == level &&
                    (neutral || back.script == script || back.script == HB_SCRIPT_COMMON)) {
                    if (!neutral) {
                        back.script = script;
                    }
                    back.end = ByteAt(i + 1);
                    continue;
                }
            }
            items.push_back({_characters[i].offset,
                             ByteAt(i + 1),
                             run,
                             face,
                             level,
                             neutral ? HB_SCRIPT_COMMON : script,
                             {},
                             0.0f});
        }
        return items;
    }

    // Shapes an item with bytes [context, contextEnd) of the text around it. Each word with the
    // spaces after it is shaped on its own and kept, unless the shaper joins or kerns across the
    // space; the shaper sees no context past a space, which changes nothing, since a space joins
    // nothing.
    void Shape(Item& item, std::size_t context, std::size_t contextEnd) {
        item.glyphs.clear();
        item.width = 0.0f;
        if (!_options.reuseShapedWords) {
            ShapeBytes(item, item.begin, item.end, context, contextEnd, _scratch);
            Append(item, _scratch, item.begin);
            return;
        }
        _pieces.clear();
        std::size_t from = item.begin;
        for (std::size_t at = item.begin + 1; at < item.end; ++at) {
            // Cuts fall after the last space of a gap, so "one  two" becomes "one  " and "two"; a
            // cut that would change the shaping is not made.
            if (_text[at - 1] == ' ' && _text[at] != ' ' && SplitsCleanly(item, at)) {
                _pieces.emplace_back(from, at);
                from = at;
            }
        }
        _pieces.emplace_back(from, item.end);
        auto shapePiece = [&](const std::pair<std::size_t, std::size_t>& piece) {
            // Append copies the glyphs at once, before another Word call can drop the cached entry
            // behind the reference.
            Append(item, Word(item, piece.first, piece.second, context, contextEnd), piece.first);
        };
        // The shaper gives a right-to-left stretch's glyphs last word first.
        if ((item.level & 1) != 0) {
            std::for_each(_pieces.rbegin(), _pieces.rend(), shapePiece);
        } else {
            std::for_each(_pieces.begin(), _pieces.end(), shapePiece);
        }
    }

    // Turns clusters counted from a piece's own start into bytes of the text: cluster 2 of a word
    // at byte 40 becomes 42. The loop works on copies, so a cached word stays as it was.
    static void Append(Item& item, const std::vector<ShapedGlyph>& glyphs, std::size_t begin) {
        for (ShapedGlyph glyph : glyphs) {
            glyph.cluster += static_cast<std::uint32_t>(begin);
            item.width += glyph.advance;
            item.glyphs.push_back(glyph);
        }
    }

    // What decides how an item's text shapes, besides the text; written into `key`.
    void KeyOf(const Item& item, std::string& key) const {
        key.clear();
        AppendBytes(key, item.face);
        AppendBytes(key, _runs[static_cast<std::size_t>(item.run)].pixelSize);
        // Direction alone matters here, so levels 0 and 2 share their entries.
        AppendBytes(key, item.level & 1);
        AppendBytes(key, static_cast<std::uint32_t>(item.script));
        AppendPiece(key, _language);
    }

    // The shaped bytes [begin, end), with the context the shaper reads around them unless a
    // space stands between.
    const std::vector<ShapedGlyph>& Word(const Item& item, std::size_t begin, std::size_t end,
                                         std::size_t context, std::size_t contextEnd) {
        // An item may begin inside a word, where the style changes, so up to five characters
        // before it enter both the shaping and the key.
        const std::size_t before = begin > context && _text[begin - 1] != ' '
                                       ? StepBack(_text, begin, context, ContextLength)
                                       : begin;
        const std::size_t after = end < contextEnd && _text[end - 1] != ' '
                                      ? StepForward(_text, end, contextEnd, ContextLength)
                                      : end;
        std::string& key = _key;
        KeyOf(item, key);
        // The three pieces stay apart in the key, so the same bytes divided differently between
        // word and context do not match.
        AppendPiece(key, _text.substr(before, begin - before));
        AppendPiece(key, _text.substr(begin, end - begin));
        AppendPiece(key, _text.substr(end, after - end));
        ShapingMemory& memory = Memory();
        if (const auto* known = memory.words.Find(key)) {
            // ShapeBytes, which records the face, does not run on a hit; without this call the
            // line heights could miss it.
            Use(item.face);
            return *known;
        }
        ShapeBytes(item, begin, end, before, after, _scratch);
        // Store does not replace an entry, so it relies on the key having just been looked up and
        // not found.
        return memory.words.Store(key, _scratch);
    }

    // Whether the item may be split at byte `at`, just after a space: the letters around the
    // spaces shape as they do together.
    bool SplitsCleanly(const Item& item, std::size_t at) {
        // Finds where the gap begins. In "ab  cd" with at 4 it is 2, so left is 1, right is 5, and
        // "b  c" is what gets compared.
        std::size_t spaces = at;
        while (spaces > item.begin && _text[spaces - 1] == ' ') {
            --spaces;
        }
        const std::size_t left = StepBack(_text, spaces, item.begin, 1);
        const std::size_t right = StepForward(_text, at, item.end, 1);
        std::string& key = _key;
        KeyOf(item, key);
        AppendPiece(key, _text.substr(left, right - left));
        AppendBytes(key, at - left);
        ShapingMemory& memory = Memory();
        if (const bool* known = memory.splits.Find(key)) {
            return *known;
        }
        std::vector<ShapedGlyph> whole;
        // Shapes the sample as a whole and as two halves without sight of each other; equal
        // glyphs, advances, offsets and clusters mean that the gap can be cut.
        ShapeBytes(item, left, right, left, right, whole);
        std::vector<ShapedGlyph> first;
        ShapeBytes(item, left, at, left, at, first);
        std::vector<ShapedGlyph> second;
        ShapeBytes(item, at, right, at, right, second);
        for (ShapedGlyph& glyph : second) {
            glyph.cluster += static_cast<std::uint32_t>(at - left);
        }
        // Right to left, the shaper puts the second half's glyphs first.
        std::vector<ShapedGlyph> joined = (item.level & 1) != 0 ? second : first;
        const std::vector<ShapedGlyph>& rest = (item.level & 1) != 0 ? first : second;
        joined.insert(joined.end(), rest.begin(), rest.end());
        const bool same = std::equal(whole.begin(), whole.end(), joined.begin(), joined.end(),
                                     [](const ShapedGlyph& a, const ShapedGlyph& b) {
                                         return a.face == b.face && a.glyph == b.glyph &&
                                                a.advance == b.advance && a.offset == b.offset &&
                                                a.cluster == b.cluster;
                                     });
        return memory.splits.Store(key, same);
    }

    // Shapes bytes [begin, end) of the item with bytes [context, contextEnd) around them; the
    // clusters count from `begin`.
    void ShapeBytes(const Item& item, std::size_t begin, std::size_t end, std::size_t context,
                    std::size_t contextEnd, std::vector<ShapedGlyph>& glyphs) {
        if (_hbLanguage == nullptr) {
            _hbLanguage = _language.empty() ? hb_language_get_default()
                                            : hb_language_from_string(_language.c_str(), -1);
        }
        hb_buffer_t* buffer = Memory().buffer.get();
        // Also clears the direction, script and language of the previous use.
        hb_buffer_clear_contents(buffer);
        // The buffer sees the context too, but glyphs come for the middle: context 10, begin 12,
        // end 15 and contextEnd 18 pass length 8, offset 2 and count 3.
        hb_buffer_add_utf8(buffer, _text.data() + context, static_cast<int>(contextEnd - context),
                           static_cast<unsigned>(begin - context), static_cast<int>(end - begin));
        const bool rightToLeft = (item.level & 1) != 0;
        hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // A stretch of digits or punctuation has no script of its own; left to right it is shaped
        // as Latin, right to left the guess below decides.
        if (item.script != HB_SCRIPT_COMMON) {
            hb_buffer_set_script(buffer, item.script);
        } else if (!rightToLeft) {
            hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
        }
        hb_buffer_set_language(buffer, _hbLanguage);
        hb_buffer_guess_segment_properties(buffer);
        const int pixelSize = _runs[static_cast<std::size_t>(item.run)].pixelSize;
        hb_shape(ShapingFont(item.face, pixelSize), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        glyphs.clear();
        glyphs.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, codepoint holds a glyph index and positions are in 64ths of a pixel,
            // so 832 is 13. Clusters count from the context's start: with context 10 and begin 12,
            // cluster 2 becomes 0.
            glyphs.push_back({item.face,
                              infos[i].codepoint,
                              static_cast<float>(positions[i].x_advance) / 64.0f,
                              {static_cast<float>(positions[i].x_offset) / 64.0f,
                               static_cast<float>(positions[i].y_offset) / 64.0f},
                              static_cast<std::uint32_t>(context + infos[i].cluster - begin)});
        }
    }

    // Items of characters [first, last) shaped with those characters alone as context, in visual order.
    Line ShapedLine(std::size_t first, std::size_t last, std::size_t paragraph, bool rightToLeft) {
        Line line;
        line.rightToLeft = rightToLeft;
        line.start = ByteAt(first);
        line.items = Itemize(first, last, paragraph);
        for (Item& item : line.items) {
            Shape(item, line.start, ByteAt(last));
            line.width += item.width;
        }
        // Reordering moves whole items; inside an item the shaped glyphs are in visual order
        // already.
        InVisualOrder(line.items);
        SizesOf(line);
        return line;
    }

    void SizesOf(Line& line) const {
        for (const Item& item : line.items) {
            const int size = _runs[static_cast<std::size_t>(item.run)].pixelSize;
            if (std::find(line.sizes.begin(), line.sizes.end(), size) == line.sizes.end()) {
                line.sizes.push_back(size);
            }
        }
        if (line.sizes.empty()) {
            line.sizes.push_back(_runs[static_cast<std::size_t>(RunAtByte(line.start))].pixelSize);
        }
    }

    // Lays characters [first, last), a paragraph, into lines; answers whether it reads right to left.
    bool LayParagraph(std::size_t first, std::size_t last, std::vector<Line>& lines) {
        _faceOf.resize(_characters.size());
        int previous = -1;
        for (std::size_t i = first; i < last; ++i) {
            _faceOf[i] = _chain.FaceFor(_characters[i].code, previous);
            previous = _faceOf[i];
        }
        const bool rightToLeft = ReadsRightToLeft(first, last);
        // Faces and levels must both be ready before ShapedLine, since Itemize reads them.
        Levels(first, last, rightToLeft);
        Line whole = ShapedLine(first, last, first, rightToLeft);
        // The width here includes trailing spaces; a paragraph that overruns by those alone still
        // comes out of BreakLines as one line, trimmed.
        if (_options.maxWidth <= 0.0f || whole.width <= _options.maxWidth) {
            lines.push_back(std::move(whole));
            return rightToLeft;
        }
        // Shaped again line by line, so that no letter joins across a break.
        for (const auto& [from, to] :
             BreakLines(_text, _characters, first, last, whole.items, _options.maxWidth, _language)) {
            // Back from bytes to characters. The spaces trimmed between two lines belong to
            // neither, so no glyph is placed for them.
            lines.push_back(ShapedLine(CharacterAt(from, first), CharacterAt(to, first), first, rightToLeft));
        }
        return rightToLeft;
    }

    std::size_t CharacterAt(std::size_t byte, std::size_t from) const {
        const auto found =
            std::lower_bound(_characters.begin() + static_cast<std::ptrdiff_t>(from), _characters.end(), byte,
                             [](const Character& c, std::size_t at) { return c.offset < at; });
        return static_cast<std::size_t>(found - _characters.begin());
    }

    hb_font_t* ShapingFont(int face, int pixelSize) {
        // The size comes first because the shaping font follows the face, and another size may
        // have been set last.
        _chain.SetPixelSize(face, pixelSize);
        Use(face);
        return _chain.ShapingFont(face);
    }

    // The line heights count the faces the text is shaped in.
    void Use(int face) {
        if (std::find(_used.begin(), _used.end(), face) == _used.end()) {
            _used.push_back(face);
        }
    }

    // The reference lasts until the next new pair is added, as the vector may move. FreeType's
    // values are in 64ths with the descender negative: -320 becomes a descent of 5.
    const FaceMetrics& Metrics(int face, int pixelSize) {
        for (const FaceMetrics& known : _metrics) {
            if (known.face == face && known.pixelSize == pixelSize) {
                return known;
            }
        }
        _chain.SetPixelSize(face, pixelSize);
        const FT_Size_Metrics& metrics = _chain.face(face)->size->metrics;
        _metrics.push_back({face, pixelSize, static_cast<float>(metrics.ascender) / 64.0f,
                            -static_cast<float>(metrics.descender) / 64.0f,
                            static_cast<float>(metrics.height) / 64.0f});
        return _metrics.back();
    }

    // Lines stacked on their baselines, each with the tallest reach of the faces used at its sizes,
    // and placed across the block by the alignment.
    void Place(std::vector<Line>& lines) {
        // Nothing was shaped, as in text of newlines alone; the first face then gives the line
        // height.
        if (_used.empty()) {
            _used.push_back(0);
        }
        float blockWidth = 0.0f;
        for (const Line& line : lines) {
            blockWidth = std::max(blockWidth, line.width);
        }
        float baseline = 0.0f;
        float belowPrevious = 0.0f;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const Line& line = lines[index];
            float ascent = 0.0f;
            float descent = 0.0f;
            float height = 0.0f;
            // Goes over the faces of the whole layout, not of this line, so lines with the same
            // sizes are equally tall even if one holds another script.
            for (const int face : _used) {
                for (const int size : line.sizes) {
                    const FaceMetrics& metrics = Metrics(face, size);
                    ascent = std::max(ascent, metrics.ascent);
                    descent = std::max(descent, metrics.descent);
                    height = std::max(height, metrics.height);
                }
            }
            height = std::max(height, ascent + descent);
            // With ascent 20, descent 5 and height 28, the baselines are 20 and 20 + (8 + 20) * 1
            // = 48; a spacing of 1.5 puts the second at 62.
            baseline = index == 0 ? ascent : baseline + (belowPrevious + ascent) * _options.lineSpacing;
            belowPrevious = height - ascent;
            _result.lines.push_back({line.start, baseline - ascent, baseline, baseline + belowPrevious});
            // Overwritten line after line, so the last one stands: the block ends at its descent,
            // 48 + 5 = 53 in that example, without the gap below.
            _result.size.y = baseline + descent;

            // Never negative, as the block is as wide as its widest line: 100 against 60 leaves
            // 40, so a centred line starts at 20.
            const float room = blockWidth - line.width;
            const TextAlignment alignment = _options.alignment;
            float x = 0.0f;
            if (alignment == TextAlignment::Center) {
                x = room * 0.5f;
            } else if (alignment == TextAlignment::Right ||
                       (alignment == TextAlignment::Start && line.rightToLeft) ||
                       (alignment == TextAlignment::End && !line.rightToLeft)) {
                x = room;
            }
            for (const Item& item : line.items) {
                const int pixelSize = _runs[static_cast<std::size_t>(item.run)].pixelSize;
                // Neighbouring items of one run, split by face or script, share a span; x is still
                // the item's left edge here.
                if (!_result.spans.empty() && _result.spans.back().run == item.run &&
                    _result.spans.back().line == index) {
                    _result.spans.back().right = x + item.width;
                } else {
                    _result.spans.push_back({item.run, index, x, x + item.width});
                }
                for (const ShapedGlyph& glyph : item.glyphs) {
                    // Shaper offsets point up while the block's y points down, hence the minus.
                    _result.glyphs.push_back({glyph.face,
                                              glyph.glyph,
                                              {x + glyph.offset.x, baseline - glyph.offset.y},
                                              glyph.cluster,
                                              pixelSize,
                                              item.run});
                    x += glyph.advance;
                }
            }
        }
        // Rounded up so that a picture of this size has room for the last fraction of a pixel:
        // 52.3 becomes 53.
        _result.size = {std::ceil(blockWidth), std::ceil(_result.size.y)};
    }

    std::string_view _text;
    const std::vector<RunRange>& _runs;
    const LayoutOptions& _options;
    // An owned copy, because the C libraries need a terminated string and the option is a view.
    std::string _language;
    FontChain& _chain;
    std::vector<Character> _characters;
    std::vector<int> _runOf;
    std::vector<int> _faceOf;
    std::vector<FriBidiLevel> _levels;
    hb_language_t _hbLanguage = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>> _pieces;
    std::vector<ShapedGlyph> _scratch;
    // Shared by Word and SplitsCleanly, so its content lasts until either runs again.
    std::string _key;
    // Filled by Use while shaping and read by Place, so it is complete after the last paragraph
    // and not before.
    std::vector<int> _used;
    std::vector<FaceMetrics> _metrics;
    TextLayout _result;
};

// Empty text and a chain without faces both give an empty layout; Layouter counts on this, as
// Place may fall back to face 0.
TextLayout Lay(std::string_view text, const std::vector<RunRange>& runs, const LayoutOptions& options) {
    PrepareLineBreaking();
    FontChain& chain = FontChain::Get();
    std::lock_guard lock(chain.mutex());
    if (text.empty() || chain.count() == 0) {
        return {};
    }
    return Layouter(text, runs, options).Lay();
}

} // namespace

TextLayout LayoutText(const std::vector<StyledRun>& runs, const LayoutOptions& options) {
    if (runs.size() == 1) {
        const std::vector<RunRange> one{
            {0, runs.front().text.size(), std::clamp(runs.front().pixelSize, 1, 512)}};
        return Lay(runs.front().text, one, options);
    }
    std::string joined;
    std::vector<RunRange> ranges;
    for (const StyledRun& run : runs) {
        // The ranges touch without gaps: "Hi " and "you" give [0, 3) and [3, 6). They are measured
        // before the append, while joined still has its old length.
        ranges.push_back({joined.size(), joined.size() + run.text.size(), std::clamp(run.pixelSize, 1, 512)});
        joined += run.text;
    }
    return Lay(joined, ranges, options);
}

TextLayout LayoutText(std::string_view text, int pixelSize, float maxWidth, TextAlignment alignment,
                      std::string_view language) {
    // Unlike a styled run, whose size is raised to 1, a size of zero or less gives an empty layout
    // here.
    if (pixelSize <= 0) {
        return {};
    }
    const std::vector<RunRange> ranges{{0, text.size(), std::min(pixelSize, 512)}};
    return Lay(text, ranges, {maxWidth, alignment, 1.0f, language});
}

} // namespace platform::text
