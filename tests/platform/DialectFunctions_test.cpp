// The typed-query dialect's SQL functions, on a connection that registers them.

#include "platform/dialect/DialectFunctions.h"

#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Str and Format on a connection, on the values as they are stored.
class DialectFunctionsTest : public ::testing::Test {
protected:
    // Each test gets its own new database with the dialect's functions registered. A failed ASSERT
    // in SetUp keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(db.open(dir.filePath("f.db"), Db::Mode::CreateNew));
        ASSERT_TRUE(registerDialectFunctions(db));
    }
    // The text of one expression (NULL as "NULL").
    QString eval(const QString& expr) {
        // eval reads the first row of SELECT plus the expression and maps NULL to the text NULL,
        // so a null result is told apart from empty text.
        Stmt s(db, QStringLiteral("SELECT ") + expr);
        EXPECT_TRUE(s.next()) << expr.toStdString() << ": " << s.error().toStdString();
        return s.isNull(0) ? QStringLiteral("NULL") : s.toText(0);
    }
    // dir is declared before db, so db is destroyed before the directory is removed.
    QTemporaryDir dir;
    Db db;
};

// A connection carries the program's own functions only; the dialect's come when the one
// who runs a typed statement registers them.
TEST(DialectFunctionsRegistration, OnlyWhereATypedStatementRuns) {
    QTemporaryDir dir;
    Db db;
    ASSERT_TRUE(db.open(dir.filePath("f.db"), Db::Mode::CreateNew));
    // Before registration the dialect's names fail to prepare, while year and WeekDay already
    // work, so those two come with the connection itself.
    EXPECT_FALSE(Stmt(db, QStringLiteral("SELECT Str(5), JetConcat('a', 'b')")).ok());
    EXPECT_TRUE(Stmt(db, QStringLiteral("SELECT year('2004-01-04 00:00:00'), WeekDay('2004-01-04 00:00:00')")).ok());
    ASSERT_TRUE(registerDialectFunctions(db));
    EXPECT_TRUE(Stmt(db, QStringLiteral("SELECT Str(5), JetConcat('a', 'b')")).ok());
    Db closed;
    // A Db that was never opened refuses registration.
    EXPECT_FALSE(registerDialectFunctions(closed));
}

