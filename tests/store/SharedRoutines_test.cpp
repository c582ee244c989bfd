/*
 * Table-driven checks of the shared routines for date, number and time validation, numeric
 * parsing, rounding and formatting, plus a check of the mouse pointer override. Each test lists
 * inputs next to the expected status or value and streams the input into the failure message, so a
 * failing row names itself. The Chk_ routines are compared with the qint16 values -1 and 0. The
 * pointer test removes its override and resets the screen pointer before it ends.
 */
#include "store/SharedRoutines.h"

#include "platform/ui/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// -1 is the true value, so an EXPECT_EQ against T fails on any other nonzero result.
constexpr qint16 T = -1;
constexpr qint16 F = 0;
}  // namespace

// bad is T when the date is rejected. Spaces around a field are accepted, but a sign, point, slash
// or empty field is not. Leap years follow the 400-year rule: 2000-02-29 passes and 2100-02-29
// fails.
TEST(SharedRoutines, Chk_Date) {
    struct Case { const char *y, *m, *d; qint16 bad; };
    const Case cases[] = {
        {"2004", "2", "29", F}, {"2000", "2", "29", F}, {"2003", "2", "29", T},
        {"2100", "2", "29", T}, {"2004", "2", "30", T}, {"2004", "1 ", "31", F},
        {"2004", "4 ", "31", T}, {"2004", "01", "05", F}, {" 2004 ", "12", "31 ", F},
        {"2004", "13", "1", T}, {"2004", "0", "1", T}, {"2004", "1", "0", T},
        {"", "1", "1", T}, {"2004", "", "1", T}, {"2004", "1", "", T},
        {"2004", "1", "1/1", T}, {"2004/1", "1", "", T}, {"abcd", "1", "1", T},
        {"2004", "+1", "1", T}, {"2004", "1.", "1", T},
        // Short years: 00-29 are this century, 30-99 the last one.
        {"00", "2", "29", F}, {"4", "2", "29", F}, {"99", "2", "29", T}, {"30", "2", "28", F},
        {"10000", "1", "1", T},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chk_Date(c.y, c.m, c.d), c.bad) << c.y << "/" << c.m << "/" << c.d;
}

// Chk_Num accepts only plain ASCII digits, including the empty string, and rejects signs, spaces
// and points. Chk_Dbl accepts a sign, surrounding spaces, a point and an exponent, but rejects
// empty text, overflow such as 1e999, inf, nan and grouping commas. Both reject fullwidth digits.
TEST(SharedRoutines, Chk_NumAndChk_Dbl) {
    struct Case { QString s; qint16 num, dbl; };
    const Case cases[] = {
        {"", T, F}, {"0123", T, T}, {QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92"), F, F},
        {"-1", F, T}, {"1.5", F, T}, {"2.5", F, T}, {"-3", F, T}, {" 1", F, T},
        {" 1.5 ", F, T}, {"abc", F, F}, {".5", F, T}, {"1.", F, T}, {"1e3", F, T},
        {"-2.5E-2", F, T}, {"1e999", F, F}, {"1.2.3", F, F}, {"1,000", F, F}, {"+", F, F},
        {"-", F, F}, {".", F, F}, {"1e", F, F}, {"1 2", F, F}, {"inf", F, F}, {"nan", F, F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chk_Num(c.s), c.num) << c.s.toStdString();
        EXPECT_EQ(Chk_Dbl(c.s), c.dbl) << c.s.toStdString();
    }
    // The length boundary falls between 32767 and 32768 digits; 32767 is the largest qint16.
    EXPECT_EQ(Chk_Num(QString(32767, u'7')), T);
    EXPECT_EQ(Chk_Num(QString(32768, u'7')), F);
}

// LeadingNumber skips whitespace even inside the number ("1 2" gives 12) and stops at the first
// character that cannot continue it ("9:30" gives 9). A dangling exponent is dropped ("1e+" gives
// 1), and text with no number gives 0.
TEST(SharedRoutines, LeadingNumberAndRoundHalfEven) {
    struct Case { QString s; double v; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"  12abc", 12}, {"1 2", 12}, {"\t-\n3", -3}, {"1.2.3", 1.2},
        {".5", 0.5}, {"-.5", -0.5}, {"+5", 5}, {"1e2", 100}, {"1E-1", 0.1}, {"1e", 1},
        {"1e+", 1}, {"-", 0}, {"9:30", 9}, {"30", 30}, {"999.5", 999.5},
        {QString::fromUtf8("\xef\xbc\x91"), 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.s), c.v) << c.s.toStdString();
    EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));

    // Ties go to the even neighbour: 30.5 gives 30, 31.5 gives 32, and -1.5 gives -2. Values
    // beyond the qint64 range clamp to its maximum, and NaN gives 0.
    struct R { double v; qint64 r; };
    const R rounds[] = {{30.5, 30}, {31.5, 32}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3},
                        {1e300, std::numeric_limits<qint64>::max()},
                        {std::nan(""), 0}};
    for (const R& r : rounds) EXPECT_EQ(RoundHalfEven(r.v), r.r) << r.v;
}

