/*
 * Checks the core helpers and containers: null tests, shuffling, list searches, hierarchy walks,
 * component copies, vector and text helpers, the priority queue, the stack list and the message
 * pool. Tests that need scene objects or the log run in the engine fixture; the rest are plain
 * tests on values. Two small components, registered when the program starts, serve as subjects for
 * the hierarchy and copy tests.
 */
#include "core/Extensions/Extensions_Component.h"
#include "core/Extensions/Extensions_GameObject.h"
#include "core/Extensions/Extensions_IList.h"
#include "core/Extensions/Extensions_String.h"
#include "core/Extensions/Extensions_Transform.h"
#include "core/Extensions/Extensions_Vector2.h"
#include "core/Extensions/Extensions_object.h"
#include "core/MessagePool.h"
#include "core/PriorityQueue.h"
#include "core/StackList.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>

namespace {

using namespace Tamboro::Tools;
using namespace Tamboro::Tools::Extensions;

// A component with a number, a text and an object reference, so that a copy is tried on each of
// these kinds of field.
class Marker : public platform::Behaviour {
public:
    int weight = 0;
    std::string label;
    platform::Ref<platform::SceneObject> buddy;
};
// Runs during static initialisation, before any test. Copying goes by the registered fields, so a
// new member has to be added here to be copied.
const auto markerRegistration =
    platform::RegisterClass<Marker, platform::Behaviour>("Tests.Collections.Marker")
        .Field("weight", &Marker::weight)
        .Field("label", &Marker::label)
        .Field("buddy", &Marker::buddy);

// Has no fields; it exists to be a class that a Marker cannot be copied to.
class Other : public platform::Behaviour {};
const auto otherRegistration = platform::RegisterClass<Other, platform::Behaviour>("Tests.Collections.Other");

class CollectionsTest : public testing_support::EngineFixture {};

TEST_F(CollectionsTest, NullTestSeesDestroyedComponentsZeroHandlesAndZeroHashes) {
    platform::SceneObject* object = CreateObject("Holder");
    platform::Ref<Marker> marker(object->AddComponent<Marker>());
    EXPECT_FALSE(IsNull(marker));
    platform::Destroy(marker.get());
    // Destruction is completed by the frame step. The reference itself is left unchanged, and the
    // null test has to notice that its object is gone.
    StepFrames(1);
    EXPECT_TRUE(IsNull(marker));

    EXPECT_TRUE(IsNull(std::shared_ptr<platform::ObjectHandle>(std::make_shared<platform::ObjectHandle>())));
    EXPECT_TRUE(IsNull(static_cast<const Marker*>(nullptr)));
    EXPECT_TRUE(IsNull(0));
    EXPECT_FALSE(IsNull(1));
    EXPECT_TRUE(IsNull(std::optional<int>()));
}

// Three elements have six orders; an unbiased shuffle draws each a sixth of the time. The
// naive swap with any element (j in [0, count)) fails the same check, which shows it has teeth.
TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
    // Counts how often each order comes up and returns the number of distinct orders with the
    // chi-squared sum. The fixed seed makes the result the same on each run with a given standard
    // library.
    const auto chiSquared = [](bool naive) {
        std::mt19937 generator(2024);
        std::map<std::array<int, 3>, int> counts;
        constexpr int draws = 60000;
        for (int i = 0; i < draws; ++i) {
            std::array<int, 3> list{0, 1, 2};
            Extensions_IList::Shuffle(list, [&](int min, int max) {
                // The shuffle asks for a value from min up to but not including max, while this
                // distribution includes its upper end, hence max - 1. The naive form chooses among
                // all three places at each step, giving a power of three equally likely paths,
                // which six orders cannot share evenly.
                std::uniform_int_distribution<int> pick(naive ? 0 : min, max - 1);
                return pick(generator);
            });
            ++counts[list];
        }
        // 10000 per order. An order drawn 10100 times adds 100 * 100 / 10000 = 1 to the sum.
        const double expected = draws / 6.0;
        double sum = 0.0;
        for (const auto& [order, count] : counts) {
            sum += (count - expected) * (count - expected) / expected;
        }
        return std::make_pair(counts.size(), sum);
    };
    // 20.5 is the 0.1 % point of the chi-squared law with five degrees of freedom.
    const auto [orders, fair] = chiSquared(false);
    // An order that never came up has no entry in the map and adds nothing to the sum, so the
    // count of orders is checked separately.
    EXPECT_EQ(orders, 6u);
    EXPECT_LT(fair, 20.5);
    EXPECT_GT(chiSquared(true).second, 20.5);

