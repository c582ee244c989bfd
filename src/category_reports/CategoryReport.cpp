#include "category_reports/CategoryReport.h"

#include "list_kit/ReportFormat.h"
#include "list_kit/WinLoss.h"
#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/text/WideText.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

// Read statuses of the display.
constexpr qint16 kRowFailed = 4;
constexpr qint16 kListFailed = 5;
constexpr qint16 kOpenFailed = 6;

// The labels after the six date lists, in screen order: 年 月 日 ～ 年 月 日.
constexpr std::array<int, 6> kLabelIndex = {1, 2, 3, 5, 0, 4};

const QString& listOrder(Master m) { return m == Master::Maker ? MakerOrder : AreaOrder; }

QRect twips(const QRect& r) { return {Twips(r.x()), Twips(r.y()), Twips(r.width()), Twips(r.height())}; }

}  // namespace

CategoryReport::CategoryReport(QWidget* parent, const CategoryReportSpec& spec, std::function<QDate()> today)
    : ReportWindow(parent), m_spec(spec), m_today(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    m_noDataNotice = false;
    const CategoryReportForm& f = spec.form;
    setObjectName(QString::fromUtf8(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFixedSize(Twips(f.width), Twips(f.height));

    if (spec.filter) {
        Cmb_Filter = combo(this, QString::fromUtf8(spec.filter->comboName), Twips(f.filter.x()), Twips(f.filter.y()),
                           Twips(f.filter.width()));
    }
    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(twips(f.grid));

    Range = std::make_unique<DateRange>(this, f.frame, f.lines, kLabelIndex);
    Cmd_ReDisp = button(Range->Frm_Hani, QStringLiteral("Cmd_ReDisp"), QStringLiteral("再表示"), Twips(f.reDisp.x()),
                        Twips(f.reDisp.y()), Twips(975), Twips(495));
    Cmd_Detail = button(this, QStringLiteral("Cmd_Detail"), QStringLiteral("詳細"), Twips(f.detail.x()), Twips(f.detail.y()),
                        Twips(1095), Twips(495));
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(f.close.x()), Twips(f.close.y()),
                       Twips(1095), Twips(495));

    const DateRange& r = *Range;
    if (Cmb_Filter) setKeyboardOrder({Cmb_Filter, MSHFlexGrid_Kensaku});
    setKeyboardOrder({MSHFlexGrid_Kensaku, Cmd_Detail, r.Opt_Hani[0], r.Opt_Hani[1], r.Cmb_M_Date[0], r.Cmb_M_Date[1],
                      r.Cmb_M_Date[2], r.Cmb_M_Date[3], r.Cmb_M_Date[4], r.Cmb_M_Date[5], Cmd_ReDisp, Cmd_Close});

    if (Cmb_Filter) connect(Cmb_Filter, &EditCombo::Click, this, &CategoryReport::Cmb_Filter_Click);
    connect(Cmd_ReDisp, &QPushButton::clicked, this, &CategoryReport::Cmd_ReDisp_Click);
    connect(Cmd_Detail, &QPushButton::clicked, this, &CategoryReport::Cmd_Detail_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &CategoryReport::Cmd_Close_Click);
}

void CategoryReport::Disp_Init() {
    Range->Fill(m_today());
    if (!m_spec.filter) {
        ReportWindow::Disp_Init();
        return;
    }
    // The filter list in the user's order, "all" first; a database that cannot be read
    // leaves "all" alone, and the first display then reports the failure.
    Set_Grid();
    const CategoryFilter& filter = *m_spec.filter;
    Cmb_Filter->Clear();
    Cmb_Filter->AddItem(QString::fromUtf8(filter.allText));
    Db db;
    if (db.open(MdbPath)) {
        bool ok = true;
        Cmb_Filter->AddItems(ReadMasterItems(db, filter.master, listOrder(filter.master), &ok));
    }
    // Choosing "all" is the first display.
    Cmb_Filter->setCurrentIndex(0);
    Cmb_Filter_Click();
    Set_GridTitle();
}

void CategoryReport::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, GridLayout{m_spec.columns, 1}); }

void CategoryReport::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, GridLayout{m_spec.columns, 1}); }

void CategoryReport::Cmd_ReDisp_Click() { Redisplay(false); }

void CategoryReport::Cmb_Filter_Click() { Redisplay(false); }

