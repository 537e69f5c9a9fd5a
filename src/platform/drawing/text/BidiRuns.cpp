/*
 * Splits a line into runs of one direction in the order they are seen, and prepares the text of a
 * right-to-left run for a layout. Fribidi gives each character a level, equal neighbours are
 * joined, and the runs are then reordered. Two early exits spare lines that hold nothing right to
 * left. Only whole runs move: the bytes a run names stay in reading order.
 */
#include "platform/drawing/text/BidiRuns.h"

#include "platform/drawing/text/Utf8.h"

#include <algorithm>
#include <fribidi.h>

namespace platform::text {
namespace {

bool StrongRightToLeft(FriBidiCharType type) {
    // Besides letters, the controls that open a right-to-left embedding, override or isolate
    // count, since they can raise the level of ordinary text.
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RLE ||
           type == FRIBIDI_TYPE_RLO || type == FRIBIDI_TYPE_RLI;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+05D0 takes two bytes: the high bits 0x17 give 0xD7 and the low bits 0x10 give 0x90.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::vector<BidiRun> VisualRuns(std::string_view line, bool rightToLeft) {
    const int base = rightToLeft ? 1 : 0;
    // Below U+0590 nothing reads right to left: the common left-to-right line costs a byte scan.
    const bool plain = !rightToLeft && std::all_of(line.begin(), line.end(), [](char c) {
        // 0xD6 is the first lead byte that can reach U+0590. Continuation bytes lie below 0xC0, so
        // they never fail the test.
        return static_cast<unsigned char>(c) < 0xD6;
    });
    const std::vector<Character> characters = plain ? std::vector<Character>() : DecodeUtf8(line);
    // An empty line also gives one run, from 0 to 0, so callers get at least one.
    if (plain || characters.empty()) {
        return {BidiRun{0, line.size(), base}};
    }
    const auto count = static_cast<FriBidiStrIndex>(characters.size());
    std::vector<FriBidiChar> codes(characters.size());
    std::transform(characters.begin(), characters.end(), codes.begin(),
                   [](const Character& character) { return static_cast<FriBidiChar>(character.code); });
    std::vector<FriBidiCharType> types(characters.size());
    fribidi_get_bidi_types(codes.data(), count, types.data());
    // Catches what the byte scan cannot rule out, such as Chinese text, before the full algorithm
    // runs.
    if (!rightToLeft && std::none_of(types.begin(), types.end(), StrongRightToLeft)) {
        return {BidiRun{0, line.size(), base}};
    }
    std::vector<FriBidiBracketType> brackets(characters.size());
    fribidi_get_bracket_types(codes.data(), count, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(characters.size());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // Zero means failure; the line then stays one run at the paragraph's level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction,
                                            levels.data()) == 0) {
        return {BidiRun{0, line.size(), base}};
    }
    // Blanks at the end of the line take the paragraph's level.
    for (std::size_t i = characters.size(); i-- > 0;) {
        // Going backwards, the first character that is neither blank nor a control ends the walk,
        // so blanks inside the line keep their levels.
        if (!FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]) && !FRIBIDI_IS_ISOLATE(types[i])) {
            break;
        }
        levels[i] = static_cast<FriBidiLevel>(base);
    }

    std::vector<BidiRun> runs;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A run ends where the next character starts, so multi-byte characters stay whole and the
        // runs cover the line without gaps.
        const std::size_t end = i + 1 < characters.size() ? characters[i + 1].offset : line.size();
        if (!runs.empty() && runs.back().level == levels[i]) {
            runs.back().end = end;
        } else {
            runs.push_back({characters[i].offset, end, levels[i]});
        }
    }
    int highest = 0;
    // Higher than any level fribidi gives, so without an odd level the loop below does not run.
    int lowestOdd = 1000;
    for (const BidiRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.rightToLeft()) {
            lowestOdd = std::min(lowestOdd, run.level);
        }
    }
    // Runs A, B, C at levels 1, 2, 1 show how this works: level 2 reverses B alone, then level 1
    // reverses all three into C, B, A.
    for (int level = highest; level >= lowestOdd; --level) {
        for (auto from = runs.begin(); from != runs.end();) {
            if (from->level < level) {
                ++from;
                continue;
            }
            auto to =
                std::find_if(from, runs.end(), [level](const BidiRun& run) { return run.level < level; });
            std::reverse(from, to);
            from = to;
        }
    }
    return runs;
}

// Digits, blanks and punctuation alone would be laid out left to right, so they are turned round
// here: "(!" becomes "!)".
std::string RightToLeftForm(std::string_view run) {
    const std::vector<Character> characters = DecodeUtf8(run);
    if (std::any_of(characters.begin(), characters.end(), [](const Character& character) {
            return StrongRightToLeft(fribidi_get_bidi_type(static_cast<FriBidiChar>(character.code)));
        })) {
        return std::string(run);
    }
    std::string reversed;
    reversed.reserve(run.size());
    for (auto character = characters.rbegin(); character != characters.rend(); ++character) {
        FriBidiChar mirrored = static_cast<FriBidiChar>(character->code);
        // A character without a mirror image comes back unchanged.
        fribidi_get_mirror_char(mirrored, &mirrored);
        AppendUtf8(reversed, static_cast<char32_t>(mirrored));
    }
    return reversed;
}

} // namespace platform::text
