#pragma once
// The event search ("イベント検索"): the shop events that fall on one date, one row per
// matching rule. It opens on tomorrow's events (the date lists show today); the user lists
// today's, or those of the date in the lists, and orders them by rank, code or the time
// of the last save; the order chosen stays for later searches while the window is open.
//
// Every search first matches all rules against the date into TmpTbl and then lists TmpTbl;
// when the matching fails the user is told and the list shows what TmpTbl still holds from
// the last successful search. Changing the order lists the same rows again without matching.
// "全マスタ表示" opens the list of every rule over it. While the chosen date is listed, a
// new date chosen or typed in the lists is searched when the user leaves the list or
// picks an item.

#include "events/EventList.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>

class EditCombo;
class QLabel;

class Ibe_Kensaku : public EventListWindow {
    Q_OBJECT
public:
    // Made while the opener is the active window, it stands over it. `now` is the clock that
    // tells today and tomorrow; tests hand in their own.
    explicit Ibe_Kensaku(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {});

    // A date option was clicked (also the one already chosen): 0 tomorrow, 1 today, 2 the
    // date in the lists.
    void Opt_Day_Click(int Index);
    // A date list was left or an item of it chosen: while "指定日付のイベント" is chosen, a date
    // other than the one last searched is searched as that option's click searches it.
    void Cmb_Date_Change();
    // "全マスタ表示": the list of every rule; this list stays as it is when it closes.
    void Cmd_AllData_Click();

    QGroupBox* Frm_Day = nullptr;
    std::array<QRadioButton*, 3> Opt_Day{};
    std::array<EditCombo*, 3> Cmb_Date{};      // year, month, day
    std::array<QLabel*, 4> Lbl_Date{};         // elements 1 to 3: "年", "月", "日"
    QPushButton* Cmd_AllData = nullptr;

protected:
    // Matches tomorrow, fills the date lists with today, then the first listing.
    void Disp_Init() override;

private:
    void buildWindow();
    QStringList dateTexts() const;
    std::function<QDateTime()> m_now;
    // The texts of the three date lists at the last search of the chosen date, a refused
    // one included: leaving a list unchanged searches nothing again.
    QStringList m_searchedDate;
};
