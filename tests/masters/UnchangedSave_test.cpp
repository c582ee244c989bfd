// A register window opened on a stored entry and saved without a change stores exactly what
// it loaded: no box cuts a stored value to the length it lets the user type, and a rate
// keeps every decimal it has. A loaded value that the checks refuse is refused with the
// check's message, and the file keeps the entry as it was.

#include "RegisterFixture.h"
#include "masters/AreaMaker_Touroku.h"
#include "masters/Kisyu_Touroku.h"
#include "masters/Mise_Touroku.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"

namespace {

// One register window: how to open it, its code list and register button, its table and
// the stored entry "00001" it is opened on (every column but the code).
struct Window {
    const char* name;
    std::function<void(RegisterTest&)> open;
    const char* codeList;
    const char* button;
    const char* table;
    const char* codeColumn;
    const char* columns;  // the stored columns the window writes, KousinDate left out
};

const Window kWindows[] = {
    {"Mise_Touroku", [](RegisterTest& t) { t.open<Mise_Touroku>(); }, "Cmb_M_MiseCd", "Cmb_Touroku", "MiseMst",
     "MiseCd", "MiseName, AreaCd, PKankin, SKankin, Rank, Address1, Address2, Tel, Fax, Parking, Resting, Comment"},
    {"Kisyu_Touroku", [](RegisterTest& t) { t.open<Kisyu_Touroku>(); }, "Cmb_K_KisyuCd", "Cmd_K_Touroku", "KisyuMst",
     "KisyuCd", "KisyuName, MakerCd, HatubaiDate, Rank, Type, Comment"},
    {"Area_Touroku", [](RegisterTest& t) { t.open<Area_Touroku>(); }, "Cmb_AreaCd", "Cmd_Touroku", "AreaMst", "AreaCd",
     "AreaName, Rank, Comment"},
    {"Maker_Touroku", [](RegisterTest& t) { t.open<Maker_Touroku>(); }, "Cmb_MakerCd", "Cmd_Touroku", "MakerMst",
     "MakerCd", "MakerName, Rank, Comment"},
};

class UnchangedSave : public RegisterTest {
protected:
    // Entry "00001" of the window's table with `values` for its columns.
    void store(const Window& w, const QString& values) {
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(w.table)));
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, KousinDate) VALUES ('00001', %4, '2001-02-03 04:05:06')")
                 .arg(QLatin1String(w.table), QLatin1String(w.codeColumn), QLatin1String(w.columns), values));
    }
    QList<QVariantList> rows(const Window& w, const char* columns) {
        return queryRows(MdbPath, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columns), QLatin1String(w.table)));
    }
    // Opens the window, picks entry 00001 and presses "登録" without a change.
    QStringList saveUnchanged(const Window& w) {
        w.open(*this);
        const QString item = items(w.codeList).filter(QRegularExpression("^00001 ")).value(0);
        choose(w.codeList, item);
        MsgBoxRecorder boxes;
        press(w.button);
        return boxes.prompts();
    }
};

const QString k50 = QString(50, QChar(u'名'));
const QString k200 = QString(200, QChar(u'あ'));

