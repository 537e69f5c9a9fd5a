#include "platform/animation/Animator.h"

#include "platform/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "platform/time/Motion.h"

#include <cmath>

namespace platform {

void RegisterAnimatorTypes() {
    RegisterClass<Animator, Behaviour>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Operation("SetTrigger", &Animator::SetTriggerByName)
        .Operation("ResetTrigger", &Animator::ResetTriggerByName)
        .Operation("Play", &Animator::PlayByName);
}

namespace {

// parameters() returns a reference, so the empty result needs an object that outlives the call.
const std::vector<AnimatorControllerParameter> noParameters;

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "float";
    case AnimatorControllerParameterType::Int:
        return "int";
    case AnimatorControllerParameterType::Bool:
        return "bool";
    case AnimatorControllerParameterType::Trigger:
        return "trigger";
    }
    // Reached only by a value outside the enum, such as an unlisted number cast to it.
    return "?";
}

} // namespace

// Passes the step without `speed`, which Step multiplies in itself; scaling here too would apply
// it twice.
void Animator::LateUpdate() {
    Step(Time::deltaTime());
}

// Reads the controller directly instead of the bound copy, so it can stay const and shows a newly
// assigned controller before anything has bound it.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    const AnimatorController* current = controller.get();
    return current != nullptr ? current->parameters : noParameters;
}

bool Animator::EnsureBound() {
    const AnimatorController* current = controller.get();
    // Binding is decided by the controller's address alone. Assigning the same controller again
    // keeps states and values, and a change made inside the bound controller is not picked up
    // here.
    if (current == _run->bound) {
        return current != nullptr;
    }
    // Recorded before the null check, so removing the controller drops the old states and values
    // once and later calls return early. Values set under the previous controller are lost, even
    // where the new one has parameters of the same name.
    _run->bound = current;
    _run->values.clear();
    _run->layers.clear();
    if (current == nullptr) {
        return false;
    }
    // One value per parameter in the same order, so an index from FindParameter serves both lists.
    // All three defaults are copied; the parameter's type decides which one is used.
    for (const auto& parameter : current->parameters) {
        _run->values.push_back(Value{parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    // Resolves names to indices once, so that no names are compared per frame. The bound entries
    // keep pointers into the controller's lists, which must therefore stay in place while it is
    // bound.
    const auto bindTransition = [&](const AnimatorControllerLayer& layer,
                                    const AnimatorStateTransition& source,
                                    std::vector<BoundTransition>& into) {
        BoundTransition bound;
        bound.source = &source;
        bound.destination = layer.FindState(source.destination);
        // A transition without a destination is left out altogether, so TryTransition can use the
        // destination as an index unchecked.
        if (bound.destination < 0) {
            Log::Error("Animator controller '" + current->name() + "': transition to unknown state '" +
                       source.destination + "' in layer '" + layer.name + "'");
            return;
        }
        for (const auto& condition : source.conditions) {
            const int index = current->FindParameter(condition.parameter);
            if (index < 0) {
                Log::Error("Animator controller '" + current->name() + "': condition on unknown parameter '" +
                           condition.parameter + "'");
            }
            // Kept even with index -1: Holds then refuses the transition for good. Dropping just
            // the condition would let the transition fire without it.
            bound.conditions.emplace_back(index, &condition);
        }
        into.push_back(std::move(bound));
    };
    for (const auto& layer : current->layers) {
        LayerRuntime runtime;
        // Every state is added, clip or not, to keep these indices equal to those FindState
        // returns for the controller's layer.
        for (const auto& state : layer.states) {
            BoundState bound;
            bound.source = &state;
            bound.shortHash = StringToHash(state.name);
            // For state "Run" in layer "Base Layer" this hashes "Base Layer.Run", which tells
            // apart states of the same name in different layers.
            bound.fullHash = StringToHash(layer.name + "." + state.name);
            for (const auto& transition : state.transitions) {
                bindTransition(layer, transition, bound.transitions);
            }
            runtime.states.push_back(std::move(bound));
        }
        for (const auto& transition : layer.anyStateTransitions) {
            bindTransition(layer, transition, runtime.anyState);
        }
        int initial = layer.FindState(layer.defaultState);
        // An empty default name quietly means the first state, while an unknown one is logged
        // first. A layer with no states keeps -1, and Step skips it.
        if (initial < 0 && !layer.states.empty()) {
            if (!layer.defaultState.empty()) {
                Log::Error("Animator controller '" + current->name() + "': unknown default state '" +
                           layer.defaultState + "' in layer '" + layer.name + "'");
            }
            initial = 0;
        }
        Enter(runtime, runtime.current, initial, 0.0);
        _run->layers.push_back(std::move(runtime));
    }
    return true;
}

// Turns a name into an index that is valid for both the parameters and _run->values, binding first
// if needed. Each failure is logged and gives -1; `what` is just the verb for the message without
// a controller.
int Animator::ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* what) {
    if (!EnsureBound()) {
        Log::Error("Animator on '" + sceneObject().name() + "': no controller to " + what + " '" +
                   std::string(name) + "'");
        return -1;
    }
    const int index = _run->bound->FindParameter(name);
    if (index < 0) {
        Log::Error("Animator on '" + sceneObject().name() + "': parameter '" + std::string(name) +
                   "' does not exist");
        return -1;
    }
    const auto actual = _run->bound->parameters[static_cast<std::size_t>(index)].type;
    // One-way allowance: the bool calls accept a trigger, since both live in the `b` field, but
    // SetTrigger and ResetTrigger on a bool parameter are refused.
    const bool boolLike =
        type == AnimatorControllerParameterType::Bool && actual == AnimatorControllerParameterType::Trigger;
    if (actual != type && !boolLike) {
        Log::Error("Animator on '" + sceneObject().name() + "': parameter '" + std::string(name) +
                   "' is of type " + TypeName(actual) + ", not " + TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Float, "set"); i >= 0) {
        _run->values[static_cast<std::size_t>(i)].f = value;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Int, "set"); i >= 0) {
        _run->values[static_cast<std::size_t>(i)].i = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "set"); i >= 0) {
        _run->values[static_cast<std::size_t>(i)].b = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "set"); i >= 0) {
        _run->values[static_cast<std::size_t>(i)].b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "reset"); i >= 0) {
        _run->values[static_cast<std::size_t>(i)].b = false;
    }
}

