#include "category_reports/BalanceReports.h"

#include "category_reports/DetailLists.h"
#include "platform/ui/OpenWindow.h"

namespace {

constexpr int kRight = FlexGrid::RightCenter;
constexpr int kOwn = FlexGrid::General;
using enum CategoryColumn;

constexpr CategoryGridColumn kMiseColumns[] = {
    {Place, {"／", 800, FlexGrid::CenterCenter}}, {Code, {"", 0, kRight}}, {Name, {"店名", 2500, kRight}},
    {Name, {"地域名", 2000, kRight}}, {Total, {"合計収支", 2000, kRight}}, {WinDays, {"勝利日数", 1200, kRight}},
    {LossDays, {"敗北日数", 1200, kRight}}, {WinRate, {"勝率", 1000, kRight}},
};
constexpr CategoryGridColumn kKisyuColumns[] = {
    {Place, {"／", 800, FlexGrid::CenterCenter}}, {Code, {"", 0, kRight}}, {Name, {"機種名", 2500, kRight}},
    {Name, {"メーカー", 2000, kRight}}, {Total, {"合計収支", 2000, kRight}}, {WinDays, {"勝利日数", 1200, kRight}},
    {LossDays, {"敗北日数", 1200, kRight}}, {WinRate, {"勝率", 1000, kRight}},
};

// One name only. The area list leaves the total and the day columns in the grid's own
// alignment, the maker list only the days.
constexpr CategoryGridColumn kAreaColumns[] = {
    {Place, {"／", 800, FlexGrid::CenterCenter}}, {Code, {"", 0, kRight}}, {Name, {"地域名", 2000, kRight}},
    {Total, {"合計収支", 2000, kOwn}}, {WinDays, {"勝利日数", 1200, kOwn}}, {LossDays, {"敗北日数", 1200, kOwn}},
    {WinRate, {"勝率", 1000, kOwn}},
};
constexpr CategoryGridColumn kMakerColumns[] = {
    {Place, {"／", 800, FlexGrid::CenterCenter}}, {Code, {"", 0, kRight}}, {Name, {"メーカー名", 2000, kRight}},
    {Total, {"合計収支", 2000, kRight}}, {WinDays, {"勝利日数", 1200, kOwn}}, {LossDays, {"敗北日数", 1200, kOwn}},
    {WinRate, {"勝率", 1000, kOwn}},
};

constexpr CategoryFilter kAreaFilter{Master::Area, "Cmb_Area", "すべての地域", "地域コードが不正です！", "A.AreaCd"};
constexpr CategoryFilter kMakerFilter{Master::Maker, "Cmb_Maker", "すべてのメーカー", "メーカーコードが不正です！", "M.MakerCd"};

// The shop and model lists read the records alone: their code is the record's own.
const char* const kRecords = "FROM MainTbl AS MA %1";

// The model window is the shop window with every control outside the range frame 120
// twips further left and a lower inner height; its range frame is 15 twips shorter too, so
// that its bottom edge stays inside the window.
const CategoryReportSpec kMise{
    "Syusi_Mise", "店別収支",
    {11505, 6060, QRect(240, 120, 2655, 300), QRect(240, 600, 11055, 4575), QRect(1440, 5160, 8655, 855),
     DateRange::Lines::OneLine, QPoint(7560, 240), QPoint(240, 5400), QPoint(10200, 5400)},
    kMiseColumns,
    "MA.MiseCd", kRecords,
    "M.MiseName, A.AreaName", "LEFT JOIN MiseMst AS M ON r.c = M.MiseCd LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd",
    &kAreaFilter,
};

const CategoryReportSpec kKisyu{
    "Syusi_Kisyu", "機種別収支",
    {11505, 6000, QRect(120, 120, 2655, 300), QRect(120, 600, 11055, 4575), QRect(1320, 5160, 8655, 840),
     DateRange::Lines::OneLine, QPoint(7560, 240), QPoint(120, 5400), QPoint(10080, 5400)},
    kKisyuColumns,
    "MA.KisyuCd", kRecords,
    "K.KisyuName, M.MakerName", "LEFT JOIN KisyuMst AS K ON r.c = K.KisyuCd LEFT JOIN MakerMst AS M ON K.MakerCd = M.MakerCd",
    &kMakerFilter,
};

// A record belongs to the area of its shop (the maker of its model). The records for which
// none is found, whatever the reason, form the row without a code, and that row's win and
// loss days count over those same records. Each record meets the masters as it is stored,
// so that its amount is read as every list reads it: summed per shop and day in the
// database first, it would have to be read back as a sum.
const char* const kAreaDays =
    "FROM (MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
    "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd %1";
const char* const kMakerDays =
    "FROM (MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
    "LEFT JOIN MakerMst AS M ON K.MakerCd = M.MakerCd %1";

// The maker window is the area window 150 twips taller, the frame and buttons lower.
const CategoryReportSpec kArea{
    "Syusi_Area", "地域別収支",
    {9000, 6075, QRect(), QRect(120, 120, 8655, 4575), QRect(1560, 4680, 5775, 1335), DateRange::Lines::TwoLines,
     QPoint(4680, 720), QPoint(240, 5400), QPoint(7680, 5400)},
    kAreaColumns,
    "A.AreaCd", kAreaDays, "A.AreaName", "LEFT JOIN AreaMst AS A ON r.c = A.AreaCd",
    nullptr,
};

const CategoryReportSpec kMaker{
    "Syusi_Maker", "メーカー別収支",
    {9000, 6225, QRect(), QRect(120, 120, 8655, 4575), QRect(1560, 4800, 5775, 1335), DateRange::Lines::TwoLines,
     QPoint(4680, 720), QPoint(240, 5520), QPoint(7680, 5520)},
    kMakerColumns,
    "M.MakerCd", kMakerDays, "M.MakerName", "LEFT JOIN MakerMst AS M ON r.c = M.MakerCd",
    nullptr,
};

}  // namespace

