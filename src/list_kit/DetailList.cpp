#include "list_kit/DetailList.h"

#include "list_kit/ReportFormat.h"
#include "list_kit/WinLoss.h"
#include "platform/db/Db.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

// Read statuses of the fill.
constexpr qint16 kOpenFailed = 4;
constexpr qint16 kListFailed = 3;
constexpr qint16 kAfterListFailed = 2;

// A stored amount as a number; a null counts 0.
double amountOf(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong) return double(v.toLongLong());
    if (v.typeId() == QMetaType::Double && std::isfinite(v.toDouble())) return v.toDouble();
    return 0;
}

// A sum shown in whole yen ("0" format: halves away from zero); a sum of no value is "0円".
QString wholeYen(const QVariant& sum) {
    if (sum.typeId() == QMetaType::LongLong) return F::Yen(sum.toLongLong());
    return F::Yen(qint64(std::llround(amountOf(sum))));
}

// The play days and the two totals gathered from the listed rows as they are read, so that
// the common case needs no second reading of the records. It gives the figures the totals
// query would give only while every amount is a whole number and no sum leaves 64 bits;
// otherwise (a fraction, a text, an overflow, which the query itself reports) it gives none
// and the query decides.
class ListedTotals {
public:
    // `date` and the amounts of one row; the rows come ordered by date, so equal dates
    // follow each other.
    void add(const QVariant& date, const QVariant& tousi, const QVariant& kaisyu) {
        if (date.isNull()) {
            m_undated = true;
        } else {
            const QString d = date.toString();
            if (m_dates == 0 || d != m_lastDate) {
                ++m_dates;
                m_lastDate = d;
            }
        }
        m_exact = m_exact && m_tousi.add(tousi) && m_kaisyu.add(kaisyu);
    }
    bool exact() const { return m_exact; }
    // A record without a date is a play day of its own, as it is a group of the list.
    qint32 days() const { return m_dates + (m_undated ? 1 : 0); }
    QVariant tousi() const { return m_tousi.result(); }
    QVariant kaisyu() const { return m_kaisyu.result(); }

private:
    qint32 m_dates = 0;
    bool m_undated = false;
    QString m_lastDate;
    WinLoss::WholeYenSum m_tousi, m_kaisyu;
    bool m_exact = true;
};

void bindAll(Stmt& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
}

}  // namespace

DetailListWindow::DetailListWindow(QWidget* parent, const QString& objectName, const QString& caption,
                                   const DetailWindowForm& form, const DetailListSpec& spec)
    : ReportWindow(parent), m_spec(spec) {
    m_noDataNotice = false;
    m_columns.push_back({"稼動日", spec.dateWidth, FlexGrid::RightCenter});
    for (const DetailNameColumn& n : spec.names) m_columns.push_back({n.header, n.width, FlexGrid::RightCenter});
    m_columns.push_back({"収支", spec.balanceWidth, FlexGrid::RightCenter});
    m_columns.push_back({"積立収支", spec.runningWidth, FlexGrid::RightCenter});
    m_columns.push_back({"投資", spec.investmentWidth, FlexGrid::RightCenter});
    m_columns.push_back({"回収", spec.recoveryWidth, FlexGrid::RightCenter});

    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(Twips(form.width), Twips(form.height));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(form.grid.x()), Twips(form.grid.y()), Twips(form.grid.width()),
                                     Twips(form.grid.height()));

    // The totals line: each label with its box, at the same distances in every detail window.
    const int x = form.totalsLeft, y = Twips(form.totalsTop);
    Sou_Kadou = label(this, QStringLiteral("Sou_Kadou"), QStringLiteral("総稼動日数"), Twips(x), y, Twips(1035));
    Txt_SouKadou = textBox(this, QStringLiteral("Txt_SouKadou"), 32767, Twips(x + 1080), y, Twips(1095));
    Lbl_SouTousi = label(this, QStringLiteral("Lbl_SouTousi"), QStringLiteral("総投資"), Twips(x + 2400), y, Twips(675));
    Txt_SouTousi = textBox(this, QStringLiteral("Txt_SouTousi"), 32767, Twips(x + 3120), y, Twips(1575));
    Lbl_SouKaisyu = label(this, QStringLiteral("Lbl_SouKaisyu"), QStringLiteral("総回収"), Twips(x + 4920), y, Twips(675));
    Txt_SouKaisyu = textBox(this, QStringLiteral("Txt_SouKaisyu"), 32767, Twips(x + 5640), y, Twips(1575));
    for (QLineEdit* box : {Txt_SouKadou, Txt_SouTousi, Txt_SouKaisyu}) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const int by = Twips(form.buttonsTop);
    Cmd_Chart = button(this, QStringLiteral("Cmd_Chart"), QStringLiteral("グラフ"), Twips(form.chartLeft), by, Twips(1095), Twips(495));
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(form.closeLeft), by, Twips(1095), Twips(495));
    Cmd_Chart->setEnabled(false);

    setKeyboardOrder({MSHFlexGrid_Kensaku, Cmd_Chart, Txt_SouKadou, Txt_SouTousi, Txt_SouKaisyu, Cmd_Close});
    connect(Cmd_Chart, &QPushButton::clicked, this, &DetailListWindow::Cmd_Chart_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &DetailListWindow::Cmd_Close_Click);
}

