// The event search matches every event rule against a date into TmpTbl and lists the
// matches at every opening and every search. Its opening (tomorrow's events) is measured
// next to the plain SQL that does the same on the same file: TmpTbl emptied and refilled
// with the matching rules in one transaction, then the list read. On copies of the samples
// of 10^5 and 10^6 records (support/FillVsSql.h); the rules are the same in both.
#include "events/Ibe_Kensaku.h"
#include "support/FillVsSql.h"

namespace {

void registerAll() {
    // Opened on 2025/12/11, it lists Friday 2025/12/12: the second Friday, not a month's end.
    AddFillVsSql<Ibe_Kensaku>(
        "Ibe_Kensaku",
        [](const QString&) {
            return std::make_unique<Ibe_Kensaku>(nullptr, [] { return QDateTime(QDate(2025, 12, 11), QTime(12, 0)); });
        },
        [](const QString&) {
            return std::vector<PlainSql>{
                {QStringLiteral("BEGIN IMMEDIATE")},
                {QStringLiteral("DELETE FROM TmpTbl")},
                {QStringLiteral("INSERT INTO TmpTbl (MainCd, EdaCd) SELECT IbentCd, EdaCd FROM IbentMst "
                                "WHERE (Ptn = '1' AND Data = '12') OR (Ptn = '2' AND Data = '6') "
                                "OR (Ptn = '3' AND Data = '26') OR (Ptn = '4' AND Data = '1212') "
                                "OR (Ptn = '6' AND DataDate = '2025-12-12 00:00:00')")},
                {QStringLiteral("COMMIT")},
                {QStringLiteral("SELECT I.IbentCd, I.IbentName, M.MiseName, A.AreaName, I.Rank, I.Comment, I.Ptn, "
                                "I.Data, I.DataDate FROM TmpTbl AS T "
                                "INNER JOIN IbentMst AS I ON T.EdaCd = I.EdaCd AND T.MainCd = I.IbentCd "
                                "LEFT JOIN MiseMst AS M ON I.MiseCd = M.MiseCd "
                                "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd ORDER BY I.Rank DESC")},
            };
        },
        [](Ibe_Kensaku& w) { w.Form_Load(); }, true);
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