// The getters are not const because the lookup may bind the controller. A failed lookup reads as 0
// or false, the same as a real value of 0, so only the log tells them apart.
float Animator::GetFloat(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Float, "read");
    return i >= 0 ? _run->values[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Int, "read");
    return i >= 0 ? _run->values[static_cast<std::size_t>(i)].i : 0;
}

bool Animator::GetBool(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "read");
    return i >= 0 && _run->values[static_cast<std::size_t>(i)].b;
}

int Animator::layerCount() const {
    const AnimatorController* current = controller.get();
    return current != nullptr ? static_cast<int>(current->layers.size()) : 0;
}

// Binds first and checks the range, so the layer queries return defaults for a bad index without
// logging. The pointer is good until the next rebind, which clears the layers.
Animator::LayerRuntime* Animator::Layer(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(_run->layers.size())) {
        return nullptr;
    }
    return &_run->layers[static_cast<std::size_t>(layer)];
}

bool Animator::OneShotPlaying(const LayerRuntime& layer) {
    const AnimationClip* clip =
        layer.states[static_cast<std::size_t>(layer.current.state)].source->clip.get();
    return clip != nullptr && !clip->loop && !clip->ambient && layer.current.time < clip->length;
}

double Animator::ClipLength(const BoundState& state) {
    const AnimationClip* clip = state.source->clip.get();
    return clip != nullptr ? clip->length : 0.0;
}

double Animator::NormalizedTime(const LayerRuntime& layer, const Playback& playback, double time) const {
    const double length = ClipLength(layer.states[static_cast<std::size_t>(playback.state)]);
    // A state with no length counts as finished. An exit time of 1 therefore holds on it at once,
    // while one of 1.5 is never reached.
    return length > 0.0 ? time / length : 1.0;
}

