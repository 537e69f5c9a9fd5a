#pragma once

#include "core/FrameJobHook.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Lets scene data start a scene load: through the transition (optionally switching the
/// environment registry on the way), or directly after a delay.
class LoadScene : public platform::Behaviour, public Tools::FrameJobHook {
public:
    LoadScene() = default;
    LoadScene(const LoadScene& other) = default;

    /// The main scene's name, or its build position in decimal digits.
    std::string sceneToLoad;
    bool sceneNameIsAnID = false;
    /// Added after the main one; empty entries are skipped.
    std::vector<std::string> secondaryToLoad;
    bool loadOnAwake = false;
    bool useTransition = true;
    bool switchEnvironment = false;
    std::string environmentName;
    /// The transition variant.
    int transitionSelect = 0;
    /// The transition's pre-delay, or the wait before a direct load.
    float delay = 0.0f;
    bool transitionStayEnabled = false;

    void Load();

    void Awake() override;
    void OnDestroy() override;

private:
    struct Running {
        float timer = 0.0f;
        bool abortLoading = false;
    };

    bool Countdown();
    /// The build position `sceneToLoad` names; false (logged) when it names none.
    bool Position(int& position) const;

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
