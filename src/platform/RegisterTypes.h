#pragma once

namespace platform {

/// Names the platform's classes, records and enumerations to data. Called once, before any scene
/// is read; a second call does nothing.
void RegisterTypes();

} // namespace platform
