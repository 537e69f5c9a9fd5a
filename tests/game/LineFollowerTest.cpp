/*
 * Drives LineFollower along lines made by the LineScene fixture and checks where it stands, when
 * it reports the end and how it turns. A follower keeps its place as a segment index and a
 * progression from 0 to 1 within that segment. The first frame attaches it to a line, StartMove
 * sets it walking, and each frame then moves it by speed times direction. Frames last 1/60 second,
 * so a speed of 6 covers 0.1 units a frame, and the frame counts in the tests follow from that.
 * End reports arrive in the fixture's `ends` counter.
 */
#include "game/path/LineFollower.h"

#include "LineTestScene.h"
#include "game/level/LevelManager.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"

#include <cmath>
#include <optional>

using namespace line_test;
using platform::LogLevel;

namespace {

using LineFollowerTest = LineScene;

// Compares x and y but not z, since the lines used here lie in the plane z = 0.
void ExpectAt(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(LineFollowerTest, SnapsOntoTheNearestSmallNodeAndStandsWhereItIsPlaced) {
    AddLine({Straight(0, 0), Straight(2, 0), Straight(4, 0)});
    // The straight line keeps small nodes at (0, 0) and (2, 0), the starts of its two segments.
    // From (2.3, 1) the second is nearer, hence segment 1 at progression 0.
    LineFollower* follower = AddFollower({2.3f, 1.0f, 0}, 6.0f);
    StepFrames(1);
    ExpectAt(At(*follower), {2, 0, 0}, "snapped");
    EXPECT_EQ(follower->segment(), 1);
    EXPECT_EQ(follower->position(), 0.0f);
    EXPECT_EQ(LineFollower::followers(), (std::vector<LineFollower*>{follower}));

    // ForcePosition takes the progression first and the segment second. It changes the stored
    // place and leaves the transform alone; a Move, even by 0, then puts the object there.
    follower->ForcePosition(0.5f, 0);
    ExpectAt(At(*follower), {2, 0, 0}, "forcing does not move it");
    follower->Move(0.0f);
    ExpectAt(At(*follower), {1, 0, 0}, "halfway along the first segment");
    StepFrames(3);
    ExpectAt(At(*follower), {1, 0, 0}, "idle until StartMove");
}

TEST_F(LineFollowerTest, WalksToTheEndStopsExactlyThereAndReportsOnce) {
    // The sign of speed times direction decides which way the walk goes. The cases that start at
    // (2, 0) attach at (1, 0), because the end of a straight line is not a small node. A speed of
    // 600 asks for 10 units in one frame on a line of length 2, so the follower must be held at
    // the end instead of passing it.
    struct Case {
        const char* what;
        std::vector<Line::Node> nodes;
        glm::vec3 start;
        float speed;
        float direction;
        // Placed there and walking by its field, without re-attaching.
        std::optional<std::pair<int, float>> forced;
        glm::vec3 end;
        int segment;
        float position;
    };
    const std::vector<Line::Node> two = {Straight(0, 0), Straight(1, 0), Straight(2, 0)};
    const std::vector<Line::Node> one = {Straight(0, 0), Straight(2, 0)};
    const std::vector<Case> cases = {
        {"forward", two, {0, 0, 0}, 6.0f, 1.0f, {}, {2, 0, 0}, 1, 1.0f},
        {"backward", two, {2, 0, 0}, 6.0f, -1.0f, {}, {0, 0, 0}, 0, 0.0f},
        {"negative speed", two, {2, 0, 0}, -6.0f, 1.0f, {}, {0, 0, 0}, 0, 0.0f},
        {"forward in one long step", two, {0, 0, 0}, 600.0f, 1.0f, {}, {2, 0, 0}, 1, 1.0f},
        {"backward from the middle of the last segment",
         two,
         {0, 0, 0},
         6.0f,
         -1.0f,
         {{1, 0.5f}},
         {0, 0, 0},
         0,
         0.0f},
        {"backward on a single segment", one, {0, 0, 0}, 6.0f, -1.0f, {{0, 1.0f}}, {0, 0, 0}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Loops over a copy, because lines take themselves out of allLines() when they are
        // destroyed.
        for (Line* line : std::vector<Line*>(Line::allLines())) {
            world().Destroy(line);
        }
        // Lets the destruction finish, so that the next follower cannot attach to a line of the
        // previous case.
        StepFrames(1);
        AddLine(c.nodes);
        ends = 0;
        LineFollower* follower = AddFollower(c.start, c.speed, c.direction);
        StepFrames(1);
        if (c.forced) {
            // StartMove would attach the follower to the nearest small node again and lose the
            // forced place, so the flag is set directly.
            follower->ForcePosition(c.forced->second, c.forced->first);
            follower->startMove = true;
        } else {
            follower->StartMove();
        }
        // 60 frames at 0.1 units cover 6 units, well over the 2 units of the longest line here.
        StepFrames(60);
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(follower->startMove) << c.what;
        EXPECT_EQ(follower->segment(), c.segment) << c.what;
        // Compared exactly: at an end the progression has to be 0 or 1 itself, not a value close
        // to it.
        EXPECT_EQ(follower->position(), c.position) << c.what;
        ExpectAt(At(*follower), c.end, c.what);
        // The end must not be reported again while the follower stands there.
        StepFrames(5);
        EXPECT_EQ(ends, 1) << c.what;
        world().Destroy(&follower->sceneObject());
    }
}

TEST_F(LineFollowerTest, AStepLandingOnAJointDoesNotEndTheWalk) {
    AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0)});
    LineFollower* follower = AddFollower({0, 0, 0}, 0.0f);
    StepFrames(1);
    follower->ForcePosition(0.5f, 0);
    // Half a unit from the middle of segment 0 lands exactly on the joint. That place is kept as
    // the end of segment 0, not as the start of segment 1.
    follower->Move(0.5f);
    ASSERT_EQ(follower->segment(), 0);
    ASSERT_EQ(follower->position(), 1.0f);
    follower->startMove = true;
    // With speed 0 the follower stays at progression 1. This must not count as the end of the
    // line, because segment 1 still lies ahead.
    StepFrames(1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(follower->startMove);
    follower->speed = 6.0f;
    StepFrames(20);
    EXPECT_EQ(ends, 1);
    ExpectAt(At(*follower), {2, 0, 0}, "at the end");
}

TEST_F(LineFollowerTest, MovesCarryTheRemainderAcrossSegments) {
    // Four segments of 0.1, then one of 1.6.
    Line* shorts = AddLine({Straight(0, 0), Straight(0.1f, 0), Straight(0.2f, 0), Straight(0.3f, 0),
                            Straight(0.4f, 0), Straight(2, 0)});
    // A curve sampled twice repeats its end, and the straight segment after it starts there too:
    // two segments of length 0 lie between the curve and the straight part.
    Line::Node curveEnd = Curve({3, 0, 0}, {3, 3, 0}, {3, 0, 0});
    // The node's mode governs the segment that leaves it, so the part before it stays a curve and
    // the part after it becomes straight.
    curveEnd.mode = Line::EMode::TagentNext;
    Line* joint =
        AddLine({Curve({0, 0, 0}, {0, 0, 0}, {0, 3, 0}), curveEnd, Straight(3, -5), Straight(3, -6)}, {}, 2);
    ASSERT_EQ(joint->segmentCount(), 6);
    // The curve's middle sample is (1.5, 2.25), its end (3, 0).
    const float curveHalf = std::sqrt(1.5f * 1.5f + 2.25f * 2.25f);
    // A single node gives no segments, so the progression can just go to 1 or 0, depending on the
    // sign of the distance.
    Line* empty = AddLine({Straight(1, 1)});
    struct Case {
        const char* what;
        const Line* line;
        float progression;
        int segment;
        float distance;
        int expectedSegment;
        float expectedProgression;
    };
    // The distance is used up segment by segment, and what is left is divided by the length of the
    // segment reached. Going 1.0 from the start of `shorts` uses 0.4 on the four short segments,
    // and 0.6 / 1.6 gives 0.375 in segment 4. On `joint`, 2.5 from the end of segment 1 passes
    // segments 2 and 3, which have length 0, and is half of the 5 units of segment 4. A move of 0
    // on a segment of length 0 must give 0, not the result of 0 / 0.
    const Case cases[] = {
        {"forward over three short segments", shorts, 0.0f, 0, 0.35f, 3, 0.5f},
        {"backward over three short segments", shorts, 0.5f, 3, -0.3f, 0, 0.5f},
        {"into the long segment", shorts, 0.0f, 0, 1.0f, 4, 0.375f},
        {"past the end", shorts, 0.5f, 1, 5.0f, 4, 1.0f},
        {"past the start", shorts, 0.5f, 1, -5.0f, 0, 0.0f},
        {"backward from the last segment", shorts, 0.9f, 4, -0.05f, 3, 0.5f},
        {"over empty segments at a joint", joint, 1.0f, 1, 2.5f, 4, 0.5f},
        {"back over empty segments at a joint", joint, 0.5f, 4, -2.6f, 1, 1.0f - 0.1f / curveHalf},
        {"no move on an empty segment", joint, 0.0f, 2, 0.0f, 2, 0.0f},
        {"a line without segments, forward", empty, 0.0f, 0, 0.1f, 0, 1.0f},
        {"a line without segments, backward", empty, 1.0f, 0, -0.1f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // The function takes the segment by reference and updates it, so it needs a copy that can
        // change.
        int segment = c.segment;
        const float progression =
            LineFollower::FindNewPositionOnLine(c.progression, segment, c.distance, *c.line);
        EXPECT_EQ(segment, c.expectedSegment) << c.what;
        EXPECT_NEAR(progression, c.expectedProgression, 1e-4f) << c.what;
    }
}

TEST_F(LineFollowerTest, FlipsItsPictureToFaceTheWayItWalks) {
    // The sign of the picture's x scale follows the way of the walk and its size is kept: 2
    // becomes -2 when walking left. Without any movement the picture faces right, even on a line
    // that leads left. With selfOrientation off the scale stays as it was.
    struct Case {
        const char* what;
        std::vector<Line::Node> nodes;
        float speed;
        bool selfOrientation;
        float startScale;
        float expectedScale;
    };
    const std::vector<Case> cases = {
        {"walking left", {Straight(4, 0), Straight(0, 0)}, 6.0f, true, 2.0f, -2.0f},
        {"walking right", {Straight(0, 0), Straight(4, 0)}, 6.0f, true, -2.0f, 2.0f},
        {"standing still", {Straight(4, 0), Straight(0, 0)}, 0.0f, true, -2.0f, 2.0f},
        {"walking left, not asked to turn", {Straight(4, 0), Straight(0, 0)}, 6.0f, false, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        for (Line* line : std::vector<Line*>(Line::allLines())) {
            world().Destroy(line);
        }
        StepFrames(1);
        AddLine(c.nodes);
        LineFollower* follower = AddFollower(c.nodes.front().position, c.speed);
        follower->selfOrientation = c.selfOrientation;
        // Replaces the scale of 2 set by AddFollower, so that a case can begin facing the wrong
        // way.
        picture->transform().SetLocalScale({c.startScale, 1, 1});
        StepFrames(1);
        follower->StartMove();
        StepFrames(1);
        EXPECT_EQ(picture->transform().localScale().x, c.expectedScale) << c.what;
        world().Destroy(&follower->sceneObject());
    }
}

TEST_F(LineFollowerTest, TurnsTowardsItsWayFastForLargeTurns) {
    // The line goes straight up, so the heading is 90 degrees while the follower starts at 0. Its
    // 10 units are enough for the 60 walking frames, which cover 6.
    AddLine({Straight(0, 0), Straight(0, 10)});
    LineFollower* follower = AddFollower({0, 0, 0}, 6.0f);
    StepFrames(1);
    follower->StartMove();
    StepFrames(1);
    follower->Orientation();
    // 90 degrees to go: 90² / 10 degrees per second, for one frame.
    EXPECT_NEAR(follower->transform().eulerAngles().z, 13.5f, 1e-3f);
    // The turn slows down as the gap closes. After the first step 76.5 degrees remain, so the next
    // one turns 76.5² / 10 / 60, about 9.75 degrees. After 60 steps about 8.7 degrees are still
    // left.
    for (int frame = 0; frame < 59; ++frame) {
        StepFrames(1);
        follower->Orientation();
    }
    EXPECT_NEAR(follower->transform().eulerAngles().z, 81.3f, 0.1f);
}

TEST_F(LineFollowerTest, RotateMirrorsThePictureAndTurnsBack) {
    LineFollower* follower = AddFollower({0, 0, 0}, 6.0f);
    follower->transform().SetLocalScale({1.5f, 1, 1});
    follower->Rotate();
    // The mirrored x scale comes from the walker's own 1.5, not from the 2 the picture had before.
    EXPECT_EQ(picture->transform().localScale(), glm::vec3(-1.5f, 1, 1));
    EXPECT_EQ(follower->direction, -1.0f);
    // Without a picture Rotate does nothing at all, so the direction stays at -1 instead of
    // turning back to 1.
    follower->rendererToReverse = nullptr;
    follower->Rotate();
    EXPECT_EQ(follower->direction, -1.0f);
}

TEST_F(LineFollowerTest, NextAndPreviousStepBetweenSegmentStarts) {
    AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0)});
    LineFollower* follower = AddFollower({0, 0, 0}, 6.0f);
    StepFrames(1);
    // Next on the last segment goes to the end of the line and then stays there. Previous from
    // that end goes to the start of the segment before, (0, 0), and so passes over (1, 0).
    const std::pair<void (LineFollower::*)(), glm::vec3> steps[] = {
        {&LineFollower::Next, {1, 0, 0}},     {&LineFollower::Next, {2, 0, 0}},
        {&LineFollower::Next, {2, 0, 0}},     {&LineFollower::Previous, {0, 0, 0}},
        {&LineFollower::Previous, {0, 0, 0}},
    };
    int index = 0;
    for (const auto& [step, expected] : steps) {
        (follower->*step)();
        ExpectAt(At(*follower), expected, "step " + std::to_string(index++));
    }
    // Without a line the step has to leave the follower where it is.
    follower->line = nullptr;
    follower->Next();
    ExpectAt(At(*follower), {0, 0, 0}, "without a line");
}

