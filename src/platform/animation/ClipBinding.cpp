/*
 * Turns a clip's paths and property names into direct pointers once, then writes curve values
 * through them at each sample. The constructor logs and drops the curves it cannot resolve and
 * groups the other value curves by target object for Sample to walk. ClipLocalTime maps an
 * unbounded play time into the clip for Sample, while CollectClipEvents works on the unbounded
 * interval and passes its result to FireClipEvents. Bindings and event lists point into the clip,
 * so it must outlive both.
 */
#include "platform/animation/ClipBinding.h"

#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <typeindex>

namespace platform {
namespace {

// Position and colour letters are interchangeable: y and g both give 1. Other text, w included,
// gives -1, which callers treat as no channel.
int AxisOf(std::string_view suffix) {
    if (suffix == "x" || suffix == "r") {
        return 0;
    }
    if (suffix == "y" || suffix == "g") {
        return 1;
    }
    if (suffix == "z" || suffix == "b") {
        return 2;
    }
    if (suffix == "a") {
        return 3;
    }
    return -1;
}

/// "Class.field" or "Class.field.channel" (the class name is itself dotted): the float the property
/// names on a component of the target, or null (logged) when there is none.
float* ResolveField(SceneObject& target, const std::string& property, const AnimationClip& clip,
                    Component*& owner) {
    // Tries each dot in turn as the end of the class name. For "Game.Door.glow", "Game" is looked
    // up first and, if it is no class, "Game.Door" follows, leaving "glow" as the field.
    for (auto split = property.find('.'); split != std::string::npos; split = property.find('.', split + 1)) {
        const ClassInfo* info = ClassRegistry::Get().Find(std::string_view(property).substr(0, split));
        if (info == nullptr) {
            continue;
        }
        std::string fieldName = property.substr(split + 1);
        int channel = -1;
        // A dot left in the remainder must be followed by a channel letter; otherwise this split
        // does not fit and the next dot is tried.
        if (const auto dot = fieldName.find('.'); dot != std::string::npos) {
            channel = AxisOf(std::string_view(fieldName).substr(dot + 1));
            fieldName.resize(dot);
            if (channel < 0) {
                continue;
            }
        }
        // The type must match exactly, because the address is later written as raw floats.
        const FieldInfo* field = info->FindField(fieldName);
        const bool isFloat = channel < 0 && field != nullptr && field->type == std::type_index(typeid(float));
        const bool isColor =
            channel >= 0 && field != nullptr && field->type == std::type_index(typeid(Color));
        // Interface rectangles move by their anchored position, which the layout turns into places.
        const bool isPoint = channel >= 0 && channel < 2 && field != nullptr &&
                             field->type == std::type_index(typeid(glm::vec2));
        if (!isFloat && !isColor && !isPoint) {
            continue;
        }
        // The first component that is of the class, or derives from it, is taken; further ones are
        // not driven by this curve.
        for (const auto& component : target.components()) {
            const ClassInfo* componentInfo = ClassRegistry::Get().Of(*component);
            if (componentInfo == nullptr || !componentInfo->IsA(*info)) {
                continue;
            }
            // The component is converted to Object before its address goes into the type-erased
            // call. Indexing by channel relies on the value storing its channels as consecutive
            // floats.
            auto* address = static_cast<float*>(field->address(static_cast<Object*>(component.get())));
            owner = component.get();
            return channel >= 0 ? &address[channel] : address;
        }
    }
    Log::Error("Animation clip '" + clip.name() + "': no float property '" + property + "' on '" +
               target.name() + "'");
    return nullptr;
}

} // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root) : _clip(&clip) {
    for (const auto& curve : clip.spriteCurves) {
        Transform* found = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        SpriteRenderer* renderer =
            found != nullptr ? found->sceneObject().GetComponent<SpriteRenderer>() : nullptr;
        if (renderer == nullptr) {
            Log::Error("Animation clip '" + clip.name() + "': no sprite renderer at path '" + curve.path +
                       "' below '" + root.name() + "'");
            continue;
        }
        _sprites.push_back(SpriteChannel{Ref<SpriteRenderer>(renderer), &curve.keys});
    }
    for (const auto& curve : clip.curves) {
        SceneObject* target = &root;
        if (!curve.path.empty()) {
            Transform* found = root.transform().Find(curve.path);
            if (found == nullptr) {
                Log::Error("Animation clip '" + clip.name() + "': no object at path '" + curve.path +
                           "' below '" + root.name() + "'");
                continue;
            }
            target = &found->sceneObject();
        }
        Channel channel;
        channel.curve = &curve.curve;
        const std::string& property = curve.property;
        // The last dot separates the channel: "localPosition.y" gives the head "localPosition" and
        // axis 1. "active" has no dot, so its axis stays -1.
        const auto dot = property.rfind('.');
        const std::string head = dot == std::string::npos ? property : property.substr(0, dot);
        const int axis = dot == std::string::npos ? -1 : AxisOf(std::string_view(property).substr(dot + 1));
        if (head == "localPosition" && axis >= 0 && axis < 3) {
            channel.kind = Kind::Position;
        } else if (head == "localEulerAngles" && axis >= 0 && axis < 3) {
            channel.kind = Kind::Euler;
        } else if (head == "localScale" && axis >= 0 && axis < 3) {
            channel.kind = Kind::Scale;
        } else if (property == "active") {
            channel.kind = Kind::Active;
        } else {
            // ResolveField splits the whole property again by itself. The axis found here plays no
            // part in a Float channel, whose pointer already includes the channel.
            Component* owner = nullptr;
            channel.field = ResolveField(*target, property, clip, owner);
            if (channel.field == nullptr) {
                continue;
            }
            channel.kind = Kind::Float;
            channel.component = owner;
        }
        channel.axis = std::max(axis, 0);
        auto existing = std::find_if(_targets.begin(), _targets.end(),
                                     [&](const Target& t) { return t.object.get() == target; });
        if (existing == _targets.end()) {
            _targets.push_back(Target{Ref<SceneObject>(target), {}, false});
            // Adding a target may move the others in memory, so the iterator is taken again from
            // the end.
            existing = _targets.end() - 1;
        }
        existing->transformChannels |=
            channel.kind == Kind::Position || channel.kind == Kind::Euler || channel.kind == Kind::Scale;
        existing->channels.push_back(std::move(channel));
    }
}

