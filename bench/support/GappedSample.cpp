/*
 * Writes a sample database whose codes and management numbers skip every multiple of `gapEvery`,
 * with all play records on one day. forGapped walks the numbers from 1, skips the multiples and
 * hands each kept number and its 0-based position to a callback, stopping at the first failed
 * insert. References to other masters turn a position into the number that position received, so
 * each one names a row that was written. All inserts run in one transaction, which commits only
 * when every step succeeded.
 */
#include "GappedSample.h"

#include "platform/db/Db.h"
#include "store/CodeText.h"
#include "store/Make_Mdb.h"

namespace {

QString code(int n) { return CodeText(n); }

// The first `count` numbers from 1 that are not a multiple of `gapEvery`.
template <class F>
bool forGapped(int count, int gapEvery, F f) {
    // With count 4 and gapEvery 3 the callback receives n 1, 2, 4, 5 with positions 0 to 3.
    for (int n = 1, made = 0; made < count; ++n) {
        if (n % gapEvery == 0) continue;
        if (!f(n, made++)) return false;
    }
    return true;
}

}  // namespace

bool makeGappedSample(const QString& path, int records, int gapEvery) {
    if (Make_Mdb(path) != 0) return false;
    Db db;
    if (!db.open(path)) return false;
    Txn txn(db);
    const int areas = 50, shops = 500, makers = 100, models = 2000, events = 300;
    // Only numbers that exist are named, so that every reference finds its row.
    auto nth = [gapEvery](int i) { return i + i / (gapEvery - 1) + 1; };

    Stmt area(db, QStringLiteral("INSERT INTO AreaMst (AreaCd, AreaName) VALUES (?, ?)"));
    Stmt shop(db, QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES (?, ?, ?)"));
    Stmt maker(db, QStringLiteral("INSERT INTO MakerMst (MakerCd, MakerName) VALUES (?, ?)"));
    Stmt model(db, QStringLiteral("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd) VALUES (?, ?, ?)"));
    Stmt rule(db, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd) VALUES (?, ?, ?, ?)"));
    Stmt rec(db, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, MiseCd, KisyuCd,"
                                " Comment) VALUES (?, ?, 10000, 12000, 2000, ?, ?, ?)"));
    auto insert = [](Stmt& s, auto... values) {
        s.reset();
        return s.bindAll(values...).exec();
    };
    // nth inverts the skipping: with gapEvery 3, positions 0, 1, 2, 3 map to 1, 2, 4, 5, the same
    // numbers forGapped wrote. Positions taken modulo a master's size wrap around its rows.
    bool ok = forGapped(areas, gapEvery, [&](int n, int) { return insert(area, code(n), QStringLiteral("Area %1").arg(n)); }) &&
              forGapped(shops, gapEvery, [&](int n, int i) {
                  return insert(shop, code(n), QStringLiteral("Shop %1").arg(n), code(nth(i % areas)));
              }) &&
              forGapped(makers, gapEvery, [&](int n, int) { return insert(maker, code(n), QStringLiteral("Maker %1").arg(n)); }) &&
              forGapped(models, gapEvery, [&](int n, int i) {
                  return insert(model, code(n), QStringLiteral("Model %1").arg(n), code(nth(i % makers)));
              }) &&
              forGapped(events, gapEvery, [&](int n, int i) {
                  // Each event gets branch codes 1 to 3 under the same shop, and a failure in any
                  // of them stops the whole walk.
                  for (int eda = 1; eda <= 3; ++eda)
                      if (!insert(rule, code(n), code(eda), QStringLiteral("Event %1").arg(n), code(nth(i % shops))))
                          return false;
                  return true;
              });
    const QString day = QStringLiteral("2005-04-01 00:00:00");
    int last = 0;
    // `last` ends as the highest record number written: 10 records with gapEvery 5 use 1-4, 6-9,
    // 11 and 12, so `last` is 12 and the counter becomes 13.
    ok = ok && forGapped(records, gapEvery, [&](int n, int i) {
             last = n;
             return insert(rec, qint64(n), day, code(nth(i % shops)), code(nth((i * 7) % models)),
                           QStringLiteral("record %1").arg(n));
         });
    Stmt counter(db, QStringLiteral("UPDATE KanriTbl SET KanriNo = ?"));
    ok = ok && counter.bind(1, qint64(last) + 1).exec();
    return ok && txn.commit();
}
