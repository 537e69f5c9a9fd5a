/*
 * Checks a list that members join and leave through a slot they carry themselves. The slot
 * remembers the membership, which makes a second Add or Remove harmless, and its end takes the
 * member off the list. The order is that of joining.
 */
#include "platform/object/EnabledList.h"

#include <gtest/gtest.h>
#include <memory>

using platform::EnabledList;

namespace {

struct Member {
    int id = 0;
    EnabledList<Member>::Slot slot;
};

std::vector<int> Ids(EnabledList<Member>& list) {
    std::vector<int> ids;
    for (const Member* member : list.members()) {
        ids.push_back(member->id);
    }
    return ids;
}

TEST(EnabledListTest, LeavingKeepsTheOrderOfTheRestAndAMemberJoinsOnce) {
    EnabledList<Member> list;
    // Declared after the list and so destroyed before it: the slots still in the list leave while
    // it exists.
    std::vector<std::unique_ptr<Member>> members;
    for (int id = 0; id < 6; ++id) {
        members.push_back(std::make_unique<Member>(Member{id, {}}));
        list.Add(members.back().get(), members.back()->slot);
    }
    list.Add(members[2].get(), members[2]->slot);
    list.Remove(members[1]->slot);
    list.Remove(members[4]->slot);
    list.Remove(members[4]->slot);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 3, 5}));
    list.Add(members[1].get(), members[1]->slot);
    list.Remove(members[0]->slot);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 5, 1})) << "joining again puts it last";

    // A copy is not in the list; removing it leaves the original in.
    Member copy = *members[3];
    // Copying a member does not copy its membership, so the copy's slot has nothing to remove.
    list.Remove(copy.slot);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 5, 1}));
    // A member freed while in the list leaves it.
    members[5].reset();
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 1}));
}

} // namespace
