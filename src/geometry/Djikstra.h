#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tamboro::Utils {

/// The fewest steps between two nodes of an unweighted, directed graph. Nodes arrive one by one
/// with links naming other nodes by their outside identifiers, maybe before those exist; a link
/// becomes the internal id (the node's place in the table) once both ends are known.
class Djikstra {
public:
    struct Node {
        std::int32_t instanceID = 0;
        bool allLink = false;
        /// Steps from the start of the last search.
        std::int32_t distanceValue = -1;
        /// The node it was reached from in the last search; -1 when none.
        std::int32_t nodeFromID = 0;
        /// Internal ids once resolved, outside identifiers until then.
        std::vector<std::int32_t> linkTo;
        std::int32_t id = 0;

        Node() = default;
        Node(std::int32_t instance, std::int32_t internalId, const std::vector<std::int32_t>& links);
    };

    /// Adds a node and answers its internal id. The caller's list is rewritten in place: the first
    /// entry naming each node already added becomes that node's id, and links to itself its own.
    std::int32_t AddNode(std::int32_t instanceID, std::vector<std::int32_t>& linkTo);
    /// The path from `to` back to `from` (both ends included), breadth first, earlier links
    /// winning ties; `to` alone when it cannot be reached. Ids outside the table are logged and
    /// answer an empty path; links that still name no node are skipped.
    std::vector<std::int32_t> ShortestPath(std::int32_t from, std::int32_t to);

private:
    void CacheDatas();
    bool UpdateDistance(std::int32_t from, std::int32_t to);
    bool Known(std::int32_t id) const;
    Node& NodeAt(std::int32_t id);

    std::vector<Node> _unCachedNodes;
    std::vector<Node> _nodes;
    bool editSinceCached = false;
    /// The search's queue, kept so repeated searches do not allocate.
    std::vector<std::int32_t> _queue;
    // What resolving a link needs, so adding a node costs its own links, not the whole graph:
    // the ids of each outside identifier in the order they came, and the links still waiting for
    // an identifier (node id, place in its list).
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> _idsByInstance;
    std::unordered_map<std::int32_t, std::vector<std::pair<std::int32_t, std::size_t>>> _waiting;
};

} // namespace Tamboro::Utils
