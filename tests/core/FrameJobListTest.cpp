/*
 * Tests the job list by itself, without an engine. The largest check runs random holds, releases
 * and passes on a FrameJobList and on a plain vector side by side, and expects both to agree after
 * each step. It is repeated for owners with and without a hook and for lists with and without a
 * number, since these store their jobs in different places. Smaller tests fix the order of calls,
 * the end of a hooked owner and the identity of an owner reached through a base class.
 */
#include "core/FrameJobList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using Tamboro::Tools::FrameJobHook;
using Tamboro::Tools::FrameJobList;
using Tamboro::Tools::Poolable;

struct Plain {};

// Owners of three operations, so a hooked owner holding more than one has jobs in the index.
template <class Base> struct OwnerOf : Base {
    int calls = 0;
    // The result of each operation; false makes the list drop a job after its next call.
    bool keep = true;
    bool First() { return Call(); }
    bool Second() { return Call(); }
    bool Third() { return Call(); }
    // Shared by the three operations, so calls counts per owner: an owner with two held jobs gets
    // 2 in one pass.
    bool Call() {
        ++calls;
        return keep;
    }
};
using Owner = OwnerOf<Plain>;
using HookedOwner = OwnerOf<FrameJobHook>;

template <class O> Poolable JobOf(O& owner, int operation) {
    switch (operation) {
    case 0:
        return Poolable::Of<&O::First>(&owner);
    case 1:
        return Poolable::Of<&O::Second>(&owner);
    default:
        return Poolable::Of<&O::Third>(&owner);
    }
}

// Holds or releases a job made by Poolable::Of as it is, without making it a Poolable.
template <class O, class Act> bool AsMade(O& owner, int operation, Act act) {
    // Each case passes act whatever type Of returns for that method, so act has to be a generic
    // callable.
    switch (operation) {
    case 0:
        return act(Poolable::Of<&O::First>(&owner));
    case 1:
        return act(Poolable::Of<&O::Second>(&owner));
    default:
        return act(Poolable::Of<&O::Third>(&owner));
    }
}

// Random holds, releases and passes (some jobs done at their first call) against a plain list with
// linear searches, through several growths of the index and many erasures inside its probe runs.
// Jobs are held and released both as made and as Poolables.
template <class O> void MatchesAPlainList(FrameJobList& list) {
    // Sized once and never grown, because the jobs and the model both keep the addresses of its
    // elements.
    std::vector<O> owners(3000);
    std::vector<std::pair<O*, int>> model;
    // The fixed seed makes each run take the same steps, so a failure can be repeated.
    std::mt19937 random(7);
    // Every tenth owner, 300 of the 3000, ends its jobs at the first call.
    for (std::size_t i = 0; i < owners.size(); i += 10) {
        owners[i].keep = false;
    }
    for (int step = 0; step < 60000; ++step) {
        O& owner = owners[random() % owners.size()];
        const int operation = static_cast<int>(random() % 3);
        const auto key = std::make_pair(&owner, operation);
        // Looked up before the list is changed, because the expected result depends on whether the
        // job was held until now.
        const auto found = std::find(model.begin(), model.end(), key);
        // Of the values 0 to 99, 55 hold, 44 release and one runs a pass. Holds outnumber
        // releases, so the list grows over the steps.
        const unsigned action = random() % 100;
        const bool asMade = random() % 2 == 0;
        if (action < 55) {
            const bool held = asMade
                                  ? AsMade(owner, operation, [&](const auto& job) { return list.Hold(job); })
                                  : list.Hold(JobOf(owner, operation));
            EXPECT_EQ(held, found == model.end());
            if (found == model.end()) {
                model.push_back(key);
            }
        } else if (action < 99) {
            const bool released =
                asMade ? AsMade(owner, operation, [&](const auto& job) { return list.Release(job); })
                       : list.Release(JobOf(owner, operation));
            EXPECT_EQ(released, found != model.end());
            if (found != model.end()) {
                model.erase(found);
            }
        } else {
            for (O& each : owners) {
                each.calls = 0;
            }
            list.RunPass();
            // An owner is expected to be called once for each of its held operations, so from 0 to
            // 3 times.
            std::vector<int> expected(owners.size());
            for (const auto& [held, heldOperation] : model) {
                ++expected[static_cast<std::size_t>(held - owners.data())];
            }
            for (std::size_t i = 0; i < owners.size(); ++i) {
                ASSERT_EQ(owners[i].calls, expected[i]) << "owner " << i << " at step " << step;
            }
            // The pass has already dropped these jobs from the list; the model has to follow
            // before the counts are compared.
            std::erase_if(model, [](const auto& entry) { return !entry.first->keep; });
        }
        ASSERT_EQ(list.count(), model.size()) << "at step " << step;
    }
    for (const auto& [held, operation] : model) {
        EXPECT_TRUE(list.Contains(JobOf(*held, operation)));
    }
}

