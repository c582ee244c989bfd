// What the three ranking windows show before any record: captions, labels, grids with their
// columns, and the close button holding the focus; and the main window's buttons that open them.
#include "RankingFixture.h"

#include "main_window/Launchers.h"
#include "main_window/MainWindowFixture.h"
#include "platform/ui/ShowModal.h"
#include "platform/ui/Twips.h"
#include "rankings/Ranking_BIG.h"
#include "rankings/Ranking_Kakutoku.h"
#include "rankings/Ranking_Syusi.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// A grid's object name and the texts its header row must hold, in column order.
struct GridSpec {
    const char* name;
    QStringList headers;
};

// What one ranking window must show. Both tests below read it: one opens the window directly, the
// other finds the main window's button by `launcher` and checks the window that button shows.
struct WindowSpec {
    const char* name;
    const char* caption;
    int launcher;  // index of the main window's report button
    // Opens through the fixture, so the window is owned by its `window` member and already loaded.
    QDialog& (*open)(RankingTest&);
    // Compared after conversion through Twips, so a window of 9225 by 4920 twips must have the
    // pixel size Twips gives for those numbers.
    QSize size;                  // twips
    std::vector<int> widths;     // twips, every grid alike
    // Only the balance-count window forbids resizing by the user; the other two allow it.
    bool userResizing;
    std::vector<std::pair<const char*, const char*>> labels;
    std::vector<GridSpec> grids;
};

// c1 is the ranked amount, and c6 and c7 are the other two amounts in that grid's own order; the
// shop comes before the area.
QStringList balanceHeaders(const char* c1, const char* c6, const char* c7) {
    return {"＼", c1, "実践日", "店", "地域", "機種", c6, c7, "獲得枚数"};
}
// Only the count column differs between the four count grids. The amounts always follow in the
// order investment, recovery, balance.
QStringList countHeaders(const char* count) {
    return {"＼", count, "実践日", "店", "地域", "機種", "投資", "回収", "収支", "獲得枚数"};
}

class RankingWindowsTest : public RankingTest {
public:
    // A plain static function, so each spec can keep its window type as a function pointer.
    template <class W>
    static QDialog& openWindow(RankingTest& t) { return t.open<W>(); }

    static const std::vector<WindowSpec>& specs() {
        // Built once and shared with RankingLauncherTest. Each widths vector has as many entries
        // as its header lists: 9, 9 and 10. The medals window has the area before the shop and has
        // no labels.
        static const std::vector<WindowSpec> s = {
            {"Ranking_Kakutoku", "獲得枚数ランキング", 7, openWindow<Ranking_Kakutoku>,
             {9225, 4920}, {800, 2000, 1000, 1200, 1200, 1200, 1200, 1200, 1200}, true, {},
             {{"MSHFlexGrid_Kensaku", {"＼", "獲得枚数", "実践日", "地域", "店", "機種", "収支", "投資", "回収"}}}},
            {"Ranking_Syusi", "収支ランキング", 8, openWindow<Ranking_Syusi>,
             {12915, 7185}, {800, 2000, 1000, 2000, 2000, 2000, 1200, 1200, 1200}, true,
             {{"Label1", "最大プラス収支ランキング"}, {"Label2", "最大マイナス収支ランキング"},
              {"Label3", "最大回収ランキング"}, {"Label4", "最大投資ランキング"}},
             {{"MSHFlexGrid_Kensaku", balanceHeaders("収支", "投資", "回収")},
              {"MSHFlexGrid_Kensaku2", balanceHeaders("収支", "投資", "回収")},
              {"MSHFlexGrid_Kensaku3", balanceHeaders("回収", "収支", "投資")},
              {"MSHFlexGrid_Kensaku4", balanceHeaders("投資", "収支", "回収")}}},
            {"Ranking_BIG", "ＢＩＧ・ＡＴランキング", 9, openWindow<Ranking_BIG>,
             {12720, 7170}, {800, 2000, 1000, 2000, 2000, 2000, 1200, 1200, 1200, 1200}, false,
             {{"Label1", "ＢＩＧ回数ランキング"}, {"Label2", "ＡＴ回数支ランキング"},
              {"Label3", "ＲＥＧ回数ランキング"}, {"Label4", "ＣＴ回数ランキング"}},
             {{"MSHFlexGrid_Kensaku", countHeaders("ＢＩＧ")},
              {"MSHFlexGrid_Kensaku2", countHeaders("ＡＴ")},
              {"MSHFlexGrid_Kensaku3", countHeaders("ＲＥＧ")},
              {"MSHFlexGrid_Kensaku4", countHeaders("ＣＴ")}}},
        };
        return s;
    }
};

