/*
 * Moves an object along a Line and announces when it gets to the end. Awake clears the place and
 * queues the end report, Start attaches to a line and snaps onto it, and after StartMove each
 * Update advances the place by speed, frame time and direction. The place is the pair _lastSegment
 * and _lastPosition, shared by walking, stepping and orientation, and turned into a world point by
 * the line. Ends reach outside listeners through a static list common to all followers.
 */
#include "game/path/LineFollower.h"

#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tamboro::Utils {
namespace {

/// The signed smallest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of its input and stays within one turn, so one correction is enough:
    // from 350 to 10 gives -340, then +20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

} // namespace

std::vector<LineFollower*> LineFollower::_followers;
std::vector<std::pair<const platform::Object*, std::function<void()>>> LineFollower::_endListeners;

void LineFollower::ListenToEnds(const platform::Object& listener, std::function<void()> heard) {
    // Dropping the old entry first keeps at most one per listener. The list stores bare addresses,
    // so a listener has to call StopListening before it is destroyed.
    StopListening(listener);
    _endListeners.emplace_back(&listener, std::move(heard));
}

void LineFollower::StopListening(const platform::Object& listener) {
    std::erase_if(_endListeners, [&listener](const auto& entry) { return entry.first == &listener; });
}

void LineFollower::Awake() {
    _lastPosition = 0.0f;
    _lastSegment = 0;
    _followers.push_back(this);
    // Queued at wake, so callbacks added afterwards run once the listeners have been told.
    _run->endOfLine.emplace_back([this] { ReportEnd(); });
}

void LineFollower::Start() {
    if (selfOrientation && !rendererToReverse) {
        platform::Log::Error("LineFollower " + name() + ": selfOrientation needs a rendererToReverse");
    }
    // Attaching replaces the zeros set in Awake with the place nearest to where the object stands,
    // and the snap then moves the object there.
    Attached();
    if (line) {
        SnapOntoLine();
    }
}

void LineFollower::OnDestroy() {
    // The static list holds raw pointers, so a destroyed follower must leave it.
    _followers.erase(std::remove(_followers.begin(), _followers.end(), this), _followers.end());
}

// The listeners are read when the end is reached, so the order in which the scene's objects wake
// does not matter. A copy: a listener may stop listening as it hears.
void LineFollower::ReportEnd() {
    if (_endListeners.empty()) {
        platform::Log::Error("LineFollower " + name() + ": no LevelManager to report to");
        return;
    }
    const auto listeners = _endListeners;
    for (const auto& [listener, heard] : listeners) {
        heard();
    }
}

