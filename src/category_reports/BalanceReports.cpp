#include "category_reports/BalanceReports.h"

#include "category_reports/DetailLists.h"
#include "platform/ui/OpenWindow.h"

namespace {

constexpr int kRight = FlexGrid::RightCenter;

// Place, hidden code, two names, total, win days, loss days, rate.
constexpr GridColumn kMiseColumns[] = {
    {"／", 800, FlexGrid::CenterCenter}, {"", 0, kRight}, {"店名", 2500, kRight}, {"地域名", 2000, kRight},
    {"合計収支", 2000, kRight}, {"勝利日数", 1200, kRight}, {"敗北日数", 1200, kRight}, {"勝率", 1000, kRight},
};
constexpr GridColumn kKisyuColumns[] = {
    {"／", 800, FlexGrid::CenterCenter}, {"", 0, kRight}, {"機種名", 2500, kRight}, {"メーカー", 2000, kRight},
    {"合計収支", 2000, kRight}, {"勝利日数", 1200, kRight}, {"敗北日数", 1200, kRight}, {"勝率", 1000, kRight},
};

constexpr CategoryFilter kAreaFilter{Master::Area, "Cmb_Area", "すべての地域", "地域コードが不正です！", "A.AreaCd"};
constexpr CategoryFilter kMakerFilter{Master::Maker, "Cmb_Maker", "すべてのメーカー", "メーカーコードが不正です！", "M.MakerCd"};

// The model window is the shop window with every control outside the range frame 120
// twips further left and a lower inner height.
const CategoryReportSpec kMise{
    "Syusi_Mise", "店別収支",
    {11505, 6060, QRect(240, 120, 2655, 300), QRect(240, 600, 11055, 4575), QRect(1440, 5160, 8655, 855),
     DateRange::Lines::OneLine, QPoint(7560, 240), QPoint(240, 5400), QPoint(10200, 5400)},
    kMiseColumns,
    "SELECT MA.MiseCd, MAX(M.MiseName), MAX(A.AreaName), SUM(MA.Syusi)",
    "FROM (MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd",
    "MA.MiseCd",
    "FROM MainTbl AS MA", "MA.MiseCd",
    &kAreaFilter,
};

const CategoryReportSpec kKisyu{
    "Syusi_Kisyu", "機種別収支",
    {11505, 6000, QRect(120, 120, 2655, 300), QRect(120, 600, 11055, 4575), QRect(1320, 5160, 8655, 855),
     DateRange::Lines::OneLine, QPoint(7560, 240), QPoint(120, 5400), QPoint(10080, 5400)},
    kKisyuColumns,
    "SELECT MA.KisyuCd, MAX(K.KisyuName), MAX(M.MakerName), SUM(MA.Syusi)",
    "FROM (MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) LEFT JOIN MakerMst AS M ON K.MakerCd = M.MakerCd",
    "MA.KisyuCd",
    "FROM MainTbl AS MA", "MA.KisyuCd",
    &kMakerFilter,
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
