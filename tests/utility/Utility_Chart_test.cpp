// The query chart window, driven as the user drives it: an example or a typed query, the
// chart button, the size button; and opened from the main window's utility page.

#include "utility/Utility_Chart.h"

#include "main_window/MainWindowFixture.h"
#include "platform/db/StatementGuard.h"
#include "platform/dialect/JetSql.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ShowModal.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/StatementMeters.h"
#include "support/TempMdb.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Play dates with their balances: two records on 2000/01/02 (a Sunday), the last day of
// 2000 (a Sunday), the days either side of the year 2000, and a Sunday whose only record
// has no balance. Shop and model "00000" are the codes the examples ask for.
void storeRecords(const QString& db) {
    PlayRecord("1999-12-31").kanriNo(1).syusi(100).miseCd("00001").kisyuCd("00000").storeIn(db);
    PlayRecord("2000-01-02").kanriNo(2).syusi(2000).miseCd("00000").kisyuCd("00001").storeIn(db);
    PlayRecord("2000-01-02").kanriNo(3).syusi(-500).miseCd("00001").kisyuCd("00000").storeIn(db);
    PlayRecord("2000-12-31").kanriNo(4).syusi(700).miseCd("00000").kisyuCd("00001").storeIn(db);
    PlayRecord("2001-01-01").kanriNo(5).syusi(-300).miseCd("00001").kisyuCd("00000").storeIn(db);
    PlayRecord("2001-01-07").kanriNo(6).miseCd("00001").kisyuCd("00001").storeIn(db);
}

// What a chart shows: "label=value" per point of each series.
QStringList pointsOf(const ChartControl& c) {
    QStringList out;
    for (int s = 0; s < c.seriesCount(); ++s)
        for (int i = 0; i < c.pointCount(); ++i) out << c.pointLabel(i) + "=" + QString::number(c.value(s, i));
    return out;
}

class Utility_ChartTest : public ::testing::Test {
protected:
    Utility_ChartTest() : savedPath(MdbPath) {
        MdbPath = mdb.create();
        storeRecords(MdbPath);
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    ~Utility_ChartTest() override {
        setPointerListener(std::move(previousListener));
        setScreenPointer(Pointer::Default);
        MdbPath = savedPath;
    }
    Utility_Chart& open() {
        window = std::make_unique<Utility_Chart>(nullptr);
        window->Form_Load();
        return *window;
    }
    // Types a query and presses "グラフ表示".
    void draw(const QString& sql) {
        window->Txt_Sql->setText(sql);
        window->Cmd_Try->click();
    }

    TempMdb mdb;
    QString savedPath;
    std::unique_ptr<Utility_Chart> window;
    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
    MsgBoxRecorder boxes;
};

TEST_F(Utility_ChartTest, EachExampleReplacesTheTextAndDrawsItsDatesInOrder) {
    const struct {
        int option;
        QStringList points;
    } cases[] = {
        {0, {"1999/12/31=100", "2000/01/02=1500", "2000/12/31=700", "2001/01/01=-300", "2001/01/07=0"}},
        {1, {"2000/01/02=1500", "2000/12/31=700"}},                    // the year 2000 only
        {2, {"1999/12/31=100", "2000/01/02=-500", "2001/01/01=-300"}},  // model 00000
        {3, {"2000/01/02=2000", "2000/12/31=700"}},                    // shop 00000
        {4, {"2000/01/02=1500", "2000/12/31=700", "2001/01/07=0"}},     // Sundays
    };
    Utility_Chart& w = open();
    EXPECT_EQ(w.windowTitle(), "自動グラフ作成");
    EXPECT_EQ(w.MSChart1->chartType(), ChartControl::Line2D);
    QStringList shown;  // what the chart showed before the last choice
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        w.Txt_Sql->setText("typed before");
        w.Opt_Example[c.option]->click();
        EXPECT_EQ(w.Txt_Sql->text(), Utility_Chart::Examples[c.option]);
        EXPECT_EQ(pointsOf(*w.MSChart1), shown);  // choosing draws nothing
        EXPECT_TRUE(pointerLog.empty());

        w.Cmd_Try->click();
        EXPECT_EQ(pointsOf(*w.MSChart1), c.points);
        EXPECT_EQ(w.MSChart1->seriesCount(), 1);
        EXPECT_TRUE(w.MSChart1->showLegend());
        EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
        pointerLog.clear();
        shown = c.points;
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(Utility_Chart::Examples[1],
              "SELECT Str(WorkDate),SUM(Syusi) FROM MainTbl WHERE WorkDate BETWEEN #2000/1/1# AND #2000/12/31# GROUP BY "
              "WorkDate ORDER BY WorkDate");
}

// The first column labels the points, every further column is a series named by its column.
TEST_F(Utility_ChartTest, FurtherColumnsAreFurtherSeries) {
    Utility_Chart& w = open();
    draw("  SELECT year(WorkDate), SUM(Syusi) AS Total, COUNT(*) AS Plays FROM MainTbl WHERE year(WorkDate) >= '2000' "
         "GROUP BY year(WorkDate)  ");
    EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"2000=2200", "2001=-300", "2000=3", "2001=2"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Dates label their points as the query window's grid shows them; "/" gives fractions; the
// box takes a query of up to one character more than the longest statement.
TEST_F(Utility_ChartTest, DatesAndFractionsAsTheGridShowsThem) {
    Utility_Chart& w = open();
    draw("SELECT WorkDate, SUM(Syusi) FROM MainTbl WHERE year(WorkDate) IN ('1999', '2001') GROUP BY WorkDate");
    EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"1999/12/31=100", "2001/01/01=-300", "2001/01/07=0"}));
    draw("SELECT year(WorkDate), SUM(Syusi) / 1000 AS R FROM MainTbl GROUP BY year(WorkDate)");
    EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"1999=0.1", "2000=2.2", "2001=-0.3"}));
    EXPECT_EQ(w.MSChart1->seriesCount(), 1);

    EXPECT_EQ(w.Txt_Sql->maxLength(), kMaxStatementChars + 1);
    const QString longQuery = "SELECT year(WorkDate), COUNT(*) /* " + QString(40000, u'x') + " */ FROM MainTbl GROUP BY 1";
    draw(longQuery);
    EXPECT_EQ(w.Txt_Sql->text().size(), longQuery.size());
    EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"1999=1", "2000=3", "2001=2"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A statement that would never end, a call that would run long, deep nesting or a PRAGMA
