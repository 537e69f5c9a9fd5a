#pragma once

namespace platform {

class SceneObject;

/// Lays an interface tree out: each active object's layout controllers (size fitters first), then its
/// rectangle's position into its transform, then its children.
class LayoutPass {
public:
    static void Run(SceneObject& root);
};

} // namespace platform
