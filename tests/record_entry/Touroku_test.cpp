#include "record_entry/Touroku.h"

#include "main_window/MainWindowFixture.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "support/MsgBoxRecorder.h"
#include "support/TimeZoneScope.h"

#include <QApplication>
#include <QPushButton>
#include <map>

// Readable failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Messages of the checks 1 to 22.
const char* const kMessages[] = {
    "＜店＞　ＮＵＬＬ？",
    "＜機種＞　ＮＵＬＬ？",
    "＜年＞　ＮＵＬＬ？",
    "＜月＞　ＮＵＬＬ？",
    "＜日＞　ＮＵＬＬ？",
    "＜収支＞　ＮＵＬＬ？",
    "＜収支＞　数字？",
    "＜回収＞　数字？",
    "＜投資＞　数字？",
    "＜獲得枚数＞　数字？",
    "＜総ゲーム数＞　数字？",
    "＜ＢＩＧ＞　数字？",
    "＜ＲＥＧ＞　数字？",
    "＜ＡＴ＞　数字？",
    "＜ＣＴ＞　数字？",
    "＜日付＞　おかしい日付？",
    "＜収支＞　投資と回収があってない？",
    "＜総稼動＞　おかしい時間？",
    "＜稼動開始＞　おかしい時間？",
    "＜稼動終了＞　おかしい時間？",
    "＜稼動開始・稼動終了＞　おかしい時間？",
    "＜稼動＞　総稼動と開始～終了があってない？",
};
QString message(int check) { return QString::fromUtf8(kMessages[check - 1]); }

// The inputs of an entry as the user leaves them. Shop, model, date and amounts that agree, counts, a play time that agrees and a comment.
Inputs fullEntry() {
    return {
        {"Cmb_Mise", "00001 Shop A"}, {"Cmb_Kisyu", "00002 Model B"},
        {"Cmb_M_Date(0)", "2005"},    {"Cmb_M_Date(1)", "3 "},  {"Cmb_M_Date(2)", "7 "},
        {"Cmb_Tousi", "10000"},       {"Cmb_Kaisyu", "25000"},  {"Cmb_Syusi", "15000"},
        {"Txt_T_Kakutoku", "1500"},   {"Txt_SouGame", "3000"},  {"Txt_T_BIG", "7"},
        {"Txt_T_REG", "3"},           {"Txt_T_AT", "0"},        {"Txt_T_CT", "1"},
        {"Cmb_Kadou(0)", "2:30"},     {"Cmb_Kadou(1)", "9:00 "}, {"Cmb_Kadou(2)", "11:30 "},
        {"TxtComment", " good day "},
    };
}

