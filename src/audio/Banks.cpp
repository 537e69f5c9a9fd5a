/*
 * Registers the sound banks and the selections that point into them under fixed names, and looks
 * up bank entries by position. The lookups answer a position outside the bank with null or an
 * empty name, so callers test the result instead of the index.
 */
#include "audio/ClipBankSelections.h"
#include "audio/SourceBankSelections.h"
#include "audio/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {

// One template serves the four selection types; each must offer item, trigger and index as
// accessible members, or the registration does not compile.
template <class Selection> void RegisterSelection(const char* name) {
    platform::RegisterRecord<Selection>(name)
        .Field("item", &Selection::item)
        .Field("trigger", &Selection::trigger)
        .Field("index", &Selection::index);
}

} // namespace

void RegisterBanksTypes() {
    // The registered names are plain strings: renaming a C++ class or member leaves them
    // unchanged.
    platform::RegisterClass<ClipBank, platform::DataAsset>("Tamboro.Tools.ClipBank")
        .Field("defaultPrefab", &ClipBank::defaultPrefab)
        .Field("audioClips", &ClipBank::audioClips);
    platform::RegisterClass<SourceBank, platform::DataAsset>("Tamboro.Tools.SourceBank")
        .Field("audioSources", &SourceBank::audioSources);
    platform::RegisterClass<AudioClipBank, platform::DataAsset>("Tamboro.Tools.AudioClipBank")
        .Field("defaultPrefab", &AudioClipBank::defaultPrefab)
        .Field("audioClips", &AudioClipBank::audioClips);
    platform::RegisterClass<AudioSourceBank, platform::DataAsset>("Tamboro.Tools.AudioSourceBank")
        .Field("audioSources", &AudioSourceBank::audioSources);
    RegisterSelection<DataEnum_ClipBank>("Tamboro.Tools.DataEnum_ClipBank");
    RegisterSelection<DataEnum_SourceBank>("Tamboro.Tools.DataEnum_SourceBank");
    RegisterSelection<DataEnum_AudioClipBank>("Tamboro.Tools.DataEnum_AudioClipBank");
    RegisterSelection<DataEnum_AudioSourceBank>("Tamboro.Tools.DataEnum_AudioSourceBank");
}

// With three clips, 2 gives the last one, while 3 and -1 give null. A position inside the bank can
// also give null, when the reference stored there is empty.
platform::AudioClip* ClipOf(const std::vector<platform::Ref<platform::AudioClip>>& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        return nullptr;
    }
    return clips[static_cast<std::size_t>(index)].get();
}

platform::AudioClip* ClipBank::ClipAt(int index) const {
    return ClipOf(audioClips, index);
}

platform::AudioClip* AudioClipBank::ClipAt(int index) const {
    return ClipOf(audioClips, index);
}

// Reads the name from the source now at the position, not from the stored trigger. It is empty
// without a bank, outside it, or at an empty entry.
std::string DataEnum_AudioSourceBank::Trigger() const {
    const AudioSourceBank* bank = Item().get();
    if (bank == nullptr || index < 0 || index >= static_cast<int>(bank->audioSources.size())) {
        return {};
    }
    const auto& source = bank->audioSources[static_cast<std::size_t>(index)];
    return source ? source->name() : std::string();
}

} // namespace Tamboro::Tools
