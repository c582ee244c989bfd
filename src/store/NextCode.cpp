#include "store/NextCode.h"

#include "platform/db/Db.h"
#include "store/CodeText.h"
#include "store/SharedRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

// The highest code a query reads, as a number (the codes are digit texts): 0 when there
// is none, nothing when the query fails or its value is no finite number.
std::optional<double> highestOf(Db& db, const QString& maxSql, const QVariantList& params) {
    Stmt s(db, maxSql);
    s.bindAll(params);
    if (!s.next()) return std::nullopt;
    if (s.isNull(0)) return 0.0;
    const double highestPresent = LeadingNumber(s.toText(0));
    if (!std::isfinite(highestPresent)) return std::nullopt;
    return std::max(highestPresent, 0.0);
}

std::optional<QString> after(double highestPresent, qint64 highest) {
    if (highestPresent >= double(highest)) return std::nullopt;
    return CodeText(qint64(std::floor(highestPresent)) + 1);
}

}  // namespace

std::optional<QString> NextCode(Db& db, const QString& maxSql, const QVariantList& params, qint64 highest) {
    const auto present = highestOf(db, maxSql, params);
    if (!present) return std::nullopt;
    return after(*present, highest);
}

std::optional<QString> NextCode(Db& db, const QStringList& maxSqls, qint64 highest) {
    double present = 0;
    for (const QString& sql : maxSqls) {
        const auto h = highestOf(db, sql, {});
        if (!h) return std::nullopt;
        present = std::max(present, *h);
    }
    return after(present, highest);
}