// The main window's entry page with a database, shown and active so that the focus moves
// as it does for the user. The register button holds the focus before every press, as a
// click gives it the focus; so pressing it moves no focus and the texts are read as set.
class Touroku : public MainWindowTest {
protected:
    void SetUp() override {
        createDatabase();
        exec("INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'Shop A'), ('00012', 'Shop L');"
             "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00002', 'Model B')");
        startShown();
        window->Cmd_Touroku->setFocus();
        QApplication::processEvents();
        set(fullEntry());
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    void TearDown() override { setPointerListener(std::move(previousListener)); }

    Inputs inputs() { return texts(fullEntry()); }
    void press() { window->Cmd_Touroku->click(); }
    // The correction window's press, on the same inputs.
    bool correct(qint32 kanriNo) {
        EntryControlFields fields(window->entryControls());
        return Cmd_Touroku_Click(fields, TourokuTarget::Correction(kanriNo), clock);
    }
    qint64 count() {
        Db db(MdbPath);
        Stmt s(db, QStringLiteral("SELECT count(*) FROM MainTbl"));
        return s.next() ? s.toInt(0) : -1;
    }
    // The stored row: column -> text, "NULL" for NULL.
    std::map<std::string, std::string> row(qint32 no) {
        Db db(MdbPath);
        Stmt s(db, QStringLiteral("SELECT * FROM MainTbl WHERE KanriNo = ?"));
        s.bind(1, qint64(no));
        std::map<std::string, std::string> m;
        if (s.next())
            for (int c = 0; c < s.columnCount(); ++c)
                m[s.columnName(c).toStdString()] = s.isNull(c) ? "NULL" : s.toText(c).toStdString();
        return m;
    }

    std::vector<Pointer> pointerLog;
    PointerListener previousListener;
};

TEST_F(Touroku, TheFirstFailingCheckWinsWithItsMessageAndFocus) {
    const struct {
        int check;
        Inputs change;
        const char* focus;  // "" leaves the focus on the button
    } cases[] = {
        {1, {{"Cmb_Mise", "   "}, {"Cmb_Kisyu", ""}}, "Cmb_Mise"},
        {2, {{"Cmb_Kisyu", ""}, {"Cmb_M_Date(0)", ""}}, "Cmb_Kisyu"},
        {3, {{"Cmb_M_Date(0)", " "}}, "Cmb_M_Date(0)"},
        {4, {{"Cmb_M_Date(1)", ""}}, "Cmb_M_Date(1)"},
        {5, {{"Cmb_M_Date(2)", ""}, {"Cmb_Syusi", ""}}, "Cmb_M_Date(2)"},
        {6, {{"Cmb_Syusi", "  "}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", " 15000"}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", "15000 "}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", "-"}}, "Cmb_Syusi"},  // no amount, though it has no wrong character
        {7, {{"Cmb_Syusi", "--5"}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", "-99999999999999999"}, {"Cmb_Kaisyu", ""}}, "Cmb_Syusi"},  // beyond the money range
        {7, {{"Cmb_Syusi", "1,000"}, {"Cmb_Kaisyu", "x"}}, "Cmb_Syusi"},
        {8, {{"Cmb_Kaisyu", "-100"}}, "Cmb_Kaisyu"},
        {8, {{"Cmb_Kaisyu", "\uff12\uff15\uff10\uff10\uff10"}}, "Cmb_Kaisyu"},  // full-width digits
        {8, {{"Cmb_Kaisyu", "99999999999999999"}}, "Cmb_Kaisyu"},  // beyond the money range
        {9, {{"Cmb_Tousi", "1e4"}}, "Cmb_Tousi"},
        {10, {{"Txt_T_Kakutoku", "-5"}}, "Txt_T_Kakutoku"},
        {11, {{"Txt_SouGame", "9999999999"}}, "Txt_SouGame"},  // beyond the 32-bit range
        {12, {{"Txt_T_BIG", "1.5"}}, "Txt_T_BIG"},
        {13, {{"Txt_T_REG", "a"}}, "Txt_T_REG"},
        {14, {{"Txt_T_AT", "\uff11"}}, "Txt_T_AT"},
        {15, {{"Txt_T_CT", "+1"}}, "Txt_T_CT"},
        {16, {{"Cmb_M_Date(1)", "2 "}, {"Cmb_M_Date(2)", "30"}, {"Cmb_Syusi", "1000"}}, ""},
        {17, {{"Cmb_Syusi", "1000"}, {"Cmb_Kadou(0)", "1:2:3"}}, ""},
        {18, {{"Cmb_Kadou(0)", "1:2:3"}}, "Cmb_Kadou(0)"},
        {19, {{"Cmb_Kadou(1)", "24:00"}}, "Cmb_Kadou(1)"},
        {19, {{"Cmb_Kadou(1)", "ab:cd"}}, "Cmb_Kadou(1)"},  // Chk_Time reads it as 0:00; no time of day
        {19, {{"Cmb_Kadou(1)", "9.5:00"}}, "Cmb_Kadou(1)"},
        {20, {{"Cmb_Kadou(2)", "9:"}}, "Cmb_Kadou(2)"},
        {20, {{"Cmb_Kadou(2)", "10:60"}}, "Cmb_Kadou(2)"},
        {22, {{"Cmb_Kadou(0)", "2:00"}}, ""},
        {22, {{"Cmb_Kadou(0)", "abc"}}, ""},  // a total read as 0 minutes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "check " << c.check << " " << c.change.begin()->second.toStdString());
        window->Cmd_Touroku->setFocus();
        set(fullEntry());
        set(c.change);
        const Inputs before = inputs();
        pointerLog.clear();
        MsgBoxRecorder boxes;
        press();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].prompt, message(c.check));
        EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
        EXPECT_EQ(focused(), *c.focus ? QString::fromLatin1(c.focus) : QStringLiteral("Cmd_Touroku"));
        EXPECT_TRUE(pointerLog.empty());  // a failed check leaves the pointer alone
        EXPECT_EQ(inputs(), before);
        EXPECT_EQ(count(), 0);
    }
}

// The checks run in one fixed order: with the inputs of check n and of every later check
// wrong at once, check n is the one reported. Where two checks read the same input, the
// earlier check's wrong text is the one left in it.
TEST_F(Touroku, ChecksRunInTheirOrder) {
    const struct {
        int check;
        Inputs wrong;
        const char* focus;
    } ladder[] = {
        {1, {{"Cmb_Mise", ""}}, "Cmb_Mise"},
        {2, {{"Cmb_Kisyu", ""}}, "Cmb_Kisyu"},
        {3, {{"Cmb_M_Date(0)", ""}}, "Cmb_M_Date(0)"},
        {4, {{"Cmb_M_Date(1)", ""}}, "Cmb_M_Date(1)"},
        {5, {{"Cmb_M_Date(2)", ""}}, "Cmb_M_Date(2)"},
        {6, {{"Cmb_Syusi", ""}}, "Cmb_Syusi"},
        {7, {{"Cmb_Syusi", " 15000"}}, "Cmb_Syusi"},
        {8, {{"Cmb_Kaisyu", "-100"}}, "Cmb_Kaisyu"},
        {9, {{"Cmb_Tousi", "x"}}, "Cmb_Tousi"},
        {10, {{"Txt_T_Kakutoku", "a"}}, "Txt_T_Kakutoku"},
        {11, {{"Txt_SouGame", "a"}}, "Txt_SouGame"},
        {12, {{"Txt_T_BIG", "a"}}, "Txt_T_BIG"},
        {13, {{"Txt_T_REG", "a"}}, "Txt_T_REG"},
        {14, {{"Txt_T_AT", "a"}}, "Txt_T_AT"},
        {15, {{"Txt_T_CT", "a"}}, "Txt_T_CT"},
        {16, {{"Cmb_M_Date(1)", "2"}, {"Cmb_M_Date(2)", "30"}}, ""},
        {17, {{"Cmb_Syusi", "1000"}}, ""},
        {18, {{"Cmb_Kadou(0)", "1:2:3"}}, "Cmb_Kadou(0)"},
        {19, {{"Cmb_Kadou(1)", "24:00"}}, "Cmb_Kadou(1)"},
        {20, {{"Cmb_Kadou(2)", "10:60"}}, "Cmb_Kadou(2)"},
        {22, {{"Cmb_Kadou(0)", "2:00"}}, ""},
    };
    const int steps = int(std::size(ladder));
    for (int n = 0; n < steps; ++n) {
        SCOPED_TRACE(testing::Message() << "from check " << ladder[n].check);
        window->Cmd_Touroku->setFocus();
        set(fullEntry());
        for (int m = steps - 1; m >= n; --m) set(ladder[m].wrong);
        MsgBoxRecorder boxes;
        press();
        EXPECT_EQ(boxes.prompts(), QStringList{message(ladder[n].check)});
        EXPECT_EQ(focused(), *ladder[n].focus ? QString::fromLatin1(ladder[n].focus) : QStringLiteral("Cmd_Touroku"));
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(Touroku, SavesTheWholeEntryUnderTheHourglassAndKeepsTheInputs) {
    MsgBoxRecorder boxes;
    press();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("成功！")});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Information);
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);  // the arrow is back before the message
    const auto r = row(1);
    const std::map<std::string, std::string> expected{
        {"KanriNo", "1"},       {"WorkDate", "2005-03-07 00:00:00"}, {"Tousi", "10000"},  {"Kaisyu", "25000"},
        {"Syusi", "15000"},     {"Kakutoku", "1500"},  {"MiseCd", "00001"}, {"KisyuCd", "00002"},
        {"SouGame", "3000"},    {"BIG", "7"},          {"REG", "3"},        {"AT", "0"},
        {"CT", "1"},            {"WorkTime", "150"},   {"WorkTimeSt", "1899-12-30 09:00:00"},
        {"WorkTimeEd", "1899-12-30 11:30:00"},        {"Comment", "good day"},
        {"KousinDate", "2005-01-03 10:00:00"},  // the window's clock
    };
    EXPECT_EQ(r, expected);
    EXPECT_EQ(inputs(), fullEntry());

