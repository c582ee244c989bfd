#pragma once
// The date-range selection of the balance reports that can be limited to a period (the
// weekday report and the shop, model, area and maker reports): a frame without caption
// holding the choice "すべてのデータ" (all data, chosen at every opening) or a range of
// six lists, start year, month, day and end year, month, day (Cmb_M_Date(0) .. (5)).
// The range opens on 1 January to 31 December of the current year.
//
// Choosing an option or changing a list shows nothing by itself: a report reads the
// selection as the first step of each fill (Read_Hani). With the range chosen both dates
// are checked, the start first; a date that does not exist gives "＜日付＞　おかしい日付？"
// and the fill ends before the grid is touched. A start after the end is accepted and
// selects nothing. The range is kept until the next fill that passes the checks, and it
// reaches SQL as two bound dates, both included.
//
// The detail windows that a report opens never receive the range.

#include <QDate>
#include <QRect>
#include <QString>
#include <QVariantList>
#include <array>

class EditCombo;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

class DateRange {
public:
    // How the six lists stand in the frame. OneLine: the option "すべてのデータ" on the
    // first line, the range option followed by start 年 月 日  ～ end 年 月 日 on the second.
    // TwoLines: the start date beside the range option, the end date on a line of its own
    // below it, indented under the start year.
    enum class Lines { OneLine, TwoLines };

    // Builds the frame in `window` at `frame` (twips). The labels Lbl_S_Date(i) after the
    // six lists are numbered as `labelIndex` gives them in screen order.
    DateRange(QWidget* window, const QRect& frame, Lines lines, const std::array<int, 6>& labelIndex = {0, 1, 2, 3, 4, 5});

    // The load step: the list entries (years 2001-2100, months, days) and the two year
    // texts set to `today`'s year. Nothing else is touched.
    void Fill(const QDate& today);

    // The range step at the start of a fill: true when the fill goes on (the range of
    // this fill is set), false after the date message (the fill ends, the display stays).
    bool Read_Hani();

    // The range of the last fill that passed the checks, to follow a condition that ends in
    // a blank: "" for all data, else "AND WorkDate BETWEEN ? AND ? " with HaniParams().
    const QString& SqlHani() const { return m_sqlHani; }
    // The same range as the only condition of a query: "" or "WHERE WorkDate BETWEEN ? AND ? ".
    QString WhereHani() const;
    // The two dates (start, end) bound to the range's parameters; empty for all data.
    const QVariantList& HaniParams() const { return m_params; }

    QGroupBox* Frm_Hani = nullptr;
    std::array<QRadioButton*, 2> Opt_Hani{};
    std::array<EditCombo*, 6> Cmb_M_Date{};
    std::array<QLabel*, 6> Lbl_S_Date{};

private:
    // The date of lists i, i+1, i+2; an invalid date after the message.
    QDate checkedDate(int first) const;

    QString m_sqlHani;
    QVariantList m_params;
};
