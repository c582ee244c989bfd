#pragma once
// The value lists that every date, amount and time list of the program shows: fixed lists
// of fixed-width texts numbered from 1, filled once at start-up (and again by the
// correction window) by Set_ListData.

#include <QList>
#include <QString>

class ValueList {
public:
    ValueList(int count, int width) : m_entries(count + 1), m_width(width) {}
    // Entry i, 1 <= i <= count(); an entry never filled is the empty text.
    const QString& operator()(int i) const { return m_entries.at(i); }
    // Stores the text cut or padded with blanks to the list's width.
    void Set(int i, const QString& text);
    int count() const { return int(m_entries.size()) - 1; }
    int width() const { return m_width; }

private:
    QList<QString> m_entries;  // index 0 unused
    int m_width;
};

extern ValueList YearList;     // 1..300, width 4: 1..100 "2001".."2100"
extern ValueList MonthList;    // 1..12, width 2
extern ValueList DayList;      // 1..31, width 2
extern ValueList KingakuList;  // 1..201, width 10: "0".."200000" by 1000
extern ValueList SyusiList;    // 1..401, width 10: "-200000".."200000" by 1000
extern ValueList TimeList;     // 1..20, width 5: 1..15 "9:00".."23:00"
extern ValueList KadouList;    // 1..20, width 5: 1..15 "1:00".."15:00"

// Fills the seven lists, then the prefecture list.
void Set_ListData();