// Only the exact texts "1" to "7" map to a day, 1 being the first character, 日. Padded or zero-led
// forms give an empty string.
TEST(SharedRoutines, Get_Weekday) {
    const QString names = QStringLiteral("日月火水木金土");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(Get_Weekday(QString::number(i)), names.mid(i - 1, 1));
    for (const char* s : {"0", "8", "", " 1", "01", "1 "}) EXPECT_EQ(Get_Weekday(s), QString()) << s;
}

// "h:m" gives h*60+m, and the sign belongs only to the hours: "-1:30" is -60+30 = -30. A plain
// number counts as minutes, rounded half to even ("2.5" gives 2). Status 1 means empty text or
// more than one colon, -1 means overflow (35791395*60 = 2147483700 > 2147483647), and on any
// nonzero status out stays 4242.
TEST(SharedRoutines, Get_Minute) {
    struct Case { const char* s; qint16 status; qint32 minutes; };
    const qint32 untouched = 4242;
    const Case cases[] = {
        {"1:30", 0, 90}, {"90", 0, 90}, {"75", 0, 75}, {"0:05", 0, 5}, {"1.5", 0, 2},
        {"2.5", 0, 2}, {"abc", 0, 0}, {":", 0, 0}, {"-1:30", 0, -30}, {"25:00", 0, 1500},
        {"", 1, untouched}, {"1:2:3", 1, untouched}, {"99999999999", -1, untouched},
        {"35791395:00", -1, untouched},
    };
    for (const Case& c : cases) {
        qint32 out = untouched;
        EXPECT_EQ(Get_Minute(c.s, out), c.status) << c.s;
        EXPECT_EQ(out, c.minutes) << c.s;
    }
}

// -5 gives "0:-05" because the hours truncate to 0 while the remainder keeps its sign.
TEST(SharedRoutines, Get_HourMinAndGet_KadouTime) {
    struct H { qint32 m; const char* text; };
    const H hm[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {125, "2:05"}, {1500, "25:00"},
                    {-5, "0:-05"}};
    for (const H& h : hm) {
        QString out;
        EXPECT_EQ(Get_HourMin(h.m, out), 0);
        EXPECT_EQ(out, h.text) << h.m;
    }

    // The duration is the absolute difference with no wrap at midnight, so 23:00 to 1:00 gives
    // 22:00. Each bound in the last case fits in qint32, but their difference of 4294967280
    // minutes does not, which gives -1. On any nonzero status the text stays "keep".
    struct K { const char *start, *end; qint16 status; const char* text; };
    const K kt[] = {
        {"9:00", "23:30", 0, "14:30"}, {"23:30", "9:00", 0, "14:30"}, {"23:00", "1:00", 0, "22:00"},
        {"9:00", "9:00", 0, "0:00"}, {"9:00", "13:00", 0, "4:00"},
        {"1:2:3", "1:00", 1, "keep"}, {"9:00", "", 1, "keep"},
        {"-35791394:00", "35791394:00", -1, "keep"},
    };
    for (const K& k : kt) {
        QString out = "keep";
        EXPECT_EQ(Get_KadouTime(k.start, k.end, out), k.status) << k.start << " " << k.end;
        EXPECT_EQ(out, k.text) << k.start << " " << k.end;
    }
}