TEST_F(RankingWindowsTest, EachWindowShowsItsGridsLabelsAndColumns) {
    for (const WindowSpec& s : specs()) {
        SCOPED_TRACE(s.name);
        // Each open moves a new window into the fixture's unique_ptr, which destroys the previous
        // window. grid() then finds only the current window's grids.
        QDialog& w = s.open(*this);
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(w.objectName(), s.name);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(s.caption));
        EXPECT_EQ(w.size(), QSize(Twips(s.size.width()), Twips(s.size.height())));
        // The count must match exactly, so an extra grid fails the test even if the named grids
        // are correct.
        EXPECT_EQ(w.findChildren<FlexGrid*>().size(), s.grids.size());
        for (const auto& [name, text] : s.labels) {
            auto* l = w.findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(l, nullptr) << name;
            EXPECT_EQ(l->text(), QString::fromUtf8(text));
            // The whole caption shows.
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << name;
        }
        for (const GridSpec& gs : s.grids) {
            const FlexGrid& g = grid(gs.name);
            expectEmpty(g, gs.headers);
            // ASSERT, because the loop below indexes `widths` by column and would read past its
            // end if the grid had more columns.
            ASSERT_EQ(g.Cols(), int(s.widths.size()));
            EXPECT_EQ(g.FixedCols(), 1);
            EXPECT_EQ(g.AllowUserResizing(), s.userResizing);
            for (int c = 0; c < g.Cols(); ++c) {
                EXPECT_EQ(g.ColWidth(c), s.widths[size_t(c)]) << gs.name << " " << c;
                EXPECT_EQ(g.ColAlignment(c), FlexGrid::RightCenter) << gs.name << " " << c;
                // Data columns are right-aligned, but the header cells override that with centred
                // text.
                EXPECT_EQ(g.CellAlignment(0, c), FlexGrid::CenterTop) << gs.name << " " << c;
            }
        }
        // The close button comes first and has the focus; the grids follow in order.
        auto* close = w.findChild<QPushButton*>("Cmd_Close");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), "閉じる");
        // The window must be shown and active before focusWidget reports the focus the window
        // starts with.
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(w.focusWidget(), close);
        QWidget* next = close;
        for (const GridSpec& gs : s.grids) {
            next = next->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus || next->parentWidget() != &w) next = next->nextInFocusChain();
            EXPECT_EQ(next->objectName(), gs.name);
        }
        w.hide();
    }
}

class RankingLauncherTest : public MainWindowTest {};

// Each ranking button of the main window opens its window, read from the program's file.
TEST_F(RankingLauncherTest, ReportButtonsOpenTheRankings) {
    // One record with every value set, so each grid of each of the three windows lists exactly one
    // row.
    createDatabase();
    PlayRecord("2005-01-03").kanriNo(1).kakutoku(100).syusi(200).tousi(300).kaisyu(500).big(1).reg(2).at(3).ct(4)
        .storeIn(mdb.path());
    main& w = start();
    for (const WindowSpec& s : RankingWindowsTest::specs()) {
        SCOPED_TRACE(s.name);
        // The button's object name carries the `launcher` index, for example "Cmd_Kensaku_Show(8)"
        // for the balance window.
        QPushButton* b = w.findChild<QPushButton*>(QStringLiteral("Cmd_Kensaku_Show(%1)").arg(s.launcher));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled());
        std::vector<QString> shown;
        // The hook runs in place of the modal show, so the dialog never blocks. setShowModalHook
        // hands back the previous hook, which is restored once the click is done.
        const ShowModalHook before = setShowModalHook([&](QDialog* d) {
            shown.push_back(d->objectName());
            for (const GridSpec& gs : s.grids) {
                const FlexGrid* g = d->findChild<FlexGrid*>(QLatin1String(gs.name));
                EXPECT_NE(g, nullptr);
                if (!g) continue;
                EXPECT_EQ(g->Rows(), 2);
                // Seeing "１位" while the window is being shown proves the grids were filled before
                // the show, not after it.
                EXPECT_EQ(g->TextMatrix(1, 0), "１位");
            }
            return 0;
        });
        b->click();
        setShowModalHook(before);
        // Exactly one dialog per click, and it must be the window this spec describes.
        EXPECT_EQ(shown, std::vector<QString>{s.name});
    }
}

}  // namespace