TEST(FrameJobListTest, MatchesAPlainListThroughRandomHoldsReleasesAndPasses) {
    // The owners live only inside each call, so a list is used for one call and not run again
    // afterwards.
    FrameJobList plain;
    MatchesAPlainList<Owner>(plain);
    FrameJobList hooked;
    MatchesAPlainList<HookedOwner>(hooked);
}

// Hooks name their list by a number from a fixed table; a list made when every number is taken
// keeps even hooked owners' jobs in its index.
TEST(FrameJobListTest, AListWithoutANumberStillHoldsHookedJobs) {
    std::vector<std::unique_ptr<FrameJobList>> numbered;
    // All of these lists stay alive together, so that their numbers remain taken while the next
    // list is made and tested.
    for (int i = 0; i < 4096; ++i) {
        numbered.push_back(std::make_unique<FrameJobList>());
    }
    FrameJobList unnumbered;
    MatchesAPlainList<HookedOwner>(unnumbered);
    // Gives the numbers back, after which a newly made list has to pass the same check.
    numbered.clear();
    FrameJobList again;
    MatchesAPlainList<HookedOwner>(again);
}

TEST(FrameJobListTest, AHookedOwnerThatGoesTakesItsJobsAndACopyStartsUnhooked) {
    FrameJobList list;
    HookedOwner kept;
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto going = std::make_unique<HookedOwner>();
    EXPECT_TRUE(list.Hold(JobOf(kept, 0)));
    EXPECT_TRUE(list.Hold(JobOf(*going, 0)));
    EXPECT_TRUE(list.Hold(JobOf(*going, 1)));
    EXPECT_TRUE(list.Hold(JobOf(*going, 2))) << "jobs beyond the place go to the index";
    // The copy must not take over the hook's link to the list, or its own hold would be mistaken
    // for the one of the original.
    HookedOwner copy = kept;
    EXPECT_TRUE(list.Hold(JobOf(copy, 0))) << "the copy's job is its own";
    EXPECT_FALSE(list.Hold(JobOf(kept, 0)));
    // Five jobs are held at this point. Two are released by hand, and destroying the owner takes
    // away its remaining one, which leaves 2.
    list.Release(JobOf(*going, 1));
    list.Release(JobOf(*going, 2));
    going.reset();
    EXPECT_EQ(list.count(), 2u);
    list.RunPass();
    EXPECT_EQ(kept.calls, 1);
    EXPECT_EQ(copy.calls, 1);
}

TEST(FrameJobListTest, JobsRunInTheOrderTheyWereFirstHeld) {
    std::vector<int> order;
    struct Step {
        std::vector<int>* order;
        int number;
        bool Run() {
            order->push_back(number);
            return true;
        }
    };
    // Filled completely before the first hold, since growing the vector would move the steps and
    // leave the jobs with old addresses.
    std::vector<Step> steps;
    for (int i = 0; i < 6; ++i) {
        steps.push_back({&order, i});
    }
    FrameJobList list;
    for (int i : {3, 1, 4, 0, 5, 2}) {
        list.Hold(Poolable::Of<&Step::Run>(&steps[static_cast<std::size_t>(i)]));
    }
    // Releasing 4 closes the gap and leaves 3, 1, 0, 5, 2. Holding 1 again changes nothing because
    // it is still held, while 4 counts as new and goes to the end.
    list.Release(Poolable::Of<&Step::Run>(&steps[4]));
    list.Hold(Poolable::Of<&Step::Run>(&steps[1]));
    list.Hold(Poolable::Of<&Step::Run>(&steps[4]));
    list.RunPass();
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 5, 2, 4}));
    order.clear();
    list.RunPass();
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 5, 2, 4}));
}

} // namespace

namespace {

// As the first base, with data of its own, it pushes the second base to a different address within
// the combined object.
struct Left {
    virtual ~Left() = default;
    int left = 0;
};
struct Ticking {
    virtual ~Ticking() = default;
    int ticks = 0;
    bool Tick() {
        ++ticks;
        return true;
    }
};
struct Both : Left, Ticking {};

TEST(FrameJobListTest, OwnerIsOneAddressHoweverItIsPassed) {
    Both both;
    // The conversion shifts the pointer to the second base, so it differs from the address of the
    // whole object. Both ways of passing the owner must still give the same job, otherwise it
    // would be held twice and called twice in a pass.
    Ticking* asBase = &both;
    FrameJobList list;
    EXPECT_TRUE(list.Hold(Poolable::Of<&Ticking::Tick>(&both)));
    EXPECT_FALSE(list.Hold(Poolable::Of<&Ticking::Tick>(asBase)));
    const Poolable byBoth = Poolable::Of<&Ticking::Tick>(&both);
    EXPECT_TRUE(byBoth == Poolable::Of<&Ticking::Tick>(asBase));
    list.RunPass();
    EXPECT_EQ(both.ticks, 1);
    EXPECT_TRUE(list.Release(Poolable::Of<&Ticking::Tick>(asBase)));
}

} // namespace
