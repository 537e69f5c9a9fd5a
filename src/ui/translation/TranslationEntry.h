#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// One text in every language of its table: texts[i] belongs to the table's langs[i]; a slot may
/// hold no text.
class TranslationEntry {
public:
    using Texts = std::vector<std::optional<std::string>>;

    std::string name;
    Texts texts;

    TranslationEntry() = default;
    TranslationEntry(std::string entryName, Texts entryTexts)
        : name(std::move(entryName)), texts(std::move(entryTexts)) {}

    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    const Texts& Text() const { return texts; }
    int NbLang() const { return static_cast<int>(texts.size()); }

    /// One more, empty, slot at the end.
    void AddTextLanguage() { texts.emplace_back(); }
    /// Without the slot at the index, order kept; an index out of range changes nothing.
    void RemoveTextLanguage(int index);
};

} // namespace Tamboro::Tools
