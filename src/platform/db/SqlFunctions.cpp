#include "platform/db/SqlFunctions.h"

#include "platform/db/DateText.h"

#include <QCollator>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

QByteArrayView argBytes(sqlite3_value* v) {
    return QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// The calendar date of a stored date text; invalid for anything else. Called once per
// record by the reports, so it reads the bytes in place.
QDate argDate(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return {};
    int f[6];
    if (!DateText::fields(argBytes(v), f)) return {};
    return QDate(f[0], f[1], f[2]);
}

template <class F>
void datePart(sqlite3_context* ctx, sqlite3_value* v, F part) {
    if (const QDate d = argDate(v); d.isValid())
        sqlite3_result_int(ctx, part(d));
    else
        sqlite3_result_null(ctx);
}

void sqlYear(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePart(ctx, argv[0], [](const QDate& d) { return d.year(); });
}

void sqlMonth(sqlite3_context* ctx, int, sqlite3_value** argv) {
    datePart(ctx, argv[0], [](const QDate& d) { return d.month(); });
}

void sqlWeekDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Qt numbers Monday 1 .. Sunday 7; the program numbers Sunday 1 .. Saturday 7.
    datePart(ctx, argv[0], [](const QDate& d) { return d.dayOfWeek() % 7 + 1; });
}

// IsStoredDate(v): 1 when v is NULL or a stored date text of a real calendar day and time.
void sqlIsStoredDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_int(ctx, 1);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_int(ctx, 0);
    int f[6];
    sqlite3_result_int(ctx, DateText::fields(argBytes(argv[0]), f) ? 1 : 0);
}

int japaneseCompare(void* arg, int n1, const void* s1, int n2, const void* s2) {
    // The same text is equal in every order; the common case when a report takes the
    // greatest of a name over the records of one entry.
    if (n1 == n2 && std::memcmp(s1, s2, size_t(n1)) == 0) return 0;
    const auto* collator = static_cast<const QCollator*>(arg);
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const int c = collator->compare(a, b);
    if (c != 0) return c;
    return QString::compare(a, b, Qt::CaseSensitive);
}

void destroyCollator(void* arg) { delete static_cast<QCollator*>(arg); }

}  // namespace

bool registerSqlFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn fns[] = {
        {"year", 1, sqlYear},
        {"month", 1, sqlMonth},
        {"WeekDay", 1, sqlWeekDay},
        {"IsStoredDate", 1, sqlIsStoredDate},
    };
    for (const Fn& f : fns)
        if (sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.f, nullptr, nullptr) != SQLITE_OK) return false;
    auto* collator = new QCollator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    // On failure SQLite calls the destructor itself.
    return sqlite3_create_collation_v2(db, "JAPANESE", SQLITE_UTF8, collator, japaneseCompare, destroyCollator) ==
           SQLITE_OK;
}

// --- The classic Currency type: exact sums --------------------------------------------

std::optional<__int128> CurrencyOfDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9223372036854775808.0) return std::nullopt;
    // Both parts are exact: the whole part of a double of this size fits 64 bits, and the
    // difference of a double and its whole part is a double. Only the fraction is rounded,
    // so a large amount keeps its ten-thousandths as far as the double holds them.
    const double whole = std::trunc(v);
    return __int128(qint64(whole)) * 10000 + std::llround((v - whole) * 10000);
}

namespace {

struct CurrencyTally {
    __int128 sum;
    bool any;
};

void sumCurrencyStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    __int128 v;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: v = __int128(sqlite3_value_int64(argv[0])) * 10000; break;
    case SQLITE_FLOAT:
        if (const std::optional<__int128> c = CurrencyOfDouble(sqlite3_value_double(argv[0]))) {
            v = *c;
            break;
        }
        return sqlite3_result_error(ctx, "SumCurrency: a value no amount can be", -1);
    default: return;  // no amount
    }
    auto* t = static_cast<CurrencyTally*>(sqlite3_aggregate_context(ctx, sizeof(CurrencyTally)));
    if (!t) return sqlite3_result_error_nomem(ctx);
    t->sum += v;  // no 128-bit overflow: both stay far below its range
    t->any = true;
    if (t->sum > kMaxCurrencySum || t->sum < -kMaxCurrencySum) sqlite3_result_error(ctx, "SumCurrency: sum too large", -1);
}

void sumCurrencyFinal(sqlite3_context* ctx) {
    const auto* t = static_cast<CurrencyTally*>(sqlite3_aggregate_context(ctx, 0));
    if (!t || !t->any) return sqlite3_result_null(ctx);
    if (t->sum == __int128(qint64(t->sum))) return sqlite3_result_int64(ctx, qint64(t->sum));
    sqlite3_result_blob(ctx, &t->sum, sizeof t->sum, SQLITE_TRANSIENT);
}

}  // namespace

bool registerSumCurrency(sqlite3* db) {
    return sqlite3_create_function(db, "SumCurrency", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   sumCurrencyStep, sumCurrencyFinal) == SQLITE_OK;
}
