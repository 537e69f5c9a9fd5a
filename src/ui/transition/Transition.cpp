/*
 * Covers the screen, does some work behind the cover and uncovers it again, raising a state event
 * at each stage. LoadRoutine() loads scenes while covered and CoverRoutine() runs a caller's
 * function instead; both are built from Closing() and Opening(), which play their triggers through
 * Move() and wait for the measured animation length. The run state ties them together: `loading`
 * admits one run at a time, and the navigation hold lasts from the start of closing to the end of
 * opening. Runs live on the transition's own object, so it must be active while they last.
 */
#include "ui/transition/Transition.h"

#include "core/CoroutineHolder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Motion.h"
#include "ui/TypeRegistrations.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Tamboro::Tools {

using State = Transition::TransitionState;

void Transition::Init() {
    // The cover stays hidden until a run activates it.
    sceneObject().SetActive(false);
    platform::DontDestroyOnLoad(sceneObject());
}

void Transition::Deinit() {
    // Destruction is asked for only when the run is not quitting, the object is still attached and
    // no request is pending, so a destruction that itself leads here is not repeated.
    if (!quit() && attached() && !sceneObject().destroyRequested()) {
        platform::World::Current().Destroy(&sceneObject());
    }
}

void Transition::OnClose() {
    auto& registry = ManagedEnvironment::Instance();
    const std::type_index key(typeid(Transition));
    // Closing the old environment in the middle of a load must not end the transition that carries
    // the load. It enters itself in the current registry and skips the base close, but does not
    // displace an instance already registered there.
    if (_run->loading && registry.Get(key) == nullptr) {
        registry.Set(key, this);
        return;
    }
    MonoSingleton::OnClose();
}

void Transition::OnDisable() {
    // Deactivating the object can stop a run before Opening() gives the navigation hold back, so
    // it is released here too.
    _run->keys.Release();
}

void Transition::Update() {
    if (_run->loading) {
        platform::Motion::NoteOneShot();
    }
}

void Transition::Raise(TransitionState state) {
    transitionEvent.Raise(*this, TransitionEvent{state});
}

// Finds the animator that both moves are timed on: the one named by the closing trigger, or else
// the one on the trigger's item. Callers ask again after a wait, since the animator may have gone
// meanwhile.
platform::Animator* Transition::watchedAnimator() {
    inTrigger.Init();
    if (platform::Animator* animator = inTrigger.animator.get()) {
        return animator;
    }
    platform::SceneObject* target = inTrigger.item.get();
    return target != nullptr ? target->GetComponent<platform::Animator>() : nullptr;
}

bool Transition::HasMoved(int remembered) {
    platform::Animator* watched = watchedAnimator();
    // A missing animator counts as moved; otherwise the wait in Move() would never end.
    return watched == nullptr || watched->IsInTransition(0) ||
           watched->GetCurrentAnimatorStateInfo(0).shortNameHash != remembered;
}

// Plays a trigger and leaves in animationLength the time its animation takes. It remembers the
// current state's hash, gives the animator a frame to react, and waits until the state changes or
// a blend begins. Without an animator the length is 0, so the caller goes on without a pause.
platform::Routine Transition::Move(DataEnum_Animation& trigger) {
    platform::Animator* animator = watchedAnimator();
    const int remembered = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).shortNameHash : 0;
    trigger.Play();
    co_await platform::WaitForNextFrame{};
    animator = watchedAnimator();
    if (animator == nullptr) {
        _run->animationLength = 0.0f;
        co_return;
    }
    if (animator->GetCurrentAnimatorStateInfo(0).shortNameHash == remembered) {
        co_await platform::WaitUntil{[&] { return HasMoved(remembered); }};
        animator = watchedAnimator();
        if (animator == nullptr) {
            _run->animationLength = 0.0f;
            co_return;
        }
    }
    // During a blend both parts count: a blend of 0.25 into a state 1.0 long gives 1.25. Once the
    // new state has been reached, its own length is enough.
    _run->animationLength = animator->IsInTransition(0) ? animator->GetAnimatorTransitionInfo(0).duration +
                                                              animator->GetNextAnimatorStateInfo(0).length
                                                        : animator->GetCurrentAnimatorStateInfo(0).length;
}

platform::Routine Transition::Closing() {
    // The hold comes before the first event and the pre-delay, so navigation is already blocked
    // while the cover has yet to move.
    _run->keys = platform::NavigationBlock::Hold();
    Raise(State::PreClosing);
    // The variant is played before the closing trigger, so it is in place when the cover starts to
    // move.
    transitionSelect.Play();
    if (_run->preDelay > 0.0f) {
        co_await platform::WaitForSeconds{_run->preDelay};
    }
    co_await Move(inTrigger);
    Raise(State::Closing);
    co_await platform::WaitForSeconds{_run->animationLength};
    Raise(State::Closed);
}

platform::Routine Transition::Opening() {
    Raise(State::PreOpening);
    co_await Move(outTrigger);
    Raise(State::Opening);
    co_await platform::WaitForSeconds{_run->animationLength};
    // Released before Open is raised, so listeners to that state find this hold gone.
    _run->keys.Release();
    Raise(State::Open);
}

