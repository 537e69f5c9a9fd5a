#include "geometry/Djikstra.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace Tamboro::Utils {

Djikstra::Node::Node(std::int32_t instance, std::int32_t internalId, const std::vector<std::int32_t>& links)
    : instanceID(instance), linkTo(links), id(internalId) {}

std::int32_t Djikstra::AddNode(std::int32_t instanceID, std::vector<std::int32_t>& linkTo) {
    editSinceCached = true;
    const auto cached = static_cast<std::int32_t>(_nodes.size());
    const auto newId = static_cast<std::int32_t>(_nodes.size() + _unCachedNodes.size());
    // Each node already added claims the first entry that names it, the nodes added since the last
    // search first: several nodes of one identifier claim its entries one after another.
    std::unordered_map<std::int32_t, std::size_t> claimed;
    std::vector<bool> resolved(linkTo.size(), false);
    for (std::size_t j = 0; j < linkTo.size(); ++j) {
        const auto named = _idsByInstance.find(linkTo[j]);
        if (named == _idsByInstance.end()) {
            continue;
        }
        const std::vector<std::int32_t>& ids = named->second;
        std::size_t& next = claimed[linkTo[j]];
        if (next == ids.size()) {
            continue;
        }
        const auto firstUncached = std::lower_bound(ids.begin(), ids.end(), cached) - ids.begin();
        const auto uncachedCount = static_cast<std::size_t>(ids.end() - ids.begin() - firstUncached);
        const std::size_t place =
            next < uncachedCount ? static_cast<std::size_t>(firstUncached) + next : next - uncachedCount;
        linkTo[j] = ids[place];
        resolved[j] = true;
        ++next;
    }
    // A link to itself names a node that now exists, like any other.
    for (std::size_t j = 0; j < linkTo.size(); ++j) {
        if (!resolved[j] && linkTo[j] == instanceID) {
            linkTo[j] = newId;
            resolved[j] = true;
        }
    }
    // Every earlier link that waited for this identifier now names the new node.
    if (const auto waiting = _waiting.find(instanceID); waiting != _waiting.end()) {
        for (const auto& [node, link] : waiting->second) {
            NodeAt(node).linkTo[link] = newId;
        }
        _waiting.erase(waiting);
    }
    for (std::size_t j = 0; j < linkTo.size(); ++j) {
        if (!resolved[j]) {
            _waiting[linkTo[j]].emplace_back(newId, j);
        }
    }
    _idsByInstance[instanceID].push_back(newId);
    _unCachedNodes.emplace_back(instanceID, newId, linkTo);
    return newId;
}

Djikstra::Node& Djikstra::NodeAt(std::int32_t id) {
    const auto place = static_cast<std::size_t>(id);
    return place < _nodes.size() ? _nodes[place] : _unCachedNodes[place - _nodes.size()];
}

void Djikstra::CacheDatas() {
    editSinceCached = false;
    _nodes.insert(_nodes.end(), std::make_move_iterator(_unCachedNodes.begin()),
                  std::make_move_iterator(_unCachedNodes.end()));
    _unCachedNodes.clear();
}

bool Djikstra::Known(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < _nodes.size();
}

bool Djikstra::UpdateDistance(std::int32_t from, std::int32_t to) {
    Node& target = _nodes[static_cast<std::size_t>(to)];
    const std::int32_t d = _nodes[static_cast<std::size_t>(from)].distanceValue + 1;
    if (d < target.distanceValue) {
        target.distanceValue = d;
        target.nodeFromID = from;
        return true;
    }
    return false;
}

std::vector<std::int32_t> Djikstra::ShortestPath(std::int32_t from, std::int32_t to) {
    if (editSinceCached) {
        CacheDatas();
    }
    if (!Known(from) || !Known(to)) {
        platform::Log::Error("Djikstra: no path between " + std::to_string(from) + " and " +
                             std::to_string(to) + " in a graph of " + std::to_string(_nodes.size()) +
                             " node(s)");
        return {};
    }
    for (Node& node : _nodes) {
        node.distanceValue = std::numeric_limits<std::int32_t>::max();
        node.nodeFromID = -1;
    }
    _nodes[static_cast<std::size_t>(from)].distanceValue = 0;
    // Breadth first over a vector read from its front: each node enters at most once, since it
    // enters only when its distance drops, and in a search of unit steps it drops once.
    _queue.clear();
    _queue.push_back(from);
    int unresolved = 0;
    for (std::size_t head = 0; head < _queue.size(); ++head) {
        const std::int32_t f = _queue[head];
        for (const std::int32_t t : _nodes[static_cast<std::size_t>(f)].linkTo) {
            if (!Known(t)) {
                unresolved += t >= 0 ? 1 : 0;
                continue;
            }
            if (UpdateDistance(f, t)) {
                _queue.push_back(t);
            }
        }
    }
    // Negative identifiers are the callers' way of naming nothing; others were meant as nodes.
    if (unresolved > 0) {
        platform::Log::Error("Djikstra: " + std::to_string(unresolved) +
                             " link(s) name no node of the graph and were not followed");
    }
    std::vector<std::int32_t> result;
    for (std::int32_t c = to; c >= 0; c = _nodes[static_cast<std::size_t>(c)].nodeFromID) {
        result.push_back(c);
    }
    return result;
}

} // namespace Tamboro::Utils
