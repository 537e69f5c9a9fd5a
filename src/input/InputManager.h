#pragma once

#include "core/Singleton.h"
#include "input/InputGiver.h"
#include "input/InputReceiver.h"
#include "platform/object/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Connects receivers to the giver of the type they name, also when the receiver comes first:
/// it then waits and is connected, once, when a giver of that type registers. The first giver
/// of a type wins while it is present. Givers and receivers that are engine objects count as
/// gone once freed; a waiting receiver that is freed is never connected.
class InputManager : public Singleton<InputManager> {
public:
    void Register(InputGiver* giver);
    /// Removes the entry under the giver's key, whichever giver it holds.
    void Unregister(InputGiver* giver);
    void Register(InputReceiver* receiver);
    /// A waiting receiver stays waiting.
    void Unregister(InputReceiver* receiver);

    /// The live giver under that key, or null.
    InputGiver* GiverOf(const std::string& key) const;
    std::size_t waitingCount() const { return _onNewRegister.size(); }

private:
    /// A pointer with the handle of its engine object when it is one, so a freed one reads gone.
    template <class T> struct Held {
        T* pointer = nullptr;
        std::shared_ptr<platform::ObjectHandle> handle;

        explicit Held(T* target) : pointer(target) {
            if (auto* object = dynamic_cast<platform::Object*>(target)) {
                handle = object->handle();
            }
        }
        bool gone() const { return pointer == nullptr || (handle != nullptr && handle->target == nullptr); }
    };
    struct Waiting {
        std::string key;
        Held<InputReceiver> receiver;
    };

    void OnNewRegister(const std::string& key);

    std::map<std::string, Held<InputGiver>> _givers;
    std::vector<Waiting> _onNewRegister;
};

} // namespace Tamboro::Tools
