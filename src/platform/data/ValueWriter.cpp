/*
 * Fills a JSON slot the caller supplies: each value writer replaces whatever `out` held, and
 * containers grow by handing out a reference to a new slot for the next writer to fill. Records
 * are walked through the class registry, whose fields can carry a write function that leads back
 * to these writers, so nested values recurse. The context is passed along where references can
 * occur, because it supplies local ids and counts the references that had to be dropped.
 */
#include "platform/data/ValueWriter.h"

#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace platform {

// With no ids to offer, WriteReference goes straight on to resource paths; a context for a file
// with objects of its own overrides this.
std::optional<long long> WriteContext::LocalIdOf(const Object&) {
    return std::nullopt;
}

void WriteBool(Json& out, bool value) {
    out = value;
}

void WriteInteger(Json& out, long long value) {
    out = value;
}

void WriteUnsigned(Json& out, unsigned long long value) {
    out = value;
}

// Stored directly, 0.1f would widen to 0.10000000149011612. Its shortest text that still
// identifies the float is "0.1", and the double parsed from that prints as 0.1. Infinities and NaN
// bypass the text step.
void WriteNumber(Json& out, double value, bool singlePrecision) {
    if (singlePrecision && std::isfinite(value)) {
        char text[32];
        // One byte is held back because to_chars writes no terminator and strtod needs one.
        const auto written = std::to_chars(text, text + sizeof(text) - 1, static_cast<float>(value));
        *written.ptr = '\0';
        out = std::strtod(text, nullptr);
        return;
    }
    out = value;
}

void WriteString(Json& out, const std::string& value) {
    out = value;
}

void WriteEnum(Json& out, std::type_index type, long long value) {
    const EnumInfo* info = ClassRegistry::Get().FindEnum(type);
    // An unregistered enumeration and an undeclared value both end as the plain number, which
    // ReadEnum accepts as well, so the value is not lost.
    const auto* found = info != nullptr ? info->FindValue(value) : nullptr;
    if (found != nullptr) {
        out = found->first;
    } else {
        out = value;
    }
}

void WriteFloats(Json& out, const float* values, int count) {
    out = Json::array();
    for (int i = 0; i < count; ++i) {
        WriteNumber(AppendElement(out), values[i], true);
    }
}

void WriteRotation(Json& out, const glm::quat& value) {
    const glm::vec3 degrees = QuaternionToEuler(value);
    // Relies on the vector's three floats lying next to each other in memory.
    WriteFloats(out, &degrees.x, 3);
}

void WriteColor(Json& out, const Color& value) {
    const glm::vec4 channels = value.ToVector();
    WriteFloats(out, &channels.x, 4);
}

void WriteRect(Json& out, const Rect& value) {
    const float parts[] = {value.x, value.y, value.width, value.height};
    WriteFloats(out, parts, 4);
}

void WriteCurve(Json& out, const AnimationCurve& value) {
    // Indexed by the number of the key's mode, so the order must follow the enumeration and a new
    // mode needs an entry here.
    static const char* const modes[] = {"Constant", "Linear", "Smooth"};
    out = Json::array();
    for (const Keyframe& key : value.keys()) {
        Json& written = AppendElement(out);
        written = Json::object();
        WriteNumber(written["time"], key.time, true);
        WriteNumber(written["value"], key.value, true);
        WriteNumber(written["inTangent"], key.inTangent, true);
        WriteNumber(written["outTangent"], key.outTangent, true);
        written["mode"] = modes[static_cast<int>(key.mode)];
    }
}

// A null target is written as null without being counted, so the context's count covers only
// references that pointed at something. The local id is tried before the path, so an object that
// has both is written as a "ref".
void WriteReference(Json& out, const Object* target, WriteContext& context) {
    if (target == nullptr) {
        out = nullptr;
        return;
    }
    if (const std::optional<long long> id = context.LocalIdOf(*target)) {
        out = Json{{"ref", *id}};
        return;
    }
    if (std::string path = Resources::PathOf(*target); !path.empty()) {
        out = Json{{"resource", std::move(path)}};
        return;
    }
    context.CountUnwritten();
    out = nullptr;
}

void WriteSceneEvent(Json& out, const SceneEvent& value, WriteContext& context) {
    using Kind = EventArgument::Kind;
    Json calls = Json::array();
    for (const SceneEventCall& call : value.calls()) {
        Json& written = AppendElement(calls);
        written = Json::object();
        // A target that cannot be written becomes null but its call stays, which keeps the number
        // and order of the calls.
        WriteReference(written["target"], call.target.get(), context);
        written["operation"] = call.operation;
        const EventArgument& argument = call.argument;
        switch (argument.kind) {
        // No "argument" member is written at all, unlike a null object argument, which appears as
        // an explicit null.
        case Kind::None:
            break;
        case Kind::Bool:
            written["argument"] = argument.boolValue;
            break;
        case Kind::Int:
            written["argument"] = argument.intValue;
            break;
        case Kind::Float:
            written["argument"] = argument.floatValue;
            break;
        case Kind::String:
            written["argument"] = argument.stringValue;
            break;
        case Kind::Object:
            WriteReference(written["argument"], argument.objectValue.get(), context);
            break;
        }
    }
    out = Json{{"calls", std::move(calls)}};
}

void WriteRecord(Json& out, std::type_index type, const void* instance, WriteContext& context) {
    out = Json::object();
    const ClassInfo* info = ClassRegistry::Get().Find(type);
    // An unregistered type leaves an empty object rather than null.
    if (info == nullptr) {
        return;
    }
    for (const FieldInfo* field : info->AllFields()) {
        // A field without a writer gets no member, since indexing `out` is what would create one.
        if (field->write != nullptr) {
            field->write(field->address(const_cast<void*>(instance)), out[field->name], context);
        }
    }
}

void WriteTypedRecord(Json& out, std::type_index base, std::type_index dynamic, const void* whole,
                      WriteContext& context) {
    const ClassInfo* info = ClassRegistry::Get().Find(dynamic);
    // An unregistered class is written with the fields of the family's base and without a "type".
    if (info == nullptr) {
        WriteRecord(out, base, whole, context);
        return;
    }
    WriteRecord(out, dynamic, whole, context);
    if (dynamic != base) {
        // Has to follow WriteRecord, which starts `out` afresh and would discard a name set
        // earlier.
        out["type"] = info->fullName;
    }
}

void MakeArray(Json& out) {
    out = Json::array();
}

void MakeObject(Json& out) {
    out = Json::object();
}

void MakeNull(Json& out) {
    out = nullptr;
}

// The null is a placeholder to be overwritten. The reference holds only until the next append,
// which may move the elements, so finish one element before adding another.
Json& AppendElement(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

Json& AddMember(Json& object, const std::string& key) {
    return object[key];
}

} // namespace platform
