#include "platform/db/SqlFunctions.h"

#include "platform/db/DateText.h"

#include <QCollator>
#include <QLocale>
#include <sqlite3.h>

namespace {

std::optional<QDateTime> argDate(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return DateText::parse(QString::fromUtf8(t, sqlite3_value_bytes(v)));
}

template <class F>
void datePart(sqlite3_context* ctx, sqlite3_value* v, F part) {
    if (const auto dt = argDate(v))
        sqlite3_result_int(ctx, part(dt->date()));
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

int japaneseCompare(void* arg, int n1, const void* s1, int n2, const void* s2) {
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
    bool ok = sqlite3_create_function(db, "year", 1, flags, nullptr, sqlYear, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "month", 1, flags, nullptr, sqlMonth, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_create_function(db, "WeekDay", 1, flags, nullptr, sqlWeekDay, nullptr, nullptr) == SQLITE_OK;
    auto* collator = new QCollator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    // On failure SQLite calls the destructor itself.
    ok = ok && sqlite3_create_collation_v2(db, "JAPANESE", SQLITE_UTF8, collator, japaneseCompare,
                                           destroyCollator) == SQLITE_OK;
    return ok;
}