    // A second press stores the same entry again under the next number.
    press();
    EXPECT_EQ(row(2)["Comment"], "good day");
    EXPECT_EQ(count(), 2);
}

TEST_F(Touroku, OnlyTheRequiredInputsLeaveEveryOtherColumnNull) {
    Inputs only;
    for (const auto& [name, t] : fullEntry()) only[name] = QString();
    only["Cmb_Mise"] = "00012";
    only["Cmb_Kisyu"] = "00002 Model B";
    only["Cmb_M_Date(0)"] = "2005";
    only["Cmb_M_Date(1)"] = "12";
    only["Cmb_M_Date(2)"] = "31";
    only["Cmb_Syusi"] = "-500";
    set(only);
    MsgBoxRecorder boxes;
    press();
    const auto r = row(1);
    EXPECT_EQ(r.at("MiseCd"), "00012");
    EXPECT_EQ(r.at("KisyuCd"), "00002");
    EXPECT_EQ(r.at("WorkDate"), "2005-12-31 00:00:00");
    EXPECT_EQ(r.at("Syusi"), "-500");
    for (const char* c : {"Tousi", "Kaisyu", "Kakutoku", "SouGame", "BIG", "REG", "AT", "CT", "WorkTime",
                          "WorkTimeSt", "WorkTimeEd", "Comment"})
        EXPECT_EQ(r.at(c), "NULL") << c;
}

