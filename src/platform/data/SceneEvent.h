#pragma once

#include "platform/data/ReadContext.h"
#include "platform/object/Ref.h"
#include "platform/reflection/Reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// The argument data gives one call of an event list: none, a bool, a whole number, a number, a
/// string (also an enumeration's spelling) or a reference.
struct EventArgument {
    enum class Kind { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    bool boolValue = false;
    long long intValue = 0;
    double floatValue = 0.0;
    std::string stringValue;
    Ref<Object> objectValue;
};

/// One call: a target (object, component or asset), the name of one of its operations, and the
/// argument. A target object stands for the first of its components that has the operation.
struct SceneEventCall {
    Ref<Object> target;
    std::string operation;
    EventArgument argument;
};

/// A scene-configured event list: calls invoked in order through the class registry. A call whose
/// target is gone is skipped; an operation the target lacks, or an argument it refuses, is a
/// logged error and the list goes on. Listeners added in code run after the calls; copies (of
/// templates) keep the calls and drop the listeners.
class SceneEvent {
public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent& other) : _calls(other._calls) {}
    SceneEvent& operator=(const SceneEvent& other);

    void Invoke() const;
    /// For controls that pass a value (a slider's, a toggle's): calls that give no argument of
    /// their own receive it.
    void Invoke(const EventArgument& passed) const;

    std::vector<SceneEventCall>& calls() { return _calls; }
    const std::vector<SceneEventCall>& calls() const { return _calls; }
    int GetPersistentEventCount() const { return static_cast<int>(_calls.size()); }

    /// Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }

private:
    std::vector<SceneEventCall> _calls;
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextListener = 1;
};

/// Calls one operation of the target (or of the first of its components that has it) with data's
/// argument converted to the operation's kind. False, with a logged error, when it cannot.
bool InvokeOperation(Object& target, std::string_view operation, const EventArgument& argument);

/// {"calls": [...]} or the array of calls itself; each call is
/// {"target": reference, "operation": name, "argument": value}.
bool ReadSceneEvent(SceneEvent& out, const Json& value, ReadContext& context);

} // namespace platform
