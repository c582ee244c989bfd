#include "utility/Utility_Kankin.h"

#include "platform/ui/EditCombo.h"
#include "support/MsgBoxRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kError = QStringLiteral("エラー");

class UtilityKankinTest : public ::testing::Test {
protected:
    UtilityKankinTest() { w.Form_Load(); }

    QLineEdit* box(const char* name) {
        auto* b = w.findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // The three result boxes, row 1 to row 3.
    QStringList results() {
        return {box("Txt_Try1(1)")->text(), box("Txt_Try2(2)")->text(), box("Txt_Try3(1)")->text()};
    }

    Utility_Kankin w{nullptr};
};

TEST_F(UtilityKankinTest, RateListsOfferTheTenRatesAndStartEmpty) {
    const QStringList rates{"5.0", "5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "10.0"};
    for (const char* name : {"Cmb_Try1", "Cmb_Try3"}) {
        auto* c = w.findChild<EditCombo*>(QLatin1String(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Items(), rates) << name;
        EXPECT_EQ(c->currentText(), QString()) << name;
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("換金率計算"));
    EXPECT_EQ(box("Txt_Try1(0)")->maxLength(), 10);
    EXPECT_EQ(box("Txt_Try1(1)")->maxLength(), 20);
    EXPECT_EQ(box("Txt_Try2(1)")->maxLength(), 20);
    EXPECT_EQ(box("Txt_Try2(2)")->maxLength(), 10);
    EXPECT_EQ(box("Txt_Try3(0)")->maxLength(), 20);
    EXPECT_EQ(box("Txt_Try3(1)")->maxLength(), 10);
}

// One calculation: the row, its two inputs as typed, and the result (nothing: "エラー"
// and the result box keeps its text).
struct Case {
    int row;
    const char* first;
    const char* second;
    std::optional<const char*> result;
};

const Case kCases[] = {
    // cash from medals and rate, to the nearest 100 yen
    {1, "1000", "5.5", "18200"},
    {1, "25", "10.0", "200"},        // 2.5 goes to the even 2
    {1, "35", "10.0", "400"},        // 3.5 goes to the even 4
    {1, "1000", "5.6", "17900"},     // a typed rate is used as typed
    {1, "  1000 ", " 5.5  ", "18200"},  // blanks around the inputs are ignored
    {1, "1000枚", "5.5", "18200"},   // the leading number counts
    {1, "1,000", "0.5", "200"},      // digit grouping ends the number: 1
    {1, "1e3", "0.5", "200"},        // and so does an exponent
    {1, "-1000", "5.5", "-18200"},
    {1, "", "5.5", "0"},             // no medals are 0 medals
    {1, "abc", "5.5", "0"},
    {1, "1000", "", std::nullopt},   // no rate: division by zero
    {1, "1000", "0", std::nullopt},
    {1, "1000", "abc", std::nullopt},
    {1, "0", "", std::nullopt},      // 0 / 0
    {1, "9999999999", "0.5", std::nullopt},  // beyond the 32-bit range before the hundreds
    {1, "30000000", "1", std::nullopt},      // the hundreds beyond the 32-bit range
    // rate from medals and cash, to two decimals in its shortest form
    {2, "1000", "18000", "5.56"},
    {2, "1100", "20000", "5.5"},
    {2, "1000", "20000", "5"},
    {2, "-1000", "20000", "-5"},
    {2, "", "20000", "0"},
    {2, "1000", "", std::nullopt},
    {2, "0", "0", std::nullopt},
    {2, "9999999999", "0.001", std::nullopt},
    {2, "1000000", "7", "14285714.29"},  // a result longer than the box lets the user type is shown whole
    // medals from cash and rate, to the nearest 100
    {3, "10000", "5.5", "600"},      // 5.5 goes to the even 6
    {3, "5000", "5.0", "200"},       // 2.5 goes to the even 2
    {3, "-10000", "5.5", "-600"},
    {3, "", "5.5", "0"},
    {3, "10000", "", std::nullopt},  // no rate is no rate, as in row 1
    {3, "10000", "0", std::nullopt},
    {3, "99999999999999999999", "10.0", std::nullopt},
    {3, "-10000000000", "10.0", "-1000000000"},  // shown whole, as in row 2
};

TEST_F(UtilityKankinTest, EachRowCalculatesOrRefusesWithItsResultBoxUnchanged) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ": " << c.first << " / " << c.second);
        MsgBoxRecorder boxes;
        for (QLineEdit* r : {box("Txt_Try1(1)"), box("Txt_Try2(2)"), box("Txt_Try3(1)")}) r->setText("before");
        QStringList expected = results();
        switch (c.row) {
        case 1:
            box("Txt_Try1(0)")->setText(c.first);
            w.Cmb_Try1->setEditText(c.second);
            w.Cmd_Try1->click();
            break;
        case 2:
            box("Txt_Try2(0)")->setText(c.first);
            box("Txt_Try2(1)")->setText(c.second);
            w.Cmd_Try2->click();
            break;
        case 3:
            box("Txt_Try3(0)")->setText(c.first);
            w.Cmb_Try3->setEditText(c.second);
            w.Cmd_Try3->click();
            break;
        }
        if (c.result) {
            expected[c.row - 1] = QString::fromUtf8(*c.result);
            EXPECT_TRUE(boxes.boxes().empty());
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].prompt, kError);
            EXPECT_EQ(boxes.boxes()[0].icon(), 48);
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Tavo"));
        }
        // Only the pressed row's result box changes.
        EXPECT_EQ(results(), expected);
    }
}

TEST_F(UtilityKankinTest, ARateChosenFromTheListIsUsed) {
    box("Txt_Try1(0)")->setText("1000");
    w.Cmb_Try1->setCurrentIndex(1);  // "5.5"
    w.Cmd_Try1->click();
    EXPECT_EQ(box("Txt_Try1(1)")->text(), QStringLiteral("18200"));
}

}  // namespace
