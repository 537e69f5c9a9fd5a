/*
 * Registers the audio types by calling each group's own registration function, with the animation
 * types first. Later calls do nothing.
 */
#include "audio/RegisterTypes.h"

#include "animation/RegisterTypes.h"
#include "audio/TypeRegistrations.h"

namespace gloomfen::audio {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls below, so a call made from within one of them returns at once.
    registered = true;
    animation::RegisterTypes();
    Tamboro::Tools::RegisterBanksTypes();
    Tamboro::Tools::RegisterGlobalSoundEmmiterTypes();
    Tamboro::Tools::RegisterPlayAudioTypes();
    Tamboro::Tools::RegisterPooledAudioManagerTypes();
    Tamboro::Tools::RegisterPooledFxManagerTypes();
    Tamboro::Tools::RegisterRemoteSoundEmmiterTypes();
    Tamboro::Tools::RegisterSoundEmitterTypes();
}

} // namespace gloomfen::audio
