/*
 * Builds a framed choice between all data and a date range, with six lists for the start and end
 * year, month and day, and turns the choice into an SQL fragment with its parameters. The
 * constructor places the lists, Fill adds their items and the current year, and Read_Hani checks
 * the choice and stores m_sqlHani and m_params. WhereHani reads that stored fragment, so Read_Hani
 * must run first.
 */
#include "period_reports/DateRange.h"

#include "platform/db/DateText.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace FormControls;

namespace {

// Places inside the frame, in twips: each list's left edge and top, and the label after it.
struct Place {
    // left, top and width place a list; labelLeft and labelWidth place the label after it.
    int left, top, width;
    int labelLeft, labelWidth;
};
const char* const kLabels[6] = {"年", "月", "日  ～", "年", "月", "日"};
constexpr int kYearWidth = 855, kPartWidth = 615;

// In one line, all six lists share top 480. With TwoLines, the three end lists move to a second
// row at 840 and start further left.
std::array<Place, 6> places(DateRange::Lines lines) {
    std::array<Place, 6> p = {{
        {480, 480, kYearWidth, 1440, 255},
        {1800, 480, kPartWidth, 2520, 255},
        {2880, 480, kPartWidth, 3600, 615},
        {4200, 480, kYearWidth, 5160, 255},
        {5520, 480, kPartWidth, 6240, 255},
        {6600, 480, kPartWidth, 7320, 255},
    }};
    if (lines == DateRange::Lines::TwoLines) {
        p[3] = {840, 840, kYearWidth, 1800, 255};
        p[4] = {2160, 840, kPartWidth, 2880, 255};
        p[5] = {3240, 840, kPartWidth, 3960, 255};
    }
    return p;
}

}  // namespace

DateRange::DateRange(QWidget* window, const QRect& frame, Lines lines, const std::array<int, 6>& labelIndex) {
    Frm_Hani = named(new QGroupBox(window), QStringLiteral("Frm_Hani"));
    Frm_Hani->setGeometry(Twips(frame.x()), Twips(frame.y()), Twips(frame.width()), Twips(frame.height()));

    Opt_Hani[0] = named(new QRadioButton(QStringLiteral("すべてのデータ"), Frm_Hani), indexed("Opt_Hani", 0));
    Opt_Hani[0]->setGeometry(Twips(240), Twips(240) - 5, Twips(1575) + 16, 20);
    Opt_Hani[1] = named(new QRadioButton(Frm_Hani), indexed("Opt_Hani", 1));
    Opt_Hani[1]->setGeometry(Twips(240), Twips(480) + 1, Twips(255) + 4, 20);
    // The range opens on all data, so Read_Hani builds no condition until the second option is
    // chosen.
    Opt_Hani[0]->setChecked(true);

    const std::array<Place, 6> p = places(lines);
    for (int i = 0; i < 6; ++i) {
        const Place& at = p[size_t(i)];
        Cmb_M_Date[size_t(i)] = combo(Frm_Hani, indexed("Cmb_M_Date", i), Twips(at.left), Twips(at.top), Twips(at.width));
        // labelIndex picks which Lbl_S_Date slot and name the label after list i takes, so a
        // window can keep its own label numbering.
        const int n = labelIndex[size_t(i)];
        Lbl_S_Date[size_t(n)] = label(Frm_Hani, indexed("Lbl_S_Date", n), QString::fromUtf8(kLabels[i]), Twips(at.labelLeft) + 2,
                                      Twips(at.top), Twips(at.labelWidth) + 4);
    }
    // The texts the range opens on; the years follow the clock at Fill.
    Cmb_M_Date[1]->setText(QStringLiteral("1"));
    Cmb_M_Date[2]->setText(QStringLiteral("1"));
    // The end opens on month 12, day 31, so once Fill sets both years the range covers that whole
    // year.
    Cmb_M_Date[4]->setText(QStringLiteral("12"));
    Cmb_M_Date[5]->setText(QStringLiteral("31"));
    setKeyboardOrder({Opt_Hani[0], Opt_Hani[1], Cmb_M_Date[0], Cmb_M_Date[1], Cmb_M_Date[2], Cmb_M_Date[3], Cmb_M_Date[4],
                      Cmb_M_Date[5]});
}

void DateRange::Fill(const QDate& today) {
    for (int i = 1; i <= 100; ++i) {
        Cmb_M_Date[0]->AddItem(YearList(i));
        Cmb_M_Date[3]->AddItem(YearList(i));
    }
    for (int i = 1; i <= 12; ++i) {
        Cmb_M_Date[1]->AddItem(MonthList(i));
        Cmb_M_Date[4]->AddItem(MonthList(i));
    }
    for (int i = 1; i <= 31; ++i) {
        Cmb_M_Date[2]->AddItem(DayList(i));
        Cmb_M_Date[5]->AddItem(DayList(i));
    }
    // Both years show the given day's year, overriding any text set before.
    const QString year = today.toString(QStringLiteral("yyyy"));
    Cmb_M_Date[0]->setText(year);
    Cmb_M_Date[3]->setText(year);
}

QDate DateRange::checkedDate(int first) const {
    const QString y = Cmb_M_Date[size_t(first)]->Text(), m = Cmb_M_Date[size_t(first + 1)]->Text(),
                  d = Cmb_M_Date[size_t(first + 2)]->Text();
    // A true result from Chk_Date means the parts form no date. The message is shown here, and the
    // invalid QDate tells Read_Hani to stop.
    if (Chk_Date(y, m, d)) {
        MsgBox(QStringLiteral("＜日付＞　おかしい日付？"), MsgBoxStyle::Exclamation);
        return {};
    }
    return DateOfParts(y, m, d);
}

bool DateRange::Read_Hani() {
    if (Opt_Hani[0]->isChecked()) {
        m_sqlHani.clear();
        m_params.clear();
        return true;
    }
    // The end is checked only when the start passed, so a bad range shows at most one message.
    const QDate start = checkedDate(0);
    if (!start.isValid()) return false;
    const QDate end = checkedDate(3);
    if (!end.isValid()) return false;
    // BETWEEN includes both ends. The fragment starts with "AND " so it can follow an existing
    // condition, and the two dates are bound through m_params, not written into the text.
    m_sqlHani = QStringLiteral("AND WorkDate BETWEEN ? AND ? ");
    m_params = {DateText::fromDate(start), DateText::fromDate(end)};
    return true;
}

QString DateRange::WhereHani() const {
    // Dropping the first 4 characters turns "AND WorkDate …" into "WHERE WorkDate …". When the
    // choice is all data, the result is empty.
    return m_sqlHani.isEmpty() ? QString() : QStringLiteral("WHERE ") + m_sqlHani.mid(4);
}
