#include "geometry/Djikstra.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Tamboro::Utils::Djikstra;
using Path = std::vector<std::int32_t>;

// Adds nodes by outside identifier and their links, in the order given; answers the ids.
std::vector<std::int32_t> Add(Djikstra& graph, const std::vector<std::pair<std::int32_t, Path>>& nodes) {
    std::vector<std::int32_t> ids;
    for (auto [instance, links] : nodes) {
        ids.push_back(graph.AddNode(instance, links));
    }
    return ids;
}

TEST(DjikstraTest, LinksResolveWhicheverEndArrivesFirst) {
    Djikstra chain;
    EXPECT_EQ(Add(chain, {{10, {20}}, {20, {30}}, {30, {}}}), (Path{0, 1, 2}));
    EXPECT_EQ(chain.ShortestPath(0, 2), (Path{2, 1, 0}));

    // B (20) names A (10) before A exists; A's own link to B resolves as A arrives.
    Djikstra backwards;
    EXPECT_EQ(Add(backwards, {{20, {10}}, {10, {20}}}), (Path{0, 1}));
    EXPECT_EQ(backwards.ShortestPath(0, 1), (Path{1, 0}));
    EXPECT_EQ(backwards.ShortestPath(1, 0), (Path{0, 1}));

    // The caller's list is rewritten in place.
    Djikstra graph;
    Path first{7};
    graph.AddNode(5, first);
    Path second{5, 5};
    graph.AddNode(7, second);
    EXPECT_EQ(second, (Path{0, 5}));
}

TEST(DjikstraTest, SearchesFindTheFewestStepsWithTheRulesForTiesAndDeadEnds) {
    // 0 -> 1 -> 2 and 0 -> 2; 0 -> 3 -> 4 and 0 -> 1 -> 4 (a tie: the earlier link wins);
    // 2 -> 0 closes a cycle; 5 links to itself and cannot be reached.
    Djikstra graph;
    Add(graph,
        {{100, {101, 102, 103}}, {101, {102, 104}}, {102, {100}}, {103, {104}}, {104, {}}, {105, {105}}});
    const struct {
        std::int32_t from, to;
        Path expected;
    } cases[] = {
        {0, 2, {2, 0}}, {0, 4, {4, 1, 0}}, {1, 0, {0, 2, 1}}, {0, 5, {5}},
        {5, 5, {5}},    {3, 3, {3}},       {4, 0, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graph.ShortestPath(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(DjikstraTest, NodesAddedAfterASearchJoinTheTableAtTheirIds) {
    Djikstra graph;
    Add(graph, {{1, {2}}, {2, {}}});
    EXPECT_EQ(graph.ShortestPath(0, 1), (Path{1, 0}));
    EXPECT_EQ(Add(graph, {{3, {1}}, {4, {3}}}), (Path{2, 3}));
    Path links{4};
    graph.AddNode(5, links);
    EXPECT_EQ(graph.ShortestPath(4, 0), (Path{0, 2, 3, 4}));
}

TEST(DjikstraTest, UnknownIdsAndLinksToNoNodeAreLoggedNotFollowed) {
    testing_support::LogCapture log;
    Djikstra graph;
    Add(graph, {{1, {}}});
    EXPECT_TRUE(graph.ShortestPath(0, 3).empty());
    EXPECT_TRUE(graph.ShortestPath(-1, 0).empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "no path between"), 2);
    Djikstra empty;
    EXPECT_TRUE(empty.ShortestPath(0, 0).empty());

    // 900 names no node; -1 is how a caller names nothing, and is skipped quietly.
    Djikstra dangling;
    Add(dangling, {{1, {900, -1, 2}}, {2, {}}});
    log.Clear();
    EXPECT_EQ(dangling.ShortestPath(0, 1), (Path{1, 0}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "1 link(s) name no node"), 1);
}

} // namespace
