/*
 * Pairs givers and receivers by type name, in either order of arrival. A receiver whose giver is
 * present is handed straight to it; one with no entry under its key waits in _onNewRegister until
 * Register stores a matching giver and OnNewRegister connects it. Neither side is owned, so gone()
 * is asked before a stored pointer is used.
 */
#include "input/InputManager.h"

namespace Tamboro::Tools {

void InputManager::Register(InputGiver* giver) {
    if (giver == nullptr) {
        return;
    }
    const std::string key = giver->GiverType().Name();
    if (const auto found = _givers.find(key); found != _givers.end()) {
        if (!found->second.gone()) {
            // A live giver keeps its key: a second one of the same type is ignored, and no waiting
            // receiver is touched.
            return;
        }
        _givers.erase(found);
    }
    _givers.emplace(key, Held<InputGiver>(giver));
    // The giver must be in the map by now: waiting receivers go back through Register and would
    // queue up again without it.
    OnNewRegister(key);
}

void InputManager::Unregister(InputGiver* giver) {
    if (giver != nullptr) {
        _givers.erase(giver->GiverType().Name());
    }
}

void InputManager::Register(InputReceiver* receiver) {
    if (receiver == nullptr) {
        return;
    }
    const std::string key = receiver->Target().Name();
    if (const auto found = _givers.find(key); found != _givers.end()) {
        if (found->second.gone()) {
            _givers.erase(found);
            return;
        }
        found->second.pointer->Register(receiver);
        return;
    }
    _onNewRegister.push_back({key, Held<InputReceiver>(receiver)});
}

void InputManager::Unregister(InputReceiver* receiver) {
    if (receiver == nullptr) {
        return;
    }
    const auto found = _givers.find(receiver->Target().Name());
    if (found == _givers.end()) {
        return;
    }
    if (found->second.gone()) {
        _givers.erase(found);
        return;
    }
    found->second.pointer->Unregister(receiver);
}

InputGiver* InputManager::GiverOf(const std::string& key) const {
    const auto found = _givers.find(key);
    return found == _givers.end() || found->second.gone() ? nullptr : found->second.pointer;
}

void InputManager::OnNewRegister(const std::string& key) {
    // Matches are moved out first, because connecting them inside erase_if could change the list
    // while it is being walked.
    std::vector<Waiting> called;
    std::erase_if(_onNewRegister, [&](const Waiting& waiting) {
        if (waiting.key != key) {
            return false;
        }
        called.push_back(waiting);
        return true;
    });
    for (const Waiting& waiting : called) {
        if (!waiting.receiver.gone()) {
            Register(waiting.receiver.pointer);
        }
    }
}

} // namespace Tamboro::Tools
