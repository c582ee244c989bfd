/*
 * Tests the main window's launcher pages. They check where the buttons sit, which buttons are
 * enabled, and what the two maintenance actions do. Cmd_MdbMade creates or replaces the database
 * file after one or two questions. Cmd_MstSeiri renumbers the masters under an hourglass pointer
 * once the user confirms. MsgBoxRecorder supplies the answers and records each prompt. A pointer
 * listener, installed in SetUp and restored in TearDown, logs every pointer change and can
 * snapshot the file at each one through onPointer.
 */
#include "MainWindowFixture.h"

#include "main_window/Launchers.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Expected prompts are compared with these strings whole. The failure text is followed by the code
// number that each test expects.
const QString kReplace = QStringLiteral("既にMDBが存在しますが、本当に削除してよろしいのですか？");
const QString kCreate = QStringLiteral("MDBを新規作成します。") + u'\n' + QStringLiteral("よろしいですか？");
const QString kSeiri = QStringLiteral("マスタの削除等で発生した、マスタ管理番号の空番を整理するコマンドです。") + u'\n' + QStringLiteral("マスタの管理番号が変わってしまう恐れがあります。") + u'\n' + QStringLiteral("それでもよろしければ、「はい」を押してください。");
const QString kSuccess = QStringLiteral("成功！");
const QString kFailure = QStringLiteral("失敗。ErrCd = ");

class LaunchersTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Logs every pointer change, then calls the per-test hook if one is set. The listener it
        // replaces is kept for TearDown.
        previousListener = setPointerListener([this](Pointer p) {
            pointerLog.push_back(p);
            if (onPointer) onPointer(p);
        });
    }
    // Puts back the listener that was active before this test, so later tests see no leftover
    // logging.
    void TearDown() override { setPointerListener(std::move(previousListener)); }

    // Looks a control up by object name and casts it to a push button.
    QPushButton* button(const QString& name) { return control<QPushButton>(name.toUtf8().constData()); }
    QStringList buttonTexts(const QStringList& names) {
        QStringList out;
        for (const QString& n : names) out << button(n)->text();
        return out;
    }
    // The buttons of one column, top down, all at the same left edge and width.
    void expectColumn(const QStringList& names, int width) {
        for (int i = 0; i < names.size(); ++i) {
            const QRect g = button(names[i])->geometry();
            EXPECT_EQ(g.width(), width) << names[i].toStdString();
            if (i == 0) continue;
            const QRect above = button(names[i - 1])->geometry();
            EXPECT_EQ(g.x(), above.x()) << names[i].toStdString();
            EXPECT_GT(g.y(), above.bottom()) << names[i].toStdString();
        }
    }
    // Builds indexed object names, for example "Cmd_Mst_Show" with {0, 1} gives "Cmd_Mst_Show(0)"
    // and "Cmd_Mst_Show(1)".
    static QStringList indexed(const char* name, std::initializer_list<int> indexes) {
        QStringList out;
        for (int i : indexes) out << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
        return out;
    }

    std::vector<Pointer> pointerLog;
    // Called after each pointer change has been logged; empty unless a test sets it.
    std::function<void(Pointer)> onPointer;
    PointerListener previousListener;
};

