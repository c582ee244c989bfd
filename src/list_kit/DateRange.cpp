#include "list_kit/DateRange.h"

#include "list_kit/ReportWindow.h"
#include "platform/db/DateText.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace FormControls;

namespace {

const char* const kLabels[6] = {"年", "月", "日  ～", "年", "月", "日"};
// List widths in twips: a year, then a month and a day.
const int kWidths[6] = {855, 615, 615, 855, 615, 615};

}  // namespace

DateRange::DateRange(QWidget* window, const QRect& frame, Lines lines, const std::array<int, 6>& labelIndex) {
    Frm_Hani = named(new QGroupBox(window), QStringLiteral("Frm_Hani"));
    Frm_Hani->setGeometry(Twips(frame.x()), Twips(frame.y()), Twips(frame.width()), Twips(frame.height()));

    Opt_Hani[0] = named(new QRadioButton(QStringLiteral("すべてのデータ"), Frm_Hani), indexed("Opt_Hani", 0));
    Opt_Hani[0]->setGeometry(Twips(240), Twips(240) - 5, Twips(1575) + 16, 20);
    Opt_Hani[1] = named(new QRadioButton(Frm_Hani), indexed("Opt_Hani", 1));
    Opt_Hani[1]->setGeometry(Twips(240), Twips(480) + 1, Twips(255) + 4, 20);
    Opt_Hani[0]->setChecked(true);

    // Each list is followed closely by its label, so the whole range keeps clear of the
    // window's button beside it; the second line of the two-line form starts indented.
    int x = Twips(480), y = Twips(480);
    for (int i = 0; i < 6; ++i) {
        if (lines == Lines::TwoLines && i == 3) {
            x = Twips(840);
            y = Twips(840);
        }
        Cmb_M_Date[size_t(i)] = combo(Frm_Hani, indexed("Cmb_M_Date", i), x, y, Twips(kWidths[i]));
        x += Twips(kWidths[i]) + 2;
        const int n = labelIndex[size_t(i)];
        QLabel* l = label(Frm_Hani, indexed("Lbl_S_Date", n), QString::fromUtf8(kLabels[i]), x, y, 0);
        l->resize(l->fontMetrics().horizontalAdvance(l->text()) + 4, l->height());
        Lbl_S_Date[size_t(n)] = l;
        x += l->width() + 4;
    }
    // The texts the range opens on; the years follow the clock at Fill.
    Cmb_M_Date[1]->setText(QStringLiteral("1"));
    Cmb_M_Date[2]->setText(QStringLiteral("1"));
    Cmb_M_Date[4]->setText(QStringLiteral("12"));
    Cmb_M_Date[5]->setText(QStringLiteral("31"));
    setKeyboardOrder({Opt_Hani[0], Opt_Hani[1], Cmb_M_Date[0], Cmb_M_Date[1], Cmb_M_Date[2], Cmb_M_Date[3], Cmb_M_Date[4],
                      Cmb_M_Date[5]});
}

void DateRange::Fill(const QDate& today) {
    // Each list in one step: an item added alone tells the list's view of it by itself.
    for (int k = 0; k < 3; ++k) {
        const QStringList items = DateListItems(k);
        Cmb_M_Date[size_t(k)]->AddItems(items);
        Cmb_M_Date[size_t(k + 3)]->AddItems(items);
    }
    const QString year = today.toString(QStringLiteral("yyyy"));
    Cmb_M_Date[0]->setText(year);
    Cmb_M_Date[3]->setText(year);
}

QDate DateRange::checkedDate(int first) const {
    const QString y = Cmb_M_Date[size_t(first)]->Text(), m = Cmb_M_Date[size_t(first + 1)]->Text(),
                  d = Cmb_M_Date[size_t(first + 2)]->Text();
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
    const QDate start = checkedDate(0);
    if (!start.isValid()) return false;
    const QDate end = checkedDate(3);
    if (!end.isValid()) return false;
    m_sqlHani = QStringLiteral("AND WorkDate BETWEEN ? AND ? ");
    m_params = {DateText::fromDate(start), DateText::fromDate(end)};
    return true;
}

QString DateRange::WhereHani() const {
    return m_sqlHani.isEmpty() ? QString() : QStringLiteral("WHERE ") + m_sqlHani.mid(4);
}
