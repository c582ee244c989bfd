#include "list_kit/DetailList.h"

#include "list_kit/ReportFormat.h"
#include "platform/db/Db.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

// Read statuses of the fill.
constexpr qint16 kOpenFailed = 4;
constexpr qint16 kListFailed = 3;
constexpr qint16 kAfterListFailed = 2;

// The play days of the listed rows, counted as they are read: the rows come ordered by
// date, so equal dates follow each other. A record without a date is a play day of its
// own, as it is a group of the list.
class PlayDays {
public:
    void add(const Stmt& q, int col) {
        if (q.isNull(col)) {
            m_undated = true;
            return;
        }
        const QByteArrayView d = q.utf8(col);
        if (m_dates == 0 || d != QByteArrayView(m_last)) {
            ++m_dates;
            m_last = d.toByteArray();
        }
    }
    qint32 count() const { return m_dates + (m_undated ? 1 : 0); }

private:
    qint32 m_dates = 0;
    bool m_undated = false;
    QByteArray m_last;
};

// A total in whole yen ("0" format: halves away from zero); no amount at all is "0円".
QString totalText(const CurrencySum& sum) {
    return F::Yen(sum.result().value_or(Currency::fromYen(0)).roundedHalfAway());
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
    // A name is shown as it is stored, never read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

void DetailListWindow::showName(QLabel* label, const QString& text) const {
    // A label would clip a long name at its edge, through the middle of a character.
    label->setText(label->fontMetrics().elidedText(text, MSHFlexGrid_Kensaku->textElideMode(),
                                                    label->contentsRect().width()));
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

    // The rows as they are read; the play days and the two totals are summed on the way,
    // so the records are read once. An amount no money can be shows as none, and the
    // totals are then not written, as when they leave 64 bits of whole yen.
    bool failed = false, totalsFailed = false;
    std::vector<std::optional<Currency>> balances;  // of the rows 1, 2, ... as listed
    PlayDays playDays;
    CurrencySum tousi, kaisyu;
    // The grid keeps the stored values and makes each cell's text (and colour) when shown.
    const auto dateColor = [](const QVariant& v) {
        const QDate d = F::DateOf(v);
        return d.isValid() ? F::WeekdayColor(d) : 0L;
    };
    const auto yen = [](const QVariant& v) { return F::Yen(v); };
    g.setColFormat(0, F::YmdWeekdayOf, dateColor);
    for (int col : {balanceCol, runningCol}) g.setColFormat(col, yen, [](const QVariant& v) { return F::BalanceColorOf(v); });
    for (int col : {runningCol + 1, runningCol + 2}) g.setColFormat(col, yen);
    {
        Stmt q(db, sql);
        q.bindAll(c.params);
        if (!q.ok()) return kListFailed;
        if (!q.next()) return q.failed() ? kListFailed : qint16(0);
        int row = 1;
        std::optional<Currency> syusi, t, k;
        do {
            if (row > 1) g.setRows(g.Rows() + 1);
            const QVariant date = q.value(0);
            g.setValueMatrix(row, 0, date);
            for (int i = 0; i < names; ++i) g.setTextMatrix(row, 1 + i, F::StoredText(q.value(1 + i)).trimmed());
            const bool amounts = ReadCurrency(q, 1 + names, syusi) & ReadCurrency(q, 2 + names, t) &
                                 ReadCurrency(q, 3 + names, k);
            g.setValueMatrix(row, balanceCol, q.value(1 + names));
            g.setValueMatrix(row, runningCol + 1, q.value(2 + names));
            g.setValueMatrix(row, runningCol + 2, q.value(3 + names));
            balances.push_back(syusi);
            playDays.add(q, 0);
            if (!amounts || !tousi.add(t) || !kaisyu.add(k)) totalsFailed = true;
            ++row;
        } while (q.next());
        failed = q.failed();
    }

    // The running balance from the oldest record up, in whole yen (a half goes to the even
    // neighbour). After a reading error only the bottom row gets one: the rows above it
    // lack records.
    Currency running;
    for (int row = int(balances.size()); row >= 1; --row) {
        if (const std::optional<Currency>& b = balances[size_t(row - 1)]) {
            const std::optional<Currency> sum = running + *b;
            if (!sum) {
                failed = true;
                break;
            }
            running = sum->roundedHalfEven();
        }
        // Whole yen within 64 bits: the sum above fails before it leaves them.
        g.setValueMatrix(row, runningCol, QVariant(qlonglong(running.wholeYen())));
        if (failed) break;
    }

    // A failure anywhere leaves the three boxes unwritten; totals that cannot be summed
    // leave the two amounts.
    if (failed) return kAfterListFailed;
    Txt_SouKadou->setText(F::DaysText(playDays.count()));
    if (totalsFailed) return kAfterListFailed;
    Txt_SouTousi->setText(totalText(tousi));
    Txt_SouKaisyu->setText(totalText(kaisyu));
    return 0;
}
