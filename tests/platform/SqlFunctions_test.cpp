/*
 * Checks the SQL functions Str and Format on a connection that is only opened, with nothing else
 * registered. Each case runs as a SELECT of one expression and is compared with the text of its
 * single result. Stored numbers, numeric texts and date-time texts therefore reach the functions
 * as SQLite keeps them.
 */
#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Str and Format on a connection, on the values as they are stored.
class SqlFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.open(dir.filePath("f.db"), Db::Mode::CreateNew)); }
    // The text of one expression (NULL as "NULL").
    QString eval(const QString& expr) {
        Stmt s(db, QStringLiteral("SELECT ") + expr);
        // EXPECT rather than ASSERT lets the remaining cases run, and the message carries SQLite's
        // error for the failing expression.
        EXPECT_TRUE(s.next()) << expr.toStdString() << ": " << s.error().toStdString();
        // Mapping NULL to the text NULL lets a case tell a NULL result apart from an empty string.
        return s.isNull(0) ? QStringLiteral("NULL") : s.toText(0);
    }
    QTemporaryDir dir;
    Db db;
};

// Positive numbers take a space where the sign would be and drop the zero before a decimal point.
// Midnight shows only the date, and the day 1899-12-30 shows only the time. Text that is neither a
// number nor a date gives NULL.
TEST_F(SqlFunctionsTest, StrWritesNumbersWithTheSignPlaceAndDatesAsDates) {
    const std::pair<const char*, const char*> cases[] = {
        {"Str(5)", " 5"},
        {"Str(-5)", "-5"},
        {"Str(0)", " 0"},
        {"Str(2.5)", " 2.5"},
        {"Str(0.5)", " .5"},
        {"Str(-0.25)", "-.25"},
        {"Str(1e20)", " 1E+20"},
        {"Str('12')", " 12"},
        {"Str('2004-01-05 00:00:00')", "2004/01/05"},
        {"Str('2004-01-05 09:30:00')", "2004/01/05 09:30:00"},
        {"Str('1899-12-30 09:30:00')", "09:30:00"},
        {"Str(NULL)", "NULL"},
        {"Str('abc')", "NULL"},
    };
    for (const auto& [expr, text] : cases) EXPECT_EQ(eval(expr), QString::fromUtf8(text)) << expr;
}

// Each '0' forces a digit without cutting longer numbers, '#' adds a digit only when needed, ','
// groups thousands, and other characters pass through. Text that is not a number comes back
// unchanged.
TEST_F(SqlFunctionsTest, FormatWritesNumbersAndDatesByTheirPatterns) {
    const std::pair<const char*, const char*> cases[] = {
        {"Format(57, '0')", "57"},
        {"Format(-1500, '0')", "-1500"},
        {"Format(2.5, '0')", "3"},  // halves away from zero
        {"Format(-2.5, '0')", "-3"},
        {"Format(0.4, '0')", "0"},
        {"Format(-0.4, '0')", "0"},
        {"Format(42, '00000')", "00042"},
        {"Format(123456, '00000')", "123456"},
        {"Format(5.55, '0.0')", "5.6"},
        {"Format(5, '0.0')", "5.0"},
        {"Format(2.0 / 3, '0.000')", "0.667"},
        {"Format(0, '0.000')", "0.000"},
        {"Format(7, '#0')", "7"},
        {"Format(0, '#0')", "0"},
        {"Format(5, '00')", "05"},
        {"Format(1234567, '#,##0')", "1,234,567"},
        {"Format(5, '0円')", "5円"},
        {"Format('00042', '0')", "42"},
        {"Format('2004-01-05 00:00:00', 'YYYY')", "2004"},
        {"Format('2004-01-05 09:07:03', 'YYYY/MM/DD')", "2004/01/05"},
        {"Format('1899-12-30 09:07:00', 'HH:MM')", "09:07"},
        {"Format('2004-01-05 09:07:03', 'YYYY/MM/DD hh:mm:ss')", "2004/01/05 09:07:03"},
        {"Format('2004-11-05 00:00:00', 'yy/m/d')", "04/11/5"},
        {"Format(38000, 'YYYY/MM/DD')", "2004/01/14"},  // a day number
        {"Format('2004-01-05 00:00:00')", "2004/01/05"},
        {"Format(2.5)", "2.5"},
        {"Format(NULL, '0')", "NULL"},
        {"Format('abc', '0')", "abc"},
    };
    for (const auto& [expr, text] : cases) EXPECT_EQ(eval(expr), QString::fromUtf8(text)) << expr;
}

}  // namespace
