/*
 * Turns JSON values into typed fields: numbers, strings, enumerations, vectors, colours, curves,
 * whole records and references to objects. The ReadValue template in the header picks a reader by
 * the field's type; for a record, ReadRecord looks up each member in the class registry and calls
 * the reader stored with that field, which leads back to ReadValue for nested data. What the
 * readers share is the ReadContext: nested scopes build the path that error lines carry, and its
 * error count tells the array and member loops whether an element failed. Single values are
 * gathered in locals and assigned last, while records are filled in place.
 */
#include "platform/data/ValueReader.h"

#include "platform/data/HexDigit.h"
#include "platform/data/JsonFile.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// The wording for the "got ..." half of an error. Signed and unsigned integers share one phrase,
// because the library's split between them means nothing to whoever wrote the data.
std::string KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "a whole number";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unreadable value";
    }
}

// The path in the message is the one open at the time of the call, so call this while the scope of
// the offending value is still alive.
bool Expected(std::string_view what, const Json& value, ReadContext& context) {
    return context.Error("expected " + std::string(what) + ", got " + KindOf(value));
}

// Names a type for an error message: the registered name first, then SceneObject by its type, then
// a general phrase for a type that neither lookup knows.
std::string TypeLabel(std::type_index type) {
    if (const ClassInfo* info = ClassRegistry::Get().Find(type)) {
        return info->fullName;
    }
    if (type == std::type_index(typeid(SceneObject))) {
        return "SceneObject";
    }
    return "the field's type";
}

// The range check has to come between reading and casting: 1e39 is a fine double but is above the
// largest float, about 3.4e38. The output is written only once both checks have passed.
bool ReadFloat(float& out, const Json& value, ReadContext& context) {
    double number = 0;
    if (!ReadNumber(number, value, context) || !FitsFloat(number, value, context)) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// Spellings are compared exactly, so "linear" is refused where "Linear" is accepted.
bool ReadTangentMode(TangentMode& out, const Json& value, ReadContext& context) {
    static const std::pair<const char*, TangentMode> modes[] = {{"Constant", TangentMode::Constant},
                                                                {"Linear", TangentMode::Linear},
                                                                {"Smooth", TangentMode::Smooth}};
    if (const std::string* text = StringOf(&value)) {
        for (const auto& [spelling, mode] : modes) {
            if (*text == spelling) {
                out = mode;
                return true;
            }
        }
        return context.Error("unknown tangent mode '" + *text + "' (Constant, Linear or Smooth)");
    }
    return Expected("a tangent mode (Constant, Linear or Smooth)", value, context);
}

// Goes on after a bad part so that one pass logs every mistake in the key. The key may therefore
// be half filled when this returns false, and ReadCurve then discards it. Members the object form
// leaves out keep the Keyframe's defaults.
bool ReadKeyframe(Keyframe& key, const Json& value, ReadContext& context) {
    if (value.is_array()) {
        if (value.size() != 2) {
            return context.Error("a key is [time, value] or an object");
        }
        bool ok = true;
        {
            // The inner block ends this scope before the one for the second number opens;
            // otherwise an error there would be reported under "0/1" instead of "1".
            ReadContext::Scope scope(context, std::size_t{0});
            // The reader stands left of && so that it runs even when an earlier part has failed;
            // the other way round, the rest would be skipped and their errors never logged.
            ok = ReadFloat(key.time, value[0], context) && ok;
        }
        ReadContext::Scope scope(context, std::size_t{1});
        return ReadFloat(key.value, value[1], context) && ok;
    }
    if (!value.is_object()) {
        return Expected("a key ([time, value] or an object)", value, context);
    }
    bool ok = true;
    for (const auto& [name, member] : value.items()) {
        // The path segment holds a view of the name, not a copy, so the name must outlive the
        // scope.
        ReadContext::Scope scope(context, name);
        if (name == "time") {
            ok = ReadFloat(key.time, member, context) && ok;
        } else if (name == "value") {
            ok = ReadFloat(key.value, member, context) && ok;
        } else if (name == "inTangent") {
            ok = ReadFloat(key.inTangent, member, context) && ok;
        } else if (name == "outTangent") {
            ok = ReadFloat(key.outTangent, member, context) && ok;
        } else if (name == "mode") {
            ok = ReadTangentMode(key.mode, member, context) && ok;
        } else {
            ok =
                context.Error("unknown key member '" + name + "' (time, value, inTangent, outTangent, mode)");
        }
    }
    return ok;
}

} // namespace

