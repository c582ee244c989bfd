// An event picked in the register window and saved without a change keeps its rows: a
// stored value longer than a box lets the user type is shown whole, and one the checks
// refuse is refused with the check's message, the rows staying as they were. The yearly
// panel takes a month and a day in digits only.

#include "IbeTourokuFixture.h"
#include "support/MsgBoxRecorder.h"

namespace {

using Rows = QList<QVariantList>;

class IbeTourokuUnchanged : public IbeTourokuTest {
public:
    // Event 00001 stored as `values`, rows of (EdaCd, Ptn, Data), with the common fields given.
    void store(const QString& common, std::initializer_list<std::pair<const char*, const char*>> rules) {
        exec("DELETE FROM IbentMst");
        int eda = 0;
        for (const auto& [ptn, data] : rules)
            execSql(MdbPath, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, Ptn, Data, IbentName, MiseCd, Rank, "
                                            "Comment, KousinDate) VALUES ('00001', '%1', '%2', %3, %4, "
                                            "'2001-02-03 04:05:06')")
                                 .arg(QStringLiteral("%1").arg(++eda, 5, 10, QChar(u'0')), QLatin1String(ptn),
                                      data ? QStringLiteral("'%1'").arg(QLatin1String(data)) : QStringLiteral("NULL"),
                                      common));
    }
    // Opens the window, picks event 00001 and presses "登録" without a change.
    QStringList saveUnchanged() {
        openShown();
        const QStringList items = combo("Cmb_I_IbeCd")->Items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].startsWith("00001 ")) choose("Cmb_I_IbeCd", i);
        MsgBoxRecorder boxes;
        press("Cmd_I_Touroku");
        return boxes.prompts();
    }
    Rows stored() {
        return queryRows(MdbPath, "SELECT IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data, DataDate, Rank, Comment "
                                  "FROM IbentMst ORDER BY EdaCd");
    }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

TEST_F(IbeTourokuUnchanged, EveryStoredValueComesBackAsItWasStored) {
    const QString name50(50, QChar(u'祭')), comment200(200, QChar(u'あ'));
    const struct {
        QString common;  // name, shop, rank, comment
        std::initializer_list<std::pair<const char*, const char*>> rules;
        std::map<QString, QString> shown;
    } cases[] = {
        {QStringLiteral("'%1', '00002', 123456, '%2'").arg(name50, comment200),
         {{"1", "05"}, {"1", "20"}, {"5", nullptr}},
         {{"Txt_I_Rank", "123456"}, {"Txt_I_IbeName", name50}, {"Txt_Comment", comment200}}},
        {QStringLiteral("'e', '00001', 2147483647, NULL"), {{"2", "6"}, {"3", "26"}, {"4", "1231"}},
         {{"Txt_I_Rank", "2147483647"}, {"Txt_I_ID4(0)", "12"}, {"Txt_I_ID4(1)", "31"}}},
        {QStringLiteral("'e', '00001', NULL, NULL"), {{"1", "31"}, {"4", "0229"}},
         {{"Txt_I_Rank", ""}, {"Txt_I_ID1(0)", "31"}, {"Txt_I_ID4(0)", "2"}, {"Txt_I_ID4(1)", "29"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.common.left(40).toStdString());
        store(c.common, c.rules);
        const Rows before = stored();
        EXPECT_EQ(saveUnchanged(), QStringList{"成功"});
        for (const auto& [box, t] : c.shown) EXPECT_EQ(text(box), t) << box.toStdString();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(queryColumn(MdbPath, "SELECT DISTINCT KousinDate FROM IbentMst"), QVariantList{clockText});
    }
}

TEST_F(IbeTourokuUnchanged, ALoadedValueTheChecksRefuseIsRefusedAndTheRowsStay) {
    const struct {
        QString common;
        std::initializer_list<std::pair<const char*, const char*>> rules;
        const char* box;    // the box that shows the refused value whole
        const char* shown;
        const char* message;
        const char* focus;  // "" leaves it where it was
    } cases[] = {
        // A day rule written by hand: before, the box cut it to "12" and the save made it "every 12th".
        {QStringLiteral("'e', '00001', NULL, NULL"), {{"1", "123"}}, "Txt_I_ID1(0)", "123", "＜データ＞　不整合？", ""},
        {QStringLiteral("'e', '00001', 2147483648, NULL"), {{"5", nullptr}}, "Txt_I_Rank", "2147483648",
         "＜ランク＞　数字？", "Txt_I_Rank"},
        {QStringLiteral("'e', '00001', -5, NULL"), {{"5", nullptr}}, "Txt_I_Rank", "-5", "＜ランク＞　数字？",
         "Txt_I_Rank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        store(c.common, c.rules);
        const Rows before = queryRows(MdbPath, "SELECT * FROM IbentMst ORDER BY EdaCd");
        EXPECT_EQ(saveUnchanged(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(text(c.box), QString::fromUtf8(c.shown));
        if (*c.focus) { EXPECT_EQ(focused(), QLatin1String(c.focus)); }
        EXPECT_EQ(queryRows(MdbPath, "SELECT * FROM IbentMst ORDER BY EdaCd"), before);
    }
}

// The month and the day of the yearly panel are digits, as the day boxes are: a text with
// a tab or a letter makes no day of the year.
TEST_F(IbeTourokuUnchanged, TheYearlyPanelTakesDigitsOnly) {
    const struct {
        const char* month;
        const char* day;
        const char* message;  // nullptr: saved
        const char* data;
    } cases[] = {
        {"1\t", "5", "＜データ＞　異常？", nullptr},
        {"1", "5\t", "＜データ＞　異常？", nullptr},
        {"\t1", "5", "＜データ＞　異常？", nullptr},
        {"1a", "5", "＜データ＞　異常？", nullptr},
        {"１", "5", "＜データ＞　異常？", nullptr},  // full-width
        {"+1", "5", "＜データ＞　異常？", nullptr},
        {"1.", "5", "＜データ＞　異常？", nullptr},
        {"2", "30", "＜データ＞　異常？", nullptr},
        {"1", "5", nullptr, "0105"},
        {" 1 ", "05", nullptr, "0105"},  // blanks around are blanks
        {"12", "31", nullptr, "1231"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        exec("DELETE FROM IbentMst");
        fill("新規登録", "00001 駅前", "Sale");
        if (!control<QCheckBox>("Chk_I_ID(3)")->isChecked()) tick(3);
        set("Txt_I_ID4(0)", QString::fromUtf8(c.month));
        set("Txt_I_ID4(1)", QString::fromUtf8(c.day));
        MsgBoxRecorder boxes;
        press("Cmd_I_Touroku");
        if (c.message) {
            EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(rows().isEmpty());
        } else {
            EXPECT_EQ(boxes.prompts(), QStringList{"成功"});
            EXPECT_EQ(rules(), (Rows{{"00001", "00001", "4", c.data}}));
        }
    }
}

}  // namespace