// ends in "エラー" with the arrow back. Each runaway meets the limit it runs into: the clock
// stands still but for the statements of time, which stop at the program's 30 seconds.
TEST_F(Utility_ChartTest, RunawayStatementsAndPragmasEndInError) {
    StatementLimits small = typedStatementLimits();
    small.memoryBytes = 32 << 20;
    small.rows = 5000;
    const StatementLimits saved = setTypedStatementLimits(small);
    Utility_Chart& w = open();
    const QByteArray before = readFileBytes(MdbPath);
    const QString endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
    const struct {
        QString sql;
        qint64 clockStep;
    } statements[] = {
        {endless + "SELECT x, x FROM c", 0},
        {endless + "SELECT x, x FROM c ORDER BY x DESC", 0},
        {endless + "SELECT 1, count(*) FROM c", 100},
        {"SELECT 1, String(3000000, 'a') Like '*' & String(3000, 'a') & 'b'", 100},
        {"SELECT 1, " + QString(2000, u'(') + "1" + QString(2000, u')'), 0},
        {"SELECT 1, " + QString("- ").repeated(20000) + "1", 0},
        {"PRAGMA user_version", 0},
        {"PRAGMA table_info(MainTbl)", 0},
    };
    for (const auto& [s, step] : statements) {
        SCOPED_TRACE(s.left(100).toStdString());
        StatementClock clock(step);
        boxes.clear();
        pointerLog.clear();
        draw(s);
        if (step > 0) { EXPECT_LE(clock.now() - step, 30100); }
        EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
        EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
        EXPECT_EQ(w.MSChart1->pointCount(), 0);
    }
    setTypedStatementLimits(saved);
    EXPECT_EQ(readFileBytes(MdbPath), before);
}

