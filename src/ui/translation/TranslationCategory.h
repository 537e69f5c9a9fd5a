#pragma once

#include "ui/translation/TranslationEntry.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A named group of entries; an entry's position is its entry index.
class TranslationCategory {
public:
    std::string name;
    std::vector<TranslationEntry> entries;

    TranslationCategory() = default;
    explicit TranslationCategory(std::string categoryName) : name(std::move(categoryName)) {}
    TranslationCategory(std::string categoryName, std::vector<TranslationEntry> categoryEntries)
        : name(std::move(categoryName)), entries(std::move(categoryEntries)) {}

    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    int NbEntries() const { return static_cast<int>(entries.size()); }
    const std::vector<TranslationEntry>& Entries() const { return entries; }
    std::vector<TranslationEntry>& Entries() { return entries; }

    /// The first entry of that name, or -1.
    int IndexOfEntry(const std::string& entryName) const;
    bool ContainsEntry(const TranslationEntry& entry) const { return IndexOfEntry(entry.name) >= 0; }
    /// How many of the given entries have a name this category holds.
    int ContainsEntry(const std::vector<TranslationEntry>& given) const;
    /// Each given entry replaces the one of its name, which leaves its place for the end.
    void MergeKeepNew(const std::vector<TranslationEntry>& newEntries);
    /// Only the given entries whose names are absent are appended.
    void MergeKeepPresent(const std::vector<TranslationEntry>& newEntries);
    void AddEntriesLanguage();
    void RemoveEntriesLanguage(int index);
};

} // namespace Tamboro::Tools
