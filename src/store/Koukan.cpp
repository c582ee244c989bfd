#include "store/Koukan.h"

#include "platform/db/Db.h"
#include "store/CodeText.h"

#include <vector>

namespace {

const QString kTemporary = QStringLiteral("99999");

// A column whose codes are exchanged, and the status of the first of its three moves.
struct SwapColumn {
    const char* table;
    const char* column;
    qint16 firstStatus;
};

struct Swap {
    std::vector<SwapColumn> columns;  // in the order they are moved
    qint16 notOpened;
    qint16 refused;
};

qint16 swapCodes(const Swap& swap, const QString& path, const QString& a, const QString& b) {
    if (!IsIssuedCode(a) || !IsIssuedCode(b)) return swap.refused;
    Db db;
    if (!db.open(path)) return swap.notOpened;
    Txn txn(db);
    if (!txn.ok()) return swap.notOpened;

    // The rows of A wait under "99999" while B's rows take A; rows that already carried
    // "99999" would be handed to B with them.
    for (const SwapColumn& c : swap.columns) {
        Stmt inUse(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                           .arg(QLatin1String(c.table), QLatin1String(c.column)));
        const bool taken = inUse.bind(1, kTemporary).next();
        if (inUse.failed()) return c.firstStatus;
        if (taken) return swap.refused;
    }

    for (const SwapColumn& c : swap.columns) {
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.column));
        const QString moves[3][2] = {{kTemporary, a}, {a, b}, {b, kTemporary}};
        for (int i = 0; i < 3; ++i) {
            Stmt s(db, update);
            if (!s.bindAll(moves[i][0], moves[i][1]).exec()) return qint16(c.firstStatus + i);
        }
    }
    return txn.commit() ? 0 : swap.notOpened;
}

}  // namespace

qint16 Koukan_MiseCd(const QString& DbPath, const QString& CodeA, const QString& CodeB) {
    // Event rules name their shop as well; they follow the swap like the play records.
    static const Swap swap{{{"MainTbl", "MiseCd", 1}, {"MiseMst", "MiseCd", 4}, {"IbentMst", "MiseCd", 8}}, 7, 11};
    return swapCodes(swap, DbPath, CodeA, CodeB);
}

qint16 Koukan_KisyuCd(const QString& DbPath, const QString& CodeA, const QString& CodeB) {
    static const Swap swap{{{"MainTbl", "KisyuCd", 1}, {"KisyuMst", "KisyuCd", 4}}, 7, 11};
    return swapCodes(swap, DbPath, CodeA, CodeB);
}

qint16 Koukan_AreaCd(const QString& DbPath, const QString& CodeA, const QString& CodeB) {
    static const Swap swap{{{"MiseMst", "AreaCd", 1}, {"AreaMst", "AreaCd", 4}}, 7, 11};
    return swapCodes(swap, DbPath, CodeA, CodeB);
}

qint16 Koukan_MakerCd(const QString& DbPath, const QString& CodeA, const QString& CodeB) {
    static const Swap swap{{{"KisyuMst", "MakerCd", 1}, {"MakerMst", "MakerCd", 4}}, 7, 11};
    return swapCodes(swap, DbPath, CodeA, CodeB);
}

qint16 Koukan_IbentCd(const QString& DbPath, const QString& CodeA, const QString& CodeB) {
    static const Swap swap{{{"IbentMst", "IbentCd", 1}}, 4, 5};
    return swapCodes(swap, DbPath, CodeA, CodeB);
}
