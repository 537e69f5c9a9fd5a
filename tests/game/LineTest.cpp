/*
 * Checks how Line turns its nodes into small nodes and what is then read from them. Each small
 * node holds a position in the line's own space and the distance to the next one, so it stands for
 * one segment. Curves are sampled by breakPrecision, while a straight segment adds just its start.
 * World positions, the search for the closest line and merging all work on these small nodes.
 * Lines also enter shared lists when they wake, which is why tests that loop over cases destroy
 * the old lines first.
 */
#include "game/path/Line.h"

#include "LineTestScene.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

using namespace line_test;
using platform::LogLevel;

namespace {

using LineTest = LineScene;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(LineTest, BreakDownSamplesCurvesAndKeepsOnlyTheStartOfStraightSegments) {
    const glm::vec3 a{0, 0, 0};
    const glm::vec3 b{3, 0, 0};
    // Control points P0 = a, P1 = a's outgoing tangent, P2 = b's incoming tangent, P3 = b.
    const Line::Node curveStart = Curve(a, a, {0, 3, 0});
    const Line::Node curveEnd = Curve(b, {3, 3, 0}, b);
    Line::Node curveIntoStraight = curveEnd;
    curveIntoStraight.mode = Line::EMode::TagentNext;
    struct Case {
        const char* what;
        std::vector<Line::Node> nodes;
        int precision;
        int smallNodes;
        float lastDistance;
    };
    // A straight pair gives one small node whose distance, 4, reaches to the end that is not
    // stored. A curve of precision 25 gives 26 samples, and the straight part after it adds one
    // more, 27, whose distance runs from (3, 0) to (3, -5). Where a curve ends the line, the last
    // distance is 0.
    const std::vector<Case> cases = {
        {"straight two nodes", {Straight(0, 0), Straight(4, 0)}, 25, 1, 4.0f},
        {"curve of precision 25", {curveStart, curveEnd}, 25, 26, 0.0f},
        {"curve of precision 2 repeats its end", {curveStart, curveEnd}, 2, 4, 0.0f},
        {"curve then straight", {curveStart, curveIntoStraight, Straight(3, -5)}, 25, 27, 5.0f},
        {"one node", {Straight(1, 1)}, 25, 0, 0.0f},
        {"no node", {}, 25, 0, 0.0f},
    };
    for (const Case& c : cases) {
        Line* line = AddLine(c.nodes, {}, c.precision);
        ASSERT_EQ(line->segmentCount(), c.smallNodes) << c.what;
        // Without small nodes there is no front() or back() to read.
        if (c.smallNodes == 0) {
            continue;
        }
        ExpectNear(line->_breakNodes.front().position, c.nodes.front().position, c.what);
        EXPECT_NEAR(line->_breakNodes.back().distance, c.lastDistance, 1e-4f) << c.what;
        // The last small node has no neighbour to measure against, so its distance is checked
        // separately above.
        for (std::size_t k = 0; k + 1 < line->_breakNodes.size(); ++k) {
            EXPECT_NEAR(line->_breakNodes[k].distance,
                        glm::distance(line->_breakNodes[k].position, line->_breakNodes[k + 1].position),
                        1e-5f)
                << c.what << " segment " << k;
        }
    }
    // At t = 0.5 the four control points weigh 1, 3, 3 and 1 eighths. That gives x = (3 * 3 + 3) /
    // 8 = 1.5 and y = (3 * 3 + 3 * 3) / 8 = 2.25.
    Line* coarse = AddLine({curveStart, curveEnd}, {}, 2);
    ExpectNear(coarse->_breakNodes[1].position, {1.5f, 2.25f, 0.0f}, "B(0.5)");
    ExpectNear(coarse->_breakNodes[2].position, b, "B(1)");
    ExpectNear(coarse->_breakNodes[3].position, b, "B(1.5) clamped");
}

TEST_F(LineTest, PrecisionBelowOneIsReportedAndSampledOnce) {
    Line* line =
        AddLine({Curve({0, 0, 0}, {0, 0, 0}, {0, 1, 0}), Curve({1, 0, 0}, {1, 1, 0}, {1, 0, 0})}, {}, 0);
    // Three small nodes are one fewer than precision 2 gives on a curve, so the 0 still leaves a
    // usable line.
    EXPECT_EQ(line->segmentCount(), 3);
    EXPECT_EQ(log().Count(LogLevel::Error, "breakPrecision 0"), 1);
}

TEST_F(LineTest, WorldPositionsInterpolateSegmentsInTheLinesSpace) {
    Line* line = AddLine({Straight(0, 0), Straight(4, 0), Straight(4, 2)}, {10, 0, 0});
    // Scaled after the line was broken down: the small nodes stay in local space, and the
    // transform is applied when a position is asked for.
    line->transform().SetLocalScale({2, 2, 1});
    struct Case {
        float progression;
        int segment;
        glm::vec3 expected;
    };
    // Segment 0 at 0.5 is local (2, 0), and 10 + 2 * 2 gives 14. A progression outside 0 to 1 is
    // clamped. A segment outside the line drops the progression instead: 9 gives the start of the
    // last segment, (18, 0), and not its middle, (18, 2), while -1 gives the start of the line.
    const Case cases[] = {
        {0.5f, 0, {14, 0, 0}}, {0.0f, 1, {18, 0, 0}},  {0.5f, 1, {18, 2, 0}}, {1.0f, 1, {18, 4, 0}},
        {1.7f, 1, {18, 4, 0}}, {-0.3f, 0, {10, 0, 0}}, {0.5f, 9, {18, 0, 0}}, {0.5f, -1, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(line->GetWorldPosition(c.progression, c.segment), c.expected,
                   "(" + std::to_string(c.segment) + ", " + std::to_string(c.progression) + ")");
    }
    // With one node the answer is that node, (5 + 1, 1). With none it is the position of the
    // line's object.
    ExpectNear(AddLine({Straight(1, 1)}, {5, 0, 0})->GetWorldPosition(0.5f, 0), {6, 1, 0}, "single node");
    ExpectNear(AddLine({}, {5, 0, 0})->GetWorldPosition(0.5f, 0), {5, 0, 0}, "no node");
}

TEST_F(LineTest, ClosestLineIsTheOneWithTheNearestSmallNode) {
    int segment = 7;
    float position = 0.5f;
    EXPECT_EQ(Line::FindClosestLine({0, 0, 0}, segment, position), nullptr);
    // The old value 7 must be overwritten, so that a caller does not go on with a segment of no
    // line.
    EXPECT_EQ(segment, -1);

    // A line without small nodes takes part in the search and must not be chosen.
    AddLine({}, {}, 25, "empty");
    Line* low = AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0), Straight(3, 0)}, {}, 25, "low");
    Line* high =
        AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0), Straight(3, 0)}, {0, 5, 0}, 25, "high");
    // The nearest node of "high" is (2, 5), at a squared distance of 0.04 + 1. The nearest of
    // "low" is (2, 0), at 0.04 + 16.
    EXPECT_EQ(Line::FindClosestLine({2.2f, 4.0f, 0}, segment, position), high);
    EXPECT_EQ(segment, 2);
    EXPECT_EQ(position, 0.0f);
    EXPECT_EQ(Line::FindClosestLine({0.6f, 1.0f, 0}, segment, position), low);
    EXPECT_EQ(segment, 1);
    // The value returned is the squared distance to the small node at (1, 0): 0.4² + 1².
    EXPECT_FLOAT_EQ(low->FindClosestPosition({0.6f, 1.0f, 0}, segment, position), 0.16f + 1.0f);
    EXPECT_EQ(low->WorldPositionToSegment({0, 0, 0}), -1);
}