void LineFollower::RunEndOfLine() {
    // A copy: a callback may add to the list or start the walk again.
    const Callbacks callbacks = _run->endOfLine;
    for (const auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

void LineFollower::StartMove() {
    startMove = true;
    // Attaching again overwrites the stored place, so when a line is found, a place set through
    // ForcePosition before this call is lost. The object itself is not moved until the next
    // Update.
    Attached();
}

void LineFollower::Attached() {
    const glm::vec3 here = transform().position();
    if (useGlobalLine) {
        line = Line::FindClosestLine(here, _lastSegment, _lastPosition);
    } else if (Line* current = line.get()) {
        // Merged lines point to the line that took their polyline; the guard stops a loop of them.
        std::vector<const Line*> visited{current};
        while (Line* next = current->realRef()) {
            if (std::find(visited.begin(), visited.end(), next) != visited.end()) {
                break;
            }
            visited.push_back(next);
            current = next;
        }
        // Stores the line that now holds the polyline, so later moves read it directly instead of
        // following the merges again.
        line = current;
        current->FindClosestPosition(here, _lastSegment, _lastPosition);
    }
    // A line without small nodes reports index -1; the stored segment is kept at 0 or above.
    _lastSegment = std::max(_lastSegment, 0);
}

float LineFollower::FindNewPositionOnLine(float progression, std::int32_t& segment, float distance,
                                          const Line& line) {
    const std::int32_t count = line.segmentCount();
    if (count == 0) {
        segment = 0;
        // With nothing to walk, the place goes straight to the end that the sign of the distance
        // points to, which lets Update see the end on the first move.
        return distance > 0.0f ? 1.0f : distance < 0.0f ? 0.0f : progression;
    }
    if (distance == 0.0f) {
        return progression;
    }
    const std::int32_t last = count - 1;
    segment = std::clamp(segment, 0, last);
    float place = std::clamp(progression, 0.0f, 1.0f);
    float left = distance;
    // Uses up the distance segment by segment. With lengths 2 and 3, moving 2 from the middle of
    // segment 0 spends 1 there, carries 1 over and returns 1/3 on segment 1. Each pass returns or
    // shifts the segment one step in the direction of the sign, which left keeps, so the loop
    // ends.
    for (;;) {
        // Going backward, the last segment is skipped without using any distance; this can only
        // apply on the first pass.
        if (left < 0.0f && segment == last && count >= 2) {
            segment = count - 2;
            place = 1.0f;
        }
        const float length = line.SegmentLength(segment);
        const float remaining = (left > 0.0f ? 1.0f - place : place) * length;
        // |left| > 0, so a segment that holds it has a length above 0.
        if (std::abs(left) <= remaining) {
            return std::clamp(place + left / length, 0.0f, 1.0f);
        }
        left = left >= 0.0f ? left - remaining : left + remaining;
        if (left > 0.0f) {
            if (segment == last) {
                return 1.0f;
            }
            ++segment;
            place = 0.0f;
        } else {
            if (segment <= 0) {
                segment = 0;
                return 0.0f;
            }
            --segment;
            place = 1.0f;
        }
    }
}

void LineFollower::Move(float distance) {
    const Line* followed = line.get();
    if (followed == nullptr) {
        return;
    }
    // The call updates _lastSegment by reference, so both halves of the place are current when the
    // world point is read below.
    _lastPosition = FindNewPositionOnLine(_lastPosition, _lastSegment, distance, *followed);
    // Must be taken before the object is moved, because Orientation derives the heading from the
    // difference.
    _previousPosition = transform().position();
    transform().SetPosition(followed->GetWorldPosition(_lastPosition, _lastSegment));
}

void LineFollower::ForcePosition(float position, std::int32_t segment) {
    // Stores the values unchecked and leaves the object where it is; the next nonzero move clamps
    // them to the line.
    _lastPosition = position;
    _lastSegment = segment;
}

void LineFollower::SnapOntoLine() {
    // Reads line without a check, so callers test it first.
    transform().SetPosition(line->GetWorldPosition(_lastPosition, _lastSegment));
}

void LineFollower::Update() {
    if (!startMove) {
        return;
    }
    const Line* followed = line.get();
    if (followed == nullptr) {
        platform::Log::Error("LineFollower " + name() + ": no line to follow; its walk ends here");
        startMove = false;
        RunEndOfLine();
        return;
    }
    platform::Motion::NoteOneShot();
    const float x0 = transform().position().x;
    Move(speed * platform::Time::deltaTime() * direction);
    const float x1 = transform().position().x;
    if (selfOrientation) {
        if (platform::SceneObject* picture = rendererToReverse.get()) {
            glm::vec3 scale = picture->transform().localScale();
            // Taking the absolute value first makes the flip depend only on this step and not on
            // the current sign. An unchanged x counts as moving right.
            scale.x = x1 >= x0 ? std::abs(scale.x) : -std::abs(scale.x);
            picture->transform().SetLocalScale(scale);
        }
    }
    // Two negatives walk forward: speed -2 with direction -1 gives way 1, matching the sign of the
    // distance passed to Move. A direction of 0 satisfies neither end test.
    const float way = direction * (speed < 0.0f ? -1.0f : 1.0f);
    const std::int32_t lastSegment = std::max(followed->segmentCount() - 1, 0);
    const bool atEnd = (way > 0.0f && _lastPosition >= 1.0f && _lastSegment >= lastSegment) ||
                       (way < 0.0f && _lastPosition <= 0.0f && _lastSegment <= 0);
    if (atEnd) {
        // Stopped first, so a callback may start the walk again.
        startMove = false;
        RunEndOfLine();
    }
}

void LineFollower::Orientation() {
    const Line* followed = line.get();
    if (followed == nullptr) {
        return;
    }
    const float frameTime = platform::Time::deltaTime();
    const glm::vec3 now = transform().position();
    const glm::vec2 moved = glm::vec2(now) - glm::vec2(_previousPosition);
    glm::vec3 heading = now - _previousPosition;
    // The step is used as heading only when its squared length exceeds the frame time, about 0.14
    // units at 0.02 seconds. Shorter steps, and zero or negative speeds, take the direction of the
    // current segment instead.
    if (speed < std::numeric_limits<float>::denorm_min() || glm::dot(moved, moved) <= frameTime) {
        std::int32_t segmentID = _lastSegment;
        // The last segment borrows the direction of the one before it; with a single segment the
        // clamp below brings the index back to 0.
        if (segmentID >= followed->segmentCount() - 1) {
            segmentID = followed->segmentCount() - 2;
        }
        segmentID = std::max(segmentID, 0);
        const glm::vec3 start = followed->GetWorldPosition(0.0f, segmentID);
        const glm::vec3 end = followed->GetWorldPosition(1.0f, segmentID);
        heading = direction < 0.0f ? start - end : end - start;
    }
    float target = glm::degrees(std::atan2(heading.y, heading.x));
    // When the picture is the walker itself, mirroring already makes it face backward, so the half
    // turn keeps it from also ending upside down.
    if (rendererToReverse.get() == &sceneObject() && direction < 0.0f) {
        target += 180.0f;
    }
    const float current = transform().eulerAngles().z;
    const float delta = DeltaAngle(current, target);
    // The step grows with the square of the angle left: at 0.02 seconds, 90 degrees turns by 16.2
    // and 10 degrees by only 0.2. A step that would reach or pass the target lands on it.
    const float limit = delta * delta / 10.0f * frameTime;
    const float result = std::abs(delta) <= limit ? target : current + std::copysign(limit, delta);
    transform().SetEulerAngles({0.0f, 0.0f, result});
}

void LineFollower::Rotate() {
    platform::SceneObject* picture = rendererToReverse.get();
    // Without a picture the walking direction stays unchanged too.
    if (picture == nullptr) {
        return;
    }
    glm::vec3 scale = transform().localScale();
    scale.x = -scale.x;
    picture->transform().SetLocalScale(scale);
    direction = -direction;
}

void LineFollower::Next() {
    if (!line) {
        return;
    }
    const std::int32_t last = std::max(line->segmentCount() - 1, 0);
    // With three segments, stepping from segment 1 gives the start of 2, and the next step gives
    // the end of 2. Stepping does not run the end callbacks itself.
    if (_lastSegment >= last) {
        _lastSegment = last;
        _lastPosition = 1.0f;
    } else {
        _lastSegment = std::max(_lastSegment, 0) + 1;
        _lastPosition = 0.0f;
    }
    SnapOntoLine();
}

void LineFollower::Previous() {
    if (!line) {
        return;
    }
    const std::int32_t last = std::max(line->segmentCount() - 1, 0);
    // Counts from the current segment wherever the walker is on it, so from the middle of segment
    // 2 it goes to the start of 1.
    _lastSegment = std::clamp(_lastSegment - 1, 0, last);
    _lastPosition = 0.0f;
    SnapOntoLine();
}

void RegisterLineFollowerTypes() {
    // The strings are the names reflection knows these members by, so renaming a C++ member must
    // leave its string alone. The end callbacks and static lists are not registered.
    platform::RegisterClass<LineFollower, platform::Behaviour>("Tamboro.Utils.LineFollower")
        .Field("speed", &LineFollower::speed)
        .Field("selfOrientation", &LineFollower::selfOrientation)
        .Field("direction", &LineFollower::direction)
        .Field("rendererToReverse", &LineFollower::rendererToReverse)
        .Field("_lastPosition", &LineFollower::_lastPosition)
        .Field("_lastSegment", &LineFollower::_lastSegment)
        .Field("useGlobalLine", &LineFollower::useGlobalLine)
        .Field("line", &LineFollower::line)
        .Field("_previousPosition", &LineFollower::_previousPosition)
        .Field("startMove", &LineFollower::startMove)
        .Operation("StartMove", &LineFollower::StartMove)
        .Operation("Attached", &LineFollower::Attached)
        .Operation("Move", &LineFollower::Move)
        .Operation("Orientation", &LineFollower::Orientation)
        .Operation("Rotate", &LineFollower::Rotate)
        .Operation("Next", &LineFollower::Next)
        .Operation("Previous", &LineFollower::Previous);
}

} // namespace Tamboro::Utils
