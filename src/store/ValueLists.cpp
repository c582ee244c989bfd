/*
 * Defines the seven global value lists with their sizes and widths. Set_ListData fills each of
 * them from a small formula and then fills the prefecture list.
 */
#include "store/ValueLists.h"

#include "store/FixedText.h"
#include "store/Todouhuken.h"

// i must lie in 0 to count(), since the list holds count() + 1 texts. Every text goes through
// FixedText, so all entries share the list's width.
void ValueList::Set(int i, const QString& text) { m_entries[i] = FixedText(text, m_width); }

ValueList YearList(300, 4);
ValueList MonthList(12, 2);
ValueList DayList(31, 2);
ValueList KingakuList(201, 10);
ValueList SyusiList(401, 10);
ValueList TimeList(20, 5);
ValueList KadouList(20, 5);

void Set_ListData() {
    for (int i = 1; i <= 100; ++i) YearList.Set(i, QStringLiteral("%1").arg(2000 + i, 4, 10, QLatin1Char('0')));
    for (int i = 1; i <= 12; ++i) MonthList.Set(i, QString::number(i));
    for (int i = 1; i <= 31; ++i) DayList.Set(i, QString::number(i));
    // Entry 1 is "0" and entry 201 is "200000".
    for (int i = 0; i <= 200; ++i) KingakuList.Set(i + 1, QString::number(i * 1000));
    // Filling runs from i = 200 down: entry 1 gets "-200000" and entry 201 gets "0". The next loop
    // writes "0" into entry 201 again and ends with "200000" in entry 401.
    for (int i = 200; i >= 0; --i) SyusiList.Set(201 - i, QString::number(-(i * 1000)));
    for (int i = 0; i <= 200; ++i) SyusiList.Set(201 + i, QString::number(i * 1000));
    // Entry 1 is "9:00" and entry 15 is "23:00". Entries 16-20 stay empty, as do entries 16-20 of
    // KadouList.
    for (int i = 1; i <= 15; ++i) TimeList.Set(i, QString::number(i + 8) + QStringLiteral(":00"));
    for (int i = 1; i <= 15; ++i) KadouList.Set(i, QString::number(i) + QStringLiteral(":00"));
    Set_Todouhuken();
}
