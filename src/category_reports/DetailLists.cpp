#include "category_reports/DetailLists.h"

#include <QLabel>

namespace {

const DetailNameColumn kKisyuName[] = {{"機種名", 2500, "K.KisyuName"}};
const DetailNameColumn kMiseName[] = {{"店名", 2500, "M.MiseName"}};

const DetailListSpec kMiseSpec{"FROM MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd", kKisyuName};
const DetailListSpec kKisyuSpec{"FROM MainTbl AS MA LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd", kMiseName};

const DetailWindowForm kMiseForm{
    .width = 10665, .height = 5955, .grid = QRect(240, 600, 10215, 4575), .buttonsTop = 5280,
    .chartLeft = 240, .closeLeft = 9360, .totalsLeft = 1560, .totalsTop = 5400,
};
const DetailWindowForm kKisyuForm{
    .width = 10470, .height = 5760, .grid = QRect(120, 480, 10215, 4575), .buttonsTop = 5160,
    .chartLeft = 120, .closeLeft = 9240, .totalsLeft = 1560, .totalsTop = 5280,
};

// The records of `column` equal to the handed code; those without one for a blank code.
RecordCondition codeCondition(const char* column, const QString& code) {
    if (code.trimmed().isEmpty()) return {QStringLiteral("WHERE %1 IS NULL").arg(QLatin1String(column)), {}};
    return {QStringLiteral("WHERE %1 = ?").arg(QLatin1String(column)), {code}};
}

}  // namespace

Syusi_MiseDetail::Syusi_MiseDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_MiseDetail"), QStringLiteral("店別収支詳細"), kMiseForm, kMiseSpec) {
    Lbl_MiseName = nameLabel(QStringLiteral("Lbl_MiseName"), 480, 240, 3015);
    Lbl_AreaName = nameLabel(QStringLiteral("Lbl_AreaName"), 3960, 240, 3015);
}

void Syusi_MiseDetail::Disp_Init() {
    Lbl_MiseName->setText(QStringLiteral("店名：") + MiseDetailMiseName);
    Lbl_AreaName->setText(QStringLiteral("地域名：") + MiseDetailAreaName);
    DetailListWindow::Disp_Init();
}

RecordCondition Syusi_MiseDetail::condition() const { return codeCondition("MA.MiseCd", MiseDetailMiseCd); }

Syusi_KisyuDetail::Syusi_KisyuDetail(QWidget* parent)
    : DetailListWindow(parent, QStringLiteral("Syusi_KisyuDetail"), QStringLiteral("機種別収支詳細"), kKisyuForm, kKisyuSpec) {
    Lbl_KisyuName = nameLabel(QStringLiteral("Lbl_KisyuName"), 360, 120, 3015);
    Lbl_MakerName = nameLabel(QStringLiteral("Lbl_MakerName"), 3840, 120, 3015);
}

void Syusi_KisyuDetail::Disp_Init() {
    Lbl_KisyuName->setText(QStringLiteral("機種名：") + KisyuDetailKisyuName);
    Lbl_MakerName->setText(QStringLiteral("メーカー名：") + KisyuDetailMakerName);
    DetailListWindow::Disp_Init();
}

RecordCondition Syusi_KisyuDetail::condition() const { return codeCondition("MA.KisyuCd", KisyuDetailKisyuCd); }