TEST_F(LaunchersTest, PagesHoldTheButtonsInTheirColumns) {
    main& w = start();
    // Page 1 holds nothing but report launchers.
    for (QPushButton* b : w.TabPages[1]->findChildren<QPushButton*>())
        EXPECT_TRUE(b->objectName().startsWith("Cmd_Kensaku_Show(")) << b->objectName().toStdString();
    EXPECT_EQ(w.TabPages[1]->findChildren<QPushButton*>().size(), 11);
    EXPECT_EQ(w.TabPages[2]->findChildren<QPushButton*>().size(), 10);
    EXPECT_EQ(w.TabPages[3]->findChildren<QPushButton*>().size(), 8);

    EXPECT_EQ(buttonTexts(indexed("Cmd_Kensaku_Show", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
              (QStringList{"日別収支", "月別収支", "年別収支", "曜日別収支", "店別収支", "機種別収支", "地域別収支", "獲得枚数 ランキング", "収支 ランキング", "ＢＩＧ回数 ランキング", "メーカー別収支"}));
    EXPECT_EQ(buttonTexts(indexed("Cmd_Mst_Show", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})),
              (QStringList{"店マスタ登録", "店マスタ検索", "機種マスタ登録", "機種マスタ検索", "メーカーマスタ登録", "メーカーマスタ検索", "地域マスタ登録", "地域マスタ検索", "イベントマスタ登録", "イベントマスタ検索"}));
    const QStringList left{"Cmd_ReadMe", "Cmd_MdbMade", "Cmd_Setting", "Cmd_Kankin"};
    const QStringList right{"Cmd_MstSeiri", "Cmb_MstSeiri2", "Cmd_SqlQuery", "Cmd_Chart"};
    EXPECT_EQ(buttonTexts(left + right), (QStringList{"ＲＥＡＤ　ＭＥ", "データベース新規作成", "各種設定", "換金率計算",
                                                      "マスタ　デフラグ解消", "マスタ　管理番号交換", "クエリアナライザ", "自動グラフ作成"}));

    // The reports stand in three columns: 0 to 3, then 4 to 6 with 10 below them, then a wider
    // column for 7 to 9.
    const int narrow = button("Cmd_Kensaku_Show(0)")->width();
    expectColumn(indexed("Cmd_Kensaku_Show", {0, 1, 2, 3}), narrow);
    expectColumn(indexed("Cmd_Kensaku_Show", {4, 5, 6, 10}), narrow);
    expectColumn(indexed("Cmd_Kensaku_Show", {7, 8, 9}), button("Cmd_Kensaku_Show(7)")->width());
    EXPECT_GT(button("Cmd_Kensaku_Show(7)")->width(), narrow);
    EXPECT_LT(button("Cmd_Kensaku_Show(0)")->x(), button("Cmd_Kensaku_Show(4)")->x());
    EXPECT_LT(button("Cmd_Kensaku_Show(4)")->x(), button("Cmd_Kensaku_Show(7)")->x());

    const int master = button("Cmd_Mst_Show(0)")->width();
    expectColumn(indexed("Cmd_Mst_Show", {0, 1, 6, 7}), master);
    expectColumn(indexed("Cmd_Mst_Show", {2, 3, 4, 5}), master);
    expectColumn(indexed("Cmd_Mst_Show", {8, 9}), master);
    const auto gapBelow = [&](const char* upper, const char* lower) {
        return button(lower)->y() - button(upper)->geometry().bottom();
    };
    // Masters 0–1 and 6–7 share a column, with a wider gap between the two pairs than inside a
    // pair.
    EXPECT_GT(gapBelow("Cmd_Mst_Show(1)", "Cmd_Mst_Show(6)"), gapBelow("Cmd_Mst_Show(0)", "Cmd_Mst_Show(1)"));
    EXPECT_LT(button("Cmd_Mst_Show(0)")->x(), button("Cmd_Mst_Show(2)")->x());
    EXPECT_LT(button("Cmd_Mst_Show(2)")->x(), button("Cmd_Mst_Show(8)")->x());

    const int utility = button("Cmd_ReadMe")->width();
    expectColumn(left, utility);
    expectColumn(right, utility);
    EXPECT_LT(button("Cmd_ReadMe")->x(), button("Cmd_MstSeiri")->x());
}

// The buttons of windows that are part of the program, and the two maintenance actions.
const QStringList kEnabledButtons = {"Cmd_MdbMade", "Cmd_MstSeiri", "Cmd_Kensaku_Show(0)", "Cmd_Kensaku_Show(2)", "Cmd_Kensaku_Show(3)", "Cmd_Mst_Show(0)",
                                     "Cmd_Mst_Show(2)", "Cmd_Mst_Show(4)", "Cmd_Mst_Show(6)", "Cmd_Mst_Show(8)",
                                     "Cmd_ReadMe", "Cmd_Kankin", "Cmd_Kensaku_Show(7)", "Cmd_Kensaku_Show(8)",
                                     "Cmd_Kensaku_Show(9)",
                                     "Cmd_Kensaku_Show(1)",  // month report
                                     "Cmd_Kensaku_Show(4)", "Cmd_Kensaku_Show(5)", "Cmd_Kensaku_Show(6)", "Cmd_Kensaku_Show(10)",  // category reports
                                     "Cmd_Mst_Show(9)",      // event search
                                     "Cmd_SqlQuery",
                                     "Cmd_Chart",  // query chart
                                     "Cmd_Mst_Show(1)", "Cmd_Mst_Show(3)", "Cmd_Mst_Show(5)", "Cmd_Mst_Show(7)",  // master lists
                                     "Cmd_Setting", "Cmb_MstSeiri2",
};

// Only the buttons of built windows can be pressed; pressing the others through their
// handlers opens nothing (any modal window or message box would fail the test).
TEST_F(LaunchersTest, ButtonsOfWindowsNotYetBuiltAreDisabledAndOpenNothing) {
    main& w = start();
    // A button on pages 1 to 3 is enabled exactly when its name is in the list.
    for (int page = 1; page <= 3; ++page)
        for (QPushButton* b : w.TabPages[page]->findChildren<QPushButton*>())
            EXPECT_EQ(b->isEnabled(), kEnabledButtons.contains(b->objectName())) << b->objectName().toStdString();
    Launchers& l = *w.LauncherPages;
    // Indexes just past the 11 report buttons and the 10 master buttons, and negative ones, go
    // straight to the handlers.
    for (qint16 i : {-1, 11, 99}) l.Cmd_Kensaku_Show_Click(i);
    for (qint16 i : {-1, 10}) l.Cmd_Mst_Show_Click(i);
}

TEST_F(LaunchersTest, CreationAsksAboutAnExistingFileAndDecliningKeepsIt) {
    // With an existing file the replace question comes first, and a No ends the action there. A
    // Yes leads to the create question. Without a file only the create question is asked. In every
    // case a final No leaves the file's bytes as they were.
    const struct {
        bool fileExists;
        std::vector<int> answers;
        QStringList questions;
    } cases[] = {
        {false, {MsgBoxResult::No}, {kCreate}},
        {true, {MsgBoxResult::No}, {kReplace}},
        {true, {MsgBoxResult::Yes, MsgBoxResult::No}, {kReplace, kCreate}},
    };
    for (const auto& c : cases) {
        TempMdb folder;
        // Points the program at the temporary folder, so the file it checks for is folder.path().
        env.programFolder = folder.dir();
        if (c.fileExists) PlayRecord().kanriNo(1).storeIn(folder.create());
        const QByteArray before = readFileBytes(folder.path());
        // Started after the folder is set, so the window reads the new location.
        start();
        MsgBoxRecorder boxes;
        for (int a : c.answers) boxes.answer(a);
        button("Cmd_MdbMade")->click();
        EXPECT_EQ(boxes.prompts(), c.questions);
        for (const RecordedBox& b : boxes.boxes()) EXPECT_EQ(b.style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
        EXPECT_EQ(QFile::exists(folder.path()), c.fileExists);
        EXPECT_EQ(readFileBytes(folder.path()), before);
    }
}

// The entry lists and the file time stay as read at start until the entry page is chosen
// again; no hourglass is shown.
TEST_F(LaunchersTest, CreationReplacesTheFileAndReportsItsStatus) {
    // Starts on a file holding one shop and one record, to show that replacing it empties MainTbl
    // and resets KanriTbl to 1.
    createDatabase();
    exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'ShopA')");
    PlayRecord().kanriNo(1).storeIn(mdb.path());
    main& w = start();
    const QString fileTime = text("Lbl_Final");
    ASSERT_EQ(combo("Cmb_Mise")->count(), 1);
    {
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes).answer(MsgBoxResult::Yes);
        button("Cmd_MdbMade")->click();
        EXPECT_EQ(boxes.prompts(), (QStringList{kReplace, kCreate, kSuccess}));
        EXPECT_EQ(boxes.boxes().back().style, MsgBoxStyle::Information);
    }
    EXPECT_EQ(queryColumn(mdb.path(), "SELECT count(*) FROM MainTbl"), (QVariantList{0}));
    EXPECT_EQ(queryColumn(mdb.path(), "SELECT KanriNo FROM KanriTbl"), (QVariantList{1}));
    // No pointer change during creation.
    EXPECT_TRUE(pointerLog.empty());
    EXPECT_EQ(text("Lbl_Final"), fileTime);
    EXPECT_EQ(combo("Cmb_Mise")->count(), 1);
    w.SSTab1->setCurrentIndex(3);
    // Only coming back to the entry page reloads its lists, now from the new empty file.
    w.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(combo("Cmb_Mise")->count(), 0);

    // A file that cannot be made: the status is reported with the same icon.
    env.commandLine = mdb.file("no/such/folder/Tavo.mdb");
    start();
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    button("Cmd_MdbMade")->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{kCreate, kFailure + "1"}));
    EXPECT_EQ(boxes.boxes().back().style, MsgBoxStyle::Information);
}

