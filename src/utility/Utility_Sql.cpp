#include "utility/Utility_Sql.h"

#include "platform/db/Db.h"
#include "platform/db/StatementGuard.h"
#include "platform/dialect/TypedStatement.h"
#include "platform/ui/EscapeStop.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/ColumnValues.h"
#include "store/Globals.h"
#include "store/Make_Mdb.h"
#include "store/SharedRoutines.h"
#include "utility/StatementBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>

using namespace FormControls;

namespace {

void warning(const QString& text) { MsgBox(text, MsgBoxStyle::Exclamation); }
void information(const QString& text) { MsgBox(text, MsgBoxStyle::Information); }

// The program's tables, whose number and date columns keep values of their kind.
QStringList programTables() {
    QStringList out;
    for (const QString& schema : MdbTableSchemas()) out << schema.section(u' ', 2, 2);
    return out;
}

// A new result is another table: it shows from its first row and column, not scrolled to
// where the last one was left, and no row of it is chosen yet (the grid keeps a chosen row
// through a refresh, as a list window wants). Done before the grid tells its view of the
// new rows, which it does when the window next paints.
void showFromTop(FlexGrid& grid) {
    grid.selectionModel()->clear();
    grid.scrollToTop();
    grid.horizontalScrollBar()->setValue(0);
}

}  // namespace

Utility_Sql::Utility_Sql(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Utility_Sql"));
    setWindowTitle(QStringLiteral("クエリアナライザ"));
    setFixedSize(Twips(10695), Twips(5115));

    const int boxW = Twips(6975), left = 12, right = width() - 12;
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("ＡＤＯ（ＳＥＬＥＣＴ文のみ）"), left, 8, boxW);
    Txt_Sql = statementBox(this, QStringLiteral("Txt_Sql"), left, 32, boxW);
    Cmd_Try = button(this, QStringLiteral("Cmd_Try"), QStringLiteral("発行"), left + boxW + 8, 29, 80, 28);

    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    MSHFlexGrid_Kensaku->setGeometry(left, 66, right - left, 196);
    MSHFlexGrid_Kensaku->setFontName(QStringLiteral("ＭＳ Ｐゴシック"));

    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("ＤＡＯ（ＳＥＬＥＣＴ文以外）"), left, 270, boxW);
    Txt_Sql2 = statementBox(this, QStringLiteral("Txt_Sql2"), left, 294, boxW);
    Cmd_Try2 = button(this, QStringLiteral("Cmd_Try2"), QStringLiteral("発行"), left + boxW + 8, 291, 80, 28);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), right - 80, 291, 80, 28);

    m_list = std::make_unique<BoundList>(*MSHFlexGrid_Kensaku);
    setKeyboardOrder({Txt_Sql, Cmd_Try, MSHFlexGrid_Kensaku, Txt_Sql2, Cmd_Try2, Cmd_Close});

    // Enter in a box runs that box's button.
    connect(Txt_Sql, &QLineEdit::returnPressed, this, &Utility_Sql::Cmd_Try_Click);
    connect(Txt_Sql2, &QLineEdit::returnPressed, this, &Utility_Sql::Cmd_Try2_Click);
    connect(Cmd_Try, &QPushButton::clicked, this, &Utility_Sql::Cmd_Try_Click);
    connect(Cmd_Try2, &QPushButton::clicked, this, &Utility_Sql::Cmd_Try2_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Utility_Sql::Cmd_Close_Click);
}

Utility_Sql::~Utility_Sql() {
    m_list.reset();
    delete MSHFlexGrid_Kensaku;
    releaseTypedStatementResults();
}

void Utility_Sql::Form_Load() {
    MSHFlexGrid_Kensaku->setFixedCols(0);
    MSHFlexGrid_Kensaku->hide();
}

void Utility_Sql::Cmd_Try_Click() {
    const QString typed = TrimBlanks(Txt_Sql->text());
    if (typed.isEmpty()) {
        warning(QStringLiteral("ＳＱＬ文を書いてください。"));
        return;
    }
    Mouse_Wait();
    MSHFlexGrid_Kensaku->show();
    int rows = -1;
    {
        // A connection that can only read, closed before any message shows.
        Db db;
        if (db.open(MdbPath, Db::Mode::ReadOnly)) {
            EscapeStop stop;
            TypedStatement statement(db, typed, StatementGuard::Access::Read, [&stop] { return stop(); });
            if (statement.sql() && m_list->refresh(db, *statement.sql(), *statement.guard()))
                rows = m_list->recordCount();
        }
    }
    releaseTypedStatementMemory();
    if (rows < 0) {
        Mouse_Normal();
        warning(QStringLiteral("エラー"));
        return;
    }
    showFromTop(*MSHFlexGrid_Kensaku);
    // The notice comes while the hourglass still shows, as the list was just read.
    if (rows == 0) information(QStringLiteral("レコード　なし"));
    Mouse_Normal();
}

bool Utility_Sql::executeAction(const QString& typed) {
    Db db;
    if (!db.open(MdbPath) || !installKindChecks(db, programTables())) return false;
    Txn txn(db);
    if (!txn.ok()) return false;
    {
        EscapeStop stop;
        TypedStatement statement(db, typed, StatementGuard::Access::Actions, [&stop] { return stop(); });
        if (!statement.sql()) return false;
        Stmt s(db, *statement.sql());
        // A statement that only reads (a selecting query, a transaction command, an
        // attachment of another file) is no action: the lower box runs actions only.
        if (!s.ok() || s.readOnly() || !s.exec()) return false;
    }
    return txn.commit();
}

void Utility_Sql::Cmd_Try2_Click() {
    const QString typed = TrimBlanks(Txt_Sql2->text());
    if (typed.isEmpty()) {
        warning(QStringLiteral("ＳＱＬ文を入力してください。"));
        return;
    }
    Mouse_Wait();
    const bool done = executeAction(typed);
    releaseTypedStatementMemory();
    Mouse_Normal();
    if (done) {
        information(QStringLiteral("成功！"));
        return;
    }
    warning(QStringLiteral("エラー"));
    warning(QStringLiteral("失敗・・・"));
}

void Utility_Sql::Cmd_Close_Click() { reject(); }
