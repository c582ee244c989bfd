#include "store/ValueLists.h"

#include "store/Todouhuken.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueLists, HoldTheirFixedWidthEntries) {
    Set_ListData();
    // The cases imply each list's layout. YearList index i holds 2000 + i (1 gives 2001, 100 gives
    // 2100). SyusiList steps by 1000, from -200000 at 1 to 0 at 201 and 200000 at 401. The list is
    // held by reference, so each case reads the global list itself.
    const struct {
        const ValueList& list;
        const char* name;
        int index;
        QString text;
    } cases[] = {
        {YearList, "YearList", 1, "2001"},        {YearList, "YearList", 100, "2100"},
        {MonthList, "MonthList", 1, "1 "},        {MonthList, "MonthList", 12, "12"},
        {DayList, "DayList", 9, "9 "},            {DayList, "DayList", 31, "31"},
        {KingakuList, "KingakuList", 1, "0         "}, {KingakuList, "KingakuList", 201, "200000    "},
        {SyusiList, "SyusiList", 1, "-200000   "}, {SyusiList, "SyusiList", 200, "-1000     "},
        {SyusiList, "SyusiList", 201, "0         "}, {SyusiList, "SyusiList", 401, "200000    "},
        {TimeList, "TimeList", 1, "9:00 "},       {TimeList, "TimeList", 15, "23:00"},
        {KadouList, "KadouList", 1, "1:00 "},     {KadouList, "KadouList", 10, "10:00"},
        {KadouList, "KadouList", 15, "15:00"},
        // Entries beyond the filled ones are never written.
        {YearList, "YearList", 101, ""},          {TimeList, "TimeList", 16, ""},
        {KadouList, "KadouList", 20, ""},
    };
    // A list is indexed by calling it. The list's name and the index go into the failure message.
    for (const auto& c : cases) EXPECT_EQ(c.list(c.index), c.text) << c.name << " " << c.index;

    // The count is the number of slots and can exceed the filled entries. YearList has 300 slots
    // but only 100 filled, and TimeList has 20 slots but 15 filled.
    const struct {
        const ValueList& list;
        int count, width;
    } shapes[] = {{YearList, 300, 4}, {MonthList, 12, 2}, {DayList, 31, 2}, {KingakuList, 201, 10},
                  {SyusiList, 401, 10}, {TimeList, 20, 5}, {KadouList, 20, 5}};
    for (const auto& s : shapes) {
        EXPECT_EQ(s.list.count(), s.count);
        EXPECT_EQ(s.list.width(), s.width);
    }
    EXPECT_EQ(Todouhuken[47].trimmed(), QString::fromUtf8("和歌山県"));
}

}  // namespace
