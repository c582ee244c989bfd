/*
 * A dialog in which the user types a statement, or picks one of five examples, runs it against the
 * database read-only and draws the result as a line chart. RunChartQuery opens the file read-only
 * and passes the text through TypedStatement. It refuses anything not read-only or without
 * columns, reads every row into display texts while the guard counts them, and hands the result to
 * a draw callback. The window switches between two position sets, kNormal and kLarge, each time it
 * is resized.
 */
#include "utility/Utility_Chart.h"

#include "list_kit/ReportChart.h"
#include "platform/db/Db.h"
#include "platform/db/StatementGuard.h"
#include "platform/dialect/TypedStatement.h"
#include "platform/ui/BoundList.h"
#include "platform/ui/EscapeStop.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/ColumnValues.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"
#include "utility/StatementBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <optional>

using namespace FormControls;

namespace {

// The two layouts, in twips; everything not listed keeps its place.
struct ChartLayout {
    // All of these are twips. Only the fields listed here move between layouts, and the other
    // positions stay as the constructor set them.
    int labelTop, frameTop, textTop, textWidth, buttonTop, closeLeft, chartHeight, chartWidth;
    const char* resizeCaption;
};
// The constructor lays the window out with kNormal, and kLarge applies while IsLargeLayout reports
// true. The resize button's caption comes from the current layout.
constexpr ChartLayout kNormal{4560, 4200, 4920, 8175, 5280, 7320, 3975, 8175, "最大表示化"};
constexpr ChartLayout kLarge{9560, 9200, 9920, 14175, 10280, 13320, 9000, 15000, "通常表示化"};

constexpr int kButtonWidth = 1095, kButtonHeight = 495;

}  // namespace

// The five option buttons load these in order. Each statement's first column becomes the chart's
// categories, and the remaining columns become its series.
const std::array<QString, 5> Utility_Chart::Examples = {
    QStringLiteral("SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl GROUP BY WorkDate ORDER BY WorkDate"),
    QStringLiteral("SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE WorkDate BETWEEN #2000/1/1# AND #2000/12/31# GROUP BY WorkDate ORDER BY WorkDate"),
    QStringLiteral("SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE KisyuCd = '00000' GROUP BY WorkDate ORDER BY WorkDate"),
    QStringLiteral("SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE MiseCd = '00000' GROUP BY WorkDate ORDER BY WorkDate"),
    QStringLiteral("SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE Weekday(WorkDate) = 1 GROUP BY WorkDate ORDER BY WorkDate"),
};

// Gives false for empty text, a file that cannot be opened, a refused or failing statement, any
// guard stop or limit, or a false from draw. Otherwise it returns what draw returns.
bool RunChartQuery(const QString& mdbPath, const QString& typed, const std::function<bool()>& stopRequested,
                   const std::function<bool(const ChartQueryResult&)>& draw) {
    if (typed.isEmpty()) return false;
    Db db;
    // Read-only mode is applied before any statement is prepared.
    if (!db.open(mdbPath, Db::Mode::ReadOnly)) return false;
    TypedStatement statement(db, typed, StatementGuard::Access::Read, stopRequested);
    // A missing sql means TypedStatement refused or could not convert the typed text, so nothing
    // has run yet.
    if (!statement.sql()) return false;
    // The guard belongs to the statement and outlives the inner block, so draw can still ask it
    // for a stop.
    StatementGuard& guard = *statement.guard();
    ChartQueryResult out;
    {
        Stmt q(db, *statement.sql());
        // Checked before the first step, so a refused statement never runs.
        if (!q.ok() || !q.readOnly() || q.columnCount() == 0) return false;
        // The declared types let cellText format each column as the query window's grid does.
        QStringList types;
        for (int c = 0; c < q.columnCount(); ++c) {
            out.columns << q.columnName(c);
            types << q.columnDeclType(c);
        }
        while (q.next()) {
            // Every value as the query window's grid shows it (dates as "2003/12/31").
            QStringList row;
            qint64 chars = 0;
            for (int c = 0; c < q.columnCount(); ++c) {
                // Only real values are reported to the guard, and each is reported before the cell
                // is formatted.
                if (q.type(c) == Stmt::Type::Real) guard.takeNumber(q.toDouble(c));
                row << BoundList::cellText(q.value(c), types[c]);
                chars += row.back().size();
            }
            out.rows << row;
            // A false from takeRow ends the run at once with false, and the rows read so far are
            // dropped.
            if (!guard.takeRow(chars)) return false;
        }
        // The loop also ends when a step fails, so the failure and any stop reason are checked
        // only after it.
        if (q.failed() || !guard.stopReason().isEmpty()) return false;
    }
    // The statement has ended; the guard still counts the time and the memory, and hears
    // Escape, for `draw` to ask (typedStatementMustStop) and end false on a stop.
    return draw(out);
}

