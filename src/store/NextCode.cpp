#include "store/NextCode.h"

#include "platform/db/Db.h"
#include "store/CodeText.h"
#include "store/SharedRoutines.h"

#include <cmath>

std::optional<QString> NextCode(Db& db, const QString& maxSql, const QVariantList& params, qint64 highest) {
    Stmt s(db, maxSql);
    s.bindAll(params);
    if (!s.next()) return std::nullopt;
    if (s.isNull(0)) return CodeText(1);
    // The highest code read as a number, as the codes are digit texts.
    const double highestPresent = LeadingNumber(s.toText(0));
    if (!std::isfinite(highestPresent) || highestPresent >= double(highest)) return std::nullopt;
    const qint64 next = highestPresent < 0 ? 1 : qint64(std::floor(highestPresent)) + 1;
    return CodeText(next);
}
