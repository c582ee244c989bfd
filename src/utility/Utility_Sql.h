#pragma once
// The query window: the user types statements against the database. The upper box runs a
// selecting query into the grid (the bound list, with the result's column names as
// headers); the lower box runs any other statement inside a transaction and reports
// success or failure, rolling a failure back. Statements are typed in the original
// engine's dialect and translated (JetSql); one statement per press. The two boxes stand
// for the original's two connections: Like takes % and _ as wildcards in the upper box
// (besides * and ?, which both take), not in the lower. Each runs under the
// typed-statement limits (TypedStatement.h) from its translation on, the upper box's on a
// connection that can only read; the Escape key stops a long one, which then ends as any
// failure does, and a text beyond the dialect's limit for one statement is refused before
// anything is made of it. The lower box
// refuses an action that leaves a value of the wrong kind in a number or date column of the
// program's tables, and no box runs a PRAGMA.

#include "platform/ui/BoundList.h"
#include "platform/ui/OpenWindow.h"

#include <QDialog>
#include <memory>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class Utility_Sql : public QDialog {
    Q_OBJECT
public:
    explicit Utility_Sql(QWidget* parent = activeWindowOfApp());
    // The grid's rows go first, so that the memory they took is given back as the window
    // closes.
    ~Utility_Sql() override;

    // No fixed column, the grid hidden until the first run; nothing is read.
    void Form_Load();

    // Upper box: "ＳＱＬ文を書いてください。" when empty; otherwise the rows, "レコード　なし"
    // when there are none, "エラー" when the query cannot run (a statement that would
    // change data included); the grid is shown from the first run on.
    void Cmd_Try_Click();
    // Lower box: "ＳＱＬ文を入力してください。" when empty; otherwise "成功！" once the
    // statement is committed, or "エラー" and "失敗・・・" with nothing changed (a selecting
    // query, a statement the database refuses, a database that cannot be opened).
    void Cmd_Try2_Click();
    void Cmd_Close_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Txt_Sql = nullptr;
    QPushButton* Cmd_Try = nullptr;
    FlexGrid* MSHFlexGrid_Kensaku = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Txt_Sql2 = nullptr;
    QPushButton* Cmd_Try2 = nullptr;
    QPushButton* Cmd_Close = nullptr;

private:
    // Runs one statement in a transaction; false when anything failed (all rolled back).
    static bool executeAction(const QString& typed);

    std::unique_ptr<BoundList> m_list;
};
