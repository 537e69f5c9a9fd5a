/*
 * Checks a path of cubic Bezier segments that is sampled into a table and then evaluated by
 * progress along its length, not by the curve parameter. The first evaluation, or ComputePath,
 * fills the table; each sample holds the share of the length up to the next one. Further tests
 * cover linked handles, evaluation through an anchor, paths too short to sample and a path loaded
 * from data.
 */
#include "geometry/Curve.h"

#include "geometry/PathSaved.h"
#include "platform/files/Paths.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::Curve;
using Type = Curve::NodeDataType;

// Both handles are zero, which keeps the curve on the line but makes its speed uneven.
Curve Straight() {
    Curve curve;
    curve.path = {Curve::NodeData({0, 0, 0}, {}, {}, Type::Hard, "a"),
                  Curve::NodeData({10, 0, 0}, {}, {}, Type::Hard, "b")};
    return curve;
}

TEST(CurveTest, AStraightPathIsMeasuredAlongItsLength) {
    Curve curve = Straight();
    // Never computed: the first evaluation samples it.
    EXPECT_EQ(curve.EvalLocal(0.5f), glm::vec3(5, 0, 0));
    // A segment of precision 10 gives 11 samples, counting both ends.
    ASSERT_EQ(curve.preComputedPath.size(), 11u);
    EXPECT_FLOAT_EQ(curve.PathLength(), 10.0f);
    // Zero handles ease the curve parameter in and out: samples crowd at both ends.
    const float firstStep = curve.preComputedPath[1].position.x - curve.preComputedPath[0].position.x;
    const float middleStep = curve.preComputedPath[6].position.x - curve.preComputedPath[5].position.x;
    // Along x the curve is 10 * (3t² - 2t³), so the first step is 0.28 and the middle one 1.48.
    EXPECT_LT(firstStep, middleStep / 2.0f);
    // The curve parameter 0.25 would give x = 1.5625; progress is measured by length, hence 2.5.
    EXPECT_NEAR(curve.EvalLocal(0.25f).x, 2.5f, 1e-4f);
    // Progress outside 0 to 1 is held at the nearer end.
    EXPECT_EQ(curve.EvalLocal(-1.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(curve.EvalLocal(2.0f), glm::vec3(10, 0, 0));
    EXPECT_EQ(curve.EvalLocal(1.0f), glm::vec3(10, 0, 0));
    // No chord follows the last sample, so its share is zero.
    EXPECT_EQ(curve.preComputedPath.back().lengthInProgress, 0.0f);
}

// The length of a cubic Bezier by many fine chords, to compare the sampled table with.
float FineLength(const Curve& curve) {
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < curve.path.size(); ++i) {
        const Curve::NodeData& a = curve.path[i];
        const Curve::NodeData& b = curve.path[i + 1];
        glm::vec3 last = a.position;
        for (int j = 1; j <= 100000; ++j) {
            const float t = static_cast<float>(j) / 100000.0f;
            const float u = 1.0f - t;
            // Handles are offsets from their node, so they are added to its position to get the
            // Bezier control points.
            const glm::vec3 p = u * u * u * a.position + 3.0f * u * u * t * (a.position + a.controle_n) +
                                3.0f * u * t * t * (b.position + b.controle_p) + t * t * t * b.position;
            length += glm::distance(last, p);
            last = p;
        }
    }
    return length;
}

TEST(CurveTest, ACurvedPathSharesItsLengthOutBySamplesAndSegments) {
    Curve curve;
    curve.precision = 20;
    curve.path = {Curve::NodeData({0, 0, 0}, {}, {0, 5, 0}, Type::Hard, "start"),
                  Curve::NodeData({10, 0, 0}, {-3, 0, 0}, {3, 0, 0}, Type::Symmetry, "middle"),
                  Curve::NodeData({20, 5, 0}, {0, -4, 0}, {}, Type::Hard, "end")};
    curve.ComputePath();
    // Two segments of precision + 1 samples; the middle node appears twice, a step of 0 apart.
    ASSERT_EQ(curve.preComputedPath.size(), 42u);
    EXPECT_EQ(curve.preComputedPath[20].position, curve.preComputedPath[21].position);
    EXPECT_EQ(curve.preComputedPath[20].lengthInProgress, 0.0f);
    // The first segment fills entries 0 to 20, so the second starts at 21. The last node starts no
    // segment and gets -1.
    EXPECT_EQ(curve.path[1].preComputedPathStart, 21);
    EXPECT_EQ(curve.path[2].preComputedPathStart, -1);
    // Chords of 20 steps fall short of the true length by well under one percent.
    const float fine = FineLength(curve);
    // A chord is never longer than the arc it spans, so the coarser table comes out shorter.
    EXPECT_LT(curve.length, fine);
    EXPECT_NEAR(curve.length, fine, fine * 0.005f);
    EXPECT_NEAR(curve.path[0].lengthInProgress + curve.path[1].lengthInProgress, 1.0f, 1e-5f);
    float shares = 0.0f;
    for (const Curve::ComputedPath& sample : curve.preComputedPath) {
        shares += sample.lengthInProgress;
    }
    EXPECT_NEAR(shares, 1.0f, 1e-5f);
    // The progress where the first segment ends lands on the middle node.
    EXPECT_LT(glm::distance(curve.EvalLocal(curve.path[0].lengthInProgress), glm::vec3(10, 0, 0)), 1e-3f);
    // Every progress lies on the sampled chords: equal steps of progress, equal steps of length.
    glm::vec3 last = curve.EvalLocal(0.0f);
    for (int i = 1; i <= 50; ++i) {
        const glm::vec3 next = curve.EvalLocal(static_cast<float>(i) / 50.0f);
        // The tolerance is a tenth of a step, because a step that spans a bend between two chords
        // measures slightly short.
        EXPECT_NEAR(glm::distance(last, next), curve.length / 50.0f, curve.length * 0.002f) << i;
        last = next;
    }
}

TEST(CurveTest, MovingAHandleMovesTheOtherAsTheNodeTypeSays) {
    Curve curve;
    curve.path = {Curve::NodeData({0, 0, 0}, {0, -3, 0}, {1, 0, 0}, Type::Symmetry, "symmetry"),
                  Curve::NodeData({0, 0, 0}, {0, -3, 0}, {1, 0, 0}, Type::Soft, "soft"),
                  Curve::NodeData({0, 0, 0}, {0, -3, 0}, {1, 0, 0}, Type::Hard, "hard")};
    for (int node = 0; node < 3; ++node) {
        curve.MovedControle_Next(node, {1, 2, 0});
    }
    // Symmetry mirrors the moved handle in both direction and length.
    EXPECT_EQ(curve.path[0].controle_p, glm::vec3(-1, -2, 0));
    // Soft turns the partner to the opposite direction but keeps its own length of 3, giving about
    // (-1.34, -2.68, 0).
    EXPECT_LT(glm::distance(curve.path[1].controle_p, -3.0f * glm::normalize(glm::vec3(1, 2, 0))), 1e-5f);
    // Hard leaves the partner alone.
    EXPECT_EQ(curve.path[2].controle_p, glm::vec3(0, -3, 0));
    // A handle pulled back onto its node gives its partner no direction.
    EXPECT_EQ(Curve::MovedControle_s({0, 0, 0}, {0, -3, 0}, Type::Soft), glm::vec3(0, 0, 0));
    // Handles are offsets, so a moved node takes them along.
    curve.path[2].isDirty = false;
    curve.MoveNode(2, {4, 4, 4});
    EXPECT_EQ(curve.path[2].position, glm::vec3(4, 4, 4));
    EXPECT_EQ(curve.path[2].controle_n, glm::vec3(1, 2, 0));
    EXPECT_TRUE(curve.path[2].isDirty);
}

TEST(CurveTest, EvaluatesThroughAnAnchorAndFindsTheNearestSample) {
    Curve curve = Straight();
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::vec3 world = curve.EvalWorld({1, 1, 0}, quarterTurn, 1.0f);
    // The end point (10, 0, 0) turns to (0, 10, 0), and the anchor (1, 1, 0) then moves it to (1,
    // 11, 0).
    EXPECT_LT(glm::distance(world, glm::vec3(1, 11, 0)), 1e-4f);
    // The result is the progress of the nearest sample, so a point beyond an end gives 1 or 0.
    EXPECT_FLOAT_EQ(curve.ClosestNodeOnCurve({0, 0, 0}, glm::quat(1, 0, 0, 0), {20, 3, 0}), 1.0f);
    EXPECT_FLOAT_EQ(curve.ClosestNodeOnCurve({0, 0, 0}, glm::quat(1, 0, 0, 0), {-5, 0, 0}), 0.0f);
    // The sixth of the eleven samples lies at x = 5, directly below this point.
    EXPECT_NEAR(curve.ClosestNodeOnCurve({0, 0, 0}, glm::quat(1, 0, 0, 0), {5, 1, 0}), 0.5f, 1e-5f);
}

TEST(CurveTest, APathOfFewerThanTwoNodesIsLoggedAndAnswersWhatItHas) {
    testing_support::LogCapture log;
    Curve empty;
    // With no nodes the answer is the origin; with a single node, below, it is that node's
    // position.
    EXPECT_EQ(empty.EvalLocal(0.5f), glm::vec3(0, 0, 0));
    Curve single;
    single.path = {Curve::NodeData({3, 4, 5}, {}, {}, Type::Hard, "only")};
    EXPECT_EQ(single.EvalLocal(0.5f), glm::vec3(3, 4, 5));
    // One error for each of the two curves.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "nothing to sample"), 2);
    // A path of no length divides nothing by zero.
    Curve still;
    still.path = {Curve::NodeData({0, 0, 0}, {}, {}, Type::Hard, "a"),
                  Curve::NodeData({0, 0, 0}, {}, {}, Type::Hard, "b")};
    EXPECT_EQ(still.EvalLocal(0.5f), glm::vec3(0, 0, 0));
    // With a total length of zero the share stays 0 instead of becoming NaN.
    EXPECT_EQ(still.path[0].lengthInProgress, 0.0f);
}

class PathSavedTest : public testing_support::EngineFixture {
protected:
    // Must be set before the test loads its path, which is looked up below this directory.
    PathSavedTest() { platform::Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR); }
};

TEST_F(PathSavedTest, ASavedPathReadsItsNodesFromData) {
    auto* saved = platform::Resources::Load<Tamboro::Tools::PathSaved>("data/paths/Arc");
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->path.path.size(), 2u);
    EXPECT_EQ(saved->path.path[1].type, Type::Symmetry);
    EXPECT_EQ(saved->path.precision, 4);
    EXPECT_EQ(saved->path.EvalLocal(1.0f), glm::vec3(4, 0, 0));
    // Checked after EvalLocal, which fills the table: one segment of precision 4 gives 5 samples.
    EXPECT_EQ(saved->path.preComputedPath.size(), 5u);
}

} // namespace
