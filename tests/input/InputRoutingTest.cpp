/*
 * Tests how input receivers are connected to the giver that shares their type, whichever of the
 * two comes first. The fixture owns a small table of types, and the test components refer to its
 * entries by id. InputExtensions hands each component to the input manager, which keeps a receiver
 * waiting until a matching giver arrives and lets the first giver of a type hold it until
 * destroyed.
 */
#include "core/GUIDData.h"
#include "input/InputExtensions.h"
#include "support/EngineFixture.h"

#include <algorithm>

namespace {

using namespace Tamboro::Tools;

// Register does not filter duplicates, so a receiver connected twice would show up as two entries.
// The pointers are not owned.
class Giver : public platform::Behaviour, public InputGiver {
public:
    GUIDSelect type;
    std::vector<InputReceiver*> receivers;

    const GUIDSelect& GiverType() const override { return type; }
    const std::vector<InputReceiver*>& Receivers() const override { return receivers; }
    void Register(InputReceiver* receiver) override { receivers.push_back(receiver); }
    void Unregister(InputReceiver* receiver) override { std::erase(receivers, receiver); }
    void UpdateReceivers(const glm::vec3& input) override {
        for (InputReceiver* receiver : receivers) {
            receiver->InputAxis(input);
        }
    }
};

class Receiver : public platform::Behaviour, public InputReceiver {
public:
    GUIDSelect target;
    glm::vec3 last{0.0f};
    const GUIDSelect& Target() const override { return target; }
    void InputAxis(const glm::vec3& input) override { last = input; }
};

class InputRoutingTest : public testing_support::EngineFixture {
protected:
    InputRoutingTest() {
        _table = std::make_unique<GUIDData>();
        for (const auto& [name, id] : {std::pair{"camera", "id-camera"}, std::pair{"wind", "id-wind"}}) {
            GUID entry;
            entry.name = name;
            entry.id = id;
            _table->data._data.push_back(entry);
        }
        // Init runs only after both entries are in the table.
        _table->Init();
    }

    template <class T> T* Make(const std::string& id) {
        T* made = CreateObject(id)->AddComponent<T>();
        // The branch is decided at compile time because Giver has no target member and Receiver
        // has no type member; an ordinary if would not compile.
        if constexpr (std::is_same_v<T, Giver>) {
            made->type.data = _table.get();
            made->type.value = id;
        } else {
            made->target.data = _table.get();
            made->target.value = id;
        }
        return made;
    }

    std::unique_ptr<GUIDData> _table;
};

TEST_F(InputRoutingTest, AReceiverBeforeItsGiverIsConnectedOnceWhenTheGiverComes) {
    auto* receiver = Make<Receiver>("id-camera");
    InputExtensions::Initialize(receiver);
    // A giver of another type must leave the waiting receiver alone.
    InputExtensions::Initialize(Make<Giver>("id-wind"));
    auto* giver = Make<Giver>("id-camera");
    InputExtensions::Initialize(giver);
    // A second giver of the same type must not connect the receiver again: the list below holds it
    // exactly once.
    InputExtensions::Initialize(Make<Giver>("id-camera"));
    ASSERT_EQ(giver->receivers, std::vector<InputReceiver*>{receiver});
    EXPECT_EQ(InputManager::Instance()->waitingCount(), 0u);

    giver->UpdateReceivers({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(receiver->last, glm::vec3(1.0f, 2.0f, 3.0f));
    // The cast presents the object as a receiver, since the class is also a Behaviour.
    InputExtensions::Remove(static_cast<InputReceiver*>(receiver));
    EXPECT_TRUE(giver->receivers.empty());
}

TEST_F(InputRoutingTest, TheFirstGiverWinsUntilItIsDestroyed) {
    auto* first = Make<Giver>("id-wind");
    auto* second = Make<Giver>("id-wind");
    InputExtensions::Initialize(first);
    InputExtensions::Initialize(second);
    // The lookup goes by the entry's name, while the components hold its id.
    EXPECT_EQ(InputManager::Instance()->GiverOf("wind"), first);

    platform::Destroy(&first->sceneObject());
    StepFrames(1);
    // The second giver was passed over earlier and does not move up by itself here; it is
    // initialised again once the first is gone.
    InputExtensions::Initialize(second);
    EXPECT_EQ(InputManager::Instance()->GiverOf("wind"), second);

    // A waiting receiver freed before its giver comes is never called.
    auto* freed = Make<Receiver>("id-camera");
    InputExtensions::Initialize(freed);
    // The receiver is still waiting when it is freed, so the manager must drop it, or the giver
    // below would be handed a dangling pointer.
    platform::Destroy(&freed->sceneObject());
    StepFrames(1);
    auto* camera = Make<Giver>("id-camera");
    InputExtensions::Initialize(camera);
    EXPECT_TRUE(camera->receivers.empty());
}

} // namespace