TEST_F(LineTest, GlobalListsFollowTheLinesLife) {
    Line* kept = AddLine({Straight(0, 0), Straight(1, 0)});
    Line* local = AddLine({Straight(0, 0), Straight(1, 0)});
    local->SetEnabled(false);
    EXPECT_EQ(Line::globalLines(), (std::vector<Line*>{kept}));
    EXPECT_EQ(Line::allLines(), (std::vector<Line*>{kept}));
    // Enabling the line again does not put it back: lines join the lists when they wake, and this
    // one has already done so.
    local->SetEnabled(true);
    EXPECT_EQ(Line::allLines().size(), 1u);

    // Woken while disabled, then destroyed: it never sees OnDisable, yet must leave the lists.
    platform::SceneObject* object = CreateObject("asleep");
    // Inactive while the component is added, so that the line wakes when the object is activated,
    // after it has been disabled.
    object->SetActive(false);
    object->AddComponent<Line>()->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(Line::allLines().size(), 2u);
    platform::Destroy(object);
    StepFrames(1);
    EXPECT_EQ(Line::allLines(), (std::vector<Line*>{kept}));
}

TEST_F(LineTest, EndsCloserThanHalfAUnitMerge) {
    struct Case {
        const char* what;
        float gap;
        bool reversed;
        bool merges;
        glm::vec3 end;
    };
    // The limit itself does not merge: 1.5 - 1 is exactly 0.5. Without a merge the end read back
    // is that of A, (2, 0).
    const Case cases[] = {
        {"0.4 apart", 0.4f, false, true, {1.4f, 2.0f, 0}},
        {"0.5 apart", 0.5f, false, false, {2.0f, 0.0f, 0}},
        {"0.4 apart, reversed", 0.4f, true, true, {1.4f, 2.0f, 0}},
        {"0.5 apart, reversed", 0.5f, true, false, {2.0f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        for (Line* line : std::vector<Line*>(Line::allLines())) {
            world().Destroy(line);
        }
        StepFrames(1);
        // A's last small node is at (1, 0): a straight segment keeps only its start.
        Line* a = AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0)}, {}, 25, "a");
        std::vector<Line::Node> bNodes = {Straight(0, 0), Straight(0, 1), Straight(0, 2)};
        if (c.reversed) {
            // Here the last small node of B, at (0, 0), lies near the end of A, so B has to be
            // taken in backwards, from there to its start at (0, 2).
            bNodes = {Straight(0, 2), Straight(0, 0), Straight(0, -1)};
        }
        Line* b = AddLine(bNodes, {1.0f + c.gap, 0, 0}, 25, "b");
        a->TryMerge();
        // The line that was merged in gives up its small nodes and points to the line that took
        // them.
        EXPECT_EQ(b->realRef() == a, c.merges) << c.what;
        EXPECT_EQ(b->segmentCount(), c.merges ? 0 : 2) << c.what;
        // Two and two small nodes make three, because the ends that meet become one.
        EXPECT_EQ(a->segmentCount(), c.merges ? 3 : 2) << c.what;
        // The merged line ends where the merged-in path ends: B's end, or its start when reversed.
        ExpectNear(a->GetWorldPosition(1.0f, a->segmentCount() - 1), c.end, c.what);
        if (c.merges) {
            ExpectNear(a->GetWorldPosition(1.0f, 1), {1.0f + c.gap, c.reversed ? 2.0f : 1.0f, 0}, c.what);
            EXPECT_FLOAT_EQ(a->SegmentLength(1), c.reversed ? 2.0f : 1.0f) << c.what;
        }
    }
}

