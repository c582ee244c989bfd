/*
 * Tests the main window's start-up through MainWindowTest, whose environment supplies the program
 * folder, the command line, the clock, the second-copy query and the program end. Start-up sets
 * the globals MdbPath, IniPath and ConnectString, fills the captions and lists, and shows the
 * database file's time once. Further tests cover reloading when the entry tab is chosen, the clock
 * label driven by env.now, the second-copy prompt, the end button, the keyboard order and focus,
 * and the program fonts. Tests that change a global or the application font set it back, or assert
 * on state each start rewrites.
 */
#include "MainWindowFixture.h"

#include "store/Globals.h"
#include "support/KeyPress.h"
#include "support/MsgBoxRecorder.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kNoFile = QStringLiteral("????") + QStringLiteral("/??") + QStringLiteral("/?? ??:??:??");

// Without a command line, every path comes from the program folder that env.programFolder
// supplies.
TEST_F(MainWindowTest, StartsWithThePathsOfTheProgramFolderAndItsCaptions) {
    createDatabase();
    main& w = start();
    EXPECT_FALSE(w.Ended());
    EXPECT_EQ(MdbPath, mdb.dir() + "/Tavo.mdb");
    EXPECT_EQ(IniPath, mdb.dir() + "/Tavo.ini");
    EXPECT_EQ(ConnectString, "Provider = Microsoft.Jet.OLEDB.4.0;Data Source = " + mdb.dir() + "/Tavo.mdb");
    EXPECT_EQ(w.windowTitle(), "Tavo");
    EXPECT_EQ(w.size(), QSize(547, 328));
    EXPECT_EQ(text("Lbl_Ver"), "Ver.1.3.0");
    EXPECT_EQ(text("Lbl_Title2"), "NowTime   ：");
    EXPECT_EQ(text("Lbl_Title1"), "LastUpDate：");
    EXPECT_EQ(control<QPushButton>("Cmd_End")->text(), "終了");

    // The page tabs are reached under the name SSTab1(0); there are four pages and the entry page
    // is current at start.
    auto* tabs = control<QTabWidget>("SSTab1(0)");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
              (QStringList{"登録", "検索", "マスタ登録", "ユーティリティ"}));

    // Lengths the boxes accept, and every list editable.
    const std::pair<const char*, int> lengths[] = {{"Txt_T_Kakutoku", 10}, {"Txt_SouGame", 10}, {"Txt_T_BIG", 5},
                                                   {"Txt_T_REG", 5},       {"Txt_T_AT", 5},     {"Txt_T_CT", 5},
                                                   {"TxtComment", 200}};
    // Each text box limits its input length; the counts boxes allow 5 characters and the totals
    // 10.
    for (const auto& [name, len] : lengths) EXPECT_EQ(control<QLineEdit>(name)->maxLength(), len) << name;
    for (auto* c : w.findChildren<EditCombo*>()) EXPECT_TRUE(c->isEditable()) << c->objectName().toStdString();
    // Exactly 13 editable combo lists exist, and every one accepts typing.
    EXPECT_EQ(w.findChildren<EditCombo*>().size(), 13);
}

// The command line becomes the database path verbatim: quotes, a blank-only line and runs of inner
// spaces are all kept. The ini file stays in the program folder whatever the line says.
TEST_F(MainWindowTest, CommandLineNamesTheDatabaseUnchanged) {
    for (const QString& line : {QStringLiteral("/data/my book.mdb"), QStringLiteral("\"/data/x.mdb\""),
                                QStringLiteral(" "), QStringLiteral("a b  c")}) {
        env.commandLine = line;
        // Each start builds a new window, which replaces the previous one.
        start();
        EXPECT_EQ(MdbPath, line);
        EXPECT_EQ(ConnectString, "Provider = Microsoft.Jet.OLEDB.4.0;Data Source = " + line);
        EXPECT_EQ(IniPath, mdb.dir() + "/Tavo.ini");
    }
}

// With no database file, start-up shows no message box, creates no file and leaves the database
// lists empty. The area and maker lists show their all-items texts, while the fixed lists are
// still filled: 401 balance items and 100 years.
TEST_F(MainWindowTest, WithoutADatabaseStartsQuietlyAndCreatesNothing) {
    main& w = start();  // a recorder-less test fails on any message box
    EXPECT_EQ(text("Lbl_Final"), kNoFile);
    EXPECT_FALSE(QFile::exists(mdb.path()));
    EXPECT_EQ(combo("Cmb_Mise")->count(), 0);
    EXPECT_EQ(combo("Cmb_Kisyu")->count(), 0);
    EXPECT_EQ(combo("Cmb_Area")->count(), 0);
    EXPECT_EQ(combo("Cmb_Maker")->count(), 0);
    EXPECT_EQ(text("Cmb_Area"), "すべての地域");
    EXPECT_EQ(text("Cmb_Maker"), "すべてのメーカー");
    EXPECT_EQ(combo("Cmb_Syusi")->count(), 401);
    EXPECT_EQ(combo("Cmb_M_Date(0)")->count(), 100);
    // Choosing the entry tab again stays quiet as well.
    w.SSTab1->setCurrentIndex(1);
    w.SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(QFile::exists(mdb.path()));
}