// Labels of tens of thousands of characters end in a drawn chart, each label shortened on
// the axis, at the cost of short ones: the chart looks at a few thousand of their
// characters, and the statement's limits are looked at a few times (the work counted, not
// timed). The next statement is drawn as any other.
TEST_F(Utility_ChartTest, LongLabelsEndInADrawnChartAndTheNextStatementRunsAsUsual) {
    Utility_Chart& w = open();
    w.show();
    QStringList parts;
    for (const char* letter : {"a", "b", "c", "d", "e"})
        parts << QStringLiteral("SELECT String(20000, '%1') AS L, %2 AS N").arg(letter).arg(parts.size());
    const QString five = parts.join(" UNION ALL ");
    const struct {
        QString sql;
        int points;
    } cases[] = {{"SELECT String(60000, 'あ') AS L, 1 AS N", 1}, {five, 5}};
    // The work of one drawing: the chart's, and the looks at the statement's clock.
    const auto drawCounted = [&w](const std::function<void()>& drawing) {
        const qint64 before = w.MSChart1->workDone();
        StatementClock clock(1);
        drawing();
        w.MSChart1->grab();
        return std::pair{w.MSChart1->workDone() - before, clock.looks()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // The labels hold 60,000 and 100,000 characters.
        const auto [work, looks] = drawCounted([&] { draw(c.sql); });
        EXPECT_LT(work, 15000);
        EXPECT_LT(looks, 10);
        const QImage drawn = w.MSChart1->grab().toImage();
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(w.MSChart1->pointCount(), c.points);
        EXPECT_EQ(w.MSChart1->pointLabel(0).size(), c.points == 1 ? 60000 : 20000);
        ASSERT_FALSE(w.MSChart1->shownLabels().isEmpty());
        EXPECT_TRUE(w.MSChart1->shownLabels()[0].endsWith(QChar(0x2026)));
        EXPECT_LT(w.MSChart1->shownLabels()[0].size(), 60);
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) inked += drawn.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(inked, 500);

        const auto [nextWork, nextLooks] = drawCounted([&] {
            w.Opt_Example[1]->click();
            w.Cmd_Try->click();
        });
        EXPECT_LT(nextWork, 200);
        EXPECT_LT(nextLooks, 10);
        EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"2000/01/02=1500", "2000/12/31=700"}));
        EXPECT_EQ(w.MSChart1->shownLabels(), (QStringList{"2000/01/02", "2000/12/31"}));
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
}

// The statement's time limit runs on while the chart is made of its result: a statement read
// within the limit but drawn past it ends in "エラー", and the chart stays as it was. That
// holds for a long result, and for a value of millions of characters, whose reading as a
// number looks at the clock within itself.
TEST_F(Utility_ChartTest, TheTimeLimitCoversTheDrawing) {
    Utility_Chart& w = open();
    w.Opt_Example[1]->click();
    w.Cmd_Try->click();
    ASSERT_EQ(w.MSChart1->pointCount(), 2);
    const struct {
        QString sql;
        int rows;
    } cases[] = {
        {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) SELECT x, x FROM c", 100000},
        {"SELECT 1 AS L, String(8000000, '1') AS V", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        qint64 readLooks = 0;  // at the clock, until the result is read
        {
            StatementClock clock(1);
            EXPECT_TRUE(RunChartQuery(MdbPath, c.sql, {}, [&](const ChartQueryResult& r) {
                readLooks = clock.looks();
                return r.rows.size() == c.rows;
            }));
        }
        ASSERT_GT(readLooks, 0);
        // Taking 100,000 rows, or 8 million characters, into the chart looks at the clock
        // some 50 or 120 times more: a limit 5 looks after the reading is reached while the
        // chart is made.
        StatementLimits limits = typedStatementLimits();
        limits.timeMs = int(readLooks) + 5;
        const StatementLimits saved = setTypedStatementLimits(limits);
        boxes.clear();
        {
            StatementClock clock(1);
            draw(c.sql);
        }
        setTypedStatementLimits(saved);
        EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
        ASSERT_EQ(w.MSChart1->pointCount(), 2);
        EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"2000/01/02=1500", "2000/12/31=700"}));
    }
}