// ReadContext.h brings in only the JSON library's forward declarations, so the templates in
// ValueReader.h put such questions to functions compiled here.
bool IsNull(const Json& value) {
    return value.is_null();
}

bool IsObject(const Json& value) {
    return value.is_object();
}

bool ReadBool(bool& out, const Json& value, ReadContext& context) {
    if (!value.is_boolean()) {
        return Expected("true or false", value, context);
    }
    out = value.get<bool>();
    return true;
}

// Takes a whole number in any of the three ways the library stores one (signed, unsigned,
// floating) and then checks it against the limits of the field's type. For an 8-bit unsigned field
// the limits are 0 and 255: 300 fails the unsigned check, -1 fails the final one, and 3.0 is
// stored as 3.
bool ReadInteger(long long& out, long long minimum, long long maximum, const Json& value,
                 ReadContext& context) {
    long long number = 0;
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        number = value.get<long long>();
    } else if (value.is_number_unsigned()) {
        const auto unsignedNumber = value.get<unsigned long long>();
        // Compared as unsigned before the cast: 9223372036854775808 would turn negative as a long
        // long, and for a long long field the final range check would let it through. The
        // comparison relies on a maximum of zero or more.
        if (unsignedNumber > static_cast<unsigned long long>(maximum)) {
            return context.Error(std::to_string(unsignedNumber) + " is out of range [" +
                                 std::to_string(minimum) + ", " + std::to_string(maximum) + "]");
        }
        number = static_cast<long long>(unsignedNumber);
    } else if (value.is_number_float()) {
        const double real = value.get<double>();
        // 3.0 is a whole number; 3.5 is not.
        if (std::trunc(real) != real || real < -9.2e18 || real > 9.2e18) {
            return Expected("a whole number", value, context);
        }
        // The bounds of 9.2e18 lie just inside a long long's limit of about 9.223e18, so this cast
        // is defined. They also turn away infinity, while NaN fails the comparison with its own
        // truncation.
        number = static_cast<long long>(real);
    } else {
        return Expected("a whole number", value, context);
    }
    // The only check of the lower limit, and for signed and floating input the only one of the
    // upper limit as well.
    if (number < minimum || number > maximum) {
        return context.Error(std::to_string(number) + " is out of range [" + std::to_string(minimum) + ", " +
                             std::to_string(maximum) + "]");
    }
    out = number;
    return true;
}

// Whole numbers are accepted too; beyond 2^53 they may be rounded to the nearest double.
bool ReadNumber(double& out, const Json& value, ReadContext& context) {
    if (!value.is_number()) {
        return Expected("a number", value, context);
    }
    out = value.get<double>();
    return true;
}

// The absolute value covers both signs. Infinity is too large and NaN fails every comparison, so
// both end in the error. The JSON value serves only for the message.
bool FitsFloat(double number, const Json& value, ReadContext& context) {
    if (std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max())) {
        return true;
    }
    return Expected("a number within a float's range", value, context);
}

bool ReadString(std::string& out, const Json& value, ReadContext& context) {
    if (!value.is_string()) {
        return Expected("a string", value, context);
    }
    out = value.get<std::string>();
    return true;
}

// A string is looked up among the registered spellings, while a number is taken as it is, even if
// no spelling has it. Numbers therefore work for an unregistered enumeration. Unlike ReadInteger,
// this refuses 3.0.
bool ReadEnum(std::type_index type, long long& out, const Json& value, ReadContext& context) {
    const EnumInfo* info = ClassRegistry::Get().FindEnum(type);
    if (const std::string* text = StringOf(&value)) {
        if (info == nullptr) {
            return context.Error("this enumeration is not registered; give its value as a number");
        }
        if (const auto* found = info->FindName(*text)) {
            out = found->second;
            return true;
        }
        std::string spellings;
        for (const auto& [spelling, number] : info->values) {
            spellings += (spellings.empty() ? "" : ", ") + spelling;
        }
        return context.Error("unknown value '" + *text + "' of " + info->fullName + " (" + spellings + ")");
    }
    if (value.is_number_integer()) {
        out = value.get<long long>();
        return true;
    }
    return Expected("an enumeration value (a name or a whole number)", value, context);
}