QLabel* DetailListWindow::nameLabel(const QString& objectName, int left, int top, int width) {
    QLabel* l = label(this, objectName, QString(), Twips(left), Twips(top), Twips(width), Twips(255) + 4);
    QFont f = l->font();
    f.setPointSizeF(11.25);
    l->setFont(f);
    return l;
}

void DetailListWindow::setChartOpener(std::function<void()> open) {
    m_openChart = std::move(open);
    Cmd_Chart->setEnabled(bool(m_openChart));
}

void DetailListWindow::Cmd_Chart_Click() {
    if (m_openChart) m_openChart();
}

void DetailListWindow::Cmd_Close_Click() { reject(); }

void DetailListWindow::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, GridLayout{m_columns, 1}); }

void DetailListWindow::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, GridLayout{m_columns, 1}); }

qint16 DetailListWindow::Disp_Grid() {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    const RecordCondition c = condition();
    const QString where = c.where.isEmpty() ? QString() : c.where + u' ';
    g.Clear();
    g.setRows(2);

    Db db;
    if (!db.open(MdbPath)) return kOpenFailed;

    QString fields;
    for (const DetailNameColumn& n : m_spec.names) fields += QLatin1String(n.field) + QStringLiteral(", ");
    const QString sql = QStringLiteral("SELECT MA.WorkDate, ") + fields + QStringLiteral("MA.Syusi, MA.Tousi, MA.Kaisyu ") +
                        QLatin1String(m_spec.from) + u' ' + where + QStringLiteral("ORDER BY MA.WorkDate DESC, MA.KanriNo");
    const int names = int(m_spec.names.size());
    const int balanceCol = balanceColumn(), runningCol = runningColumn();

    bool failed = false;
    std::vector<double> balances;  // of the rows 1, 2, ... as listed
    ListedTotals totals;
    {
        Stmt q(db, sql);
        bindAll(q, c.params);
        if (!q.ok()) return kListFailed;
        if (!q.next()) return q.failed() ? kListFailed : qint16(0);
        int row = 1;
        do {
            if (row > 1) g.setRows(g.Rows() + 1);
            const QVariant date = q.value(0);
            const QDate d = F::DateOf(date);
            if (d.isValid()) g.setCellForeColor(row, 0, F::WeekdayColor(d));
            g.setTextMatrix(row, 0, F::YmdWeekdayOf(date));
            for (int i = 0; i < names; ++i) g.setTextMatrix(row, 1 + i, F::StoredText(q.value(1 + i)).trimmed());
            const QVariant syusi = q.value(1 + names);
            if (F::SignOf(syusi) < 0) g.setCellForeColor(row, balanceCol, VbColors::Red);
            g.setTextMatrix(row, balanceCol, F::Yen(syusi));
            g.setTextMatrix(row, runningCol + 1, F::Yen(q.value(2 + names)));
            g.setTextMatrix(row, runningCol + 2, F::Yen(q.value(3 + names)));
            balances.push_back(amountOf(syusi));
            totals.add(date, q.value(2 + names), q.value(3 + names));
            ++row;
        } while (q.next());
        failed = q.failed();
    }

    // The running balance from the oldest record up, in whole yen (a half goes to the even
    // neighbour) and in 64 bits, so a long history of large amounts cannot overflow it.
    // After a reading error only the bottom row gets one: the rows above it lack records.
    qint64 running = 0;
    for (int row = int(balances.size()); row >= 1; --row) {
        running = RoundHalfEven(double(running) + balances[size_t(row - 1)]);
        if (running < 0) g.setCellForeColor(row, runningCol, VbColors::Red);
        g.setTextMatrix(row, runningCol, F::Yen(running));
        if (failed) break;
    }

    if (!failed && totals.exact()) {
        Txt_SouKadou->setText(WinLoss::DaysText(totals.days()));
        Txt_SouTousi->setText(wholeYen(totals.tousi()));
        Txt_SouKaisyu->setText(wholeYen(totals.kaisyu()));
        return 0;
    }
    writeTotals(db, c, failed);
    return failed ? kAfterListFailed : qint16(0);
}

// The play days and the totals over the same records as the list, in one reading. A failure
// anywhere before leaves all three boxes unwritten; a failure of the totals leaves the two
// amounts. A record without a date is a play day of its own, as it is a group of the list.
void DetailListWindow::writeTotals(Db& db, const RecordCondition& c, bool& failed) {
    if (failed) return;
    const QString from = QLatin1String(m_spec.from) + u' ' + c.where;
    const QString days = QStringLiteral("COUNT(DISTINCT MA.WorkDate) + COALESCE(MAX(MA.WorkDate IS NULL), 0)");
    {
        Stmt q(db, QStringLiteral("SELECT %1, SUM(MA.Tousi), SUM(MA.Kaisyu) ").arg(days) + from);
        bindAll(q, c.params);
        if (q.ok() && q.next()) {
            Txt_SouKadou->setText(WinLoss::DaysText(qint32(q.toInt(0))));
            Txt_SouTousi->setText(wholeYen(q.value(1)));
            Txt_SouKaisyu->setText(wholeYen(q.value(2)));
            return;
        }
    }
    // The totals cannot be read: the play days alone, if they can.
    failed = true;
    Stmt q(db, QStringLiteral("SELECT %1 ").arg(days) + from);
    bindAll(q, c.params);
    if (q.ok() && q.next()) Txt_SouKadou->setText(WinLoss::DaysText(qint32(q.toInt(0))));
}
