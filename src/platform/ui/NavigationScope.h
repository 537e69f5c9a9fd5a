#pragma once

namespace platform {

class SceneObject;

/// Keeps the arrows and Enter inside one object while it is on top (a pop-up shown over a
/// scene): only controls under the newest scope's root can be selected, the selection made before
/// it is put aside as it starts and given back when it ends. A scope ends when released, moved
/// from or destroyed; one whose root was freed no longer confines anything.
class NavigationScope {
public:
    NavigationScope() = default;
    NavigationScope(NavigationScope&& other) noexcept;
    NavigationScope& operator=(NavigationScope&& other) noexcept;
    NavigationScope(const NavigationScope&) = delete;
    NavigationScope& operator=(const NavigationScope&) = delete;
    ~NavigationScope();

    /// A scope over the root from now on.
    static NavigationScope Hold(SceneObject& root);
    /// Some scope confines navigation now.
    static bool Held();
    /// Whether navigation may reach the object: no scope holds, or it lies under the newest root.
    static bool Reaches(const SceneObject& object);

    void Release();
    bool holding() const { return _id != 0; }

private:
    int _id = 0;
};

} // namespace platform
