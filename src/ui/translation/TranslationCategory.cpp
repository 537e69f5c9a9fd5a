/*
 * Finds a category's entries by name, merges lists of entries into it, and passes a language
 * change on to each entry. Merging goes by name but lookups go by position, so a merge that moves
 * entries changes their indices.
 */
#include "ui/translation/TranslationCategory.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

#include <algorithm>

namespace Tamboro::Tools {

int TranslationCategory::IndexOfEntry(const std::string& entryName) const {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const TranslationEntry& entry) { return entry.name == entryName; });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int TranslationCategory::ContainsEntry(const std::vector<TranslationEntry>& given) const {
    return static_cast<int>(std::count_if(
        given.begin(), given.end(), [&](const TranslationEntry& entry) { return ContainsEntry(entry); }));
}

void TranslationCategory::MergeKeepNew(const std::vector<TranslationEntry>& newEntries) {
    for (const TranslationEntry& entry : newEntries) {
        if (const int index = IndexOfEntry(entry.name); index >= 0) {
            // The old entry is erased and the new one appended, so the later ones move down: {A,
            // B} merged with a new A becomes {B, A}, and B's index goes from 1 to 0.
            entries.erase(entries.begin() + index);
        }
        entries.push_back(entry);
    }
}

void TranslationCategory::MergeKeepPresent(const std::vector<TranslationEntry>& newEntries) {
    for (const TranslationEntry& entry : newEntries) {
        // Entries appended earlier in this loop count as present, so of two given entries with the
        // same name the first stays; MergeKeepNew ends with the last.
        if (!ContainsEntry(entry)) {
            entries.push_back(entry);
        }
    }
}

void TranslationCategory::AddEntriesLanguage() {
    for (TranslationEntry& entry : entries) {
        entry.AddTextLanguage();
    }
}

void TranslationCategory::RemoveEntriesLanguage(int index) {
    for (TranslationEntry& entry : entries) {
        entry.RemoveTextLanguage(index);
    }
}

void RegisterTranslationCategoryTypes() {
    platform::RegisterRecord<TranslationCategory>("Tamboro.Tools.TranslationCategory")
        .Field("name", &TranslationCategory::name)
        .Field("entries", &TranslationCategory::entries);
}

} // namespace Tamboro::Tools
