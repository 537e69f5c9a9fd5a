#pragma once

#include "game/path/Line.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace Tamboro::Utils {

/// A walker (a child with a lantern, a cat, a bat...) that attaches itself to the nearest line,
/// walks it at a constant speed when StartMove is called, flips its picture to face the way it
/// goes and, at the end of the line, runs endOfLine, which reports to whoever listens for the ends
/// of lines (the level's LevelManager, while it is enabled).
///
/// - Next() steps to the start of the next segment (to the end of the line from the last one);
///   Previous() steps to the start of the segment before (stays at the start on the first). Both
///   put the walker on the line; without a line they do nothing.
/// - A move of zero distance leaves the place as it is, so empty segments never divide by zero;
///   a line without small nodes counts as walked at once (its end is reached on the first move).
/// - A walker whose line is missing when it should walk logs an error and ends its walk at once,
///   so the level's next step is never held up by it.
/// - Walking backward from the last segment jumps to the end of the segment before only when
///   there is one; on a single-segment line the walker simply walks back.
/// - The end is reached at the end of the last segment (walking forward) or the start of the
///   first (backward), not at a joint between two segments that a step happens to land on.
class LineFollower : public platform::Behaviour {
public:
    using Callbacks = std::vector<std::function<void()>>;

    float speed = 0.0f;
    bool selfOrientation = true;
    float direction = 1.0f;
    platform::Ref<platform::SceneObject> rendererToReverse;
    float _lastPosition = 0.0f;
    std::int32_t _lastSegment = 0;
    bool useGlobalLine = true;
    platform::Ref<Line> line;
    glm::vec3 _previousPosition{0.0f};
    bool startMove = false;

    static const std::vector<LineFollower*>& followers() { return _followers; }

    /// Code callbacks, not data: every follower reports to the listeners when it wakes. A copy
    /// (of a template) gets its own report, not the original's.
    Callbacks& endOfLine() { return _run->endOfLine; }

    /// The end of any follower's line is told to listener until it stops listening; listening
    /// again replaces what it heard before.
    static void ListenToEnds(const platform::Object& listener, std::function<void()> heard);
    static void StopListening(const platform::Object& listener);

    std::int32_t segment() const { return _lastSegment; }
    float position() const { return _lastPosition; }

    void StartMove();
    /// Takes the nearest line (global search, or the assigned line followed through its merges)
    /// and the start of the segment of its nearest small node.
    void Attached();
    void Move(float distance);
    void ForcePosition(float position, std::int32_t segment);
    /// Turns the walker about its depth axis towards the way it walks; fast for large turns.
    void Orientation();
    /// Mirrors rendererToReverse from the walker's own scale and turns the walking direction.
    void Rotate();
    void Next();
    void Previous();

    /// The progression reached after moving a signed distance from (progression, segment), carrying
    /// what is left from segment to segment; segment is updated.
    static float FindNewPositionOnLine(float progression, std::int32_t& segment, float distance,
                                       const Line& line);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunEndOfLine();
    void SnapOntoLine();
    void ReportEnd();

    struct Walking {
        Callbacks endOfLine;
    };
    platform::RunState<Walking> _run;

    static std::vector<LineFollower*> _followers;
    static std::vector<std::pair<const platform::Object*, std::function<void()>>> _endListeners;
};

} // namespace Tamboro::Utils
