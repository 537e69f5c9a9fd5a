#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

/// A stretch of one line at one bidirectional embedding level, in bytes of the line.
struct BidiRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    int level = 0;
    bool rightToLeft() const { return (level & 1) != 0; }
};

/// The runs of one line, in the order a reader sees them from left to right: the levels of the
/// bidirectional algorithm for a paragraph of the given direction, blanks ending the line at the
/// paragraph's level, every stretch at a level or above reversed from the highest level down. A
/// left-to-right line without a right-to-left character is one run.
std::vector<BidiRun> VisualRuns(std::string_view line, bool rightToLeft);

/// What to hand a layout for a right-to-left run: the run itself when it holds a right-to-left
/// letter (the layout then reads it so), else its characters reversed and mirrored ("(" drawn
/// as ")"), as the layout would read such a run left to right.
std::string RightToLeftForm(std::string_view run);

} // namespace platform::text