TEST_F(LineTest, MergingALineWithItselfOrAnEmptyOneIsRefused) {
    Line* a = AddLine({Straight(0, 0), Straight(1, 0), Straight(2, 0)});
    Line* empty = AddLine({});
    // Each refused call logs one error and changes nothing, so `a` keeps its two segments and does
    // not name itself as its replacement.
    Line::MergeLines(a, a);
    Line::MergeLines(a, empty);
    EXPECT_EQ(a->segmentCount(), 2);
    EXPECT_EQ(a->realRef(), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "MergeLines"), 2);
}

TEST_F(LineTest, RegisteredWithItsDataFields) {
    const platform::ClassRegistry& registry = platform::ClassRegistry::Get();
    const platform::ClassInfo* line = registry.Find("Tamboro.Utils.Line");
    ASSERT_NE(line, nullptr);
    std::vector<std::string> fields;
    for (const platform::FieldInfo& field : line->fields) {
        fields.push_back(field.name);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"nodes", "breakPrecision", "addToGlobalLine", "_breakNodes",
                                                "totalSize", "curveColor", "keepCurveAlwaysVisible",
                                                "isLooping", "replaceBy"}));
    ASSERT_NE(registry.Find("Tamboro.Utils.Line.Node"), nullptr);
    EXPECT_EQ(registry.Find("Tamboro.Utils.Line.Node")->fields.size(), 10u);
    ASSERT_NE(registry.Find("Tamboro.Utils.Line.SmallNode"), nullptr);
    const platform::EnumInfo* mode = registry.FindEnum("Tamboro.Utils.Line.EMode");
    ASSERT_NE(mode, nullptr);
    // Ties the name to its number, which would shift if an enumerator were inserted before it.
    EXPECT_EQ(mode->FindName("TagentFull")->second, 4);

    const auto made = line->factory();
    auto* fresh = dynamic_cast<Line*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->breakPrecision, 25);
    EXPECT_EQ(fresh->curveColor, platform::Color::white());
    EXPECT_TRUE(fresh->addToGlobalLine);
    EXPECT_TRUE(fresh->keepCurveAlwaysVisible);
}

} // namespace