// 1 means the text does not have exactly one colon, 2 means the hour is outside 0-23, and 3 means
// the minute is outside 0-59. Non-numeric parts are accepted ("ab:cd", "9:").
TEST(SharedRoutines, Chk_Time) {
    struct Case { const char* s; qint16 status; };
    const Case cases[] = {{"0:00", 0}, {"23:59", 0}, {"9:05", 0}, {"ab:cd", 0}, {"9:", 0},
                          {"24:00", 2}, {"-1:00", 2}, {"23:60", 3}, {"10:60", 3}, {"9:-1", 3},
                          {"12", 1}, {"", 1}, {"1000", 1}, {"1:2:3", 1}};
    for (const Case& c : cases) EXPECT_EQ(Chk_Time(c.s), c.status) << c.s;
}

// Month 0 or 13 gives 0 days, and 1900 and 2100 are not leap years.
TEST(SharedRoutines, Get_LastDayDel_TaniCut_Null) {
    struct L { qint32 y, m, days; };
    const L ld[] = {{2004, 2, 29}, {2000, 2, 29}, {2003, 2, 28}, {2100, 2, 28}, {1900, 2, 28},
                    {2004, 4, 30}, {2004, 11, 30}, {2004, 1, 31}, {2004, 12, 31}, {2004, 13, 0},
                    {2004, 0, 0}};
    for (const L& l : ld) EXPECT_EQ(Get_LastDay(l.y, l.m), l.days) << l.y << "/" << l.m;

    const QString yen = QStringLiteral("円");
    struct D { QString in, out; };
    // Del_Tani drops the last character, whatever it is (" 5円 " keeps its 円). Empty text and
    // "-----" give "0".
    const D dt[] = {{"", "0"}, {"-----", "0"}, {"----", "---"}, {"1500" + yen, "1500"},
                    {"-300" + yen, "-300"}, {yen, ""}, {" 5" + yen + " ", " 5" + yen}};
    for (const D& d : dt) EXPECT_EQ(Del_Tani(d.in), d.out) << d.in.toStdString();

    // Cut_Null keeps the text up to the first NUL, so a leading NUL gives an empty result.
    EXPECT_EQ(Cut_Null(QStringLiteral("Rank") + QString(60, QChar(u'\0'))), "Rank");
    EXPECT_EQ(Cut_Null("Name"), "Name");
    EXPECT_EQ(Cut_Null(QString(1, QChar(u'\0')) + "abc"), "");
    EXPECT_EQ(Cut_Null(""), "");
}

TEST(SharedRoutines, MousePointerIsOneOverride) {
    // Calling it twice and then Mouse_Normal once still leaves one override, because each call
    // replaces the current cursor instead of stacking a new one.
    Mouse_Wait();
    Mouse_Wait();
    EXPECT_EQ(screenPointer(), Pointer::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Mouse_Normal();
    EXPECT_EQ(screenPointer(), Pointer::Arrow);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // Not stacked: one restore leaves no override behind.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Resets the screen pointer so that later tests start from the default.
    setScreenPointer(Pointer::Default);
}

// Halves round upward, toward positive infinity: 0.5 gives 1 and 0.25 at one digit gives 0.3, but
// -0.5 gives 0. Only -0.6 reaches -1.
TEST(SharedRoutines, Round_Num) {
    struct Case { double v; qint32 digits; double r; };
    const Case cases[] = {{0.6666, 3, 0.667}, {0.6664, 3, 0.666}, {2.0 / 3, 3, 0.667},
                          {0.0005, 3, 0.001}, {0.5, 0, 1},         {-0.5, 0, 0},
                          {-0.6, 0, -1},      {0.25, 1, 0.3},      {0.24, 1, 0.2},
                          {1, 3, 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Round_Num(c.v, c.digits), c.r) << c.v << "," << c.digits;
}
