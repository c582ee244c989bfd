// The order of the rankings is the database's own: each grid lists the records that
// `ORDER BY value [DESC], KanriNo LIMIT 30` gives over the records whose value is a number,
// for stored values a double comparison would get wrong (whole numbers beyond 2^53, doubles
// beyond the 64-bit range), fractions, negatives, ties across the 30th place; a text or
// bytes stored as an amount is no amount and ranks nowhere.
#include "RankingFixture.h"

#include "rankings/Ranking_Syusi.h"

#include <QDate>

namespace {

const char* const kGrids[] = {"MSHFlexGrid_Kensaku", "MSHFlexGrid_Kensaku2", "MSHFlexGrid_Kensaku3",
                              "MSHFlexGrid_Kensaku4"};
// The column and direction of each grid of the balance window.
const struct {
    const char* column;
    const char* direction;
} kOrders[] = {{"Syusi", "DESC"}, {"Syusi", "ASC"}, {"Kaisyu", "DESC"}, {"Tousi", "DESC"}};

QStringList manyTies() {
    QStringList v;
    for (int i = 0; i < 40; ++i) v << (i % 3 == 0 ? "500.0" : i % 3 == 1 ? "500" : i % 2 ? "499.5" : "500.5");
    return v;
}

class RankingOrderTest : public RankingTest {};

TEST_F(RankingOrderTest, EachGridListsWhatTheDatabaseOrders) {
    const struct {
        const char* what;
        QStringList values;  // SQL literals, stored as the column's affinity makes them
        const char* oddKanriNo = nullptr;  // one more record, numbered so, with 5 in each column
    } cases[] = {
        {"beyond a double's whole numbers",
         {"9223372036854775807", "9223372036854775807.0", "9223372036854775806", "-9223372036854775808", "-1e19",
          "9007199254740993", "9007199254740992", "9007199254740993", "1e300", "-1e300", "-9223372036854775807"}},
        {"fractions, negatives, zeros and ties",
         {"12.5", "12.5", "-7.25", "0", "0.0", "-0.0001", "0.0001", "-0.0", "100", "100.0", "99.9999", "NULL",
          "-100", "NULL", "12.5001", "-7.2499"}},
        {"ties across the thirtieth place", manyTies()},
        // Texts and bytes are no amount: not ranked (the database's order would put them
        // before every number in the descending grids).
        {"values no amount can be", {"'abc'", "'12'", "12", "NULL", "x'00'", "'ab'", "-3", "2.5", "x''", "'500円'"}},
        // The same where the rankings are read ranking by ranking through the database (a
        // management number that is no whole number leaves the order to it).
        {"values no amount can be, ranked by the database",
         {"'abc'", "'12'", "12", "NULL", "x'00'", "'ab'", "-3", "2.5", "x''", "'500円'"}, "'x'"},
        // Equal values by the number's own order: a text after every number, 2.5 between 2 and 3.
        {"a management number that is no whole number", {"5", "5", "7", "5", "3"}, "'x'"},
        {"a management number with a fraction", {"5", "5", "7", "5", "3"}, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM MainTbl");
        const int n = int(c.values.size());
        for (int i = 0; i < n; ++i) {
            // Numbers not in the order of the values, each with its own day to tell it by.
            const int kanriNo = (i * 7) % n + 1;
            execSql(MdbPath, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, Kaisyu, Tousi) "
                                            "VALUES (%1, '%2 00:00:00', %3, %4, %5)")
                                 .arg(kanriNo)
                                 .arg(QDate(2000, 1, 1).addDays(kanriNo).toString(Qt::ISODate))
                                 .arg(c.values[i], c.values[(i + 1) % n], c.values[(i + 2) % n]));
        }
        if (c.oddKanriNo)
            execSql(MdbPath, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, Syusi, Kaisyu, Tousi) "
                                            "VALUES (%1, '1999-12-31 00:00:00', 5, 5, 5)")
                                 .arg(QLatin1String(c.oddKanriNo)));
        boxes.clear();
        open<Ranking_Syusi>();
        EXPECT_TRUE(boxes.prompts().isEmpty());
        for (int g = 0; g < 4; ++g) {
            QStringList days;
            for (const QVariantList& row :
                 queryRows(MdbPath, QStringLiteral("SELECT WorkDate FROM MainTbl WHERE typeof(%1) IN ('integer', 'real') "
                                                   "ORDER BY %1 %2, KanriNo LIMIT 30")
                                        .arg(QLatin1String(kOrders[g].column), QLatin1String(kOrders[g].direction))))
                days << row[0].toString().left(10).replace(u'-', u'/');
            ASSERT_FALSE(days.isEmpty());
            EXPECT_EQ(columnTexts(grid(kGrids[g]), 2), days) << kGrids[g];
        }
    }
}

}  // namespace
