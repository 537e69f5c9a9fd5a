#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/ClipBinding.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Plays a state machine on its object. It is evaluated once per frame in the late-update phase,
/// after the updates and frame jobs of the frame have set their parameters, so a trigger set in a
/// frame is taken in that frame; by the game's scaled time times `speed`. A disabled animator, or
/// one on an inactive object, stands still and keeps its state.
///
/// Per layer and frame: the current state (and the next one, in a transition) advance; the events
/// their clips reach fire once; a finished blend makes the next state current; otherwise the
/// any-state transitions, then the current state's, are tested in order and the first that holds
/// starts. Then the curves are written, the next state blended over the current one.
class Animator : public Behaviour {
public:
    Ref<AnimatorController> controller;
    float speed = 1.0f;

    Animator() = default;
    /// Copies the settings; the copy starts from the default states with default parameters.
    Animator(const Animator& other) = default;

    void LateUpdate() override;
    /// Advances by this many seconds (before `speed`); the frame calls it with the game's step.
    void Step(float deltaTime);

    /// The controller's parameters, in order (names and types); empty without a controller.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Parameter names are exact; an unknown name or a wrong type is logged and changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// Stays set until a transition consumes it, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    /// Bools and triggers.
    bool GetBool(std::string_view name);

    int layerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    /// Zero hashes when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
    bool HasState(int layer, int stateHash);

    /// Makes a state current at once, at a normalised time, ending any transition. The hash is of
    /// the short name or the full path; layer -1 takes the first layer that has the state. Events
    /// before the start time do not fire; those at it do.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // Forms for event lists in data.
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }
    void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }
    void PlayByName(const std::string& stateName) { Play(stateName); }

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct BoundTransition {
        const AnimatorStateTransition* source = nullptr;
        int destination = -1;
        std::vector<std::pair<int, const AnimatorCondition*>> conditions;
    };
    struct BoundState {
        const AnimatorState* source = nullptr;
        int shortHash = 0;
        int fullHash = 0;
        std::vector<BoundTransition> transitions;
        std::unique_ptr<ClipBinding> binding;
    };
    struct Playback {
        int state = -1;
        double time = 0.0;
        double previousTime = 0.0;
        bool fresh = true;
        bool steppedFromStart = false;
    };
    struct LayerRuntime {
        std::vector<BoundState> states;
        std::vector<BoundTransition> anyState;
        Playback current;
        Playback next;
        bool inTransition = false;
        float transitionTime = 0.0f;
        float transitionDuration = 0.0f;
    };
    struct ReachedEvents {
        const AnimationClip* clip = nullptr;
        std::vector<const AnimationEvent*> events;
    };

    /// Builds the run-time mirror of the controller the first time, or when it changed.
    bool EnsureBound();
    int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* what);
    LayerRuntime* Layer(int layer);
    void Advance(LayerRuntime& layer, Playback& playback, float step);
    bool TryTransition(LayerRuntime& layer, int layerIndex);
    bool Holds(const BoundTransition& transition, const LayerRuntime& layer) const;
    void Enter(LayerRuntime& layer, Playback& playback, int state, double time);
    AnimatorStateInfo InfoOf(const LayerRuntime& layer, const Playback& playback) const;
    ClipBinding* BindingOf(BoundState& state);
    static double ClipLength(const BoundState& state);
    /// The current state's clip has an end and has not reached it.
    static bool OneShotPlaying(const LayerRuntime& layer);
    double NormalizedTime(const LayerRuntime& layer, const Playback& playback, double time) const;

    struct Playing {
        const AnimatorController* bound = nullptr;
        std::vector<Value> values;
        std::vector<LayerRuntime> layers;
        std::vector<ReachedEvents> reached;
    };
    RunState<Playing> _run;
};

} // namespace platform