Syusi_Mise::Syusi_Mise(QWidget* parent, std::function<QDate()> today) : CategoryReport(parent, kMise, std::move(today)) {}

void Syusi_Mise::openDetail(const QString& code, const QStringList& names) {
    OpenWindow<Syusi_MiseDetail>([&](Syusi_MiseDetail& w) {
        w.MiseDetailMiseCd = code;
        w.MiseDetailMiseName = names.value(0);
        w.MiseDetailAreaName = names.value(1);
    });
}

Syusi_Kisyu::Syusi_Kisyu(QWidget* parent, std::function<QDate()> today) : CategoryReport(parent, kKisyu, std::move(today)) {}

void Syusi_Kisyu::openDetail(const QString& code, const QStringList& names) {
    OpenWindow<Syusi_KisyuDetail>([&](Syusi_KisyuDetail& w) {
        w.KisyuDetailKisyuCd = code;
        w.KisyuDetailKisyuName = names.value(0);
        w.KisyuDetailMakerName = names.value(1);
    });
}

Syusi_Area::Syusi_Area(QWidget* parent, std::function<QDate()> today) : CategoryReport(parent, kArea, std::move(today)) {}

void Syusi_Area::openDetail(const QString& code, const QStringList& names) {
    OpenWindow<Syusi_AreaDetail>([&](Syusi_AreaDetail& w) {
        w.AreaDetailAreaCd = code;
        w.AreaDetailAreaName = names.value(0);
    });
}

Syusi_Maker::Syusi_Maker(QWidget* parent, std::function<QDate()> today) : CategoryReport(parent, kMaker, std::move(today)) {}

void Syusi_Maker::openDetail(const QString& code, const QStringList& names) {
    OpenWindow<Syusi_MakerDetail>([&](Syusi_MakerDetail& w) {
        w.MakerDetailMakerCd = code;
        w.MakerDetailMakerName = names.value(0);
    });
}
