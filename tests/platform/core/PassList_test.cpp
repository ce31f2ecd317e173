#include <gtest/gtest.h>

#include <vector>

#include "platform/core/PassList.h"

namespace gn {
namespace {

TEST(PassList, MembersJoinOnceAndLeaveByName) {
    int a = 0, b = 0;
    PassList<int> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(list.Count(), 2u);
    list.Remove(&a);
    list.Remove(&a);  // already gone: nothing happens
    EXPECT_EQ(list.Count(), 1u);
    std::vector<int*> seen;
    list.ForEach([&](int* m) { seen.push_back(m); });
    EXPECT_EQ(seen, std::vector<int*>({&b}));
}

// A visit that makes members leave or join: those that left are skipped from then on,
// those that joined are visited by the same pass, and the order of joining holds after.
TEST(PassList, MembersMayJoinAndLeaveDuringAPass) {
    int a = 0, b = 1, c = 2, d = 3;
    PassList<int> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    std::vector<int> seen;
    list.ForEach([&](int* m) {
        seen.push_back(*m);
        if (m == &a) {
            list.Remove(&b);
            list.Add(&d);
        }
        if (m == &c) list.Remove(&a);
    });
    EXPECT_EQ(seen, std::vector<int>({0, 2, 3}));
    EXPECT_EQ(list.Count(), 2u);
    seen.clear();
    list.ForEach([&](int* m) { seen.push_back(*m); });
    EXPECT_EQ(seen, std::vector<int>({2, 3}));
    // A member that left may join again, at the end.
    list.Add(&b);
    seen.clear();
    list.ForEach([&](int* m) { seen.push_back(*m); });
    EXPECT_EQ(seen, std::vector<int>({2, 3, 1}));
}

}  // namespace
}  // namespace gn
