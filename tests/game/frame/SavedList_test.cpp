/*
 * Exercises SavedList<int> through its public calls, checking the state it keeps beside its
 * values: a capacity that grows by doubling, a version that counts changes, and a size that bounds
 * each index.
 */
#include "game/frame/SavedList.h"

#include <gtest/gtest.h>

namespace gn::game {
namespace {

TEST(SavedList, GrowsLikeThePlatformList) {
    SavedList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 17; ++i) {
        list.Add(i);
        capacities.push_back(list.Capacity());
    }
    // The first add goes from 0 to 4; adds 5, 9 and 17 each find the list full and double it to 8,
    // 16 and 32.
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
    EXPECT_EQ(list.Version(), 17);
}

TEST(SavedList, EveryChangeCountsAndNothingShrinks) {
    SavedList<int> list;
    list.Add(3);
    list.Add(1);
    list.Insert(0, 2);  // 2 3 1
    list.Set(1, 5);     // 2 5 1
    list.Sort();        // 1 2 5
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(42));  // no change, no count
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 5);
    // Two adds, Insert, Set, Sort, the successful Remove and RemoveAt make seven.
    EXPECT_EQ(list.Version(), 7);
    list.Clear();
    EXPECT_EQ(list.Version(), 8);
    EXPECT_EQ(list.Capacity(), 4);
    // Freed slots hold the default again.
    EXPECT_EQ(list.Slots(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(SavedList, ACopyHasExactlyItsCountAsCapacity) {
    SavedList<int> list(std::vector<int>{1, 2, 3});
    EXPECT_EQ(list.Capacity(), 3);
    EXPECT_EQ(list.Version(), 0);
    // Growth doubles the current capacity, so a full list of 3 goes to 6 and not to 4 or 8.
    list.Add(4);
    EXPECT_EQ(list.Capacity(), 6);
}

TEST(SavedList, BadIndicesThrowInsteadOfReadingBeyondTheSize) {
    SavedList<int> list;
    list.Add(1);
    EXPECT_THROW(list[1], std::out_of_range);  // slot exists, but is not in use
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(list.Insert(2, 0), std::out_of_range);
    // A size of 3 cannot fit in two slots.
    EXPECT_THROW(SavedList<int>::Restore({1, 2}, 3, 0), std::out_of_range);
}

}  // namespace
}  // namespace gn::game