// The file time is read once, during start. A later database change followed by a return to the
// entry tab reloads the lists but leaves this label as it was.
TEST_F(MainWindowTest, ShowsTheModificationTimeOfTheDatabaseOnceAtStart) {
    createDatabase();
    {
        QFile f(mdb.path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2004, 12, 31), QTime(23, 5, 9)), QFileDevice::FileModificationTime));
    }
    start();
    EXPECT_EQ(text("Lbl_Final"), "2004/12/31 23:05:09");
    exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', 'x')");
    window->SSTab1->setCurrentIndex(2);
    window->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(text("Lbl_Final"), "2004/12/31 23:05:09");
}

// Timer1_Timer is called directly instead of waiting for the one-second timer. It reads env.now,
// which returns the fixture's clock, so changing the clock changes the next text; fields are
// zero-padded (08:07:06).
TEST_F(MainWindowTest, ClockShowsItsPlaceholderUntilTheFirstTickThenTheTime) {
    start();
    EXPECT_EQ(text("Lbl_Time"), "9999/99/99 99:99:99");
    auto* timer = window->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    window->Timer1_Timer();
    EXPECT_EQ(text("Lbl_Time"), "2005/01/03 10:00:00");
    clock = QDateTime(QDate(2010, 11, 9), QTime(8, 7, 6));
    window->Timer1_Timer();
    EXPECT_EQ(text("Lbl_Time"), "2010/11/09 08:07:06");
}

// Choosing any other tab leaves the lists and the typed recovery untouched. Coming back to the
// entry tab reloads the shop list from the database and clears the entry inputs.
TEST_F(MainWindowTest, OnlyChoosingTheEntryTabReloadsTheLists) {
    createDatabase();
    start();
    EXPECT_EQ(combo("Cmb_Mise")->count(), 0);
    exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Shop')");
    combo("Cmb_Kaisyu")->setEditText("5000");
    for (int tab : {1, 2, 3}) {
        window->SSTab1->setCurrentIndex(tab);
        EXPECT_EQ(combo("Cmb_Mise")->count(), 0) << tab;
        EXPECT_EQ(text("Cmb_Kaisyu"), "5000") << tab;
    }
    window->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(combo("Cmb_Mise")->Items(), QStringList{"00001 Shop"});
    EXPECT_EQ(text("Cmb_Kaisyu"), "");
}

// When env.prevInstance reports another copy, start-up asks first. Yes calls env.endProgram once
// and skips the rest of the start, so the preset MdbPath survives and no caption is set. No
// carries on with a normal start, and endCalls stays at 1.
TEST_F(MainWindowTest, ASecondCopyAsksAndEndsOnYes) {
    env.prevInstance = [] { return true; };
    MdbPath = "untouched";
    {
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::Yes);
        main& w = start();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].prompt, "すでにアプリは起動しています。\n"
                                           "２重起動はメモリを大量に消費するのでおすすめしません。\n"
                                           "終了しますがよろしいですか？");
        EXPECT_EQ(boxes.boxes()[0].style, 36);
        EXPECT_EQ(boxes.boxes()[0].title, "Tavo");
        EXPECT_TRUE(w.Ended());
        EXPECT_EQ(endCalls, 1);
        EXPECT_EQ(MdbPath, "untouched");  // nothing else of the start ran
        EXPECT_EQ(text("Lbl_Ver"), "");
    }
    {
        MsgBoxRecorder boxes;
        boxes.answer(MsgBoxResult::No);
        main& w = start();
        EXPECT_EQ(boxes.boxes().size(), 1u);
        EXPECT_FALSE(w.Ended());
        EXPECT_EQ(endCalls, 1);
        EXPECT_EQ(MdbPath, mdb.dir() + "/Tavo.mdb");
        EXPECT_EQ(text("Lbl_Ver"), "Ver.1.3.0");
    }
}

// The end button calls env.endProgram at once, without asking, and hides the window.
TEST_F(MainWindowTest, EndButtonEndsAtOnce) {
    main& w = start();
    w.show();
    control<QPushButton>("Cmd_End")->click();
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(w.isVisible());
}

// Walks the focus chain from the year list and notes each expected name the first time it appears.
// Other widgets in the chain, such as the editors inside combo boxes, are ignored, and the guard
// bounds the walk if the chain loops.
TEST_F(MainWindowTest, KeyboardOrderFollowsTheEntryRows) {
    start();
    const QStringList expected = {"Cmb_M_Date(0)", "Cmb_M_Date(1)", "Cmb_M_Date(2)", "Cmb_Mise", "Cmb_Area",
                                  "Cmb_Kisyu", "Cmb_Maker", "Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Syusi",
                                  "Txt_T_Kakutoku", "Txt_SouGame", "Txt_T_BIG", "Txt_T_REG", "Txt_T_AT", "Txt_T_CT",
                                  "Cmb_Kadou(0)", "Cmb_Kadou(1)", "Cmb_Kadou(2)", "TxtComment", "Cmb_Clear",
                                  "Cmd_Touroku", "Cmd_End"};
    QStringList seen;
    QWidget* w = window->findChild<QWidget*>("Cmb_M_Date(0)");
    for (int guard = 0; w && guard < 500 && seen.size() < expected.size(); ++guard, w = w->nextInFocusChain())
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName())) seen << w->objectName();
    EXPECT_EQ(seen, expected);
}

