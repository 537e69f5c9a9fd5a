/*
 * Reads event lists from JSON and fires them by looking operations up by name in the class
 * registry. ReadSceneEvent builds the calls through ReadCall and ReadArgument, which keep an
 * argument in the kind its JSON had; conversion to the operation's parameter kind waits until
 * InvokeOperation runs Convert. SceneEvent::Invoke goes through the calls first and the listeners
 * second, working on snapshots of both. The operation lookup exists twice, in ReadCall for early
 * errors and in InvokeOperation for the real call, and the two must agree on where they search.
 */
#include "platform/data/SceneEvent.h"

#include "platform/data/JsonFile.h"
#include "platform/data/ValueReader.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::string Describe(const Object& target) {
    const ClassInfo* info = ClassRegistry::Get().Of(target);
    return (info != nullptr ? info->fullName : std::string("object")) + " '" + target.name() + "'";
}

/// The argument as the operation's parameter kind wants it.
std::optional<OperationArgument> Convert(const OperationInfo& operation, const EventArgument& argument) {
    using Kind = EventArgument::Kind;
    // A mismatch breaks out to the shared nullopt, which InvokeOperation turns into a logged
    // error. A whole number may become a float, but a float is refused for an Int parameter, even
    // 3.0.
    switch (operation.argument) {
    case ArgumentKind::None:
        // Whatever the event passed is dropped here, so a slider's value can fire an operation
        // that takes nothing.
        return OperationArgument{};
    case ArgumentKind::Bool:
        if (argument.kind == Kind::Bool) {
            return OperationArgument{argument.boolValue};
        }
        break;
    case ArgumentKind::Int:
        // The range is checked before narrowing: with a 32-bit int, 3000000000 is refused rather
        // than wrapped.
        if (argument.kind == Kind::Int && argument.intValue >= std::numeric_limits<int>::min() &&
            argument.intValue <= std::numeric_limits<int>::max()) {
            return OperationArgument{static_cast<int>(argument.intValue)};
        }
        break;
    case ArgumentKind::Float:
        if (argument.kind == Kind::Float) {
            return OperationArgument{static_cast<float>(argument.floatValue)};
        }
        if (argument.kind == Kind::Int) {
            return OperationArgument{static_cast<float>(argument.intValue)};
        }
        break;
    case ArgumentKind::String:
        if (argument.kind == Kind::String) {
            return OperationArgument{argument.stringValue};
        }
        break;
    case ArgumentKind::Enum:
        if (argument.kind == Kind::Int) {
            return OperationArgument{static_cast<int>(argument.intValue)};
        }
        if (argument.kind == Kind::String) {
            const EnumInfo* info = ClassRegistry::Get().FindEnum(operation.argumentType);
            const auto* found = info != nullptr ? info->FindName(argument.stringValue) : nullptr;
            if (found != nullptr) {
                return OperationArgument{static_cast<int>(found->second)};
            }
        }
        break;
    case ArgumentKind::Object:
        // None counts as a match, so JSON null or an omitted argument hands the operation the
        // pointer of a default-constructed reference.
        if (argument.kind == Kind::Object || argument.kind == Kind::None) {
            return OperationArgument{argument.objectValue.get()};
        }
        break;
    }
    return std::nullopt;
}

bool ReadArgument(EventArgument& out, const Json& value, ReadContext& context) {
    using Kind = EventArgument::Kind;
    EventArgument read;
    if (value.is_null()) {
        read.kind = Kind::None;
    } else if (value.is_boolean()) {
        read.kind = Kind::Bool;
        read.boolValue = value.get<bool>();
    } else if (value.is_number_integer()) {
        // The library reports unsigned numbers as integers too, so ReadInteger is what refuses
        // those above the long long maximum. A literal 3.0 does not come here; it is stored as
        // Float.
        read.kind = Kind::Int;
        if (!ReadInteger(read.intValue, std::numeric_limits<long long>::min(),
                         std::numeric_limits<long long>::max(), value, context)) {
            return false;
        }
    } else if (value.is_number_float()) {
        read.kind = Kind::Float;
        read.floatValue = value.get<double>();
    } else if (const std::string* text = StringOf(&value)) {
        read.kind = Kind::String;
        read.stringValue = *text;
    } else if (value.is_object()) {
        read.kind = Kind::Object;
        if (!ReadValue(read.objectValue, value, context)) {
            return false;
        }
    } else {
        return context.Error("an argument is null, a boolean, a number, a string or a reference");
    }
    out = std::move(read);
    return true;
}

