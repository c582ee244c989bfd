#pragma once
// The query chart window: draws a line chart of any query the user types. The first column
// of the result labels the points, every further column is one series, named after its
// column in the legend. Five example queries can be put into the box with one click.
//
// The typed text is in the original engine's dialect and goes through JetSql, read as the
// query window's upper box reads it (Like takes % and _ besides * and ?). The window
// only reads: a statement that would change the file, or one that returns no columns, is
// refused like any other failure, with "エラー". Each drawing opens the database, reads
// the whole result and closes it again, so nothing stays open to block a later save. The
// typed-statement limits and the Escape key hold from the text's translation until the
// chart is drawn, not only while the result is read; a text beyond the dialect's limit for
// one statement is refused before anything is made of it.
//
// Like the report charts with a size button, the window lays itself out by its inner
// height alone (see IsLargeLayout), with a layout table of its own.

#include "platform/ui/OpenWindow.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>

class ChartControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The result of a typed query as a chart reads it: the column names, then every row as
// texts as the query window's grid shows them (a null value is an empty text, which the
// chart takes as 0; a date "2003/12/31").
struct ChartQueryResult {
    QStringList columns;
    QList<QStringList> rows;
};
// Reads the result of a typed query and hands it to `draw` while the statement's limits
// still hold: the translation, and what is made of the result, count against the same
// clock, memory cap and stop (`stopRequested`, asked a few times a second) as the reading,
// and `draw` asks typedStatementMustStop whether to give up, and returns false when told
// to. The statement has ended before `draw` runs, so no read holds the file against a save
// while the chart is made. False when the text is empty or longer than kMaxStatementChars,
// does not translate, fails, changes data, returns no columns, is stopped while made or
// read, or when `draw` returns false.
bool RunChartQuery(const QString& mdbPath, const QString& typed, const std::function<bool()>& stopRequested,
                   const std::function<bool(const ChartQueryResult&)>& draw);

class Utility_Chart : public QDialog {
    Q_OBJECT
public:
    explicit Utility_Chart(QWidget* parent = activeWindowOfApp());
    // The chart's points go first, so that the memory they took is given back as the window
    // closes.
    ~Utility_Chart() override;

    // The example queries, by the index of their option.
    static const std::array<QString, 5> Examples;

    // Sets the chart type to a line; reads nothing.
    void Form_Load();
    // "グラフ表示": draws the chart of the box's query; a failure says "エラー" and leaves
    // the chart as it was.
    void Cmd_Try_Click();
    // Puts the example of that index into the box; draws nothing.
    void Opt_Example_Click(int Index);
    // Lays the window out by its inner height.
    void Form_Resize();
    // "最大表示化" / "通常表示化".
    void Cmd_Resize_Click();
    void Cmd_Close_Click();

    ChartControl* MSChart1 = nullptr;
    QFrame* Frm_example = nullptr;
    std::array<QRadioButton*, 5> Opt_Example{};
    QLabel* Lbl_Sql = nullptr;
    QLineEdit* Txt_Sql = nullptr;
    QPushButton* Cmd_Try = nullptr;
    QPushButton* Cmd_Resize = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