AnimatorStateInfo Animator::InfoOf(const LayerRuntime& layer, const Playback& playback) const {
    AnimatorStateInfo info;
    if (playback.state < 0) {
        return info;
    }
    const BoundState& state = layer.states[static_cast<std::size_t>(playback.state)];
    info.shortNameHash = state.shortHash;
    info.fullPathHash = state.fullHash;
    const float stateSpeed = state.source->speed;
    const auto length = static_cast<float>(ClipLength(state));
    // Length as played at the state's own speed: a 2 second clip at speed 0.5 reports 4 seconds.
    // The absolute value keeps it positive in reverse, and speed 0 reports the plain clip length.
    // The animator's `speed` is counted in info.speed only.
    info.length = stateSpeed != 0.0f ? length / std::fabs(stateSpeed) : length;
    // Not wrapped to one pass: 2.5 means halfway through the third pass of a loop.
    info.normalizedTime = static_cast<float>(NormalizedTime(layer, playback, playback.time));
    info.speed = stateSpeed * speed;
    const AnimationClip* clip = state.source->clip.get();
    info.loop = clip != nullptr && clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    const LayerRuntime* runtime = Layer(layer);
    return runtime != nullptr ? InfoOf(*runtime, runtime->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    const LayerRuntime* runtime = Layer(layer);
    return runtime != nullptr && runtime->inTransition ? InfoOf(*runtime, runtime->next)
                                                       : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) {
    const LayerRuntime* runtime = Layer(layer);
    return runtime != nullptr && runtime->inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
    const LayerRuntime* runtime = Layer(layer);
    if (runtime == nullptr || !runtime->inTransition) {
        return {};
    }
    return {runtime->transitionDuration, runtime->transitionDuration > 0.0f
                                             ? runtime->transitionTime / runtime->transitionDuration
                                             : 1.0f};
}

bool Animator::HasState(int layer, int stateHash) {
    const LayerRuntime* runtime = Layer(layer);
    if (runtime == nullptr) {
        return false;
    }
    for (const auto& state : runtime->states) {
        if (state.shortHash == stateHash || state.fullHash == stateHash) {
            return true;
        }
    }
    return false;
}

// Hashing the name lets it be either the short name or "Layer.State", as both hashes are stored at
// binding.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!EnsureBound()) {
        Log::Error("Animator on '" + sceneObject().name() + "': no controller to play a state");
        return;
    }
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(_run->layers.size()) - 1 : layer;
    // A negative layer searches from the first one up, and a layer past the end runs no pass and
    // falls through to the error below.
    for (int l = first; l <= last && l < static_cast<int>(_run->layers.size()); ++l) {
        LayerRuntime& runtime = _run->layers[static_cast<std::size_t>(l)];
        for (std::size_t s = 0; s < runtime.states.size(); ++s) {
            if (runtime.states[s].shortHash == stateHash || runtime.states[s].fullHash == stateHash) {
                // Ending the blend first makes Step ignore `next`. The start time is in clip
                // seconds, so 0.5 on a 2 second clip enters at 1.0. Nothing is sampled here; the
                // pose changes at the next Step.
                runtime.inTransition = false;
                Enter(runtime, runtime.current, static_cast<int>(s),
                      static_cast<double>(normalizedTime) * ClipLength(runtime.states[s]));
                return;
            }
        }
    }
    Log::Error("Animator on '" + sceneObject().name() + "': no state with hash " + std::to_string(stateHash) +
               (layer < 0 ? std::string() : " in layer " + std::to_string(layer)));
}

// Both times start equal, so the first step covers no time before the entry point. `fresh` tells
// the next Advance that the entry point itself has not been counted yet.
void Animator::Enter(LayerRuntime&, Playback& playback, int state, double time) {
    playback.state = state;
    playback.time = time;
    playback.previousTime = time;
    playback.fresh = true;
    playback.steppedFromStart = false;
}

ClipBinding* Animator::BindingOf(BoundState& state) {
    const AnimationClip* clip = state.source->clip.get();
    if (clip == nullptr) {
        return nullptr;
    }
    // Built on first use and again when the state's clip reference resolves to another clip. The
    // state owns the binding, and a rebind of the controller discards it.
    if (!state.binding || state.binding->clip() != clip) {
        state.binding = std::make_unique<ClipBinding>(*clip, sceneObject());
    }
    return state.binding.get();
}

void Animator::Advance(LayerRuntime& layer, Playback& playback, float step) {
    BoundState& state = layer.states[static_cast<std::size_t>(playback.state)];
    playback.previousTime = playback.time;
    // `step` already holds the animator's speed, so only the state's is applied: a step of 0.02 at
    // state speed 2 adds 0.04.
    playback.time += static_cast<double>(step) * state.source->speed;
    playback.steppedFromStart = playback.fresh;
    const AnimationClip* clip = state.source->clip.get();
    // A step that moves nothing collects no events, so a stopped animator does not repeat them. A
    // fresh playback is the exception, even with a zero step, because events at its start time are
    // still due.
    if (clip != nullptr && (playback.fresh || playback.time != playback.previousTime)) {
        ReachedEvents reached{clip, {}};
        CollectClipEvents(*clip, playback.previousTime, playback.time, playback.fresh, reached.events);
        if (!reached.events.empty()) {
            _run->reached.push_back(std::move(reached));
        }
    }
    playback.fresh = false;
}