TEST_F(Touroku, TrimmedAndUntrimmedTextsAreReadWhereTheyMatter) {
    // A recovery with a blank before it is trimmed first; the balance is not (check 7).
    // A year of two digits is read as the date check reads it.
    set({{"Cmb_Kaisyu", " 500"}, {"Cmb_Tousi", ""}, {"Cmb_Syusi", "500"}, {"Txt_T_BIG", " 0 "},
             {"Cmb_M_Date(0)", "05"}});
    MsgBoxRecorder boxes;
    press();
    EXPECT_EQ(row(1)["WorkDate"], "2005-03-07 00:00:00");
    EXPECT_EQ(row(1)["Kaisyu"], "500");
    EXPECT_EQ(row(1)["Tousi"], "NULL");
    EXPECT_EQ(row(1)["BIG"], "0");
}

TEST_F(Touroku, AStartAfterTheEndIsExchangedOnScreenAndStored) {
    set({{"Cmb_Kadou(0)", "22:00"}, {"Cmb_Kadou(1)", "23:00 "}, {"Cmb_Kadou(2)", "1:00"}});
    MsgBoxRecorder boxes;
    press();
    EXPECT_EQ(text("Cmb_Kadou(1)"), "1:00");
    EXPECT_EQ(text("Cmb_Kadou(2)"), "23:00 ");
    EXPECT_EQ(row(1)["WorkTimeSt"], "1899-12-30 01:00:00");
    EXPECT_EQ(row(1)["WorkTimeEd"], "1899-12-30 23:00:00");
    EXPECT_EQ(row(1)["WorkTime"], "1320");

    // Equal times exchange nothing.
    set({{"Cmb_Kadou(0)", "0:00"}, {"Cmb_Kadou(1)", "9:00 "}, {"Cmb_Kadou(2)", "09:00"}});
    press();
    EXPECT_EQ(text("Cmb_Kadou(1)"), "9:00 ");
    EXPECT_EQ(text("Cmb_Kadou(2)"), "09:00");
    EXPECT_EQ(row(2)["WorkTimeSt"], "1899-12-30 09:00:00");
    EXPECT_EQ(row(2)["WorkTime"], "0");
}

TEST_F(Touroku, ADayWhoseLocalMidnightNeverHappenedIsSaved) {
    const TimeZoneScope zone(TimeZoneScope::kMidnightGapZone);
    set({{"Cmb_M_Date(0)", "2005"}, {"Cmb_M_Date(1)", "10"}, {"Cmb_M_Date(2)", "16"}});
    MsgBoxRecorder boxes;
    press();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "成功！");
    EXPECT_EQ(row(1)["WorkDate"], "2005-10-16 00:00:00");
}

TEST_F(Touroku, AFailedSaveShowsItsMessageWithTheArrow) {
    {
        Db db(MdbPath);
        ASSERT_TRUE(db.exec(QStringLiteral(
            "CREATE TRIGGER no_advance BEFORE UPDATE ON KanriTbl BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    MsgBoxRecorder boxes;
    press();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("insert失敗！")});
    EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(inputs(), fullEntry());
}

TEST_F(Touroku, TheCorrectionRewritesItsRecord) {
    MsgBoxRecorder boxes;
    press();
    set({{"TxtComment", "corrected"}});
    EXPECT_FALSE(correct(2));
    EXPECT_TRUE(correct(1));
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("成功！"), QStringLiteral("更新失敗！"), QStringLiteral("成功！")}));
    EXPECT_EQ(row(1)["Comment"], "corrected");
    EXPECT_EQ(count(), 1);
}

TEST_F(Touroku, AnUnexpectedErrorShowsErrorAndRestoresTheArrow) {
    // The comment is read only while the record is built, under the hourglass.
    EntryControls broken = window->entryControls();
    broken.TxtComment = nullptr;
    EntryControlFields fields(broken);
    MsgBoxRecorder boxes;
    EXPECT_FALSE(Cmd_Touroku_Click(fields, TourokuTarget::NewRecord(), clock));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("エラー")});
    EXPECT_EQ(pointerLog, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Arrow}));
    EXPECT_EQ(boxes.boxes()[0].pointer, Pointer::Arrow);
    EXPECT_EQ(count(), 0);
}

}  // namespace
