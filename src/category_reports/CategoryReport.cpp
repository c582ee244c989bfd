#include "category_reports/CategoryReport.h"

#include "list_kit/ReportFormat.h"
#include "platform/db/Db.h"
#include "platform/text/WideText.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/MasterCodeList.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QRadioButton>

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
    for (const CategoryGridColumn& c : spec.columns) {
        if (c.role == CategoryColumn::Name) m_nameColumns << int(m_gridColumns.size());
        m_gridColumns.push_back(c.column);
    }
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
    // The shop and model lists: the filter, the list, "詳細", the range, "閉じる". The area
    // and maker lists, without a filter, take the range first and "詳細" after it.
    if (Cmb_Filter) {
        setKeyboardOrder({Cmb_Filter, MSHFlexGrid_Kensaku, Cmd_Detail, r.Opt_Hani[0], r.Opt_Hani[1], r.Cmb_M_Date[0],
                          r.Cmb_M_Date[1], r.Cmb_M_Date[2], r.Cmb_M_Date[3], r.Cmb_M_Date[4], r.Cmb_M_Date[5], Cmd_ReDisp,
                          Cmd_Close});
    } else {
        setKeyboardOrder({MSHFlexGrid_Kensaku, r.Opt_Hani[0], r.Opt_Hani[1], r.Cmb_M_Date[0], r.Cmb_M_Date[1],
                          r.Cmb_M_Date[2], r.Cmb_M_Date[3], r.Cmb_M_Date[4], r.Cmb_M_Date[5], Cmd_ReDisp, Cmd_Detail,
                          Cmd_Close});
    }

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

int CategoryReport::columnOf(CategoryColumn role) const {
    for (size_t i = 0; i < m_spec.columns.size(); ++i)
        if (m_spec.columns[i].role == role) return int(i);
    return -1;
}

void CategoryReport::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, GridLayout{m_gridColumns, 1}); }

void CategoryReport::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, GridLayout{m_gridColumns, 1}); }

void CategoryReport::Cmd_ReDisp_Click() { Redisplay(false); }

void CategoryReport::Cmb_Filter_Click() { Redisplay(false); }

bool CategoryReport::readFilter(QString& code) const {
    code.clear();
    if (!m_spec.filter) return true;
    const QString text = Cmb_Filter->Text();
    if (text.trimmed() == QString::fromUtf8(m_spec.filter->allText)) return true;
    // The code is the entry's first five characters as they stand; a shorter text is a
    // code of its own length (and the empty text no filter).
    code = CodeOfItem(text);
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

qint16 CategoryReport::fill(const QString& filterCode) {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    g.Clear();
    g.setRows(2);
    Db db;
    if (!db.open(MdbPath)) return kOpenFailed;

    // Every row in one reading: the records of the dates (or, where the category says so,
    // their sums per day) with their entry's code, gathered into each entry's total and
    // days, which spares the database sorting every record by entry and date. Then the
    // names of each entry, in the order of the ranking. The names and the filter depend on
    // the code alone, so they are joined to the few entries rather than to every record;
    // the filter only picks whole rows.
    std::optional<Figures::Table> entries;
    {
        Stmt q(db, QStringLiteral("SELECT %1, MA.WorkDate, MA.Syusi %2")
                       .arg(QLatin1String(m_spec.key), QString::fromLatin1(m_spec.days).arg(Range->WhereHani())));
        q.bindAll(Range->HaniParams());
        entries = Figures::TableOfRecords(q);
    }
    if (!entries) return kListFailed;
    Figures::Rank(*entries);

    // Per entry [code, place in the ranking].
    QJsonArray ranked;
    for (size_t i = 0; i < entries->size(); ++i) {
        const QString& code = (*entries)[i].key;
        ranked.append(QJsonArray{code.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(code), qint64(i)});
    }
    QVariantList params{QString::fromUtf8(QJsonDocument(ranked).toJson(QJsonDocument::Compact))};
    QString where;
    if (!filterCode.isEmpty()) {
        where = QStringLiteral("WHERE %1 = ? ").arg(QLatin1String(m_spec.filter->column));
        params << filterCode;
    }
    const QString sql = QStringLiteral("WITH r(c, i) AS (SELECT value ->> 0, value ->> 1 FROM json_each(?)) "
                                       "SELECT r.i, %1 FROM r %2 %3ORDER BY r.i")
                            .arg(QLatin1String(m_spec.names), QLatin1String(m_spec.nameJoins), where);
    const int place = columnOf(CategoryColumn::Place), code = columnOf(CategoryColumn::Code);
    const int total = columnOf(CategoryColumn::Total), winDays = columnOf(CategoryColumn::WinDays);
    Stmt q(db, sql);
    q.bindAll(params);
    if (!q.ok()) return kListFailed;

    int row = 1;
    while (q.next()) {
        const Figures::Row& entry = (*entries)[size_t(q.toInt(0))];
        if (row > 1) g.setRows(g.Rows() + 1);
        g.setTextMatrix(row, place, ToWide(QString::number(row)) + QStringLiteral("位"));
        g.setTextMatrix(row, code, entry.key);
        for (int i = 0; i < m_nameColumns.size(); ++i) g.setTextMatrix(row, m_nameColumns[i], F::StoredText(q.value(1 + i)));
        if (entry.balance) F::WriteYen(g, row, total, entry.balance);
        else g.setTextMatrix(row, total, QStringLiteral("-----"));
        F::WriteDays(g, row, winDays, entry.days);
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
    for (int col : m_nameColumns) names << g.TextMatrix(r, col);
    openDetail(g.TextMatrix(r, columnOf(CategoryColumn::Code)), names);
}

void CategoryReport::Cmd_Close_Click() { reject(); }