// The count may be at most 4, the size of the buffer and of the name list. Results reach the
// output only when every number has been read. In the object form a component left out becomes 0
// and does not keep its old value: {"x": 1, "z": 2} with a count of 3 gives 1, 0, 2.
bool ReadFloats(float* out, int count, const Json& value, ReadContext& context) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float read[4] = {0, 0, 0, 0};
    if (value.is_array()) {
        if (value.size() != static_cast<std::size_t>(count)) {
            return context.Error("expected " + std::to_string(count) + " numbers, got " +
                                 std::to_string(value.size()));
        }
        for (int i = 0; i < count; ++i) {
            ReadContext::Scope scope(context, static_cast<std::size_t>(i));
            if (!ReadFloat(read[i], value[static_cast<std::size_t>(i)], context)) {
                return false;
            }
        }
    } else if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            ReadContext::Scope scope(context, name);
            int index = -1;
            // Only the first `count` names are tried, so "w" is an unknown component of a
            // three-part vector.
            for (int i = 0; i < count; ++i) {
                if (name == names[i]) {
                    index = i;
                }
            }
            if (index < 0) {
                return context.Error("unknown component '" + name + "'");
            }
            if (!ReadFloat(read[index], member, context)) {
                return false;
            }
        }
    } else {
        return Expected("an array of " + std::to_string(count) + " numbers", value, context);
    }
    std::copy(read, read + count, out);
    return true;
}

// An axis missing from the object form counts as 0 degrees, since the angles go through
// ReadFloats; the field's present rotation is not consulted.
bool ReadRotation(glm::quat& out, const Json& value, ReadContext& context) {
    glm::vec3 degrees{0.0f};
    if (!ReadFloats(&degrees.x, 3, value, context)) {
        return false;
    }
    out = EulerToQuaternion(degrees);
    return true;
}

// The string form gives bytes scaled to 0..1; the array and object forms take floats as they come,
// without clamping. Only the object form builds on the colour the field already has.
bool ReadColor(Color& out, const Json& value, ReadContext& context) {
    if (const std::string* colour = StringOf(&value)) {
        const std::string& text = *colour;
        // Lengths 7 and 9 leave an even number of characters after the '#', so the loop below can
        // read text[i + 1] without running past the end.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Alpha starts at 1, so the six-digit form is opaque.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 1; shaped && i < text.size(); i += 2) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                return context.Error("a colour is \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal, not '" + text +
                                     "'");
            }
            // Positions 1, 3, 5 and 7 map to channels 0 to 3. For "#FF8000" the pairs are 255, 128
            // and 0, giving 1, about 0.502 and 0.
            channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        if (!shaped) {
            return context.Error("a colour is \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal, not '" + text +
                                 "'");
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    if (value.is_array() && value.size() == 3) {
        glm::vec3 rgb{0.0f};
        if (!ReadFloats(&rgb.x, 3, value, context)) {
            return false;
        }
        out = Color(rgb.x, rgb.y, rgb.z, 1.0f);
        return true;
    }
    // An array of any other length than 3 comes here, and ReadFloats reports it as "expected 4
    // numbers".
    if (value.is_array()) {
        glm::vec4 rgba{0.0f};
        if (!ReadFloats(&rgba.x, 4, value, context)) {
            return false;
        }
        out = Color::FromVector(rgba);
        return true;
    }
    if (value.is_object()) {
        // Starting from a copy keeps the channels the data leaves out, and an error halfway leaves
        // the field as it was.
        Color read = out;
        for (const auto& [name, member] : value.items()) {
            ReadContext::Scope scope(context, name);
            float* channel = name == "r"   ? &read.r
                             : name == "g" ? &read.g
                             : name == "b" ? &read.b
                             : name == "a" ? &read.a
                                           : nullptr;
            if (channel == nullptr) {
                return context.Error("unknown channel '" + name + "' (r, g, b, a)");
            }
            if (!ReadFloat(*channel, member, context)) {
                return false;
            }
        }
        out = read;
        return true;
    }
    return Expected("a colour ([r, g, b, a], {\"r\": ..} or \"#RRGGBBAA\")", value, context);
}

// As with colours, the array must give all four numbers, while the object form changes just the
// members it names.
bool ReadRect(Rect& out, const Json& value, ReadContext& context) {
    if (value.is_array()) {
        glm::vec4 read{0.0f};
        if (!ReadFloats(&read.x, 4, value, context)) {
            return false;
        }
        out = Rect{read.x, read.y, read.z, read.w};
        return true;
    }
    if (value.is_object()) {
        Rect read = out;
        for (const auto& [name, member] : value.items()) {
            ReadContext::Scope scope(context, name);
            float* part = name == "x"        ? &read.x
                          : name == "y"      ? &read.y
                          : name == "width"  ? &read.width
                          : name == "height" ? &read.height
                                             : nullptr;
            if (part == nullptr) {
                return context.Error("unknown member '" + name + "' of a rectangle (x, y, width, height)");
            }
            if (!ReadFloat(*part, member, context)) {
                return false;
            }
        }
        out = read;
        return true;
    }
    return Expected("a rectangle ([x, y, width, height] or an object)", value, context);
}

