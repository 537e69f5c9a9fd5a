/*
 * Recomputes the samples of a saved curve on request and registers the viewer, including
 * ComputePath as an operation that can be called by name.
 */
#include "geometry/PathViewer.h"

#include "geometry/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void PathViewer::ComputePath() {
    PathSaved* saved = path.get();
    if (saved == nullptr) {
        platform::Log::Error("PathViewer on " + name() + ": no saved path to compute");
        return;
    }
    // Runs on the curve inside the asset, not on a copy, so whatever else refers to that asset
    // shares the result.
    saved->path.ComputePath();
}

void RegisterPathViewerTypes() {
    platform::RegisterClass<PathViewer, platform::Behaviour>("Tamboro.Tools.PathViewer")
        .Field("path", &PathViewer::path)
        .Field("alwaysVisible", &PathViewer::alwaysVisible)
        .Field("showPath", &PathViewer::showPath)
        .Field("pathColor", &PathViewer::pathColor)
        .Field("showPreComputedPath", &PathViewer::showPreComputedPath)
        .Field("computedPathColor", &PathViewer::computedPathColor)
        .Operation("ComputePath", &PathViewer::ComputePath);
}

} // namespace Tamboro::Tools