void Transition::OnSceneUnloaded(const platform::UnloadedScene& scene) {
    std::vector<int>& waiting = _run->scenesToUnload;
    const auto found = std::find(waiting.begin(), waiting.end(), scene.handle);
    // Scenes that were not open when the cover closed are ignored.
    if (found == waiting.end()) {
        return;
    }
    waiting.erase(found);
    // PreLoading marks the last old scene going: with handles 3 and 5 waiting, unloading 5 raises
    // nothing and unloading 3 then raises it. The listener is removed first, its work being done.
    if (waiting.empty()) {
        platform::SceneManager::Current().RemoveSceneUnloaded(_run->unloadListener);
        _run->unloadListener = 0;
        Raise(State::PreLoading);
    }
}

// Closes the cover, loads the named scenes one after another, holds the cover for its least time
// and for the caller's condition, then opens it. The names are taken by value because the routine
// outlives the call that started it.
platform::Routine Transition::LoadRoutine(std::vector<std::string> names, std::function<bool()> waitFor) {
    _run->loading = true;
    const double askedAt = platform::Time::time();
    co_await Closing();

    const double coveredSince = platform::Time::time();
    platform::SceneManager& scenes = platform::SceneManager::Current();
    // The old scenes are noted before the first load is requested, because that load is what
    // replaces them.
    for (platform::Scene* scene : scenes.scenes()) {
        _run->scenesToUnload.push_back(scene->handle());
    }
    if (_run->unloadListener == 0 && !_run->scenesToUnload.empty()) {
        _run->unloadListener = scenes.AddSceneUnloaded(
            [self = platform::Ref<Transition>(this)](const platform::UnloadedScene& scene) {
                if (Transition* transition = self.get()) {
                    transition->OnSceneUnloaded(scene);
                }
            });
    }
    // The first scene that starts loading replaces the others, even when an earlier name failed.
    bool replaced = false;
    for (const std::string& name : names) {
        // With A failing and B and C loading, B is loaded as Single and C as Additive. Counting
        // from the first name instead would leave the old scenes in place under B.
        const std::shared_ptr<platform::SceneLoad> load = scenes.LoadSceneAsync(
            name, replaced ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
        if (load == nullptr) {
            platform::Log::Error("Transition: the scene \"" + name +
                                 "\" could not be loaded; the cover opens without it");
            // A failed name does not end the run, which would leave the cover closed.
            continue;
        }
        replaced = true;
        co_await platform::WaitUntil{[&] { return load->isDone(); }};
    }

    Raise(State::Loading);
    // The least time counts from the moment the cover closed, so loading time is part of it: with
    // a delay of 2, a load of 0.5 waits 1.5 more and a load of 3 waits no longer.
    co_await platform::WaitUntil{
        [&] { return platform::Time::time() - coveredSince >= static_cast<double>(delay); }};
    Raise(State::Loaded);
    if (waitFor) {
        co_await platform::WaitUntil{std::move(waitFor)};
    }
    // Taken before Opening(), so the logged time leaves out the opening animation.
    const double covered = platform::Time::time() - coveredSince;
    co_await Opening();
    // How long a load keeps the child waiting, beside the least the cover stays.
    const auto ms = [](double seconds) { return std::to_string(std::llround(seconds * 1000.0)); };
    platform::Log::Message("Transition: " + (names.empty() ? std::string("the cover") : names.front()) +
                           " shown " + ms(platform::Time::time() - askedAt) +
                           " ms after it was asked for, covered " + ms(covered) + " ms (at least " +
                           ms(delay) + " ms)");

    // Cleared before the object may be deactivated, because that stops this routine; `loading`
    // left true would turn away later requests.
    _run->coroutine = {};
    _run->loading = false;
    sceneObject().SetActive(_run->shouldStayEnabled);
}

platform::Routine Transition::CoverRoutine(std::function<void()> transitionHalf,
                                           std::function<bool()> waitFor,
                                           std::function<void()> transitionOver) {
    // Tested again here because InOut() hands the routine to its caller, and another run may have
    // begun before it starts. In that case neither callback is called.
    if (_run->loading) {
        co_return;
    }
    _run->loading = true;
    // Callers running the routine themselves have not shown the cover.
    sceneObject().SetActive(true);
    co_await Closing();
    // Runs between Closed and Loaded, while the cover hides what it changes.
    if (transitionHalf) {
        transitionHalf();
    }
    Raise(State::Loaded);
    if (waitFor) {
        co_await platform::WaitUntil{std::move(waitFor)};
    }
    co_await Opening();
    // `loading` is still true during this call, so a transition requested from within it is turned
    // away.
    if (transitionOver) {
        transitionOver();
    }
    _run->coroutine = {};
    _run->loading = false;
    sceneObject().SetActive(false);
}

void Transition::Run(platform::Routine routine) {
    // Init() leaves the object inactive, so it is activated before a routine is started on it.
    sceneObject().SetActive(true);
    // On the transition's own object, which is kept across loads: deactivating it stops the run.
    _run->coroutine = StartRoutine(std::move(routine));
}

void Transition::LoadSceneByName_Transition(const std::vector<std::string>& names,
                                            std::function<bool()> waitFor, float preDelay,
                                            bool shouldStayEnabled) {
    // Stored before the test below, so a request that is turned away still writes both values, and
    // the run under way reads shouldStayEnabled when it ends.
    _run->preDelay = preDelay;
    _run->shouldStayEnabled = shouldStayEnabled;
    if (_run->loading || !attached()) {
        return;
    }
    Run(LoadRoutine(names, std::move(waitFor)));
}

void Transition::LoadSceneByName_Transition(const std::string& name, std::function<bool()> waitFor,
                                            float preDelay, bool shouldStayEnabled) {
    LoadSceneByName_Transition(std::vector<std::string>{name}, std::move(waitFor), preDelay,
                               shouldStayEnabled);
}

void Transition::LoadSceneByID_Transition(int id, std::function<bool()> waitFor, float preDelay,
                                          bool shouldStayEnabled) {
    const std::string path = platform::SceneManager::Current().GetScenePathByBuildIndex(id);
    if (path.empty()) {
        _run->preDelay = preDelay;
        _run->shouldStayEnabled = shouldStayEnabled;
        platform::Log::Error("Transition: no scene at position " + std::to_string(id) + " of the build list");
        return;
    }
    // Loading goes by name, so the folder and extension are cut off: "Levels/Menu.scene" becomes
    // "Menu".
    LoadSceneByName_Transition(std::filesystem::path(path).stem().string(), std::move(waitFor), preDelay,
                               shouldStayEnabled);
}

void Transition::InOutTransition(std::function<void()> transitionHalf, std::function<bool()> waitFor,
                                 std::function<void()> transitionOver) {
    if (_run->loading || !attached()) {
        return;
    }
    Run(CoverRoutine(std::move(transitionHalf), std::move(waitFor), std::move(transitionOver)));
}

void Transition::InOutTransition(std::function<void()> transitionHalf, float waitForTime,
                                 std::function<void()> transitionOver) {
    if (_run->loading || !attached()) {
        return;
    }
    Run(InOut(std::move(transitionHalf), waitForTime, std::move(transitionOver)));
}

platform::Routine Transition::InOut(std::function<void()> transitionHalf, std::function<bool()> waitFor,
                                    std::function<void()> transitionOver) {
    return CoverRoutine(std::move(transitionHalf), std::move(waitFor), std::move(transitionOver));
}

platform::Routine Transition::InOut(std::function<void()> transitionHalf, float waitForTime,
                                    std::function<void()> transitionOver) {
    // The clock starts with this call, not with the closed cover. With a waitForTime of 2 and a
    // closing that takes 0.5, the cover stays closed about 1.5 longer.
    const double since = platform::Time::time();
    return CoverRoutine(
        std::move(transitionHalf),
        [since, waitForTime] { return platform::Time::time() - since >= static_cast<double>(waitForTime); },
        std::move(transitionOver));
}

void Transition::SetTransition(int num) {
    // The variant number travels in the delay field of transitionSelect: 2 is stored as 2.0 and
    // used the next time Closing() plays it.
    transitionSelect.delay = static_cast<float>(num);
}

// Ends the current run at once and hides the cover. No state is raised, so listeners waiting for
// Open hear nothing, and the callbacks still to come are dropped.
void Transition::AbortAll() {
    if (!_run->loading) {
        return;
    }
    _run->loading = false;
    const platform::RoutineHandle running = _run->coroutine;
    _run->coroutine = {};
    StopRoutine(running);
    // The stopped routine no longer reaches the release in Opening(), so the hold is given back
    // here.
    _run->keys.Release();
    // Stopped half way, the cover's state machine would not answer the next closing trigger.
    if (platform::Animator* animator = watchedAnimator();
        animator != nullptr && animator->controller && !animator->controller->layers.empty()) {
        animator->Play(std::string_view(animator->controller->layers.front().defaultState), 0);
    }
    sceneObject().SetActive(false);
}

void RegisterTransitionTypes() {
    platform::RegisterEnum<State>("Tamboro.Tools.Transition.TransitionState",
                                  {{"Closed", State::Closed},
                                   {"Closing", State::Closing},
                                   {"Loaded", State::Loaded},
                                   {"Open", State::Open},
                                   {"Opening", State::Opening},
                                   {"PreOpening", State::PreOpening},
                                   {"PreClosing", State::PreClosing},
                                   {"PreLoading", State::PreLoading},
                                   {"Loading", State::Loading}});
    platform::RegisterClass<Transition, MonoSingletonBase>("Tamboro.Tools.Transition")
        .Field("delay", &Transition::delay)
        .Field("inTrigger", &Transition::inTrigger)
        .Field("outTrigger", &Transition::outTrigger)
        .Field("transitionSelect", &Transition::transitionSelect)
        .Operation("SetTransition", &Transition::SetTransition)
        .Operation("AbortAll", &Transition::AbortAll);
}

} // namespace Tamboro::Tools
