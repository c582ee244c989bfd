#include "list_kit/WinLoss.h"

#include "list_kit/ReportFormat.h"
#include "platform/db/Db.h"
#include "platform/ui/FlexGrid.h"
#include "store/SharedRoutines.h"

namespace WinLoss {

namespace {

// The figures per key from `days`, a query of one row per key and date: the key `k` and
// the day balance `s`.
std::optional<QHash<QString, Figures>> figuresOf(Db& db, const QString& days, const Scope& scope) {
    // Per key the balance, the running balance in key order and the days above and below
    // 0. A date whose balances are all missing has a null day balance and counts as neither.
    const QString sql = QStringLiteral(
                            "SELECT k, SUM(s), SUM(SUM(s)) OVER (ORDER BY k), "
                            "SUM(CASE WHEN s > 0 THEN 1 ELSE 0 END), SUM(CASE WHEN s < 0 THEN 1 ELSE 0 END) "
                            "FROM (%1) GROUP BY k")
                            .arg(days);
    Stmt q(db, sql);
    for (int i = 0; i < scope.params.size(); ++i) q.bind(i + 1, scope.params[i]);
    if (!q.ok()) return std::nullopt;
    QHash<QString, Figures> out;
    while (q.next())
        out.insert(q.isNull(0) ? QString() : q.toText(0),
                   Figures{q.value(1), q.value(2), Days{qint32(q.toInt(3)), qint32(q.toInt(4))}});
    if (q.failed()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<QHash<QString, Figures>> FiguresByKey(Db& db, const QString& keyExpr, const Scope& scope) {
    return figuresOf(db,
                     QStringLiteral("SELECT %1 AS k, SUM(Syusi) AS s %2 %3 GROUP BY 1, WorkDate")
                         .arg(keyExpr, scope.from, scope.where),
                     scope);
}

std::optional<QHash<QString, Figures>> FiguresByDateKey(Db& db, const QString& keyOfDate, const Scope& scope) {
    return figuresOf(db,
                     QStringLiteral("SELECT %1 AS k, s FROM (SELECT WorkDate, SUM(Syusi) AS s %2 %3 GROUP BY WorkDate)")
                         .arg(keyOfDate, scope.from, scope.where),
                     scope);
}

std::optional<QHash<QString, Days>> CountByKey(Db& db, const QString& keyExpr, const Scope& scope) {
    const std::optional<QHash<QString, Figures>> figures = FiguresByKey(db, keyExpr, scope);
    if (!figures) return std::nullopt;
    QHash<QString, Days> out;
    for (auto it = figures->constBegin(); it != figures->constEnd(); ++it) out.insert(it.key(), it->days);
    return out;
}

std::optional<Days> Count(Db& db, const Scope& scope) {
    const std::optional<QHash<QString, Days>> byKey = CountByKey(db, QStringLiteral("0"), scope);
    if (!byKey) return std::nullopt;
    return byKey->value(QStringLiteral("0"));
}

QString DaysText(qint32 days) { return QString::number(days) + QStringLiteral("日"); }

QString RateText(const Days& d) {
    if (d.win <= 0) return ReportFormat::RateText(0);
    return ReportFormat::RateText(Round_Num(double(d.win) / double(d.win + d.loss), 3));
}

void WriteCells(FlexGrid& grid, int row, int winCol, const Days& d) {
    grid.setTextMatrix(row, winCol, DaysText(d.win));
    grid.setTextMatrix(row, winCol + 1, DaysText(d.loss));
    grid.setTextMatrix(row, winCol + 2, RateText(d));
}

}  // namespace WinLoss
