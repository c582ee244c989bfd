/*
 * Builds the event list window that both event lists share, filled from the EventListKind.
 * Disp_Init joins the fixed select list with the kind's tables and opening order before the base
 * load step. Disp_Grid writes each record's nine values into seven cells. An order click replaces
 * only SqlOrder and lists again, so that order lasts for later listings. m_loading, true only
 * during the load step, picks which failure message is shown.
 */
#include "events/EventList.h"

#include "list_kit/ReportFormat.h"
#include "platform/db/Db.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/Ibento.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace FormControls;
namespace F = ReportFormat;

namespace {

// The rank column gives up a third of its width to the schedule, so that the longest
// schedule texts (a one-time date, a yearly 31 December) are shown whole.
enum Column { IbentCd, IbentName, MiseName, AreaName, Rank, Comment, Schedule, ColumnCount };

const GridColumn kColumns[ColumnCount] = {
    {"ｲﾍﾞﾝﾄｺｰﾄﾞ", 1000, FlexGrid::CenterCenter},
    {"イベント名", 1500, FlexGrid::RightCenter},
    {"店名", 1500, FlexGrid::RightCenter},
    {"地域名", 1500, FlexGrid::RightCenter},
    {"ランク", 1000, FlexGrid::RightCenter},
    {"コメント", 1500, FlexGrid::General},
    {"日程", 2000, FlexGrid::General},
};
const GridLayout kLayout{kColumns};

// Read statuses: 2 the database did not open; 1 the list could not be read, whether the
// query could not be run at all or reading stopped at a record.
constexpr FillSteps kSteps{2, 1, 1};

// The columns the cells are written from, in this order; the kind adds its tables.
const QString kSelect = QStringLiteral(
    "SELECT I.IbentCd, I.IbentName, M.MiseName, A.AreaName, I.Rank, I.Comment, I.Ptn, I.Data, I.DataDate ");

}  // namespace

EventListWindow::EventListWindow(QWidget* parent, const EventListKind& kind) : ReportWindow(parent), m_kind(kind) {
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(QString::fromUtf8(kind.caption));
    setFixedSize(Twips(kind.width), Twips(kind.height));

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(Twips(240), Twips(kind.gridTop), Twips(10335), Twips(kind.gridHeight));

    Frm_Order = frame(this, QStringLiteral("Frm_Order"), QString(), Twips(240), Twips(4800), Twips(4095), Twips(615));
    for (int i = 0; i < 3; ++i)
        Opt_Order[size_t(i)] = option(Frm_Order, indexed("Opt_Order", i), QString::fromUtf8(kind.orderCaptions[size_t(i)]),
                                      Twips(kind.orderLeft[size_t(i)]), Twips(240) - 2, Twips(kind.orderWidth[size_t(i)]));
    fitOptionRow({Opt_Order[0], Opt_Order[1], Opt_Order[2]});
    Opt_Order[0]->setChecked(true);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(9480), Twips(4920), Twips(1095),
                       Twips(495));

    for (int i = 0; i < 3; ++i)
        connect(Opt_Order[size_t(i)], &QRadioButton::clicked, this, [this, i] { Opt_Order_Click(i); });
    connect(Cmd_Close, &QPushButton::clicked, this, &EventListWindow::Cmd_Close_Click);
}

void EventListWindow::Disp_Init() {
    // The kind's opening order replaces any option's order at each load step.
    SqlSelect = kSelect + QLatin1String(m_kind.source);
    SqlOrder = QLatin1String(m_kind.openingOrder);
    // A failure reported inside the base load step gets failedAtOpening; one after an order click
    // gets failedLater.
    m_loading = true;
    ReportWindow::Disp_Init();
    m_loading = false;
}

void EventListWindow::Set_Grid() { SetUpGrid(*MSHFlexGrid_Kensaku, kLayout); }

void EventListWindow::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, kLayout); }

qint16 EventListWindow::Disp_Grid() {
    FlexGrid& g = *MSHFlexGrid_Kensaku;
    // Value indexes follow kSelect's columns; values 6 to 8 (Ptn, Data, DataDate) together make
    // the one schedule cell.
    const auto writeRow = [&g](int row, const Stmt& r) {
        g.setTextMatrix(row, IbentCd, F::StoredText(r.value(0)));
        g.setTextMatrix(row, IbentName, F::StoredText(r.value(1)));
        g.setTextMatrix(row, MiseName, F::StoredText(r.value(2)));
        g.setTextMatrix(row, AreaName, F::StoredText(r.value(3)));
        g.setTextMatrix(row, Rank, F::PlainNumber(r.value(4)));
        g.setTextMatrix(row, Comment, F::StoredText(r.value(5)));
        g.setTextMatrix(row, Schedule, ScheduleText(r.value(6), r.value(7), r.value(8)));
    };
    const QString sql = SqlSelect + SqlOrder;
    // When a connection is lent for the step under way, the fill reads on it, as Ibe_Kensaku's
    // load step does right after matching into TmpTbl; otherwise FillGrid is called without one.
    // No values are bound.
    return m_db ? FillGrid(g, *m_db, sql, {}, kSteps, writeRow) : FillGrid(g, sql, {}, kSteps, writeRow);
}

void EventListWindow::ShowReadStatus(qint16 status) {
    // Status 0 shows nothing, below 0 the kind's nothing-found notice, and above 0 (1 or 2 by
    // kSteps) one failure warning for both.
    if (status < 0) MsgBox(QString::fromUtf8(m_kind.noData), MsgBoxStyle::Information);
    else if (status > 0)
        MsgBox(QString::fromUtf8(m_loading ? m_kind.failedAtOpening : m_kind.failedLater), MsgBoxStyle::Exclamation);
}

void EventListWindow::listAgain() { Redisplay(false); }

void EventListWindow::Opt_Order_Click(int Index) {
    // An index outside 0 to 2 returns before the hourglass, so the pointer is not left waiting.
    if (Index < 0 || Index > 2) return;
    Mouse_Wait();
    // Only the order changes, so the same rows are listed again without a new search.
    SqlOrder = QLatin1String(m_kind.orders[size_t(Index)]);
    listAgain();
    Mouse_Normal();
}

void EventListWindow::Cmd_Close_Click() { reject(); }