    // Lists of one and of no elements have nothing to swap and must pass through unharmed.
    std::vector<int> one{7};
    std::vector<int> none;
    Extensions_IList::Shuffle(one);
    Extensions_IList::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});
}

// Searches return the first match: 5 stands at 1 and 3, and the answer is 1. An empty
// std::function would throw if called, so the helpers have to test for it and answer -1 or null.
TEST(ListTest, SearchesAnswerNoneForMissingListsPredicatesAndValues) {
    std::vector<int> list{4, 5, 6, 5};
    EXPECT_TRUE(Extensions_IList::Contains(&list, 6));
    EXPECT_FALSE(Extensions_IList::Contains(static_cast<std::vector<int>*>(nullptr), 6));
    EXPECT_EQ(Extensions_IList::FindIndex(list, 5), 1);
    EXPECT_EQ(Extensions_IList::FindIndex(list, 9), -1);
    EXPECT_EQ(Extensions_IList::FindIndex(list, [](int x) { return x > 5; }), 2);
    EXPECT_EQ(Extensions_IList::FindIndex(list, std::function<bool(int)>()), -1);
    EXPECT_EQ(Extensions_IList::Find(list, std::function<bool(int)>()), nullptr);
    EXPECT_EQ(*Extensions_IList::Find(list, [](int x) { return x % 2 == 0; }), 4);
    // The list does hold a null pointer, yet searching for null finds nothing: a null value counts
    // as missing, not as something to match.
    std::vector<const Marker*> pointers{nullptr};
    EXPECT_EQ(Extensions_IList::FindIndex(pointers, static_cast<const Marker*>(nullptr)), -1);
}

// The middle object has no Marker, so it adds no level: the grandchild's component is reported at
// depth 1, although it lies two objects below the root.
TEST_F(CollectionsTest, HierarchyDepthGrowsOnlyBelowObjectsThatGaveAComponent) {
    platform::SceneObject* root = CreateObject("Root");
    platform::SceneObject* child = CreateObject("Child");
    platform::SceneObject* grandchild = CreateObject("Grandchild");
    child->SetParentObject(root);
    grandchild->SetParentObject(child);
    Marker* top = root->AddComponent<Marker>();
    Marker* deep = grandchild->AddComponent<Marker>();

    std::vector<std::pair<Marker*, int>> seen;
    const auto found =
        Extensions_GameObject::GetComponentsHierarchy<Marker>(root, [&](Marker* marker, int depth) {
            seen.emplace_back(marker, depth);
            return true;
        });
    EXPECT_EQ(found, (std::vector<Marker*>{top, deep}));
    EXPECT_EQ(seen, (std::vector<std::pair<Marker*, int>>{{top, 0}, {deep, 1}}));

    // The search starts at an object without the component and goes on to its descendants.
    EXPECT_EQ(Extensions_GameObject::GetComponentHierarchy<Marker>(child), deep);
    EXPECT_EQ(Extensions_Transform::HierarchyPath(root->transform()), "Root");
    EXPECT_EQ(Extensions_Transform::HierarchyPath(grandchild->transform()), "Root/Child/Grandchild");
    std::vector<std::string> walked;
    Extensions_Transform::RecursiveAction(
        root->transform(), [&](platform::Transform& t) { walked.push_back(t.sceneObject().name()); });
    // A parent is visited before its children.
    EXPECT_EQ(walked, (std::vector<std::string>{"Root", "Child", "Grandchild"}));
}