// Every key is read even after a bad one, so all errors are logged at once, but the old curve is
// replaced only when all keys were good.
bool ReadCurve(AnimationCurve& out, const Json& value, ReadContext& context) {
    const Json* keys = &value;
    // Only the object form adds "keys" to the path. The scope must last through the loop below and
    // cannot be copied, so it sits in an optional and is built in place.
    std::optional<ReadContext::Scope> keysScope;
    if (value.is_object()) {
        keys = FindMember(value, "keys");
        // The size test refuses any member beside "keys", even when the context passes over
        // unknown record fields.
        if (keys == nullptr || value.size() != 1) {
            return context.Error("a curve is an array of keys or {\"keys\": [...]}");
        }
        keysScope.emplace(context, "keys");
    }
    if (!keys->is_array()) {
        return Expected("an array of keys", *keys, context);
    }
    std::vector<Keyframe> read;
    bool ok = true;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadContext::Scope scope(context, i);
        Keyframe key;
        ok = ReadKeyframe(key, (*keys)[i], context) && ok;
        read.push_back(key);
    }
    if (!ok) {
        return false;
    }
    out = AnimationCurve(std::move(read));
    return true;
}

// Writes straight into the instance: when one field fails, the others are still set, and the
// result is false. The instance must be the address the registered field accessors expect; for
// types derived from Object, ReadValue passes the address of the Object part.
bool ReadRecord(std::type_index type, void* instance, const Json& value, ReadContext& context) {
    const ClassInfo* info = ClassRegistry::Get().Find(type);
    if (info == nullptr) {
        return context.Error("a field of this type cannot be read from data (its type is not registered)");
    }
    if (!value.is_object()) {
        return Expected("an object with the fields of " + info->fullName, value, context);
    }
    bool ok = true;
    for (const auto& [name, member] : value.items()) {
        ReadContext::Scope scope(context, name);
        const FieldInfo* field = info->FindField(name);
        if (field == nullptr) {
            // With unknown fields ignored, the member is neither logged nor counted as a failure.
            if (!context.ignoresUnknownFields()) {
                ok = context.Error("unknown field '" + name + "' of " + info->fullName);
            }
            continue;
        }
        // A registered field without a reader is an error even when unknown fields are ignored.
        if (field->read == nullptr) {
            ok = context.Error("the field '" + name + "' of " + info->fullName + " cannot be read from data");
            continue;
        }
        ok = field->read(field->address(instance), member, context) && ok;
    }
    return ok;
}

// Looks only for the member's presence; whether it is a string naming a suitable class is checked
// in ReadTypedRecord.
bool NamesItsType(const Json& value) {
    return value.is_object() && value.contains("type");
}

// The value must have a "type" member, as NamesItsType establishes, because at() throws without
// one. On failure the base address is left untouched.
std::shared_ptr<void> ReadTypedRecord(std::type_index base, void*& asBase, const Json& value,
                                      ReadContext& context) {
    const ClassInfo* baseInfo = ClassRegistry::Get().Find(base);
    const Json& name = value.at("type");
    if (baseInfo == nullptr || !name.is_string()) {
        context.Error("a record's \"type\" must name a registered class");
        return nullptr;
    }
    const ClassInfo* info = ClassRegistry::Get().Find(name.get<std::string>());
    // The class must be known, be a record, have a maker and derive from the base. The last
    // condition also guarantees that the walk up the bases below arrives.
    if (info == nullptr || !info->isRecord || !info->makeRecord || !info->IsA(*baseInfo)) {
        context.Error("\"" + name.get<std::string>() + "\" is not a record class derived from " +
                      baseInfo->fullName);
        return nullptr;
    }
    std::shared_ptr<void> record = info->makeRecord();
    // Works on a copy without "type", which ReadRecord would otherwise look up as a field and
    // report as unknown.
    Json fields = value;
    fields.erase("type");
    // Stricter than a record read in place: a single bad field discards the whole new record.
    if (!ReadRecord(info->type, record.get(), fields, context)) {
        return nullptr;
    }
    void* address = record.get();
    // A base part need not start at the same address as the whole object, so the pointer is
    // converted one class at a time. A record two levels below the base takes two conversions; one
    // of the base class itself takes none.
    for (const ClassInfo* step = info; step != baseInfo; step = step->base()) {
        address = step->toBase(address);
    }
    asBase = address;
    return record;
}

