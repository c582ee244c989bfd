#include "store/Ibento.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/text/WideText.h"
#include "store/ColumnValues.h"
#include "store/FixedText.h"
#include "store/SharedRoutines.h"

#include <cmath>

namespace {

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

// A stored value as text; NULL (and anything that is not text or a number) gives "".
QString textOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Int: return QString::number(v.toInt());
    case QMetaType::Double: return QString::number(v.toDouble());
    default: return QString();
    }
}

// The rows of one pattern that fall on the day: the condition on Data (or DataDate) and
// its value, bound as a parameter.
struct PatternMatch {
    const char* condition;
    QString value;
};

PatternMatch matchOf(int ptn, const IbentDateKeys& k, const QDate& date) {
    switch (ptn) {
    case 1: return {"Data = ?", k.day};
    case 2: return {"Data = ?", QString::number(k.w)};
    case 3: return {"Data = ?", QString::number(k.n) + QString::number(k.w)};
    case 4: return {"Data = ?", k.month + k.day};
    case 5: return {nullptr, QString()};
    default: return {"DataDate = ?", DateText::fromDate(date)};  // midnight only
    }
}

}  // namespace

QString Ibent_NumberText(const QString& s) {
    if (!Chk_Dbl(s)) return s;
    const double v = LeadingNumber(s);
    if (!(std::fabs(v) < 1e15)) return s;
    return QString::number(std::llround(v));
}

IbentDateKeys Ibent_DateKeys(const QDate& date) {
    IbentDateKeys k;
    k.year = QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
    k.month = twoDigits(date.month());
    k.day = twoDigits(date.day());
    k.n = (date.day() - 1) / 7 + 1;
    k.w = date.dayOfWeek() % 7 + 1;  // Qt counts Monday 1 to Sunday 7
    k.lastDay = date.day() == Get_LastDay(date.year(), date.month());
    return k;
}

qint16 Chk_Day(const IbentMstRec& rec) {
    const double v = LeadingNumber(FixedText(rec.Data, 5));
    // Far-off values (and infinities) are no day; rounding them is not needed to say so.
    if (!(v > -1.0 && v < 64.0)) return 1;
    const qint64 day = RoundHalfEven(v);
    return day < 1 || day > 31 ? 1 : 0;
}

qint16 Chk_MonthDay(const IbentMstRec& rec) {
    const QString data = rec.Data.leftJustified(5, u' ', true);
    return Chk_Date(QStringLiteral("2000"), data.mid(0, 2), data.mid(2, 2)) ? 1 : 0;
}

qint16 Ibent_RuleStatus(const IbentMstRec& rec) {
    const QString ptn = TrimBlanks(FixedText(rec.Ptn, 1));
    const QString data = TrimBlanks(FixedText(rec.Data, 5));
    // Digits only, and as many as the pattern writes: "5" or "5a" is no day, a rule holding
    // it would match no date at all.
    const auto digits = [&](int count) { return data.size() == count && Chk_Num(data); };
    const auto digitIn = [&](int at, char first, char last) {
        return data[at] >= QChar(first) && data[at] <= QChar(last);
    };
    IbentMstRec stored = rec;
    stored.Data = data;
    bool fits = false;
    if (ptn == u"1") {
        fits = digits(2) && Chk_Day(stored) == 0;
    } else if (ptn == u"2") {
        fits = digits(1) && digitIn(0, '1', '7');
    } else if (ptn == u"3") {
        fits = digits(2) && digitIn(0, '1', '4') && digitIn(1, '1', '7');
    } else if (ptn == u"4") {
        return digits(4) && Chk_MonthDay(stored) == 0 ? 0 : kIbentRuleNoDayOfYear;
    } else if (ptn == u"5") {
        fits = data.isEmpty();
    } else if (ptn == u"6") {
        // Matched against days at midnight: a rule at another time would fall on none.
        fits = !IsNotEnteredDate(rec.DataDate) && rec.DataDate.isValid() && rec.DataDate.time() == QTime(0, 0);
    }
    return fits ? 0 : kIbentRuleUnfit;
}

qint16 Set_Ibent_TmpTbl(const QString& dbPath, const QDate& date) {
    Db db;
    db.open(dbPath);
    return Set_Ibent_TmpTbl(db, date);
}

qint16 Set_Ibent_TmpTbl(Db& db, const QDate& date) {
    const IbentDateKeys keys = Ibent_DateKeys(date);
    if (!db.isOpen()) return 8;
    Txn txn(db);
    if (!txn.ok()) return 9;
    if (!Stmt(db, QStringLiteral("DELETE FROM TmpTbl")).exec()) return 7;
    for (int ptn = 1; ptn <= 6; ++ptn) {
        if (ptn == 5 && !keys.lastDay) continue;
        const PatternMatch m = matchOf(ptn, keys, date);
        QString sql = QStringLiteral("INSERT INTO TmpTbl (MainCd, EdaCd) SELECT IbentCd, EdaCd FROM IbentMst WHERE Ptn = ?");
        if (m.condition) sql += QStringLiteral(" AND ") + QLatin1String(m.condition);
        Stmt ins(db, sql);
        ins.bind(1, QString::number(ptn));
        if (m.condition) ins.bind(2, m.value);
        if (!ins.exec()) return qint16(ptn);
    }
    // The callers read 0 as "TmpTbl holds the day's rules": a commit that failed is no 0.
    return txn.commit() ? 0 : 10;
}

QString ScheduleText(const QVariant& Ptn, const QVariant& Data, const QVariant& DataDate) {
    const QString ptn = textOf(Ptn);
    const QString data = textOf(Data);
    if (ptn == u"1") return QStringLiteral("毎月 ") + ToWide(Ibent_NumberText(data)) + QStringLiteral("日");
    if (ptn == u"2") return QStringLiteral("毎週 ") + Get_Weekday(data) + QStringLiteral("曜日");
    if (ptn == u"3")
        return QStringLiteral("毎月 第") + ToWide(data.left(1)) + QStringLiteral(" ") + Get_Weekday(data.mid(1, 1)) +
               QStringLiteral("曜日");
    if (ptn == u"4")
        return QStringLiteral("毎年 ") + ToWide(Ibent_NumberText(data.mid(0, 2))) + QStringLiteral("月") +
               ToWide(Ibent_NumberText(data.mid(2, 2))) + QStringLiteral("日");
    if (ptn == u"5") return QStringLiteral("毎月 最終日");
    if (ptn == u"6") {
        const auto when = DateText::parse(textOf(DataDate));
        return when ? ToWide(when->toString(QStringLiteral("yyyy/MM/dd"))) : QString();
    }
    return QString();
}