bool CategoryReport::readFilter(QString& code) const {
    code.clear();
    if (!m_spec.filter) return true;
    const QString text = Cmb_Filter->Text();
    if (text.trimmed() == QString::fromUtf8(m_spec.filter->allText)) return true;
    // The code is the entry's first five characters as they stand; a shorter text is a
    // code of its own length (and the empty text no filter).
    code = text.left(5);
    if (Chk_Num(code) == 0) {
        MsgBox(QString::fromUtf8(m_spec.filter->refusal), MsgBoxStyle::Exclamation);
        return false;
    }
    return true;
}

qint16 CategoryReport::Disp_Grid() {
    // A refused filter or date leaves the list, its colours and the pointer as they were.
    QString filterCode;
    if (!readFilter(filterCode)) return 0;
    if (!Range->Read_Hani()) return 0;
    Mouse_Wait();
    const qint16 status = fill(filterCode);
    Mouse_Normal();
    return status;
}

std::optional<QByteArray> CategoryReport::gatherFigures(Db& db, const QString& days, const QVariantList& params) const {
    Stmt q(db, QStringLiteral("SELECT %1, MA.WorkDate, MA.Syusi %2").arg(QLatin1String(m_spec.key), days));
    for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
    if (!q.ok()) return std::nullopt;

    using Sum = WinLoss::WholeYenSum;
    // The entries by code as first met (the one without a code kept apart), and per entry
    // its balances by date, the date as its six numbers in one (-1 for none). The records
    // of an entry mostly come in date order, so a balance usually adds to the entry's last
    // date or starts a new one; an entry whose dates came out of order is put in order
    // afterwards.
    struct Code {
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
        using is_transparent = void;
    };
    std::vector<std::optional<std::string>> codes;
    std::unordered_map<std::string, quint32, Code, std::equal_to<>> entryOf;
    std::optional<quint32> nullEntry;
    struct Dated {
        qint64 date;
        Sum sum;
    };
    struct Days {
        std::vector<Dated> dates;
        bool ordered = true;
    };
    std::vector<Days> dayOf;
    quint32 last = 0;
    while (q.next()) {
        quint32 e;
        if (q.isNull(0)) {
            if (!nullEntry) {
                nullEntry = quint32(codes.size());
                codes.emplace_back();
            }
            e = *nullEntry;
        } else {
            const QByteArrayView v = q.utf8(0);
            const std::string_view code(v.data(), size_t(v.size()));
            if (!codes.empty() && codes[last] && *codes[last] == code) {
                e = last;  // the records of one entry often come together
            } else if (const auto it = entryOf.find(code); it != entryOf.end()) {
                e = it->second;
            } else {
                e = quint32(codes.size());
                codes.emplace_back(std::string(code));
                entryOf.emplace(std::string(code), e);
            }
        }
        last = e;
        qint64 date = -1;
        if (!q.isNull(1)) {
            // A stored date of the usual form is fully given by its numbers; any other
            // text is left to the grouped query.
            int f[6];
            if (!DateText::fields(q.utf8(1), f)) return std::nullopt;
            date = ((((qint64(f[0]) * 100 + f[1]) * 100 + f[2]) * 100 + f[3]) * 100 + f[4]) * 100 + f[5];
        }
        if (dayOf.size() < codes.size()) dayOf.resize(codes.size());
        Days& days = dayOf[e];
        if (days.dates.empty() || days.dates.back().date != date) {
            if (!days.dates.empty() && date < days.dates.back().date) days.ordered = false;
            days.dates.push_back({date, {}});
        }
        if (!days.dates.back().sum.add(q.value(2))) return std::nullopt;
    }
    if (q.failed()) return std::nullopt;

    struct Figures {
        Sum total;
        qint64 wins = 0, losses = 0;
    };
    std::vector<Figures> figures(codes.size());
    for (size_t e = 0; e < dayOf.size(); ++e) {
        std::vector<Dated>& dates = dayOf[e].dates;
        if (!dayOf[e].ordered) {
            // Balances of one date met apart are summed into one day.
            std::stable_sort(dates.begin(), dates.end(), [](const Dated& a, const Dated& b) { return a.date < b.date; });
            size_t out = 0;
            for (size_t i = 0; i < dates.size(); ++i) {
                if (out > 0 && dates[out - 1].date == dates[i].date) {
                    if (dates[i].sum.any && !dates[out - 1].sum.add(dates[i].sum.value)) return std::nullopt;
                } else {
                    dates[out++] = dates[i];
                }
            }
            dates.resize(out);
        }
        Figures& f = figures[e];
        for (const Dated& d : dates) {
            if (!d.sum.any) continue;
            if (!f.total.add(d.sum.value)) return std::nullopt;
            f.wins += d.sum.value > 0;
            f.losses += d.sum.value < 0;
        }
    }

    // Per entry [code, total, win days, loss days], as the grouped query gives them.
    QJsonArray out;
    for (size_t i = 0; i < codes.size(); ++i) {
        const Figures& f = figures[i];
        out.append(QJsonArray{codes[i] ? QJsonValue(QString::fromStdString(*codes[i])) : QJsonValue(QJsonValue::Null),
                              f.total.any ? QJsonValue(f.total.value) : QJsonValue(QJsonValue::Null),
                              QJsonValue(f.wins), QJsonValue(f.losses)});
    }
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

qint16 CategoryReport::fill(const QString& filterCode) {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    g.Clear();
    g.setRows(2);
    Db db;
    if (!db.open(MdbPath)) return kOpenFailed;

    // Every row in one reading: per entry and date the day balance, then per entry the
    // total and the days above and below 0, then the names of each entry, ranked by the
    // total. The names and the filter depend on the code alone, so they are joined to the
    // few entries rather than to every record; the filter only picks whole rows. A total
    // is the sum of the entry's day balances, null when none of its records has a balance.
    //
    // The per-entry figures are first gathered from the records in whole yen, which spares
    // the database sorting every record by entry and date; where that cannot give what the
    // grouped query gives (a balance with a fraction, a sum past 64 bits) the query does.
    const QString days = QString::fromLatin1(m_spec.days).arg(Range->WhereHani());
    QVariantList params = Range->HaniParams();
    QString entries;
    if (const std::optional<QByteArray> gathered = gatherFigures(db, days, params)) {
        entries = QStringLiteral("r(c, t, w, l) AS (SELECT value ->> 0, value ->> 1, value ->> 2, value ->> 3 "
                                 "FROM json_each(?))");
        params = {QString::fromUtf8(*gathered)};
    } else {
        entries = QStringLiteral("d(c, s) AS (SELECT %1, SUM(MA.Syusi) %2 GROUP BY %1, MA.WorkDate), "
                                 "r(c, t, w, l) AS (SELECT c, SUM(s), SUM(CASE WHEN s > 0 THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN s < 0 THEN 1 ELSE 0 END) FROM d GROUP BY c)")
                      .arg(QLatin1String(m_spec.key), days);
    }
    QString where;
    if (!filterCode.isEmpty()) {
        where = QStringLiteral("WHERE %1 = ? ").arg(QLatin1String(m_spec.filter->column));
        params << filterCode;
    }
    const QString sql = QStringLiteral("WITH %1 SELECT r.c, %2, r.t, r.w, r.l FROM r %3 %4ORDER BY r.t DESC, r.c")
                            .arg(entries, QLatin1String(m_spec.names), QLatin1String(m_spec.nameJoins), where);
    const int names = nameCount(), total = totalColumn();
    Stmt q(db, sql);
    for (int i = 0; i < params.size(); ++i) q.bind(i + 1, params[i]);
    if (!q.ok()) return kListFailed;

    int row = 1;
    while (q.next()) {
        if (row > 1) g.setRows(g.Rows() + 1);
        g.setTextMatrix(row, 0, ToWide(QString::number(row)) + QStringLiteral("位"));
        const QString code = F::StoredText(q.value(0));
        g.setTextMatrix(row, 1, code);
        for (int i = 0; i < names; ++i) g.setTextMatrix(row, 2 + i, F::StoredText(q.value(1 + i)));
        const QVariant sum = q.value(1 + names);
        if (sum.isNull()) {
            g.setTextMatrix(row, total, QStringLiteral("-----"));
        } else {
            if (F::SignOf(sum) < 0) g.setCellForeColor(row, total, VbColors::Red);
            g.setTextMatrix(row, total, F::Yen(sum));
        }
        WinLoss::WriteCells(g, row, total + 1, {qint32(q.toInt(2 + names)), qint32(q.toInt(3 + names))});
        ++row;
    }
    if (q.failed()) return row == 1 ? kListFailed : kRowFailed;
    return 0;
}

void CategoryReport::Cmd_Detail_Click() {
    const FlexGrid& g = *MSHFlexGrid_Kensaku;
    const int r = g.Row();
    if (r < 1) return;
    QStringList names;
    for (int i = 0; i < nameCount(); ++i) names << g.TextMatrix(r, 2 + i);
    openDetail(g.TextMatrix(r, 1), names);
}

void CategoryReport::Cmd_Close_Click() { reject(); }