// The callback returns nothing, so failure is seen from the error count: if it was 2 before the
// elements and is 3 after, one of them was bad. A reader called from `each` must therefore log
// whatever it refuses.
bool ReadArray(const Json& value, ReadContext& context, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t, const Json&)>& each) {
    if (!value.is_array()) {
        return Expected("an array", value, context);
    }
    resize(value.size());
    const int before = context.errorCount();
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope scope(context, i);
        each(i, value[i]);
    }
    return context.errorCount() == before;
}

bool ReadMembers(const Json& value, ReadContext& context,
                 const std::function<void(const std::string&, const Json&)>& each) {
    // This test must come before any use of `each`: ReadValue passes an empty function for a value
    // that is no object, just to have the error logged.
    if (!value.is_object()) {
        return Expected("an object", value, context);
    }
    const int before = context.errorCount();
    for (const auto& [name, member] : value.items()) {
        ReadContext::Scope scope(context, name);
        each(name, member);
    }
    return context.errorCount() == before;
}

// Works in three steps: check the shape, find the object, then match its type. Null comes back
// both for a null value and after an error, so the caller has to look at the value to tell them
// apart, as ReadValue does.
Object* ReadReference(const Json& value, ReadContext& context, std::type_index type,
                      const std::function<bool(Object*)>& fits) {
    if (value.is_null()) {
        return nullptr;
    }
    // Exactly one member is allowed, so "ref" and "resource" cannot appear together, and the
    // branch without "ref" can count on finding "resource".
    if (!value.is_object() || value.size() != 1 || !(value.contains("ref") || value.contains("resource"))) {
        Expected(
            "a reference (null, {\"ref\": id}, {\"ref\": [instance id, id]} or {\"resource\": \"path\"})",
            value, context);
        return nullptr;
    }
    Object* found = nullptr;
    std::string described;
    if (const Json* local = FindMember(value, "ref")) {
        ReadContext::Scope scope(context, "ref");
        // Both parts must be whole numbers: [12, 3] means id 3 inside the template instance whose
        // id is 12.
        const bool intoInstance = local->is_array() && local->size() == 2 &&
                                  (*local)[0].is_number_integer() && (*local)[1].is_number_integer();
        if (!local->is_number_integer() && !intoInstance) {
            Expected("a local id, or [instance id, id in its template]", *local, context);
            return nullptr;
        }
        if (intoInstance) {
            const auto instance = (*local)[0].get<long long>();
            const auto inner = (*local)[1].get<long long>();
            described = "local id " + std::to_string(instance) + "/" + std::to_string(inner);
            found = context.FindInInstance(instance, inner);
        } else {
            described = "local id " + std::to_string(local->get<long long>());
            found = context.FindLocal(local->get<long long>());
        }
        if (found == nullptr) {
            context.Error("dangling reference: no object or component has " + described);
            return nullptr;
        }
    } else {
        const Json* member = FindMember(value, "resource");
        ReadContext::Scope scope(context, "resource");
        const std::string* path = StringOf(member);
        if (path == nullptr) {
            Expected("a resource path (a string)", *member, context);
            return nullptr;
        }
        described = "resource '" + *path + "'";
        found = context.LoadResource(*path);
        if (found == nullptr) {
            context.Error("dangling reference: " + described + " is not in the content folder");
            return nullptr;
        }
    }
    // The object found is tried first, so a reference to a SceneObject itself does not get
    // diverted to one of its components.
    if (fits(found)) {
        return found;
    }
    // An object stands for its first component of the referenced type, a component for its object.
    if (auto* object = dynamic_cast<SceneObject*>(found)) {
        // For an object whose components are B then A, a field that wants A skips B and gets A;
        // with two of type A, the earlier one is taken.
        for (const auto& component : object->components()) {
            if (fits(component.get())) {
                return component.get();
            }
        }
    } else if (auto* component = dynamic_cast<Component*>(found)) {
        // A component leads only to its own object; its sibling components are not searched.
        if (fits(&component->sceneObject())) {
            return &component->sceneObject();
        }
    }
    // The scopes for "ref" and "resource" have closed by now, so this error carries the path of
    // the reference as a whole.
    context.Error(described + " is not a " + TypeLabel(type) + " and has no component that is");
    return nullptr;
}

} // namespace platform