TEST_F(LineFollowerTest, WithoutALineTheWalkEndsAtOnceWithAnError) {
    LineFollower* lost = AddFollower({0, 0, 0}, 6.0f);
    StepFrames(1);
    lost->StartMove();
    // The end is reported in place of a walk, and clearing startMove keeps the later frames from
    // repeating the report and the error.
    StepFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(lost->startMove);
    EXPECT_EQ(log().Count(LogLevel::Error, "no line to follow"), 1);

    // One node makes no segment: there is nothing to walk, so the end comes on the first step.
    Line* dot = AddLine({Straight(3, 3)});
    ends = 0;
    LineFollower* follower = AddFollower({0, 0, 0}, 6.0f);
    // The assigned line has to be set before the first frame, because that is when the follower
    // attaches.
    follower->useGlobalLine = false;
    follower->line = dot;
    StepFrames(1);
    follower->StartMove();
    StepFrames(3);
    EXPECT_EQ(ends, 1);
    ExpectAt(At(*follower), {3, 3, 0}, "on the single node");
}

TEST_F(LineFollowerTest, AnAssignedLineIsFollowedThroughItsMerges) {
    Line* a = AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0)});
    Line* b = AddLine({Straight(1.2f, 0), Straight(1.2f, 1), Straight(1.2f, 2)});
    // The last small node of `a` is (1, 0) and the first of `b` is (1.2, 0). They are 0.2 apart,
    // which is close enough to merge, and `a` then holds both paths.
    a->TryMerge();
    ASSERT_EQ(b->realRef(), a);
    LineFollower* follower = AddFollower({1.2f, 1.1f, 0}, 6.0f);
    follower->useGlobalLine = false;
    follower->line = b;
    StepFrames(1);
    // Attaching replaces the merged-away line by the one that took it over. There the nearest
    // small node, (1.2, 1), begins segment 2, since the two joined ends share one small node.
    EXPECT_EQ(follower->line.get(), a);
    EXPECT_EQ(follower->segment(), 2);
    follower->StartMove();
    StepFrames(30);
    ExpectAt(At(*follower), {1.2f, 2, 0}, "at the end of the merged line");
}

