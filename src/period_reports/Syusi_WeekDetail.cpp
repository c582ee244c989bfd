#include "period_reports/Syusi_WeekDetail.h"

#include "list_kit/ReportChart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "store/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

const DetailNameColumn kNames[] = {{"機種名", 2500, "K.KisyuName"}};

const DetailListSpec kSpec{"FROM MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd", kNames};

const DetailWindowForm kForm{
    .width = 10665, .height = 5955, .grid = QRect(240, 600, 10215, 4455), .buttonsTop = 5280,
    .chartLeft = 240, .closeLeft = 9360, .totalsLeft = 1560, .totalsTop = 5400,
};

}  // namespace

Syusi_WeekDetail::Syusi_WeekDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_WeekDetail"), QStringLiteral("曜日別収支詳細"), kForm, kSpec) {
    Lbl_WeekName = nameLabel(QStringLiteral("Lbl_WeekName"), 480, 240, 1335);
    setChartOpener([this] { OpenReportChart(ReportCharts::WeekDetail, *MSHFlexGrid_Kensaku); });
    // This window's order: the list, its totals, then "グラフ" and "閉じる".
    FormControls::setKeyboardOrder({MSHFlexGrid_Kensaku, Txt_SouKadou, Txt_SouTousi, Txt_SouKaisyu, Cmd_Chart, Cmd_Close});
}

void Syusi_WeekDetail::Disp_Init() {
    Lbl_WeekName->setText(QStringLiteral("曜日：") + Get_Weekday(WeekDetailWeekNum) + QStringLiteral("曜日"));
    // Never narrower than its text, whose kana may be wider than the design's type.
    Lbl_WeekName->resize(std::max(Twips(1335), Lbl_WeekName->sizeHint().width()), Lbl_WeekName->height());
    DetailListWindow::Disp_Init();
}

// The weekday number as the database numbers it; a text that is no number selects no record.
// The weekday is worked out once per date, not once per record: the dates of that weekday
// are picked from the date index first, and their records read through it.
RecordCondition Syusi_WeekDetail::condition() const {
    const QString n = WeekDetailWeekNum.trimmed();
    if (n.isEmpty()) return {};
    bool isNumber = false;
    const int weekday = n.toInt(&isNumber);
    return {QStringLiteral("WHERE MA.WorkDate IN (SELECT DISTINCT WorkDate FROM MainTbl WHERE WeekDay(WorkDate) = ?)"), {isNumber ? QVariant(qint64(weekday)) : QVariant(n)}};
}