// Each channel blends over what its property holds now, so sampling two clips in a row mixes the
// second into the result of the first, and the order of calls matters.
void ClipBinding::Sample(float time, float weight) const {
    if (weight >= 0.5f) {
        for (const SpriteChannel& channel : _sprites) {
            SpriteRenderer* renderer = channel.renderer.get();
            if (renderer == nullptr || channel.keys->empty()) {
                continue;
            }
            const SpriteKeyframe* shown = nullptr;
            const SpriteKeyframe* earliest = nullptr;
            for (const SpriteKeyframe& key : *channel.keys) {
                // Keys may be in any order: this keeps the latest one not after the time, and the
                // last listed of equal times. Keys at 0, 1 and 2 sampled at 1.5 show the one at 1;
                // a time before all of them falls back to the earliest.
                if (key.time <= time && (shown == nullptr || key.time >= shown->time)) {
                    shown = &key;
                }
                if (earliest == nullptr || key.time < earliest->time) {
                    earliest = &key;
                }
            }
            renderer->sprite = (shown != nullptr ? shown : earliest)->sprite;
        }
    }
    for (const Target& target : _targets) {
        SceneObject* object = target.object.get();
        if (object == nullptr) {
            continue;
        }
        Transform& transform = object->transform();
        glm::vec3 position{};
        glm::vec3 euler{};
        glm::vec3 scale{};
        bool eulerRead = false;
        if (target.transformChannels) {
            // Starting from the current values leaves axes without a curve unchanged when the
            // vectors are written back whole.
            position = transform.localPosition();
            scale = transform.localScale();
        }
        bool eulerWritten = false;
        for (const Channel& channel : target.channels) {
            const float value = channel.curve->Evaluate(time);
            // A property holding 10, with a curve value of 20 and a weight of 0.25, becomes 12.5.
            const auto blend = [&](float current) { return current + (value - current) * weight; };
            switch (channel.kind) {
            case Kind::Position:
                position[channel.axis] = blend(position[channel.axis]);
                break;
            case Kind::Scale:
                scale[channel.axis] = blend(scale[channel.axis]);
                break;
            case Kind::Euler:
                // Angles are read at the first Euler channel and written only if there was one, so
                // a clip that only moves or scales leaves the rotation untouched.
                if (!eulerRead) {
                    euler = transform.localEulerAngles();
                    eulerRead = true;
                }
                euler[channel.axis] = blend(euler[channel.axis]);
                eulerWritten = true;
                break;
            case Kind::Active:
                // The curve's value is itself cut at 0.5 to become on or off; with a lower weight
                // the flag stays as it is.
                if (weight >= 0.5f) {
                    object->SetActive(value >= 0.5f);
                }
                break;
            case Kind::Float:
                // The field pointer is valid only while its component lives, so the reference is
                // tested before the pointer is used.
                if (channel.component) {
                    *channel.field = blend(*channel.field);
                }
                break;
            }
        }
        if (target.transformChannels) {
            transform.SetLocalPosition(position);
            transform.SetLocalScale(scale);
            if (eulerWritten) {
                transform.SetLocalEulerAngles(euler);
            }
        }
    }
}