TEST_F(LineFollowerTest, TheEndOfTheWalkReachesTheLevelManager) {
    platform::SceneObject* level = CreateObject("level");
    auto* manager = level->AddComponent<Tamboro::ZibboGloomfen::LevelManager>();
    AddLine({Straight(0, 0), Straight(1, 0)});
    LineFollower* follower = AddFollower({0, 0, 0}, 6.0f);
    // A copy of a template reports for itself only once.
    LineFollower* copy = platform::Instantiate(*follower);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->endOfLine().size(), 1u);
    EXPECT_EQ(LineFollower::followers().size(), 2u);
    StepFrames(1);
    for (LineFollower* walker : {follower, copy}) {
        // Reset for each walker, so that the flag set by the first walk cannot pass for the
        // second.
        manager->lineEnded() = false;
        walker->StartMove();
        StepFrames(30);
        EXPECT_TRUE(manager->lineEnded());
    }
    // Both walkers reached the end, but the counter added by AddFollower ran once, so the copy did
    // not take it over. Its single callback is the one that reaches the manager.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);

    // A manager on an inactive object is not found: the walk still ends, the flag stays false and
    // one error is logged. The object itself lives on, so `manager` can still be read.
    level->SetActive(false);
    manager->lineEnded() = false;
    follower->StartMove();
    StepFrames(30);
    EXPECT_FALSE(manager->lineEnded());
    EXPECT_EQ(log().Count(LogLevel::Error, "no LevelManager"), 1);
}

TEST_F(LineFollowerTest, RegisteredWithItsDataFields) {
    const platform::ClassInfo* info = platform::ClassRegistry::Get().Find("Tamboro.Utils.LineFollower");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const platform::FieldInfo& field : info->fields) {
        fields.push_back(field.name);
    }
    // The comparison covers the order of the fields as well as their names.
    EXPECT_EQ(fields, (std::vector<std::string>{"speed", "selfOrientation", "direction", "rendererToReverse",
                                                "_lastPosition", "_lastSegment", "useGlobalLine", "line",
                                                "_previousPosition", "startMove"}));
    for (const char* operation :
         {"StartMove", "Attached", "Move", "Orientation", "Rotate", "Next", "Previous"}) {
        EXPECT_NE(info->FindOperation(operation), nullptr) << operation;
    }
    // `made` owns the object, so it has to stay in scope while `fresh` is used.
    const auto made = info->factory();
    auto* fresh = dynamic_cast<LineFollower*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->speed, 0.0f);
    EXPECT_EQ(fresh->direction, 1.0f);
    EXPECT_TRUE(fresh->selfOrientation);
    EXPECT_TRUE(fresh->useGlobalLine);
    EXPECT_FALSE(fresh->startMove);
}

} // namespace