// The dialect's limit for one statement: a text of 64,000 characters is drawn, a character
// more is refused with "エラー" at once, before anything is made of it (no statement was
// begun: its memory was never looked at). A longer text, one of 31 million characters too,
// is cut to that one character more by the box and refused the same way.
TEST_F(Utility_ChartTest, ATextBeyondTheDialectsLimitIsRefusedAtOnce) {
    Utility_Chart& w = open();
    const auto withList = [](qsizetype length) {
        QString text = "SELECT 'in' AS L, Count(*) AS N FROM MainTbl WHERE KanriNo IN (1";
        for (int k = 2; text.size() + 12 < length; ++k) text += ", " + QString::number(k);
        return text + QString(length - 1 - text.size(), u' ') + ")";
    };
    for (const qsizetype length : {kMaxStatementChars + 1, qsizetype(31000000)}) {
        MemoryMeter meter(1, MemoryMeter::Counts::OwnHeap);
        boxes.clear();
        draw(withList(length));
        EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
        EXPECT_EQ(meter.looks(), 0);
        EXPECT_EQ(w.Txt_Sql->text().size(), kMaxStatementChars + 1);
        EXPECT_EQ(w.MSChart1->pointCount(), 0);
    }
    boxes.clear();
    draw(withList(kMaxStatementChars));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(pointsOf(*w.MSChart1), QStringList{"in=6"});
}

// The memory cap counts from before the text is translated: a statement whose translation
// alone holds more than the cap ends in "エラー", where a short one is drawn under the same cap
// (the meter counts the program's own heap, not SQLite's).
TEST_F(Utility_ChartTest, TheMemoryCapCountsTheTranslation) {
    Utility_Chart& w = open();
    StatementClock still(0);
    MemoryMeter heap(12, MemoryMeter::Counts::OwnHeap);
    StatementLimits limits = typedStatementLimits();
    limits.memoryBytes = 1 << 20;  // some 85 KB of the heap; the translation of a text of 63,000 characters holds 126 KB
    const StatementLimits saved = setTypedStatementLimits(limits);
    draw("SELECT 'a' AS L, Len('" + QString(63000, u'x') + "') AS N");
    EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
    EXPECT_EQ(w.MSChart1->pointCount(), 0);
    boxes.clear();
    draw("SELECT 'a' AS L, Len('x') AS N");
    setTypedStatementLimits(saved);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(pointsOf(*w.MSChart1), QStringList{"a=1"});
}

// What a chart of many points took is given back to the system when the window closes.
TEST_F(Utility_ChartTest, ClosingTheWindowGivesBackWhatItsChartTook) {
    const qint64 before = ProcessMemory::resident();
    open();
    draw("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500000) SELECT x, x FROM c");
    ASSERT_EQ(window->MSChart1->pointCount(), 500000);
    EXPECT_GT(ProcessMemory::resident() - before, 48 << 20);
    window.reset();
    EXPECT_LT(ProcessMemory::resident() - before, 16 << 20);
}

// The chart's connection reads Like as the query window's upper box does: % and _ are
// wildcards besides * and ?.
TEST_F(Utility_ChartTest, LikeTakesTheUpperBoxsWildcards) {
    execSql(MdbPath, "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00000', '駅前'), ('00001', '本町')");
    Utility_Chart& w = open();
    const char* const queries[] = {
        "SELECT Str(WorkDate), SUM(Syusi) FROM MainTbl INNER JOIN MiseMst ON MainTbl.MiseCd = MiseMst.MiseCd "
        "WHERE MiseName Like '%駅%' GROUP BY WorkDate ORDER BY WorkDate",
        "SELECT Str(WorkDate), SUM(Syusi) FROM MainTbl INNER JOIN MiseMst ON MainTbl.MiseCd = MiseMst.MiseCd "
        "WHERE MiseName Like '*駅?' GROUP BY WorkDate ORDER BY WorkDate",
    };
    for (const char* q : queries) {
        draw(QString::fromUtf8(q));
        EXPECT_EQ(pointsOf(*w.MSChart1), (QStringList{"2000/01/02=2000", "2000/12/31=700"})) << q;
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Whatever goes wrong ends in one warning with the arrow back, and the last drawing stays.
TEST_F(Utility_ChartTest, AnEmptyOrWrongQueryEndsInErrorAndKeepsTheChart) {
    Utility_Chart& w = open();
    w.Opt_Example[1]->click();
    w.Cmd_Try->click();
    const QStringList drawn = pointsOf(*w.MSChart1);
    ASSERT_EQ(drawn.size(), 2);
    const char* const queries[] = {
        "",
        "　 ",
        "SELECT Str(WorkDate), SUM(Nothing) FROM MainTbl",
        "SELECT * FROM NoSuchTable",
        "SELEC WorkDate FROM MainTbl",
        "SELECT WorkDate FROM MainTbl WHERE WorkDate = #2000/13/45#",
        "SELECT 1; SELECT 2",
    };
    for (const char* q : queries) {
        SCOPED_TRACE(q);
        pointerLog.clear();
        boxes.clear();
        draw(QString::fromUtf8(q));
        EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].style, MsgBoxStyle::Exclamation);
        EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
        EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
        EXPECT_EQ(pointsOf(*w.MSChart1), drawn);
    }
    // No database at all.
    boxes.clear();
    MdbPath = mdb.file("missing.mdb");
    draw(Utility_Chart::Examples[0]);
    EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
    EXPECT_FALSE(QFile::exists(MdbPath));
}