TEST_F(CollectionsTest, ComponentCopyTakesTheRegisteredFieldsAndRefusesAnotherClass) {
    platform::SceneObject* target = CreateObject("Buddy");
    Marker* source = CreateObject("Source")->AddComponent<Marker>();
    source->weight = 7;
    source->label = "lantern";
    source->buddy = target;

    // The copy comes back as a base type, so the cast also checks that the new component is of the
    // source's class.
    auto* copy =
        dynamic_cast<Marker*>(Extensions_Component::AddComponentCopy(*CreateObject("Copy"), *source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->weight, 7);
    EXPECT_EQ(copy->label, "lantern");
    EXPECT_EQ(copy->buddy.get(), target);

    Other* other = CreateObject("Other")->AddComponent<Other>();
    // A refused copy gives null and logs the reason instead of throwing.
    EXPECT_EQ(Extensions_Component::GetCopyOf(other, source), nullptr);
    EXPECT_TRUE(log().Contains("Type not compatible Exception"));
}

TEST(CollectionsValuesTest, VectorsAndTexts) {
    // A quarter turn takes (1, 0) to (0, 1), so positive angles turn counter-clockwise. The angle
    // of (0, -2) is -90 degrees whatever the vector's length.
    EXPECT_NEAR(Extensions_Vector2::Rotate({1.0f, 0.0f}, 90.0f).y, 1.0f, 1e-6f);
    EXPECT_NEAR(Extensions_Vector2::LocalAngle({0.0f, -2.0f}), -90.0f, 1e-4f);
    // The literal is split because a hex escape takes every hex digit after it: a "d" or "e"
    // directly behind would become part of the escape. Whitespace of several bytes must go as a
    // whole, leaving no stray bytes.
    EXPECT_EQ(Extensions_String::RemoveWhitespace("a b\tc\n\xC2\xA0"
                                                  "d\xE3\x80\x80"
                                                  "e"),
              "abcde");
}

// A smaller number comes out first, since the comparison is negative when this job's priority is
// the lower one. The ids follow the order of arrival.
struct Job : IPrioritizable<Job> {
    Job(int p, int i) : priority(p), id(i) {}
    int priority;
    int id;
    int Prioritize(const Job& toCompare) const override { return priority - toCompare.priority; }
};

TEST(PriorityQueueTest, EqualPrioritiesKeepTheirArrivalOrder) {
    PriorityQueue<Job> queue{std::make_shared<Job>(2, 1), std::make_shared<Job>(1, 2)};
    // The null job must be left out: if it were queued, the loop below would take it for the end
    // and stop early.
    queue.Push(std::make_shared<Job>(2, 3), std::shared_ptr<Job>(), std::make_shared<Job>(1, 4),
               std::make_shared<Job>(0, 5));
    std::vector<int> order;
    // Pop() on an empty queue gives null, which ends the loop. The priorities come out as 0, 1, 1,
    // 2, 2, with ids 2 before 4 and 1 before 3.
    while (auto job = queue.Pop()) {
        order.push_back(job->id);
    }
    EXPECT_EQ(order, (std::vector<int>{5, 2, 4, 1, 3}));
    EXPECT_EQ(queue.Peek(), nullptr);
}

// Removing 2 closes the gap, so iteration gives 1, 3 while popping still takes the newest first.
// Popping an empty stack throws rather than returning a default value.
TEST(StackListTest, RemovesFromTheMiddleAndWalksOldestFirst) {
    StackList<int> stack;
    stack.Push(1);
    stack.Push(2);
    stack.Push(3);
    EXPECT_TRUE(stack.Remove(2));
    EXPECT_FALSE(stack.Remove(9));
    EXPECT_EQ(std::vector<int>(stack.begin(), stack.end()), (std::vector<int>{1, 3}));
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_THROW(stack.Pop(), std::out_of_range);
}

TEST(MessagePoolTest, WatchersHearTheirChannelAndTheLastMessageIsKept) {
    MessagePool pool;
    int heard = 0;
    // The payload travels as std::any, and any_cast<int> throws unless the sender passed exactly
    // an int.
    const auto id = pool.Register("night", [&](const std::any& args) { heard += std::any_cast<int>(args); });
    pool.SendMessage("night", 3);
    // Nobody watches "day", so the sum stays at 3, but the message is kept and can be read
    // afterwards.
    pool.SendMessage("day", 5);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(std::any_cast<int>(pool.LastMessage("day")), 5);
    EXPECT_TRUE(pool.UnRegister("night", id));
    // An id counts only together with its channel; "dusk" has no watchers, so there is nothing to
    // remove.
    EXPECT_FALSE(pool.UnRegister("dusk", id));
    pool.SendMessage("night", 3);
    EXPECT_EQ(heard, 3);
}

} // namespace