TEST_F(LaunchersTest, RenumberingRunsUnderTheHourglassOnlyWhenConfirmed) {
    createDatabase();
    exec("INSERT INTO MiseMst (MiseCd) VALUES ('00003')");
    PlayRecord().kanriNo(4).miseCd("00003").storeIn(mdb.path());
    start();
    // Taken after start, so declining must leave the file's bytes untouched.
    const QByteArray before = readFileBytes(mdb.path());
    {
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::No);
        button("Cmd_MstSeiri")->click();
        EXPECT_EQ(boxes.prompts(), (QStringList{kSeiri}));
        EXPECT_EQ(boxes.boxes()[0].style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    }
    EXPECT_EQ(readFileBytes(mdb.path()), before);
    EXPECT_TRUE(pointerLog.empty());

    // What the file held at each change of the pointer: the work happens in between.
    QList<QVariantList> seen;
    // Each snapshot holds the file's one record at that moment: the old row when the hourglass
    // appears, the renumbered row when the arrow returns.
    onPointer = [&](Pointer) { seen << queryRows(mdb.path(), "SELECT KanriNo, MiseCd FROM MainTbl"); };
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    button("Cmd_MstSeiri")->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{kSeiri, kSuccess}));
    EXPECT_EQ(boxes.boxes().back().style, MsgBoxStyle::Information);
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    EXPECT_EQ(boxes.boxes().back().pointer, Pointer::Arrow);  // the arrow is back before the outcome
    EXPECT_EQ(seen, (QList<QVariantList>{{4, "00003"}, {1, "00001"}}));
}

TEST_F(LaunchersTest, ARenumberingThatFailsShowsItsStatus) {
    createDatabase();
    exec("INSERT INTO MiseMst (MiseCd) VALUES ('00003')");
    PlayRecord().kanriNo(1).miseCd("00003").storeIn(mdb.path());
    // Aborts any change to a record's MiseCd, so the renumbering fails partway.
    exec("CREATE TRIGGER forced BEFORE UPDATE OF MiseCd ON MainTbl BEGIN SELECT RAISE(ABORT, 'forced'); END");
    start();
    MsgBoxRecorder boxes;
    boxes.answer(MsgBoxResult::Yes);
    button("Cmd_MstSeiri")->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{kSeiri, kFailure + "7"}));
    EXPECT_EQ(boxes.boxes().back().style, MsgBoxStyle::Information);
    EXPECT_EQ(boxes.boxes().back().pointer, Pointer::Arrow);
    // After the failure the master still has its old code.
    EXPECT_EQ(queryColumn(mdb.path(), "SELECT MiseCd FROM MiseMst"), (QVariantList{"00003"}));
}

}  // namespace