// The window only reads: a statement that would change the book is refused before it runs.
TEST_F(Utility_ChartTest, AStatementThatChangesDataIsRefused) {
    Utility_Chart& w = open();
    const QByteArray before = readFileBytes(MdbPath);
    const char* const statements[] = {
        "UPDATE MainTbl SET Syusi = 0",
        "UPDATE MainTbl SET Syusi = 0 RETURNING Str(WorkDate), Syusi",
        "DELETE * FROM MainTbl",
        "INSERT INTO MainTbl (KanriNo) VALUES (99) RETURNING KanriNo, 1",
        "DROP TABLE MainTbl",
        "CREATE TABLE Copy AS SELECT * FROM MainTbl",
        "BEGIN",
    };
    for (const char* s : statements) {
        SCOPED_TRACE(s);
        boxes.clear();
        draw(QString::fromUtf8(s));
        EXPECT_EQ(boxes.prompts(), (QStringList{"エラー"}));
        EXPECT_EQ(w.MSChart1->pointCount(), 0);
    }
    EXPECT_EQ(readFileBytes(MdbPath), before);
    EXPECT_EQ(queryColumn(MdbPath, "SELECT SUM(Syusi) FROM MainTbl"), (QVariantList{2000}));
}

// From the main window: the button opens the window, which draws, closes, opens again and
// draws again; nothing it did keeps the file from taking a save afterwards or meanwhile.
class Utility_ChartLauncherTest : public MainWindowTest {};

TEST_F(Utility_ChartLauncherTest, OpensDrawsAndLeavesTheBookOpenForSaves) {
    createDatabase();
    storeRecords(mdb.path());
    exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Shop A');"
         "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00002', 'Model B');"
         "UPDATE KanriTbl SET KanriNo = 200");
    start();
    MsgBoxRecorder boxes;
    QStringList shown;
    int openings = 0;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        auto* w = qobject_cast<Utility_Chart*>(d);
        EXPECT_NE(w, nullptr);
        if (!w) return 0;
        ++openings;
        EXPECT_EQ(w->Txt_Sql->text(), "");  // nothing is kept between openings
        EXPECT_EQ(w->MSChart1->pointCount(), 0);
        w->Opt_Example[openings == 1 ? 1 : 3]->click();
        w->Cmd_Try->click();
        shown << pointsOf(*w->MSChart1).join(",");
        // A save by another connection while the window is still open.
        PlayRecord("2000-06-01").kanriNo(100 + openings).syusi(1).store();
        w->Cmd_Close->click();
        return 0;
    });
    for (int i = 0; i < 2; ++i) control<QPushButton>("Cmd_Chart")->click();
    setShowModalHook(previous);
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(shown, (QStringList{"2000/01/02=1500,2000/12/31=700", "2000/01/02=2000,2000/12/31=700"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The entry page saves a record after the drawings.
    const std::pair<const char*, const char*> entry[] = {
        {"Cmb_Mise", "00001 Shop A"}, {"Cmb_Kisyu", "00002 Model B"}, {"Cmb_M_Date(0)", "2005"},
        {"Cmb_M_Date(1)", "3 "},      {"Cmb_M_Date(2)", "7 "},        {"Cmb_Syusi", "1500"},
    };
    for (const auto& [name, value] : entry) combo(name)->setEditText(QString::fromUtf8(value));
    control<QPushButton>("Cmd_Touroku")->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{"成功！"}));
    EXPECT_EQ(queryColumn(MdbPath, "SELECT COUNT(*) FROM MainTbl"), (QVariantList{9}));
}

}  // namespace
