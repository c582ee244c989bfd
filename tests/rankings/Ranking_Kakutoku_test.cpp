#include "RankingFixture.h"

#include "platform/ui/MsgBox.h"
#include "rankings/Ranking_Kakutoku.h"

#include <QFile>
#include <QPushButton>

namespace {

const QString kDispError = QStringLiteral("表示エラー？");
const QStringList kHeaders = {"＼", "獲得枚数", "実践日", "地域", "店", "機種", "収支", "投資", "回収"};

class KakutokuTest : public RankingTest {
protected:
    FlexGrid& open() {
        RankingTest::open<Ranking_Kakutoku>();
        return grid();
    }
};

// The sign and empty-cell rules, the names through the masters (a code that names no master
// row, a shop without area), the most medals first; a record without medals is left out.
TEST_F(KakutokuTest, ListsTheMostMedalsFirstWithEveryCellRule) {
    PlayRecord("2005-03-09").kanriNo(1).kakutoku(120).miseCd("00003").store();
    PlayRecord("2005-03-07").kanriNo(2).kakutoku(1500).syusi(-500).tousi(500).kaisyu(0).miseCd("00001")
        .kisyuCd("00001").store();
    PlayRecord("2005-03-10").kanriNo(3).kakutoku(0).syusi(0).tousi(0).miseCd("00008").store();
    PlayRecord("2005-03-08").kanriNo(4).kakutoku(350).syusi(2000).tousi(3000).kaisyu(5000).miseCd("00002")
        .kisyuCd("00009").store();
    PlayRecord("2005-03-11").kanriNo(5).syusi(9999).tousi(1).kaisyu(10000).miseCd("00001").store();
    PlayRecord("2005-03-12").kanriNo(6).kakutoku(90).syusi(12.5).tousi(-100).kaisyu(-7.25).store();
    FlexGrid& g = open();

    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(rowTexts(g, 0), kHeaders);
    EXPECT_EQ(dataRows(g), (QList<QStringList>{
                           {"１位", "1500枚", "2005/03/07", "北", "駅前", "海物語", "-500円", "-500円", "0円"},
                           {"２位", "350枚", "2005/03/08", "", "港", "", "+2000円", "-3000円", "+5000円"},
                           {"３位", "120枚", "2005/03/09", "", "裏", "", "", "", ""},
                           {"４位", "90枚", "2005/03/12", "", "", "", "+12.5円", "-100円", "-7.25円"},
                           {"５位", "0枚", "2005/03/10", "", "", "", "0円", "0円", ""},
                       }));
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.CellForeColor(r, c), 0) << r << " " << c;
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
}

// At most 30 rows, the 31st record (the fewest medals) left out; places never beyond ３０位.
TEST_F(KakutokuTest, ListsAtMostThirtyRecords) {
    for (const int count : {29, 30, 31}) {
        exec("DELETE FROM MainTbl");
        QStringList medals;
        for (int i = 1; i <= count; ++i) {
            PlayRecord(kAnyDay).kanriNo(i).kakutoku(i * 10).store();
            medals.prepend(QString::number(i * 10) + QStringLiteral("枚"));
        }
        FlexGrid& g = open();
        const int shown = std::min(count, RankingMax);
        EXPECT_EQ(g.Rows(), shown + 1) << count;
        EXPECT_EQ(columnTexts(g, 0), places(shown)) << count;
        EXPECT_EQ(columnTexts(g, 1), medals.mid(0, shown)) << count;
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
}

// Equal counts are not ranked together: each record has its own place, the next row number.
TEST_F(KakutokuTest, EqualCountsGetConsecutiveDifferentPlaces) {
    PlayRecord("2005-01-01").kanriNo(1).kakutoku(1500).store();
    PlayRecord("2005-01-02").kanriNo(2).kakutoku(2000).store();
    PlayRecord("2005-01-03").kanriNo(3).kakutoku(1500).store();
    PlayRecord("2005-01-04").kanriNo(4).kakutoku(1500).store();
    FlexGrid& g = open();
    EXPECT_EQ(columnTexts(g, 0), places(4));
    EXPECT_EQ(columnTexts(g, 1), (QStringList{"2000枚", "1500枚", "1500枚", "1500枚"}));
    QStringList tied = columnTexts(g, 2).mid(1);
    tied.sort();
    EXPECT_EQ(tied, (QStringList{"2005/01/01", "2005/01/03", "2005/01/04"}));
}

// Nothing to rank is no error and no notice: the headers over one empty row (no place).
TEST_F(KakutokuTest, NothingToRankShowsAnEmptyListWithoutMessage) {
    for (const bool nullMedals : {false, true}) {
        exec("DELETE FROM MainTbl");
        if (nullMedals) {
            PlayRecord(kAnyDay).kanriNo(1).syusi(100).tousi(100).kaisyu(200).miseCd("00001").store();
            PlayRecord(kAnyDay).kanriNo(2).syusi(-100).store();
        }
        expectEmpty(open(), kHeaders);
        EXPECT_TRUE(boxes.prompts().isEmpty()) << nullMedals;
        EXPECT_EQ(screenPointer(), Pointer::Arrow);
    }
}

// A missing file and a query that cannot be run are both failures: one "表示エラー？" while
// the hourglass is on, then the headers over one empty row. A missing file is not created.
TEST_F(KakutokuTest, AFillThatFailsShowsOneErrorAndAnEmptyList) {
    const struct {
        const char* what;
        const char* sql;  // makes the failure on the database; nullptr: no file at all
    } cases[] = {
        {"missing file", nullptr},
        {"no medals column", "ALTER TABLE MainTbl RENAME COLUMN Kakutoku TO Medals"},
        {"no area table", "DROP TABLE AreaMst"},
    };
    for (const auto& c : cases) {
        TempMdb fresh;
        MdbPath = c.sql ? fresh.create() : fresh.file("none.mdb");
        if (c.sql) {
            PlayRecord(kAnyDay).kanriNo(1).kakutoku(100).miseCd("00001").store();
            exec(c.sql);
        }
        boxes.clear();
        FlexGrid& g = open();
        ASSERT_EQ(boxes.prompts(), QStringList{kDispError}) << c.what;
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation) << c.what;
        EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Hourglass) << c.what;
        expectEmpty(g, kHeaders);
        EXPECT_EQ(screenPointer(), Pointer::Arrow) << c.what;
        if (!c.sql) {
            EXPECT_FALSE(QFile::exists(MdbPath));
        }
    }
}

TEST_F(KakutokuTest, CloseButtonClosesTheWindow) {
    open();
    auto& w = static_cast<Ranking_Kakutoku&>(*window);
    w.show();
    ASSERT_TRUE(w.isVisible());
    w.Cmd_Close->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

}  // namespace