TEST_F(UnchangedSave, EveryStoredValueComesBackAsItWasStored) {
    const QString quoted100 = QStringLiteral("'%1'").arg(QString(100, QChar(u'住')));
    const struct {
        const Window& window;
        QString values;
        Inputs shown;  // some of the texts the window shows for them
    } cases[] = {
        {kWindows[0],
         QStringLiteral("'%1', '00009', 3.57, 4, 123456, '北海道', %2, '%3', '%4', 100000, 2147483647, '%5'")
             .arg(k50, quoted100, QString(20, u'1'), QString(20, u'2'), k200),
         {{"Txt_M_Rank", "123456"}, {"Txt_M_Parking", "100000"}, {"Txt_M_Rest", "2147483647"},
          {"Cmb_PKankin", "3.57"}, {"Cmb_SKankin", "4.0"}, {"Txt_M_Comment", k200}}},
        {kWindows[0],
         QStringLiteral("'店', NULL, 0.30000000000000004, 5.125, 0, NULL, NULL, NULL, NULL, 99998, 1234567, NULL"),
         {{"Cmb_PKankin", "0.30000000000000004"}, {"Cmb_SKankin", "5.125"}, {"Txt_M_Rest", "1234567"}}},
        {kWindows[0], QStringLiteral("'店', NULL, -2.5, 12.0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
         {{"Cmb_PKankin", "-2.5"}, {"Cmb_SKankin", "12.0"}, {"Txt_M_Rank", ""}}},
        {kWindows[1], QStringLiteral("'%1', '00002', '2005-03-01 00:00:00', 123456, 'A-AT&ST', '%2'").arg(k50, k200),
         {{"Txt_K_Rank", "123456"}, {"Txt_K_Comment", k200}}},
        {kWindows[1], QStringLiteral("'機', NULL, NULL, 2147483647, NULL, NULL"), {{"Txt_K_Rank", "2147483647"}}},
        {kWindows[2], QStringLiteral("'%1', 123456, '%2'").arg(k50, k200), {{"Txt_Rank", "123456"}}},
        {kWindows[3], QStringLiteral("'メ', 2147483647, NULL"), {{"Txt_Rank", "2147483647"}}},
    };
    // The area and the maker that the stored shop and model name.
    exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00009', '北')");
    exec("INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00002', 'M')");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.name << " " << c.values.left(60).toStdString());
        store(c.window, c.values);
        const auto before = rows(c.window, c.window.columns);
        EXPECT_EQ(saveUnchanged(c.window), QStringList{"成功"});
        EXPECT_EQ(texts(c.shown), c.shown);
        EXPECT_EQ(rows(c.window, c.window.columns), before);
        EXPECT_EQ(rows(c.window, "KousinDate"), (QList<QVariantList>{{"2007-08-09 10:11:12"}}));  // it was saved
    }
}

TEST_F(UnchangedSave, ALoadedValueTheChecksRefuseIsRefusedAndTheEntryStaysAsStored) {
    const struct {
        const Window& window;
        QString values;
        const char* message;
        const char* focus;
    } cases[] = {
        {kWindows[0], QStringLiteral("'店', NULL, NULL, NULL, -5, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
         "＜ランク＞　数字？", "Txt_M_Rank"},
        {kWindows[0], QStringLiteral("'店', NULL, NULL, NULL, 2147483648, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
         "＜ランク＞　数字？", "Txt_M_Rank"},
        {kWindows[0], QStringLiteral("'店', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, -1, NULL, NULL"),
         "＜駐車場＞　数字？", "Txt_M_Parking"},
        {kWindows[0], QStringLiteral("'店', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 12345678901, NULL"),
         "＜休憩所＞　数字？", "Txt_M_Rest"},
        {kWindows[1], QStringLiteral("'機', NULL, NULL, -3, NULL, NULL"), "＜ランク＞　数字？", "Txt_K_Rank"},
        {kWindows[1], QStringLiteral("'機', NULL, NULL, 99999999999, NULL, NULL"), "＜ランク＞　数字？", "Txt_K_Rank"},
        {kWindows[2], QStringLiteral("'地', 2147483648, NULL"), "＜ランク＞　数字？", "Txt_Rank"},
        {kWindows[3], QStringLiteral("'メ', -1, NULL"), "＜ランク＞　数字？", "Txt_Rank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.name << " " << c.values.toStdString());
        store(c.window, c.values);
        const auto before = rows(c.window, "*");
        EXPECT_EQ(saveUnchanged(c.window), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(focused(), QLatin1String(c.focus));
        EXPECT_EQ(rows(c.window, "*"), before);
    }
}

}  // namespace
