#include "rankings/RankingFill.h"

#include "list_kit/ReportFormat.h"
#include "platform/db/Db.h"
#include "platform/text/WideText.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "rankings/TopRecords.h"
#include "store/Globals.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace F = ReportFormat;

namespace {

// How each value is read and shown: the header, the selected expression, the cell text,
// and whether it is money (a text or bytes stored there is no amount, so not ranked).
struct FieldRule {
    const char* header;
    const char* column;
    QString (*text)(const QVariant&);
    bool money = false;
};

QString medals(const QVariant& v) { return F::WithUnit(v, QStringLiteral("枚")); }
QString runs(const QVariant& v) { return F::WithUnit(v, QStringLiteral("回")); }
// A balance carries "+" when positive, as a recovery does.
QString balance(const QVariant& v) { return F::RecoveryYen(v); }

const FieldRule& ruleOf(RankingField f) {
    static const FieldRule rules[] = {
        {"獲得枚数", "MA.Kakutoku", medals},
        {"実践日", "MA.WorkDate", F::YmdOf},
        {"地域", "A.AreaName", F::StoredText},
        {"店", "M.MiseName", F::StoredText},
        {"機種", "K.KisyuName", F::StoredText},
        {"収支", "MA.Syusi", balance, true},
        {"投資", "MA.Tousi", F::InvestmentYen, true},
        {"回収", "MA.Kaisyu", F::RecoveryYen, true},
        {"ＢＩＧ", "MA.BIG", runs},
        {"ＡＴ", "MA.AT", runs},
        {"ＲＥＧ", "MA.REG", runs},
        {"ＣＴ", "MA.CT", runs},
    };
    return rules[int(f)];
}

// The query of one ranking, for filling the grids one by one. Selects only the columns the
// ranking shows, so a ranking reads what it needs and no more. The best records are picked
// from the play records alone, in one pass that keeps the best RankingMax, and only those
// meet the masters for their names: joining first would look up the names of every record.
// Records with equal values follow in the order of entry.
QString queryOf(const Ranking& r) {
    QStringList selected;
    QStringList fromRecords{QStringLiteral("KanriNo")};
    const auto need = [&fromRecords](const QString& column) {
        if (!fromRecords.contains(column)) fromRecords << column;
    };
    for (const RankingColumn& c : r.columns) {
        const QString column = QLatin1String(ruleOf(c.field).column);
        selected << column;
        if (column.startsWith(QLatin1String("MA."))) need(column.mid(3));
        else if (column.startsWith(QLatin1String("K."))) need(QStringLiteral("KisyuCd"));
        else need(QStringLiteral("MiseCd"));  // the shop's name, and through the shop its area's
    }
    const FieldRule& rule = ruleOf(r.by);
    const QString by = QLatin1String(rule.column).mid(3);
    need(by);
    const QString direction = r.lowestFirst ? QString() : QStringLiteral(" DESC");
    const QString order = by + direction + QStringLiteral(", KanriNo");
    const QString ranked = rule.money ? QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(by)
                                      : by + QStringLiteral(" IS NOT NULL");
    return QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM (((SELECT ") +
           fromRecords.join(QStringLiteral(", ")) + QStringLiteral(" FROM MainTbl WHERE ") + ranked +
           QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT %1) AS MA ").arg(RankingMax) +
           QStringLiteral("LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
                          "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
                          "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd ORDER BY MA.") +
           by + direction + QStringLiteral(", MA.KanriNo");
}

QString placeText(int row) { return ToWide(QString::number(row)) + QStringLiteral("位"); }

}  // namespace

RankingGrid::RankingGrid(FlexGrid* g, const Ranking& r, bool userResizing)
    : grid(g), ranking(r), resizing(userResizing) {
    columns.push_back({"＼", 800, FlexGrid::RightCenter});
    for (const RankingColumn& c : r.columns) columns.push_back({ruleOf(c.field).header, c.width, FlexGrid::RightCenter});
}

GridLayout RankingGrid::layout() const { return GridLayout{columns, 1, resizing}; }

namespace {

// One row of a ranking: its place, then its columns' cells; `valueOf(k)` is the value of
// the ranking's k-th column.
template <class ValueOf>
void writeRow(const RankingGrid& g, int row, const ValueOf& valueOf) {
    FlexGrid& grid = *g.grid;
    grid.setTextMatrix(row, 0, placeText(row));
    for (size_t k = 0; k < g.ranking.columns.size(); ++k)
        grid.setTextMatrix(row, int(k) + 1, ruleOf(g.ranking.columns[k].field).text(valueOf(k)));
}

// One ranking at a time, each grid with its own query (see queryOf): the statuses of the
// header, from whichever grid fails first.
qint16 FillOneByOne(std::span<RankingGrid> grids, Db& db) {
    qint16 status = 0;
    bool failed = false;
    for (size_t i = 0; i < grids.size(); ++i) {
        const qint16 notFilled = qint16(2 * (i + 1));
        if (failed) {
            status = notFilled;
            continue;
        }
        RankingGrid& g = grids[i];
        const qint16 s = FillGrid(*g.grid, db, queryOf(g.ranking), {}, FillSteps{notFilled, notFilled, qint16(notFilled - 1)},
                                  [&g](int row, const Stmt& record) {
                                      writeRow(g, row, [&record](size_t k) { return record.value(int(k)); });
                                  });
        if (s > 0) failed = true;
        if (s != 0) status = s;
    }
    return status;
}

// A read transaction, so that the picking and the reading of the picked records see the
// file as it was at one moment; it ends before the function that made it returns.
class ReadTogether {
public:
    explicit ReadTogether(Db& db) : m_db(db), m_open(db.exec(QStringLiteral("BEGIN"))) {}
    ~ReadTogether() {
        if (m_open) m_db.exec(QStringLiteral("COMMIT"));
    }
    bool ok() const { return m_open; }

private:
    Db& m_db;
    bool m_open;
};

// Every grid at once: the best records of all rankings picked in one reading of the play
// records (TopRecords), then the picked records read with their names in one query, as
// the rankings' own queries would read them. False, with every grid as it was, when
// either step failed or the picking left the order to the database: the grids are then
// filled one by one, which finds the grid that fails and keeps the ones before it.
bool FillTogether(std::span<RankingGrid> grids, Db& db, qint16& status) {
    ReadTogether txn(db);
    if (!txn.ok()) return false;
    std::vector<TopRecords::Order> orders;
    for (const RankingGrid& g : grids)
        orders.push_back(
            {QLatin1String(ruleOf(g.ranking.by).column).mid(3), g.ranking.lowestFirst, ruleOf(g.ranking.by).money});
    const auto picked = TopRecords::Pick(db, orders, RankingMax);
    if (!picked) return false;

    // Each shown value read once, whichever grids show it.
    std::vector<RankingField> fields;
    for (const RankingGrid& g : grids)
        for (const RankingColumn& c : g.ranking.columns)
            if (std::find(fields.begin(), fields.end(), c.field) == fields.end()) fields.push_back(c.field);
    QStringList selected{QStringLiteral("MA.KanriNo")};
    for (RankingField f : fields) selected << QLatin1String(ruleOf(f).column);
    std::vector<qint64> wanted;
    for (const std::vector<qint64>& ranking : *picked)
        for (qint64 k : ranking)
            if (std::find(wanted.begin(), wanted.end(), k) == wanted.end()) wanted.push_back(k);
    QStringList marks(wanted.size(), QStringLiteral("?"));
    Stmt q(db, QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ((MainTbl AS MA LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd) "
                                  "LEFT JOIN MiseMst AS M ON MA.MiseCd = M.MiseCd) "
                                  "LEFT JOIN AreaMst AS A ON M.AreaCd = A.AreaCd WHERE MA.KanriNo IN (") +
                   marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q.bindAll(QVariantList(wanted.begin(), wanted.end()));
    if (!q.ok()) return false;
    QHash<qint64, std::vector<QVariant>> records;
    records.reserve(qsizetype(wanted.size()));
    while (q.next()) {
        std::vector<QVariant>& values = records[q.toInt(0)];
        values.reserve(fields.size());
        for (int col = 1; col <= int(fields.size()); ++col) values.push_back(q.value(col));
    }
    if (q.failed() || records.size() != qsizetype(wanted.size())) return false;

    status = 0;
    for (size_t i = 0; i < grids.size(); ++i) {
        const std::vector<qint64>& ranking = (*picked)[i];
        if (ranking.empty()) {
            status = -1;
            continue;
        }
        const RankingGrid& g = grids[i];
        g.grid->setRows(int(ranking.size()) + 1);
        for (int row = 1; row <= int(ranking.size()); ++row) {
            const std::vector<QVariant>& values = records[ranking[size_t(row - 1)]];
            writeRow(g, row, [&](size_t k) {
                const RankingField f = g.ranking.columns[k].field;
                return values[size_t(std::find(fields.begin(), fields.end(), f) - fields.begin())];
            });
        }
    }
    return true;
}

}  // namespace

qint16 FillRankings(std::span<RankingGrid> grids) {
    for (RankingGrid& g : grids) {
        g.grid->Clear();
        g.grid->setRows(2);
    }
    // One connection for every grid, as the rankings are read from one file together.
    Db db;
    db.open(MdbPath);
    qint16 status = 0;
    if (db.isOpen()) {
        if (FillTogether(grids, db, status)) return status;
        // Another program holds the file: asking again ranking by ranking would only wait
        // for it once more. The first grid fails as its own query would have.
        if (db.lastErrorBusy()) return qint16(2 * grids.size());
    }
    return FillOneByOne(grids, db);
}

RankingWindow::RankingWindow(QWidget* parent, const char* name, const char* caption, int width, int height)
    : ReportWindow(parent) {
    setObjectName(QLatin1String(name));
    setWindowTitle(QString::fromUtf8(caption));
    setFixedSize(Twips(width), Twips(height));
    m_noDataNotice = false;
}

FlexGrid* RankingWindow::addGrid(const Ranking& ranking, bool userResizing, int left, int top, int width, int height) {
    const QString name = m_grids.empty() ? QStringLiteral("MSHFlexGrid_Kensaku")
                                         : QStringLiteral("MSHFlexGrid_Kensaku%1").arg(m_grids.size() + 1);
    FlexGrid* g = FormControls::named(new FlexGrid(this), name);
    g->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
    m_grids.emplace_back(g, ranking, userResizing);
    return g;
}

QLabel* RankingWindow::addLabel(const QString& name, const char* caption, int left, int top, int width) {
    return FormControls::label(this, name, QString::fromUtf8(caption), Twips(left), Twips(top), Twips(width), Twips(255));
}

void RankingWindow::addCloseButton(int left, int top) {
    Cmd_Close = FormControls::button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(left), Twips(top),
                                     Twips(1095), Twips(495));
    QWidget* previous = Cmd_Close;
    for (const RankingGrid& g : m_grids) {
        setTabOrder(previous, g.grid);
        previous = g.grid;
    }
    Cmd_Close->setFocus();
    connect(Cmd_Close, &QPushButton::clicked, this, &RankingWindow::Cmd_Close_Click);
}

void RankingWindow::Cmd_Close_Click() { reject(); }

void RankingWindow::Set_Grid() {
    for (const RankingGrid& g : m_grids) SetUpGrid(*g.grid, g.layout());
}

qint16 RankingWindow::Disp_Grid() { return FillRankings(m_grids); }

void RankingWindow::Set_GridTitle() {
    for (const RankingGrid& g : m_grids) WriteGridTitle(*g.grid, g.layout());
}

void FourRankingWindow::addRanking(const char* caption, const Ranking& ranking, bool userResizing, const Place& at) {
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    FlexGrid** grids[] = {&MSHFlexGrid_Kensaku, &MSHFlexGrid_Kensaku2, &MSHFlexGrid_Kensaku3, &MSHFlexGrid_Kensaku4};
    const size_t k = m_grids.size();
    if (k >= std::size(grids)) return;
    *labels[k] = addLabel(QStringLiteral("Label%1").arg(k + 1), caption, at.left, at.labelTop, at.width);
    *grids[k] = addGrid(ranking, userResizing, at.left, at.gridTop, at.width, at.height);
}
