/*
 * Turns a hand-written, annotated text file into the raw byte string it describes. The text is
 * taken line by line and scanned from left to right, and the bytes of successive lines are joined
 * with nothing between them, so line breaks add no bytes.
 */
#include "AnnotatedBytes.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

std::string ReadAnnotatedBytes(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::string bytes;
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        for (std::size_t i = 0; i < line.size();) {
            const char c = line[i];
            if (c == '#') {
                break;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '"') {
                const std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos) {
                    throw std::runtime_error("unclosed text on line " + std::to_string(lineNumber));
                }
                bytes += line.substr(i + 1, end - i - 1);
                // Continues behind the closing quote, so a # between quotes is text and does not
                // start commentary.
                i = end + 1;
            } else if (i + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(c)) &&
                       std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
                // Base 16 turns "1f" into 31. The two digits must touch: "1 f" ends in the error
                // below.
                bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
                i += 2;
            } else {
                throw std::runtime_error("unexpected '" + std::string(1, c) + "' on line " +
                                         std::to_string(lineNumber));
            }
        }
    }
    return bytes;
}

} // namespace testing_support