// All conditions must hold, and an empty list does. Values are only read here; TryTransition
// consumes triggers after the choice, so testing a transition that is not taken changes nothing.
bool Animator::Holds(const BoundTransition& transition, const LayerRuntime& layer) const {
    for (const auto& [index, condition] : transition.conditions) {
        if (index < 0) {
            return false;
        }
        const Value& value = _run->values[static_cast<std::size_t>(index)];
        const auto type = _run->bound->parameters[static_cast<std::size_t>(index)].type;
        // Ints are compared as floats, which is exact up to 16777216 in size. Equals and NotEqual
        // use no tolerance, so a computed float may miss its threshold narrowly.
        const float number =
            type == AnimatorControllerParameterType::Float ? value.f : static_cast<float>(value.i);
        bool holds = false;
        switch (condition->mode) {
        case AnimatorConditionMode::If:
            holds = value.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition->threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition->threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == condition->threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != condition->threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    const AnimatorStateTransition& source = *transition.source;
    if (!source.hasExitTime) {
        return true;
    }
    const Playback& playback = layer.current;
    const double now = NormalizedTime(layer, playback, playback.time);
    const double before = NormalizedTime(layer, playback, playback.previousTime);
    const AnimationClip* clip = layer.states[static_cast<std::size_t>(playback.state)].source->clip.get();
    const bool loops = clip != nullptr && clip->loop && clip->length > 0.0f;
    // Here the condition stays true once the time is reached, so a parameter set later can still
    // start the transition. On a loop, an exit time of 2.5 holds from the middle of the third pass
    // on.
    if (!loops || source.exitTime >= 1.0f) {
        return now >= source.exitTime;
    }
    // On a looping state the exit point comes once per pass; it holds in the frame that crosses it.
    if (now < source.exitTime) {
        return false;
    }
    // The latest exit point at or before now. With exit time 0.75 and a step from 1.70 to 1.80 it
    // is floor(1.05) + 0.75 = 1.75, which was crossed. A next step from 1.80 to 1.90 gives 1.75
    // again and does not hold, so conditions met too late wait for the next pass.
    const double point = std::floor(now - source.exitTime) + source.exitTime;
    // A step normally excludes its starting point, which the step before has counted. The first
    // step after an entry includes it, so a state played from exactly 0.75 can leave at 0.75.
    return before < point || (playback.steppedFromStart && before <= point);
}

bool Animator::TryTransition(LayerRuntime& layer, int) {
    const BoundTransition* chosen = nullptr;
    for (const auto& transition : layer.anyState) {
        // Without the destination check, an any-state transition whose conditions stay true would
        // restart its state over and over. The state's own transitions have no such check and may
        // re-enter it.
        if (transition.destination != layer.current.state && Holds(transition, layer)) {
            chosen = &transition;
            break;
        }
    }
    if (chosen == nullptr) {
        for (const auto& transition :
             layer.states[static_cast<std::size_t>(layer.current.state)].transitions) {
            if (Holds(transition, layer)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    // Only the chosen transition's triggers are cleared. Values are shared by all layers, so a
    // trigger taken here is already gone for later layers in the same Step. Index -1 cannot occur,
    // since Holds rejects it.
    for (const auto& [index, condition] : chosen->conditions) {
        if (_run->bound->parameters[static_cast<std::size_t>(index)].type ==
            AnimatorControllerParameterType::Trigger) {
            _run->values[static_cast<std::size_t>(index)].b = false;
        }
    }
    const float duration = chosen->source->duration;
    if (duration > 0.0f) {
        layer.inTransition = true;
        layer.transitionTime = 0.0f;
        layer.transitionDuration = duration;
        Enter(layer, layer.next, chosen->destination, 0.0);
        // The zero step fires the events at time 0 in the frame of entry and clears `fresh`, so
        // the next real step does not fire them again.
        Advance(layer, layer.next, 0.0f);
    } else {
        Enter(layer, layer.current, chosen->destination, 0.0);
        Advance(layer, layer.current, 0.0f);
    }
    return true;
}

void Animator::Step(float deltaTime) {
    if (!EnsureBound()) {
        return;
    }
    const float step = deltaTime * speed;
    for (std::size_t l = 0; l < _run->layers.size(); ++l) {
        LayerRuntime& layer = _run->layers[l];
        if (layer.current.state < 0) {
            continue;
        }
        Advance(layer, layer.current, step);
        if (layer.inTransition) {
            Advance(layer, layer.next, step);
            layer.transitionTime += std::fabs(step);
            if (layer.transitionTime >= layer.transitionDuration) {
                layer.current = layer.next;
                layer.inTransition = false;
            }
        }
        if (!layer.inTransition) {
            TryTransition(layer, static_cast<int>(l));
        }
        if (step != 0.0f && (layer.inTransition || OneShotPlaying(layer))) {
            Motion::NoteOneShot();
        }
        if (ClipBinding* binding = BindingOf(layer.states[static_cast<std::size_t>(layer.current.state)])) {
            binding->Sample(ClipLocalTime(*binding->clip(), layer.current.time), 1.0f);
        }
        if (layer.inTransition) {
            if (ClipBinding* binding = BindingOf(layer.states[static_cast<std::size_t>(layer.next.state)])) {
                binding->Sample(ClipLocalTime(*binding->clip(), layer.next.time),
                                layer.transitionTime / layer.transitionDuration);
            }
        }
    }
    if (_run->reached.empty()) {
        return;
    }
    // Fired after the curves are written; an event may change this animator, so take the list.
    std::vector<ReachedEvents> reached;
    reached.swap(_run->reached);
    for (const auto& batch : reached) {
        FireClipEvents(*batch.clip, batch.events, sceneObject());
    }
}

} // namespace platform