bool ReadCall(SceneEventCall& out, const Json& value, ReadContext& context) {
    if (!value.is_object()) {
        return context.Error("a call is {\"target\": reference, \"operation\": name, \"argument\": value}");
    }
    bool ok = true;
    for (const auto& [name, member] : value.items()) {
        ReadContext::Scope scope(context, name);
        if (name == "target") {
            // The read stands left of && ok, so it runs even after an earlier member failed and
            // one pass reports all the faulty members.
            ok = ReadValue(out.target, member, context) && ok;
        } else if (name == "operation") {
            ok = ReadString(out.operation, member, context) && ok;
        } else if (name == "argument") {
            ok = ReadArgument(out.argument, member, context) && ok;
        } else {
            ok = context.Error("unknown member '" + name + "' of a call (target, operation, argument)");
        }
    }
    // Checked now, so a misspelt operation is reported with the file rather than when it fires.
    Object* target = out.target.get();
    if (target != nullptr && !out.operation.empty()) {
        const auto* info = ClassRegistry::Get().Of(*target);
        bool found = info != nullptr && info->FindOperation(out.operation) != nullptr;
        // Components are searched only when the object's own class lacks the operation, as in
        // InvokeOperation. The argument is not compared with the parameter kind here.
        if (auto* object = dynamic_cast<SceneObject*>(target); object != nullptr && !found) {
            for (const auto& component : object->components()) {
                const auto* componentInfo = ClassRegistry::Get().Of(*component);
                found = found ||
                        (componentInfo != nullptr && componentInfo->FindOperation(out.operation) != nullptr);
            }
        }
        if (!found) {
            ReadContext::Scope scope(context, "operation");
            ok = context.Error("unknown operation '" + out.operation + "' of " + Describe(*target));
        }
    }
    return ok;
}

} // namespace

SceneEvent& SceneEvent::operator=(const SceneEvent& other) {
    // This event's own listeners and id counter stay as they were, so code subscribed to it keeps
    // its subscription when other calls are assigned.
    _calls = other._calls;
    return *this;
}

bool InvokeOperation(Object& target, std::string_view operation, const EventArgument& argument) {
    const OperationInfo* found = nullptr;
    // Must follow found: the operation has to run on the object whose class has it, so a match on
    // a component moves the receiver there.
    Object* receiver = &target;
    if (const ClassInfo* info = ClassRegistry::Get().Of(target)) {
        found = info->FindOperation(operation);
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target); object != nullptr && found == nullptr) {
        for (const auto& component : object->components()) {
            const ClassInfo* info = ClassRegistry::Get().Of(*component);
            if (const OperationInfo* candidate = info != nullptr ? info->FindOperation(operation) : nullptr) {
                found = candidate;
                receiver = component.get();
                // First match wins: of two components offering the operation, the earlier one in
                // components() gets the call.
                break;
            }
        }
    }
    if (found == nullptr) {
        Log::Error("event call: " + Describe(target) + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    const std::optional<OperationArgument> converted = Convert(*found, argument);
    if (!converted || !found->invoke(*receiver, *converted)) {
        Log::Error("event call: " + Describe(target) + "." + std::string(operation) +
                   " does not take the argument given");
        return false;
    }
    return true;
}

void SceneEvent::Invoke() const {
    Invoke(EventArgument{});
}

void SceneEvent::Invoke(const EventArgument& passed) const {
    // On copies: a call may change this list or destroy what holds it.
    const std::vector<SceneEventCall> calls = _calls;
    const auto listeners = _listeners;
    for (const SceneEventCall& call : calls) {
        if (Object* target = call.target.get()) {
            // An explicit JSON null also reads as None. If a slider passes 0.5, a call with
            // argument 2 gets 2 and a call with null gets 0.5.
            const bool own = call.argument.kind != EventArgument::Kind::None;
            InvokeOperation(*target, call.operation, own ? call.argument : passed);
        }
    }
    // A listener removed by one of the calls above still runs this once, since the snapshot came
    // first; one added meanwhile waits for the next Invoke.
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

int SceneEvent::AddListener(std::function<void()> listener) {
    // RemoveAllListeners does not reset the counter, so an old id does not remove a newer
    // listener.
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

bool ReadSceneEvent(SceneEvent& out, const Json& value, ReadContext& context) {
    const Json* calls = &value;
    // Optional, so that the scope can open inside the branch yet last through the loop below.
    std::optional<ReadContext::Scope> scope;
    if (value.is_object()) {
        calls = FindMember(value, "calls");
        if (calls == nullptr || value.size() != 1) {
            return context.Error("an event list is {\"calls\": [...]} or the array of calls");
        }
        scope.emplace(context, "calls");
    }
    if (!calls->is_array()) {
        return context.Error("expected an array of calls, got " + std::string(calls->type_name()));
    }
    std::vector<SceneEventCall> read;
    bool ok = true;
    for (std::size_t i = 0; i < calls->size(); ++i) {
        ReadContext::Scope element(context, i);
        SceneEventCall call;
        ok = ReadCall(call, (*calls)[i], context) && ok;
        // Pushed even after a failure, so an index in the list still matches the position in the
        // data.
        read.push_back(std::move(call));
    }
    // Replaces the whole list even when ok is false, keeping whatever did read. A wrong outer
    // shape returns earlier and leaves out alone.
    out.calls() = std::move(read);
    return ok;
}

} // namespace platform
