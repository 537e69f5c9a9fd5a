#pragma once

namespace gloomfen::audio {

/// Names the audio library's classes, records and enumerations to data, after those of the
/// libraries below it. Called once, before any scene is read; a second call does nothing.
void RegisterTypes();

} // namespace gloomfen::audio
