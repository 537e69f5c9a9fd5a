#pragma once

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/routine/Routine.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// The toolkit's static utilities: waiting routines, animation shortcuts and hierarchy searches.
/// The routines are returned unstarted; callers run them, as a rule on the shared holder so they
/// outlive the caller's scene. Every wait is in scaled game time, tested once per frame.
class GameActions {
public:
    GameActions() = delete;

    using Callback = std::function<void()>;
    using DataCallback = std::function<void(const std::vector<std::any>&)>;

    /// Notes the game time when first advanced, then waits while less than `time` has passed; 0 or
    /// less finishes at the first test.
    static platform::Routine Timer(float time, Callback endCB);
    static platform::Routine Timer(float time, DataCallback endCB, std::vector<std::any> datas);
    /// Until `check` holds, tested at once and then once per frame.
    static platform::Routine WaitUntil(std::function<bool()> check, Callback endCB);
    static platform::Routine WaitUntil(std::function<bool()> check, DataCallback endCB,
                                       std::vector<std::any> datas);
    /// One frame.
    static platform::Routine WaitNull(Callback endCB);
    /// Until the end of the current frame, after drawing.
    static platform::Routine WaitEndOfFrame(Callback endCB);

    /// Fires a trigger record by its declared type: an immediate, delayed or random-delayed record
    /// (or an AnimationTrigger, which picks by its own type) behaves as its own Play.
    template <class Record> static void PlayAnimations(Record& record) requires requires { record.Play(); }
    { record.Play(); }
    /// Each record in order; a missing list does nothing.
    template <class Record> static void PlayAnimations(std::vector<Record>* records) {
        if (records == nullptr) {
            return;
        }
        for (Record& record : *records) {
            PlayAnimations(record);
        }
    }
    /// The state machine's own object and that state machine, forced active, a trigger parameter.
    static void PlayAnimations(platform::Animator* an, const std::string& trigger);
    /// The object and its state machine, forced active, a trigger parameter.
    static void PlayAnimations(platform::SceneObject* gm, const std::string& trigger);
    /// The apply step of every trigger record. "disable" (in any letter case) deactivates the
    /// object; "enable" activates it and enables the state machine; otherwise the object is
    /// activated when `forceEnabled`, and on an object active in the hierarchy the state machine is
    /// enabled and the parameter set by `type` (an AnimatorControllerParameterType's number): a
    /// float to `value`, an int to `value` rounded half to even, a bool to `value` != 0, a trigger
    /// set; any other type sets nothing.
    static void PlayAnimations(platform::SceneObject* gm, platform::Animator* an, const std::string& trigger,
                               bool forceEnabled, int type, float value);

    /// Sets the clip on the source and starts it; nothing when either is missing.
    static void PlaySound(platform::AudioSource* source, platform::AudioClip* clip);
    /// With `random`, one clip of a non-empty list drawn uniformly; otherwise each clip in list
    /// order (on one source each start replaces the last, so the last is heard). A missing list
    /// does nothing.
    static void PlaySound(platform::AudioSource* source,
                          const std::vector<platform::Ref<platform::AudioClip>>* clips, bool random = false);

    /// True when the object is missing (a destroyed one reads as missing through its Ref).
    static bool IsNull(const platform::Object* obj) { return obj == nullptr; }

    /// Depth first: the object, then each child's whole subtree in child order. The T of an object
    /// is its first component of type T.
    template <class T> static T* GetComponentHierarchy(const platform::SceneObject* from) {
        return GetComponentHierarchy<T>(from, [](T*) { return true; });
    }
    template <class T>
    static T* GetComponentHierarchy(const platform::SceneObject* from,
                                    const std::function<bool(T*)>& predicate) {
        if (from == nullptr) {
            return nullptr;
        }
        if (T* found = from->GetComponent<T>(); found != nullptr && predicate(found)) {
            return found;
        }
        for (const auto& child : from->children()) {
            if (T* found = GetComponentHierarchy<T>(child.get(), predicate)) {
                return found;
            }
        }
        return nullptr;
    }
    /// The T of the first object whose name equals `name` (both lower-cased when not case sensitive).
    template <class T>
    static T* GetComponentHierarchy(const platform::SceneObject* from, const std::string& name,
                                    bool caseSensitive) {
        const std::string wanted = caseSensitive ? name : Lower(name);
        return FindByName<T>(from, wanted, caseSensitive);
    }
    /// Every T, the object's own first in component order, then each subtree in child order.
    template <class T> static std::vector<T*> GetComponentsHierarchy(const platform::SceneObject* from) {
        return GetComponentsHierarchy<T>(from, [](T*) { return true; });
    }
    template <class T>
    static std::vector<T*> GetComponentsHierarchy(const platform::SceneObject* from,
                                                  const std::function<bool(T*)>& predicate) {
        std::vector<T*> result;
        Collect<T>(from, result, [&](const platform::SceneObject&, T* c) { return predicate(c); });
        return result;
    }
    /// Every T of the objects whose name contains `contains`, with the same case rule.
    template <class T>
    static std::vector<T*> GetComponentsHierarchy(const platform::SceneObject* from,
                                                  const std::string& contains, bool caseSensitive) {
        const std::string wanted = caseSensitive ? contains : Lower(contains);
        std::vector<T*> result;
        Collect<T>(from, result, [&](const platform::SceneObject& object, T*) {
            const std::string name = caseSensitive ? object.name() : Lower(object.name());
            return name.find(wanted) != std::string::npos;
        });
        return result;
    }

    /// Lower-cased letter by letter, the same in every locale.
    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        return text;
    }
    /// Nearest integer, halves to the even neighbour.
    static int RoundHalfToEven(float value);

private:
    template <class T>
    static T* FindByName(const platform::SceneObject* from, const std::string& wanted, bool caseSensitive) {
        if (from == nullptr) {
            return nullptr;
        }
        if ((caseSensitive ? from->name() : Lower(from->name())) == wanted) {
            if (T* found = from->GetComponent<T>()) {
                return found;
            }
        }
        for (const auto& child : from->children()) {
            if (T* found = FindByName<T>(child.get(), wanted, caseSensitive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T, class Keep>
    static void Collect(const platform::SceneObject* from, std::vector<T*>& result, const Keep& keep) {
        if (from == nullptr) {
            return;
        }
        for (T* component : from->GetComponents<T>()) {
            if (keep(*from, component)) {
                result.push_back(component);
            }
        }
        for (const auto& child : from->children()) {
            Collect<T>(child.get(), result, keep);
        }
    }
};

} // namespace Tamboro::Tools