// The dialog opens at 8640 by 5880 twips, with every control at its kNormal position. The closing
// Form_Resize moves them to kLarge if that layout already applies.
Utility_Chart::Utility_Chart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Utility_Chart"));
    setWindowTitle(QStringLiteral("自動グラフ作成"));
    resize(Twips(8640), Twips(5880));

    MSChart1 = named(new ChartControl(this), QStringLiteral("MSChart1"));
    MSChart1->setGeometry(Twips(240), Twips(240), Twips(kNormal.chartWidth), Twips(kNormal.chartHeight));

    // The five options side by side in a frame without caption.
    Frm_example = named(new QFrame(this), QStringLiteral("Frm_example"));
    Frm_example->setFrameShape(QFrame::Box);
    Frm_example->setFrameShadow(QFrame::Sunken);
    Frm_example->setGeometry(Twips(2640), Twips(kNormal.frameTop), Twips(5775), Twips(660));
    auto* options = new QHBoxLayout(Frm_example);
    options->setContentsMargins(8, 0, 8, 0);
    const QString optionCaptions[5] = {QStringLiteral("例文１"), QStringLiteral("例文２"), QStringLiteral("例文３"),
                                       QStringLiteral("例文４"), QStringLiteral("例文５")};
    for (int i = 0; i < 5; ++i) {
        Opt_Example[i] = named(new QRadioButton(optionCaptions[i], Frm_example), indexed("Opt_Example", i));
        options->addWidget(Opt_Example[i]);
        connect(Opt_Example[i], &QRadioButton::clicked, this, [this, i] { Opt_Example_Click(i); });
    }

    Lbl_Sql = label(this, QStringLiteral("Lbl_Sql"), QStringLiteral("ＳＱＬ文を入力してください"), Twips(240), Twips(kNormal.labelTop),
                    Twips(2385), Twips(330));
    Txt_Sql = statementBox(this, QStringLiteral("Txt_Sql"), Twips(240), Twips(kNormal.textTop), Twips(kNormal.textWidth));
    Txt_Sql->setFixedHeight(Twips(345));
    Cmd_Try = button(this, QStringLiteral("Cmd_Try"), QStringLiteral("グラフ表示"), Twips(240), Twips(kNormal.buttonTop),
                     Twips(kButtonWidth), Twips(kButtonHeight));
    Cmd_Resize = button(this, QStringLiteral("Cmd_Resize"), QString::fromUtf8(kNormal.resizeCaption), Twips(1560),
                        Twips(kNormal.buttonTop), Twips(kButtonWidth), Twips(kButtonHeight));
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(kNormal.closeLeft),
                       Twips(kNormal.buttonTop), Twips(kButtonWidth), Twips(kButtonHeight));
    // The tab order runs through the five options, then the box, then the three buttons.
    setKeyboardOrder({Opt_Example[0], Opt_Example[1], Opt_Example[2], Opt_Example[3], Opt_Example[4], Txt_Sql, Cmd_Try,
                      Cmd_Resize, Cmd_Close});
    // The window opens with the focus on its first button, as the report charts do.
    Cmd_Try->setFocus();

    connect(Cmd_Try, &QPushButton::clicked, this, &Utility_Chart::Cmd_Try_Click);
    connect(Cmd_Resize, &QPushButton::clicked, this, &Utility_Chart::Cmd_Resize_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Utility_Chart::Cmd_Close_Click);
    Form_Resize();
}

// The chart is deleted here explicitly, before the statement results are released, not later with
// the dialog's other children.
Utility_Chart::~Utility_Chart() {
    delete MSChart1;
    releaseTypedStatementResults();
}

// Every chart this window draws is a 2D line chart.
void Utility_Chart::Form_Load() { MSChart1->setChartType(ChartControl::Line2D); }

void Utility_Chart::Cmd_Try_Click() {
    Mouse_Wait();
    bool drawn = false;
    {
        // The stop watcher lives only while the statement runs and draws, and it is gone before
        // the message box opens.
        EscapeStop stop;
        // The text is trimmed before it runs, so a box holding only blanks ends in the same "エラー"
        // message as a refused statement.
        drawn = RunChartQuery(MdbPath, TrimBlanks(Txt_Sql->text()), [&stop] { return stop(); },
                              [this](const ChartQueryResult& result) {
                                  // Drawn once, names and legend with the data; a stop
                                  // here leaves the chart as it was.
                                  return MSChart1->setChartData(result.rows, result.columns.mid(1), true,
                                                                typedStatementMustStop);
                              });
    }
    // The statement memory is released whether or not the chart was drawn.
    releaseTypedStatementMemory();
    if (!drawn) {
        // The pointer is set back before the message box, so the wait pointer never stays up
        // behind it.
        Mouse_Normal();
        MsgBox(QStringLiteral("エラー"), MsgBoxStyle::Exclamation);
        return;
    }
    Mouse_Normal();
}

void Utility_Chart::Opt_Example_Click(int Index) {
    // An index outside the five examples leaves the box unchanged.
    if (Index < 0 || Index >= int(Examples.size())) return;
    Txt_Sql->setText(Examples[Index]);
    Txt_Sql->setCursorPosition(0);  // the start of the query in view, where it differs
}

void Utility_Chart::Form_Resize() {
    // The same fields are set in both layouts, so switching back and forth leaves no control
    // behind.
    const ChartLayout& l = IsLargeLayout(*this) ? kLarge : kNormal;
    Lbl_Sql->move(Lbl_Sql->x(), Twips(l.labelTop));
    Frm_example->move(Frm_example->x(), Twips(l.frameTop));
    Txt_Sql->setGeometry(Txt_Sql->x(), Twips(l.textTop), Twips(l.textWidth), Txt_Sql->height());
    Cmd_Try->move(Cmd_Try->x(), Twips(l.buttonTop));
    // Unlike the other controls, the close button also moves sideways with the layout.
    Cmd_Close->move(Twips(l.closeLeft), Twips(l.buttonTop));
    MSChart1->resize(Twips(l.chartWidth), Twips(l.chartHeight));
    Cmd_Resize->setText(QString::fromUtf8(l.resizeCaption));
    Cmd_Resize->move(Cmd_Resize->x(), Twips(l.buttonTop));
}

// The controls move in Form_Resize, which resizeEvent calls after every size change.
void Utility_Chart::Cmd_Resize_Click() { ToggleLargeLayout(*this); }

void Utility_Chart::Cmd_Close_Click() { reject(); }

void Utility_Chart::resizeEvent(QResizeEvent* e) {
    // The base class handles the event first, then the controls follow the new size.
    QDialog::resizeEvent(e);
    Form_Resize();
}
