/*
 * Fills the four master tables of an open database in one transaction, with areas and makers added
 * before the shops and models that name them by code. Each row gets a gapless five-digit code from
 * "00001", a prefix plus six katakana, and a rank cycling through 0 to 9.
 */
#include "SampleMasters.h"

#include "platform/db/Db.h"

#include <QString>

namespace {

QString code(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

// A name of katakana that differs from its neighbours in the first characters, so that
// name order is far from code order.
QString name(const char* prefix, int i) {
    QString n = QString::fromUtf8(prefix);
    // Unsigned multiplication wraps, which spreads neighbouring numbers far apart.
    unsigned v = unsigned(i) * 2654435761u;
    for (int k = 0; k < 6; ++k, v /= 46) n += QChar(0x30A2 + int(v % 46));
    return n;
}

bool addRows(Db& db, const QString& sql, int count, const char* prefix, int parents) {
    Stmt s(db, sql);
    for (int i = 1; i <= count && s.ok(); ++i) {
        s.reset();
        s.bind(1, code(i)).bind(2, name(prefix, i)).bind(3, (i * 7) % 10);
        // Parent codes cycle: with 20 areas, shop 19 gets "00020" and shop 20 gets "00001".
        if (parents > 0) s.bind(4, code(i % parents + 1));
        s.exec();
    }
    return s.ok();
}

}  // namespace

bool addSampleMasters(Db& db, int shops, int models, int areas, int makers) {
    Txn txn(db);
    const bool ok =
        txn.ok() &&
        addRows(db, QStringLiteral("INSERT INTO AreaMst (AreaCd, AreaName, Rank) VALUES (?, ?, ?)"), areas, "地域", 0) &&
        addRows(db, QStringLiteral("INSERT INTO MakerMst (MakerCd, MakerName, Rank) VALUES (?, ?, ?)"), makers,
                "メーカー", 0) &&
        addRows(db, QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName, Rank, AreaCd) VALUES (?, ?, ?, ?)"), shops,
                "店", areas) &&
        addRows(db, QStringLiteral("INSERT INTO KisyuMst (KisyuCd, KisyuName, Rank, MakerCd) VALUES (?, ?, ?, ?)"),
                models, "機種", makers);
    // A failed insert skips the commit.
    return ok && txn.commit();
}