// A looping clip of 2 seconds maps 4.5 to 0.5 and exactly 2 to 0. fmod keeps the sign, so -0.5 is
// lifted by one length to 1.5 and reverse play runs down from the end. A clip without length gives
// 0 before anything divides by it.
float ClipLocalTime(const AnimationClip& clip, double time) {
    if (clip.length <= 0.0f) {
        return 0.0f;
    }
    if (clip.loop) {
        const double wrapped = std::fmod(time, static_cast<double>(clip.length));
        return static_cast<float>(wrapped < 0 ? wrapped + clip.length : wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(clip.length)));
}

void CollectClipEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                       std::vector<const AnimationEvent*>& reached) {
    if (clip.events.empty()) {
        return;
    }
    const bool backwards = to < from;
    double low = backwards ? to : from;
    double high = backwards ? from : to;
    const double length = clip.length;
    const bool loops = clip.loop && length > 0.0;
    if (!loops) {
        low = std::clamp(low, 0.0, std::max(length, 0.0));
        high = std::clamp(high, 0.0, std::max(length, 0.0));
        // Past either end of a clip that does not loop, both bounds clamp to the same value and
        // nothing more is reached, except that a first step may still take an event exactly there.
        if (low == high && !includeStart) {
            return;
        }
    }
    // The start of the step is open, except on a state's first step.
    const auto inside = [&](double t) {
        // Reverse play mirrors the interval: the end is included and the start is not, so two
        // steps that meet at an event do not both take it.
        if (backwards) {
            return t >= low && (t < high || (includeStart && t == high));
        }
        return (t > low || (includeStart && t == low)) && t <= high;
    };
    std::vector<std::pair<double, const AnimationEvent*>> found;
    // Every pass the interval touches is searched, so a long step can reach one event repeatedly.
    // With length 2 and a move from 1.5 to 4.5, passes 0 to 2 place an event at 1 on 1, 3 and 5,
    // and only 3 lies inside.
    const auto firstCycle = loops ? static_cast<long long>(std::floor(low / length)) : 0;
    const auto lastCycle = loops ? static_cast<long long>(std::floor(high / length)) : 0;
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const double offset = loops ? static_cast<double>(cycle) * length : 0.0;
        for (const auto& event : clip.events) {
            if (inside(offset + event.time)) {
                found.emplace_back(offset + event.time, &event);
            }
        }
    }
    // Sorts by play time in the direction of travel; the stable sort keeps events of the same
    // moment in the order they were found.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        return backwards ? a.first > b.first : a.first < b.first;
    });
    for (const auto& [time, event] : found) {
        reached.push_back(event);
    }
}

void FireClipEvents(const AnimationClip& clip, const std::vector<const AnimationEvent*>& events,
                    SceneObject& receiver) {
    for (const AnimationEvent* event : events) {
        bool received = false;
        // Copy the list: an operation may add or remove components.
        std::vector<Ref<Component>> components;
        for (const auto& component : receiver.components()) {
            components.emplace_back(component.get());
        }
        for (const auto& reference : components) {
            Component* component = reference.get();
            if (component == nullptr) {
                continue;
            }
            const ClassInfo* info = ClassRegistry::Get().Of(*component);
            const OperationInfo* operation = info != nullptr ? info->FindOperation(event->function) : nullptr;
            if (operation == nullptr) {
                continue;
            }
            // Set before the call, so a refused argument is logged as refused and not again as
            // having no receiver.
            received = true;
            if (!operation->invoke(*component, event->argument())) {
                Log::Error("Animation event '" + event->function + "' of clip '" + clip.name() +
                           "': argument refused by '" + info->fullName + "'");
            }
        }
        if (!received) {
            Log::Error("Animation event '" + event->function + "' of clip '" + clip.name() +
                       "' has no receiver on '" + receiver.name() + "'");
        }
    }
}

} // namespace platform
