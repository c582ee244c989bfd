#include "category_reports/DetailLists.h"

#include "list_kit/ReportChart.h"

#include <QLabel>
#include <algorithm>

namespace {

const DetailNameColumn kKisyuName[] = {{"機種名", 2500, "K.KisyuName"}};
const DetailNameColumn kMiseName[] = {{"店名", 2500, "M.MiseName"}};

const DetailNameColumn kBothNames[] = {{"店名", 2500, "M.MiseName"}, {"機種名", 2500, "K.KisyuName"}};

const DetailListSpec kMiseSpec{"FROM MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd", kKisyuName};
const DetailListSpec kKisyuSpec{"FROM MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd", kMiseName};

// Every record once, with its model, shop and the shop's area (the model's maker), each
// where it exists; the condition picks the area (maker) or its absence.
const DetailListSpec kAreaSpec{
    .from = "FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
            "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd",
    .names = kBothNames,
    .runningWidth = 1200,
};
const DetailListSpec kMakerSpec{
    .from = "FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
            "LEFT JOIN MakerMst AS Mak ON K.MakerCd = Mak.MakerCd) LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd",
    .names = kBothNames,
    .runningWidth = 1200,
};

const DetailWindowForm kMiseForm{
    .width = 10665, .height = 5955, .grid = QRect(240, 600, 10215, 4575), .buttonsTop = 5280,
    .chartLeft = 240, .closeLeft = 9360, .totalsLeft = 1560, .totalsTop = 5400,
};
const DetailWindowForm kKisyuForm{
    .width = 10470, .height = 5760, .grid = QRect(120, 480, 10215, 4575), .buttonsTop = 5160,
    .chartLeft = 120, .closeLeft = 9240, .totalsLeft = 1560, .totalsTop = 5280,
};

const DetailWindowForm kAreaForm{
    .width = 10455, .height = 5850, .grid = QRect(120, 480, 10215, 4575), .buttonsTop = 5160,
    .chartLeft = 120, .closeLeft = 9240, .totalsLeft = 1560, .totalsTop = 5280,
};
const DetailWindowForm kMakerForm{
    .width = 10515, .height = 5835, .grid = QRect(120, 480, 10215, 4575), .buttonsTop = 5160,
    .chartLeft = 240, .closeLeft = 9240, .totalsLeft = 1680, .totalsTop = 5280,
};

// The report's row without a code hands over an empty code. Only half-width blanks make
// a code empty: a code of an ideographic blank ("\u3000") is a code of its own, whose
// records the report lists in a row of their own, and the detail must list the same ones.
bool noCode(const QString& code) {
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c == u' '; });
}

// The records of `column` equal to the handed code; those without one for no code.
RecordCondition codeCondition(const char* column, const QString& code) {
    if (noCode(code)) return {QStringLiteral("WHERE %1 IS NULL").arg(QLatin1String(column)), {}};
    return {QStringLiteral("WHERE %1 = ?").arg(QLatin1String(column)), {code}};
}

}  // namespace

Syusi_MiseDetail::Syusi_MiseDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_MiseDetail"), QStringLiteral("店別収支詳細"), kMiseForm, kMiseSpec) {
    Lbl_MiseName = nameLabel(QStringLiteral("Lbl_MiseName"), 480, 240, 3015);
    Lbl_AreaName = nameLabel(QStringLiteral("Lbl_AreaName"), 3960, 240, 3015);
    setChartOpener([this] { OpenReportChart(ReportCharts::MiseDetail, *MSHFlexGrid_Kensaku); });
}

void Syusi_MiseDetail::Disp_Init() {
    showName(Lbl_MiseName, QStringLiteral("店名：") + MiseDetailMiseName);
    showName(Lbl_AreaName, QStringLiteral("地域名：") + MiseDetailAreaName);
    DetailListWindow::Disp_Init();
}

RecordCondition Syusi_MiseDetail::condition() const { return codeCondition("MA.MiseCd", MiseDetailMiseCd); }

Syusi_KisyuDetail::Syusi_KisyuDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_KisyuDetail"), QStringLiteral("機種別収支詳細"), kKisyuForm, kKisyuSpec) {
    Lbl_KisyuName = nameLabel(QStringLiteral("Lbl_KisyuName"), 360, 120, 3015);
    Lbl_MakerName = nameLabel(QStringLiteral("Lbl_MakerName"), 3840, 120, 3015);
    setChartOpener([this] { OpenReportChart(ReportCharts::KisyuDetail, *MSHFlexGrid_Kensaku); });
}

void Syusi_KisyuDetail::Disp_Init() {
    showName(Lbl_KisyuName, QStringLiteral("機種名：") + KisyuDetailKisyuName);
    showName(Lbl_MakerName, QStringLiteral("メーカー名：") + KisyuDetailMakerName);
    DetailListWindow::Disp_Init();
}

RecordCondition Syusi_KisyuDetail::condition() const { return codeCondition("MA.KisyuCd", KisyuDetailKisyuCd); }

Syusi_AreaDetail::Syusi_AreaDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_AreaDetail"), QStringLiteral("地域別収支詳細"), kAreaForm, kAreaSpec) {
    Lbl_AreaName = nameLabel(QStringLiteral("Lbl_AreaName"), 360, 120, 3015);
    setChartOpener([this] { OpenReportChart(ReportCharts::AreaDetail, *MSHFlexGrid_Kensaku); });
}

void Syusi_AreaDetail::Disp_Init() {
    showName(Lbl_AreaName, QStringLiteral("地域名：") + AreaDetailAreaName);
    DetailListWindow::Disp_Init();
}

// An area's records are found through the codes of its shops, so that the reading starts
// from those shops' records rather than going through every record; the area itself must
// exist, as in the area list's row.
RecordCondition Syusi_AreaDetail::condition() const {
    if (noCode(AreaDetailAreaCd)) return codeCondition("A.AreaCd", AreaDetailAreaCd);
    return {QStringLiteral("WHERE MA.MiseCd IN (SELECT S.MiseCd FROM MiseMst AS S JOIN AreaMst AS SA "
                           "ON S.AreaCd = SA.AreaCd WHERE SA.AreaCd = ?)"),
            {AreaDetailAreaCd}};
}

Syusi_MakerDetail::Syusi_MakerDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_MakerDetail"), QStringLiteral("メーカー別収支詳細"), kMakerForm, kMakerSpec) {
    Lbl_MakerName = nameLabel(QStringLiteral("Lbl_MakerName"), 360, 120, 3015);
    setChartOpener([this] { OpenReportChart(ReportCharts::MakerDetail, *MSHFlexGrid_Kensaku); });
}

void Syusi_MakerDetail::Disp_Init() {
    showName(Lbl_MakerName, QStringLiteral("メーカ名：") + MakerDetailMakerName);
    DetailListWindow::Disp_Init();
}

// A maker's records are found through the codes of its models, so that the reading starts
// from those models' records; the maker itself must exist, as in the maker list's row.
RecordCondition Syusi_MakerDetail::condition() const {
    if (noCode(MakerDetailMakerCd)) return codeCondition("Mak.MakerCd", MakerDetailMakerCd);
    return {QStringLiteral("WHERE MA.KisyuCd IN (SELECT S.KisyuCd FROM KisyuMst AS S JOIN MakerMst AS SM "
                           "ON S.MakerCd = SM.MakerCd WHERE SM.MakerCd = ?)"),
            {MakerDetailMakerCd}};
}
