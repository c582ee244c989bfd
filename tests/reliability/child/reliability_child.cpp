// A second program working on the same database as the reliability tests: it saves play
// records, adds shops, renumbers or creates the database, and reports each finished step
// on its standard output. The tests kill it at random moments, or run two at once, and
// compare what it reported with what the file holds.
//
// Every report is written with one write() after the store routine has returned, so a
// line the test reads is a step the program was told had been done.
//
//   save  <db> <tag> <count>   play records with the comment "<tag><i>", i = 1..count
//                              (count 0: until killed); "ok <i>" or "fail <i> <status>"
//   shop  <db> <tag> <count>   shops named "<tag><i>"; the same reports
//   seiri <db>                 "start", then renumbers, then "done <status>"
//   make  <db>                 "start", then creates the database, then "done <status>"
//   indexes <db>               "start", then the start-up's index step, then "done <1 or 0>"
//   lock  <db>                 holds an exclusive lock on the database, "locked", until killed

#include "store/Indexes.h"
#include "store/Make_Mdb.h"
#include "store/MainTbl.h"
#include "store/MstStore.h"
#include "store/Mst_Seiri.h"
#include "platform/db/Db.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <unistd.h>

namespace {

void report(const QString& line) {
    const QByteArray b = (line + QLatin1Char('\n')).toUtf8();
    // Short writes to a pipe do not happen for a few bytes; a failed write ends the run.
    if (::write(STDOUT_FILENO, b.constData(), size_t(b.size())) != b.size()) ::_exit(3);
}

MainTblRec playRecord(const QString& comment, qint64 i) {
    MainTblRec r;
    r.WorkDate = QDateTime(QDate(2005, 1, 1).addDays(i % 3000), QTime(0, 0));
    r.Tousi = Currency::fromYen(1000 * (i % 50));
    r.Kaisyu = Currency::fromYen(700 * (i % 70));
    r.Syusi = Currency::fromYen(700 * (i % 70) - 1000 * (i % 50));
    r.SouGame = qint32(i % 5000);
    r.MiseCd = FixedText(QStringLiteral("00001"), MainTblRec::CodeWidth);
    r.KisyuCd = FixedText(QStringLiteral("00001"), MainTblRec::CodeWidth);
    r.Comment = FixedText(comment, MainTblRec::CommentWidth);
    r.KousinDate = QDateTime(QDate(2005, 1, 1), QTime(12, 0));
    return r;
}

int loop(const QString& kind, const QString& db, const QString& tag, qint64 count) {
    for (qint64 i = 1; count == 0 || i <= count; ++i) {
        const QString name = tag + QString::number(i);
        qint16 status;
        if (kind == QLatin1String("save")) {
            status = Ins_MainTbl(db, playRecord(name, i));
        } else {
            MiseMstRec shop;
            shop.MiseName = FixedText(name, 50);
            shop.KousinDate = QDateTime(QDate(2005, 1, 1), QTime(12, 0));
            status = Ins_MiseMst(db, shop);
        }
        report(status == 0 ? QStringLiteral("ok %1").arg(i) : QStringLiteral("fail %1 %2").arg(i).arg(status));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 5 && (a[1] == QLatin1String("save") || a[1] == QLatin1String("shop")))
        return loop(a[1], a[2], a[3], a[4].toLongLong());
    if (a.size() == 3 && (a[1] == QLatin1String("seiri") || a[1] == QLatin1String("make"))) {
        report(QStringLiteral("start"));
        const qint16 status = a[1] == QLatin1String("seiri") ? Mst_Seiri(a[2]) : Make_Mdb(a[2]);
        report(QStringLiteral("done %1").arg(status));
        return 0;
    }
    if (a.size() == 3 && a[1] == QLatin1String("indexes")) {
        report(QStringLiteral("start"));
        const bool ok = Ensure_Indexes(a[2]);
        report(QStringLiteral("done %1").arg(ok ? 1 : 0));
        return 0;
    }
    if (a.size() == 3 && a[1] == QLatin1String("lock")) {
        // Another program in the middle of a write: nobody else reads or writes until it ends.
        Db db;
        if (!db.open(a[2]) || !db.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
            report(QStringLiteral("fail"));
            return 1;
        }
        report(QStringLiteral("locked"));
        for (;;) ::pause();
    }
    report(QStringLiteral("usage: save|shop <db> <tag> <count> | seiri|make|lock <db>"));
    return 2;
}
