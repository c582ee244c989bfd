// Two edges every writer of the store shares: a code with half of a character pair, and
// a database file that another program holds locked.

#include "platform/db/Db.h"
#include "store/BusyStatus.h"
#include "store/IbentMst.h"
#include "store/MainTbl.h"
#include "store/MstStore.h"
#include "support/DbRows.h"
#include "support/ShortBusyWait.h"
#include "support/TempMdb.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QDateTime kSaved(QDate(2005, 3, 4), QTime(12, 34, 56));

template <class Rec>
Rec master(QString Rec::*code, QString Rec::*name, const QString& c) {
    Rec r;
    r.*code = c;
    r.*name = QStringLiteral("new name");
    r.KousinDate = kSaved;
    return r;
}
MiseMstRec shop(const QString& c) { return master(&MiseMstRec::MiseCd, &MiseMstRec::MiseName, c); }
KisyuMstRec model(const QString& c) { return master(&KisyuMstRec::KisyuCd, &KisyuMstRec::KisyuName, c); }
AreaMstRec area(const QString& c) { return master(&AreaMstRec::AreaCd, &AreaMstRec::AreaName, c); }
MakerMstRec maker(const QString& c) { return master(&MakerMstRec::MakerCd, &MakerMstRec::MakerName, c); }

IbentMstRec rule(const QString& code = QString()) {
    IbentMstRec r;
    r.IbentCd = code;
    r.MiseCd = QStringLiteral("00001");
    r.IbentName = QStringLiteral("new name");
    r.Ptn = QStringLiteral("1");
    r.Data = QStringLiteral("5");
    r.KousinDate = kSaved;
    return r;
}

MainTblRec play(qint32 no = 0) {
    MainTblRec r;
    r.KanriNo = no;
    r.MiseCd = QStringLiteral("00001");
    r.KisyuCd = QStringLiteral("00001");
    r.KousinDate = kSaved;
    return r;
}

// A code with half of a pair turns into one with "?" on its way to the file. Such a row
// (only a typed query can make one) is there to show that it is not hit either.
const char kQuestionRows[] =
    "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('0000?', 'old'), ('00?01', 'old');"
    "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('0000?', 'old'), ('00?01', 'old');"
    "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('0000?', 'old'), ('00?01', 'old');"
    "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('0000?', 'old'), ('00?01', 'old');"
    "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName) VALUES ('0000?', '00001', 'old'), ('00?01', '00001', 'old');";

TEST(StoreEdges, ACodeWithHalfACharacterPairIsRefusedAndNothingChanges) {
    // A low half at the end, a high half in the middle (a high half at the end of the
    // five characters is cut off as the fixed width cuts any text).
    const QString codes[] = {QStringLiteral("0000") + QChar(0xDC00),
                             QStringLiteral("00") + QChar(0xD800) + QStringLiteral("01")};
    TempMdb t;
    const QString p = t.create();
    execSql(p, QLatin1String(kQuestionRows));

    const struct {
        const char* writer;
        std::function<qint16(const QString& code)> write;
        qint16 status;
    } cases[] = {
        {"Upd_MiseMst", [&](const QString& c) { return Upd_MiseMst(p, shop(c)); }, 1},
        {"Upd_KisyuMst", [&](const QString& c) { return Upd_KisyuMst(p, model(c)); }, 1},
        {"Upd_AreaMst", [&](const QString& c) { return Upd_AreaMst(p, area(c)); }, 1},
        {"Upd_MakerMst", [&](const QString& c) { return Upd_MakerMst(p, maker(c)); }, 1},
        {"Del_MiseMst", [&](const QString& c) { return Del_MiseMst(p, c); }, 1},
        {"Del_KisyuMst", [&](const QString& c) { return Del_KisyuMst(p, c); }, 1},
        {"Del_AreaMst", [&](const QString& c) { return Del_AreaMst(p, c); }, 1},
        {"Del_MakerMst", [&](const QString& c) { return Del_MakerMst(p, c); }, 1},
        {"Ins_IbentMst_Eda", [&](const QString& c) { Db db(p); return Ins_IbentMst_Eda(db, rule(), c); }, 1},
        {"Upd_IbentMst", [&](const QString& c) { Db db(p); return Upd_IbentMst(db, p, rule(c)); }, 2},
        {"Del_IbentMst", [&](const QString& c) { return Del_IbentMst(p, c); }, 1},
    };
    const QByteArray before = readFileBytes(p);
    for (const auto& c : cases)
        for (const QString& code : codes) {
            SCOPED_TRACE(c.writer);
            EXPECT_EQ(c.write(code), c.status);
            EXPECT_EQ(readFileBytes(p), before);
        }
    // A whole pair is no code of five digits, but it is a text like any other.
    EXPECT_EQ(Upd_AreaMst(p, area(QString::fromUtf8("00𠮷0"))), 0);
    EXPECT_EQ(queryColumn(p, "SELECT AreaCd FROM AreaMst WHERE AreaName = 'new name'"),
              QVariantList{QString::fromUtf8("00𠮷0")});
}