// Typing starts in the entry: the shown window has the focus on the year list, the first
// stop of the entry's keyboard order, not on the row of page tabs, with today's year
// selected as a Tab into it selects it, so that a year typed at once replaces it.
TEST_F(MainWindowTest, OpensWithTheFocusOnTheYearListReadyToBeTypedOver) {
    createDatabase();
    startShown();
    EXPECT_EQ(focused().toStdString(), "Cmb_M_Date(0)");
    EXPECT_EQ(text("Cmb_M_Date(0)").toStdString(), "2005");
    // Each digit is sent as a key press and release to whatever widget has the focus. Because the
    // year text starts selected, the first digit replaces it and the result is 2025, not 20052025.
    for (const QChar c : QStringLiteral("2025")) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    }
    EXPECT_EQ(text("Cmb_M_Date(0)").toStdString(), "2025");
}

// From a page's tab, Tab goes through that page's own controls in their order and only then
// to 終了 (whose Enter ends the program), and on round to the tabs again.
TEST_F(MainWindowTest, TabFromAPageTabGoesThroughThatPageThenToTheEndButton) {
    createDatabase();
    startShown();
    QStringList reports, masters;
    for (int i = 0; i < 11; ++i) reports << QStringLiteral("Cmd_Kensaku_Show(%1)").arg(i);
    for (int i = 0; i < 10; ++i) masters << QStringLiteral("Cmd_Mst_Show(%1)").arg(i);
    const QStringList pages[4] = {
        {"Cmb_M_Date(0)", "Cmb_M_Date(1)", "Cmb_M_Date(2)", "Cmb_Mise", "Cmb_Area", "Cmb_Kisyu", "Cmb_Maker",
         "Cmb_Tousi", "Cmb_Kaisyu", "Cmb_Syusi", "Txt_T_Kakutoku", "Txt_SouGame", "Txt_T_BIG", "Txt_T_REG",
         "Txt_T_AT", "Txt_T_CT", "Cmb_Kadou(0)", "Cmb_Kadou(1)", "Cmb_Kadou(2)", "TxtComment", "Cmb_Clear",
         "Cmd_Touroku"},
        reports,
        masters,
        {"Cmd_ReadMe", "Cmd_MdbMade", "Cmd_Setting", "Cmd_Kankin", "Cmd_MstSeiri", "Cmb_MstSeiri2",
         "Cmd_SqlQuery", "Cmd_Chart"},
    };
    auto* tabs = control<QTabWidget>("SSTab1(0)");
    QWidget* tabRow = tabs->tabBar();
    for (int page = 0; page < 4; ++page) {
        tabs->setCurrentIndex(page);
        // Focuses the tab row as a click would, and processes events so that focusWidget reports
        // it before the first Tab.
        tabRow->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), tabRow) << page;
        QStringList seen;
        // Stops when the focus returns to the tab row. The guard of 40 stops the loop if the focus
        // never comes back, and the comparison below then fails.
        for (int guard = 0; guard < 40; ++guard) {
            pressKey(Qt::Key_Tab);
            if (QApplication::focusWidget() == tabRow) break;
            seen << focused();
        }
        // Each page's controls in order, then the end button, and nothing from the other pages.
        EXPECT_EQ(seen.join(' ').toStdString(), (pages[page] + QStringList{"Cmd_End"}).join(' ').toStdString());
    }
}

// The windows draw in the IPA gothics: the window font, and the fonts that windows name by
// the desktop fonts they were designed with.
TEST(ProgramFonts, WindowFontAndDesignedNamesDrawInTheIpaGothics) {
    // SetDesktopFonts changes the application font and the families that font names resolve to;
    // the earlier font is restored at the end so later tests draw as before.
    const QFont before = QApplication::font();
    SetDesktopFonts();
    const std::pair<QFont, const char*> cases[] = {
        {QApplication::font(), "IPAexGothic"},
        {QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), "IPAexGothic"},
        {QFont(QStringLiteral("ＭＳ ゴシック"), 9), "IPAGothic"},
    };
    for (const auto& [font, family] : cases) {
        // QFontInfo reports the family actually resolved, not the one requested, so it shows which
        // gothic each name draws in.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), family) << font.family().toStdString();
        EXPECT_EQ(info.pointSize(), 9) << font.family().toStdString();
    }
    QApplication::setFont(before);
}

}  // namespace
