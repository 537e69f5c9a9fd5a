#pragma once

#include "core/ScriptableOverride.h"
#include "platform/device/SystemLanguage.h"
#include "platform/object/RunState.h"
#include "ui/translation/TranslationCategory.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tamboro::Tools {

/// The table of every translated text: category index, entry index, then one text per language
/// of `langs`. The active language is found once, from the device's, and kept in the table.
class TranslationAsset : public ScriptableOverride<TranslationAsset> {
public:
    using Lang = platform::SystemLanguage;

    std::vector<TranslationCategory> categories;
    std::vector<Lang> langs;
    Lang cachedLang = Lang::Unknown;
    bool cached = false;

    TranslationAsset() = default;
    TranslationAsset(const TranslationAsset& other) = default;

    void Init() override {}

    /// The language forced for the run, else the one the player chose, else the device's, when
    /// the table has it (Chinese and its two written forms standing in
    /// for each other as far as the table allows), else English; then kept until CachedLang is
    /// written.
    Lang GetActiveLang();
    /// The active language's position in langs, or -1; searched on every call.
    int GetActiveLangIndex();
    /// The text, or null when an index is out of range or the slot is empty. No other language
    /// stands in.
    const std::string* GetText(int category, int entry, int lang) const;
    const std::string* GetText(int category, int entry) {
        return GetText(category, entry, GetActiveLangIndex());
    }
    /// The text for a label: the active language's, else the English one, the first miss of each
    /// text logged once; null when the table has neither.
    const std::string* GetDisplayText(int category, int entry);

    /// Unknown until a language is kept; writing one forces it, writing Unknown detects again.
    Lang CachedLang() const { return cached ? cachedLang : Lang::Unknown; }
    void CachedLang(Lang value) {
        cachedLang = value;
        cached = true;
    }
    const std::vector<Lang>& Langs() const { return langs; }
    const std::vector<TranslationCategory>& Categories() const { return categories; }

    // The authoring tools' operations; never used in play.
    bool AddCategory(std::string name);
    bool RemoveCategory(const std::string& name);
    bool ClearCategory(const std::string& name);
    bool RenameCategory(const std::string& oldName, const std::string& newName);
    int CheckMerge(const std::string& name, const std::vector<TranslationEntry>& entries) const;
    bool MergeCategory(const std::string& name, const std::vector<TranslationEntry>& entries, bool hardMerge);
    void AddLanguage(Lang code);
    void RemoveLanguage(Lang code);

private:
    int IndexOfLang(Lang code) const;
    TranslationCategory* FirstCategory(const std::string& name);

    struct Run {
        std::set<std::pair<int, int>> reportedMisses;
    };
    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