// Another program's hold on the file, through a connection of its own.
class HeldFile : public ::testing::Test {
protected:
    ShortBusyWait shortWait;
};

TEST_F(HeldFile, ASaveRefusedBecauseAnotherProgramHoldsTheFileReportsTheBusyStatus) {
    TempMdb t;
    const QString p = t.create();
    execSql(p,
            "INSERT INTO MiseMst (MiseCd, MiseName) VALUES ('00001', 'old');"
            "INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', 'old');"
            "INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', 'old');"
            "INSERT INTO MakerMst (MakerCd, MakerName) VALUES ('00001', 'old');"
            "INSERT INTO IbentMst (IbentCd, EdaCd, IbentName) VALUES ('00001', '00001', 'old');");
    ASSERT_EQ(Ins_MainTbl(p, play()), 0);

    // Writers that take the caller's open database get it opened before the hold.
    Db callers(p);
    const struct {
        const char* writer;
        std::function<qint16()> write;
    } cases[] = {
        {"Ins_MainTbl", [&] { return Ins_MainTbl(p, play()); }},
        {"Upd_MainTbl", [&] { return Upd_MainTbl(p, play(1)); }},
        {"Del_MainTbl", [&] { return Del_MainTbl(p, 1); }},
        {"Ins_MiseMst", [&] { return Ins_MiseMst(p, shop({})); }},
        {"Upd_MiseMst rewrite", [&] { return Upd_MiseMst(p, shop("00001")); }},
        {"Upd_MiseMst add", [&] { return Upd_MiseMst(p, shop("00002")); }},
        {"Del_MiseMst", [&] { return Del_MiseMst(p, "00002"); }},
        {"Ins_KisyuMst", [&] { return Ins_KisyuMst(p, model({})); }},
        {"Upd_KisyuMst", [&] { return Upd_KisyuMst(p, model("00001")); }},
        {"Del_AreaMst", [&] { return Del_AreaMst(p, "00001"); }},
        {"Upd_MakerMst", [&] { return Upd_MakerMst(p, maker("00001")); }},
        {"Ins_IbentMst", [&] { QString c; return Ins_IbentMst(callers, rule(), c); }},
        {"Ins_IbentMst_Eda", [&] { return Ins_IbentMst_Eda(callers, rule(), "00001"); }},
        {"Upd_IbentMst", [&] { return Upd_IbentMst(callers, p, rule("00002")); }},
        {"Del_IbentMst", [&] { return Del_IbentMst(p, "00001"); }},
    };
    // A writer's lock lets others read but not write; an exclusive one keeps everyone out.
    for (const char* hold : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        const QByteArray before = readFileBytes(p);
        Db other(p);
        ASSERT_TRUE(other.exec(QLatin1String(hold)));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(hold) + ": " + c.writer);
            EXPECT_EQ(c.write(), kBusyStatus);
        }
        other.exec(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(readFileBytes(p), before) << hold;
    }
    // Once the other program lets go, the same saves go through.
    EXPECT_EQ(Upd_MiseMst(p, shop("00001")), 0);
    EXPECT_EQ(Ins_MainTbl(p, play()), 0);
}

}  // namespace
