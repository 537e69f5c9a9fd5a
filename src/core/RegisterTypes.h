#pragma once

namespace gloomfen::core {

/// Names the core library's classes, records and enumerations to data, after those of the
/// libraries below it. Called once, before any scene is read; a second call does nothing.
void RegisterTypes();

} // namespace gloomfen::core