// Non-negative numbers get a leading blank in the sign's place and drop the zero before the point.
// Numeric text such as '12' is read as a number. A stored date at midnight prints as a date alone,
// one with a time prints both, and one on 1899-12-30 prints the time alone. Text that is neither a
// number nor a date gives NULL.
TEST_F(DialectFunctionsTest, StrWritesNumbersWithTheSignPlaceAndDatesAsDates) {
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

// Rounding goes half away from zero, so 2.5 gives 3 and -2.5 gives -3, while -0.4 rounds to 0
// without a sign. Zeros pad to at least their count but never cut digits, as 123456 under '00000'
// shows. A bare number under a date pattern is read as a day count. With no pattern, dates print
// as dates and numbers as they are. NULL stays NULL, and text that is neither passes through
// unchanged.
TEST_F(DialectFunctionsTest, FormatWritesNumbersAndDatesByTheirPatterns) {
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

namespace {

// Whether the expression fails the statement, as an unreadable pattern must.
struct DialectFunctionErrors : DialectFunctionsTest {
    // True only when no row comes back and the statement reports an error, so an empty result
    // without an error does not count as failing.
    bool fails(const QString& expr) {
        Stmt s(db, QStringLiteral("SELECT ") + expr);
        return !s.next() && s.failed();
    }
};

// The dialect's Format by its documented examples: number patterns and their four
// sections, literals, the named formats and the date tokens as a Japanese system shows
// them, the eras, text patterns; a pattern it cannot read is an error.
TEST_F(DialectFunctionErrors, FormatByTheDocumentedExamples) {
    // Sections split by ';' serve positive, negative, zero and NULL values. The negative section
    // shows the number without its minus, as in ▲1,000, and an empty section falls back to the
    // first, so only NULL picks Nil. '%' multiplies by 100, a trailing ',' divides by a thousand
    // (1234567 gives 1,235), and 'E-' shows the exponent's sign only when it is negative. 'y' is
    // the day of the year: 31 + 29 + 14 gives 74 in 2016. An era year starts at 1 on its first
    // day.
    const std::pair<const char*, const char*> cases[] = {
        // the recovery rate, and a negative section of its own
        {"Format(1300.0 / 800, '0.0%')", "162.5%"},
        {"Format(-1000, '#,##0;▲#,##0')", "▲1,000"},
        {"Format(5459.4, '##,##0.00')", "5,459.40"},
        {"Format(334.9, '###0.00')", "334.90"},
        {"Format(5, '0.00%')", "500.00%"},
        {"Format(23)", "23"},
        // the table of user-defined number formats: 5, -5, 0.5 and Null
        {"Format(5, '0') || Format(-5, '0') || Format(0.5, '0')", "5-51"},
        {"Format(5, '0.00') || ' ' || Format(-5, '0.00') || ' ' || Format(0.5, '0.00')", "5.00 -5.00 0.50"},
        {"Format(5, '#,##0') || Format(-5, '#,##0') || Format(0.5, '#,##0')", "5-51"},
        {"Format(0.5, '#,##0.00;;;Nil') || ' ' || Format(-5, '#,##0.00;;;Nil') || ' ' || Format(NULL, '#,##0.00;;;Nil')",
         "0.50 -5.00 Nil"},
        {"Format(5, '$#,##0;($#,##0)') || Format(-5, '$#,##0;($#,##0)') || Format(0.5, '$#,##0;($#,##0)')", "$5($5)$1"},
        {"Format(-5, '$#,##0.00;($#,##0.00)') || Format(0.5, '$#,##0.00;($#,##0.00)')", "($5.00)$0.50"},
        {"Format(5, '0%') || ' ' || Format(-5, '0%') || ' ' || Format(0.5, '0%')", "500% -500% 50%"},
        {"Format(5, '0.00E+00') || ' ' || Format(-5, '0.00E+00') || ' ' || Format(0.5, '0.00E+00')",
         "5.00E+00 -5.00E+00 5.00E-01"},
        {"Format(5, '0.00E-00') || ' ' || Format(0.5, '0.00E-00')", "5.00E00 5.00E-01"},
        {"Format(0, '0;-0;ゼロ') || Format(1234567, '#,##0,') || Format(1234567, '000-0000')", "ゼロ1,235123-4567"},
        // literals in double quotes and after a backslash
        {"Format(5, '\"個数:\"0\"個\"') || Format(7, '\\#0')", "個数:5個#7"},
        // named formats, as a Japanese system shows them
        {"Format(1234.5, 'General Number')", "1234.5"},
        {"Format(1234.5, 'Currency') || ' ' || Format(-1234.5, 'Currency')", "¥1,235 -¥1,235"},
        {"Format(1234.5, 'Fixed') || ' ' || Format(1234.5, 'Standard')", "1234.50 1,234.50"},
        {"Format(0.5, 'Percent') || ' ' || Format(1234.5, 'Scientific')", "50.00% 1.23E+03"},
        {"Format(0, 'Yes/No') || Format(-1, 'Yes/No') || Format(0, 'True/False') || Format(-1, 'True/False') || "
         "Format(0, 'On/Off') || Format(-1, 'on/off')",
         "NoYesFalseTrueOffOn"},
        {"Format('2016-03-14 13:05:09', 'General Date')", "2016/03/14 13:05:09"},
        {"Format('2016-03-14 00:00:00', 'General Date') || ' ' || Format('1899-12-30 09:05:09', 'General Date')",
         "2016/03/14 9:05:09"},
        {"Format('2016-03-14 13:05:09', 'Long Date')", "2016年3月14日"},
        {"Format('2016-03-14 13:05:09', 'Medium Date') || ' ' || Format('2016-03-14 13:05:09', 'Short Date')",
         "16-03-14 2016/03/14"},
        {"Format('2016-03-14 13:05:09', 'Long Time') || ' ' || Format('2016-03-14 13:05:09', 'Medium Time') || ' ' || "
         "Format('2016-03-14 13:05:09', 'Short Time')",
         "13:05:09 01:05 午後 13:05"},
        // the table of user-defined date formats, on 1958/12/7 20:50:35
        {"Format('1958-12-07 20:50:35', 'm/d/yy') || ' ' || Format('1958-12-07 20:50:35', 'd-mmm') || ' ' || "
         "Format('1958-12-07 20:50:35', 'd-mmmm-yy')",
         "12/7/58 7-Dec 7-December-58"},
        {"Format('1958-12-07 20:50:35', 'd mmmm') || ', ' || Format('1958-12-07 20:50:35', 'mmmm yy')",
         "7 December, December 58"},
        {"Format('1958-12-07 20:50:35', 'hh:mm AM/PM') || ' ' || Format('1958-12-07 20:50:35', 'h:mm:ss a/p')",
         "08:50 PM 8:50:35 p"},
        {"Format('1958-12-07 20:50:35', 'h:mm') || ' ' || Format('1958-12-07 20:50:35', 'h:mm:ss') || ' ' || "
         "Format('1958-12-07 20:50:35', 'm/d/yy h:mm')",
         "20:50 20:50:35 12/7/58 20:50"},
        {"Format('1899-12-30 17:04:23', 'h:m:s') || ' ' || Format('1899-12-30 17:04:23', 'hh:mm:ss AMPM')",
         "17:4:23 05:04:23 午後"},
        {"Format('1899-12-30 09:04:23', 'AMPM h:nn')", "午前 9:04"},
        {"Format('1993-01-27 00:00:00', 'dddd, mmm d yyyy')", "Wednesday, Jan 27 1993"},
        {"Format('2016-03-14 00:00:00', 'ww') || ' ' || Format('2016-03-14 00:00:00', 'w') || ' ' || "
         "Format('2016-03-14 00:00:00', 'q') || ' ' || Format('2016-03-14 00:00:00', 'y')",
         "12 2 1 74"},
        {"Format('2016-03-14 00:00:00', 'ddddd') || ' ' || Format('2016-03-14 13:05:09', 'dddddd ttttt')",
         "2016/03/14 2016年3月14日 13:05:09"},
        // the eras
        {"Format('2016-03-14 00:00:00', 'ggge')", "平成28"},
        {"Format('2016-03-14 00:00:00', 'gggee年m月d日') || ' ' || Format('2016-03-14 00:00:00', 'ge') || ' ' || "
         "Format('2016-03-14 00:00:00', 'gge')",
         "平成28年3月14日 H28 平28"},
        {"Format('2019-05-01 00:00:00', 'ggge') || Format('2019-04-30 00:00:00', 'ggge') || "
         "Format('1989-01-07 00:00:00', 'ggge') || Format('1989-01-08 00:00:00', 'gggee')",
         "令和1平成31昭和64平成01"},
        // text patterns
        {"Format('HELLO', '<') || ' ' || Format('This is it', '>')", "hello THIS IS IT"},
        {"'[' || Format('abc', '@@@@@') || '][' || Format('abc', '&&&&&') || '][' || Format('abc', '!@@@@@') || ']'",
         "[  abc][abc][abc  ]"},
        {"Format('09012345678', '@@@-@@@@-@@@@')", "090-1234-5678"},
    };
    // Each expression runs as its own one-row statement. In the text cases, '@' pads on the left
    // with blanks up to its count, '&' adds nothing where the text runs out, and '!' moves the
    // padding to the right.
    for (const auto& [expr, text] : cases) EXPECT_EQ(eval(expr), QString::fromUtf8(text)) << expr;

    // Patterns that cannot be read fail the statement, whatever the value.
    const char* const unreadable[] = {
        "Format(1, 'Perce')",        "Format(1, 'Percents')",       "Format('2016-03-14 00:00:00', 'yyyy/mm/dd x')",
        "Format(1, '\"open')",       "Format(1, 'tt')",          "Format('2016-03-14 00:00:00', 'o')",
        "Format(NULL, 'Percentage')", "Format('abc', '@@ x')",    "Format(1, '0;0;0;0;0')",
        "Format('1800-01-01 00:00:00', 'ggge')",
    };
    // Misspelt named formats, unknown tokens, an open quote, a fifth section and a date before the
    // earliest era all fail. A NULL value does not excuse a bad pattern.
    for (const char* expr : unreadable) EXPECT_TRUE(fails(QString::fromUtf8(expr))) << expr;
}

// A pattern that stays the same for every row is read once, one that changes from row to
// row is read for each: either way every row shows its own value by its own pattern.
TEST_F(DialectFunctionErrors, FormatShowsEachRowByItsPattern) {
    // The CTE gives four rows, and column p hands the last Format call a different pattern on each
    // row. Traced through: -0.125 rounds half away to ▲0.13 and to -¥0, keeping its sign. 0 takes
    // the third section, '-'. Empty text takes the second section, (none). 'xy' under '@@@-@@' is
    // padded on the left to '   -xy', while 'ABCDEFG' keeps its two extra letters in front. 0
    // under 'yyyy' is day 0, which falls in 1899.
    Stmt s(db, QStringLiteral(
                   "WITH r(k, v, d, t, p) AS (VALUES (1, 1234.5, '2004-01-04 13:05:00', 'abcde', '0.00%'), "
                   "(2, -0.125, '1989-01-08 00:30:00', 'xy', 'Scientific'), (3, 0, '2019-05-01 09:07:00', '', 'yyyy'), "
                   "(4, 98765432, '1899-12-30 23:59:00', 'ABCDEFG', '@-@')) "
                   "SELECT Format(v, 'Currency') || '|' || Format(v, '#,##0.0#;▲#,##0.0#;-') || '|' || "
                   "Format(v, '000-0000') || '|' || Format(v, '0.00E+00') || '|' || "
                   "Format(d, 'yyyy/m/d(aaa) h:mm AM/PM gggee') || '|' || Format(t, '@@@-@@;\"(none)\"') || '|' || "
                   "Format(v, p) FROM r ORDER BY k"));
    QStringList rows;
    while (s.next()) rows << s.toText(0);
    EXPECT_FALSE(s.failed()) << s.error().toStdString();
    EXPECT_EQ(rows, (QStringList{
                        QString::fromUtf8("¥1,235|1,234.5|000-1235|1.23E+03|2004/1/4(日) 1:05 PM 平成16|abc-de|123450.00%"),
                        QString::fromUtf8("-¥0|▲0.13|000-0000|-1.25E-01|1989/1/8(日) 12:30 AM 平成01|   -xy|-1.25E-01"),
                        QString::fromUtf8("¥0|-|000-0000|0.00E+00|2019/5/1(水) 9:07 AM 令和01|(none)|1899"),
                        QString::fromUtf8("¥98,765,432|98,765,432.0|9876-5432|9.88E+07|1899/12/30(土) 11:59 PM 明治32|ABCDE-FG|9876543-2"),
                    }));
}

// The everyday functions of the dialect the translation lacked, by their documented
// examples (month and weekday names as a Japanese system names them).
TEST_F(DialectFunctionErrors, EverydayFunctionsByTheDocumentedExamples) {
    // Fix cuts toward zero while Int goes down, so -99.2 gives -99 and -100. Val skips blanks and
    // stops at the first character that cannot continue a number, so '1615 198th' gives 1615198.
    // DateValue drops the time of day. TimeSerial carries -15 minutes back into the hour, so 6:-15
    // is 5:45 on day 1899-12-30. WeekdayName's third argument 2 makes Monday the first day.
    // JetString repeats a text's first character or a character code.
    const std::pair<const char*, const char*> cases[] = {
        {"Fix(99.8) || ' ' || Fix(-99.8) || ' ' || Fix(-99.2) || ' ' || Int(-99.8) || ' ' || Int(-99.2)", "99 -99 -99 -100 -100"},
        {"Sgn(12) || ' ' || Sgn(-2.4) || ' ' || Sgn(0)", "1 -1 0"},
        {"Val('2457') || ' ' || Val(' 2 45 7') || ' ' || Val('24 and 57') || ' ' || Val('1615 198th Street N.E.')",
         "2457 2457 24 1615198"},
        {"Val('&HFFFF') || ' ' || Val('&H10000') || ' ' || Val('&O17') || ' ' || Val('abc') || ' ' || Val('1.5E3') || ' ' ||"
         " Val('-.5')",
         "-1 65536 15 0 1500 -0.5"},
        {"DateValue('February 12, 1969') || ' ' || DateValue('5 dec. 2004') || ' ' || DateValue('Sept 1, 2004')",
         "1969-02-12 00:00:00 2004-12-05 00:00:00 2004-09-01 00:00:00"},
        {"DateValue('2004/1/5 10:30') || ' ' || DateValue('2004-01-05 10:30:00') || ' ' || DateValue('平成28年3月14日')",
         "2004-01-05 00:00:00 2004-01-05 00:00:00 2016-03-14 00:00:00"},
        {"TimeSerial(16, 35, 17) || ' ' || TimeSerial(12 - 6, -15, 0)", "1899-12-30 16:35:17 1899-12-30 05:45:00"},
        {"MonthName(1) || ' ' || MonthName(12, -1)", "1月 12"},
        {"WeekdayName(1) || ' ' || WeekdayName(7, -1) || ' ' || WeekdayName(1, 0, 2)", "日曜日 土 月曜日"},
        {"'[' || Space(3) || ']' || JetString(5, '*') || JetString(5, 42) || JetString(3, 'ABC')", "[   ]**********AAA"},
        {"JetReplace('alphabet', 'bet', 'hydrogen') || ' ' || JetReplace('abcabc', 'b', 'X', 3) || ' ' || "
         "JetReplace('abcabc', 'B', 'X', 1, 1, 1) || ' ' || JetReplace('abcabc', 'B', 'X')",
         "alphahydrogen caXc aXcabc abcabc"},
        {"'[' || JetTrim('　 a b　 ') || '][' || JetLTrim('　a ') || '][' || JetRTrim(' a　') || ']'", "[a b][a ][ a]"},
        {"JetAdd(Nz(NULL), 2) || ' ' || JetConcat(Nz(NULL), 'a') || ' ' || Nz(NULL, 'none')", "2 a none"},
    };
    // In the cases above, JetReplace given a start position returns only the text from there. With
    // a count of 1 and a last argument of 1 it replaces 'B' once whatever its case, while with no
    // more arguments 'B' finds nothing in 'abcabc'. The trims also remove full-width blanks.
    // Nz(NULL) acts as 0 in JetAdd and as empty text in JetConcat. Below, out-of-range names, a
    // negative count, an empty repeat text, a NULL for Val and 'nan' as a position all fail.
    for (const auto& [expr, text] : cases) EXPECT_EQ(eval(expr), QString::fromUtf8(text)) << expr;
    // A date moved beyond the calendar is an error, not a date made of nothing.
    for (const char* expr : {"MonthName(13)", "WeekdayName(0)", "Space(-1)", "JetString(2, '')", "DateValue('soon')",
                             "Val(NULL)", "JetAdd('2004-01-05 00:00:00', 1e10)", "JetAdd(-1e10, '2004-01-05 00:00:00')",
                             "Mid('abc', 'nan')", "JetLeft('abc', 'nan')", "InStr('nan', 'abc', 'b')", "DateValue('Ju 1, 2004')"})
        EXPECT_TRUE(fails(QString::fromUtf8(expr))) << expr;
}

// Like by the dialect's documented examples, in both connections' wildcards.
TEST_F(DialectFunctionErrors, LikeByTheDocumentedExamples) {
    // ado chooses the wildcard set: 1 adds % and _ to the *, ?, # and brackets that both sets
    // share.
    const struct {
        const char* value;
        const char* pattern;
        int ado;
        const char* result;
    } cases[] = {
        {"aBBBa", "a*a", 0, "1"},      {"F", "[A-Z]", 0, "1"},        {"F", "[!A-Z]", 0, "0"},
        {"a2a", "a#a", 0, "1"},        {"aM5b", "a[L-P]#[!c-e]", 0, "1"}, {"BAT123khg", "B?T*", 0, "1"},
        {"CAT123khg", "B?T*", 0, "0"}, {"abc", "a#c", 0, "0"},        {"b", "[a-c]", 0, "1"},
        {"B", "[a-c]", 0, "1"},        {"d", "[!a-c]", 0, "1"},       {"a*c", "a[*]c", 0, "1"},
        {"abc", "a[*]c", 0, "0"},      {"ABC", "abc", 0, "1"},
        // % and _ are wildcards on the upper box's connection only; * and ? on both
        {"駅前店", "%駅%", 1, "1"},    {"駅前店", "%駅%", 0, "0"},   {"駅前店", "*駅*", 1, "1"},
        {"abc", "a_c", 1, "1"},        {"abc", "a_c", 0, "0"},        {"a_c", "a_c", 0, "1"},
        {"a%b", "a[%]b", 1, "1"},      {"axb", "a[%]b", 1, "0"},      {"a1", "a#", 1, "1"},
        // [] is the text of no characters
        {"ab", "a[]b", 0, "1"},        {"a", "[]a[]", 0, "1"},        {"a[]b", "a[]b", 0, "0"},
    };
    // Value and pattern are spliced into the SQL between single quotes, so no case may contain
    // one. Matching ignores case, as ABC against abc and B against [a-c] show. [*] and [%] match
    // the character itself, and [] matches no characters, so it simply joins its neighbours.
    for (const auto& c : cases)
        EXPECT_EQ(eval(QStringLiteral("JetLike('%1', '%2', %3)").arg(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)).arg(c.ado)),
                  QString::fromUtf8(c.result))
            << c.value << " Like " << c.pattern;
    // A NULL value gives NULL rather than false.
    EXPECT_EQ(eval("JetLike(NULL, 'a', 0)"), "NULL");
    // An unclosed bracket and a range whose ends are reversed fail the statement.
    for (const char* pattern : {"[a-", "a[c-a]", "a[b"})
        EXPECT_TRUE(fails(QStringLiteral("JetLike('a', '%1', 0)").arg(QString::fromUtf8(pattern)))) << pattern;
}

// And, Or, Xor, Eqv, Imp and Not bit by bit on numbers, with the dialect's Null rules.
TEST_F(DialectFunctionErrors, LogicOnNumbersBitByBit) {
    // The values act as bit patterns, so -1 has every bit set and JetNot(5) is -6. NULL gives NULL
    // except where the other side already decides the result: And with 0 is 0, Or with -1 is -1,
    // and Imp is -1 when its first side is 0 or its second is -1.
    const std::pair<const char*, const char*> cases[] = {
        {"JetAnd(5, 3) || ' ' || JetOr(5, 3) || ' ' || JetXor(5, 3) || ' ' || JetEqv(-1, 0) || ' ' || JetImp(-1, 0)",
         "1 7 6 0 0"},
        {"JetNot(0) || ' ' || JetNot(-1) || ' ' || JetNot(5)", "-1 0 -6"},
        {"JetAnd(NULL, 0) || ' ' || JetOr(NULL, -1) || ' ' || JetImp(0, NULL) || ' ' || JetImp(NULL, -1)", "0 -1 -1 -1"},
        {"coalesce(JetAnd(NULL, -1), 'N') || coalesce(JetOr(NULL, 0), 'N') || coalesce(JetXor(NULL, 0), 'N') || "
         "coalesce(JetNot(NULL), 'N')",
         "NNNN"},
    };
    for (const auto& [expr, text] : cases) EXPECT_EQ(eval(expr), QString::fromUtf8(text)) << expr;
}

}  // namespace
