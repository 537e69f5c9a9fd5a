/*
 * Registers the audio types and then the geometry types, once per process however often it is
 * called.
 */
#include "geometry/RegisterTypes.h"

#include "audio/RegisterTypes.h"
#include "geometry/TypeRegistrations.h"

namespace gloomfen::geometry {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls below, so a nested call would return at once instead of recursing.
    registered = true;
    audio::RegisterTypes();
    Tamboro::Tools::RegisterCurveTypes();
    Tamboro::Tools::RegisterGeometryCameraMannedTypes();
    Tamboro::Tools::RegisterGeometryDelimitorTypes();
    Tamboro::Tools::RegisterLayerSortingTypes();
    Tamboro::Tools::RegisterPathSavedTypes();
    Tamboro::Tools::RegisterPathViewerTypes();
}

} // namespace gloomfen::geometry
