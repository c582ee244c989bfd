#include "record_entry/Touroku.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/MsgBox.h"
#include "store/BusyStatus.h"
#include "store/CodeText.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <stdexcept>
#include <limits>

namespace {

constexpr qint16 True = -1;

// Messages of the checks, by number.
const char* const kCheckMessages[] = {
    nullptr,
    /*  1 */ "＜店＞　ＮＵＬＬ？",
    /*  2 */ "＜機種＞　ＮＵＬＬ？",
    /*  3 */ "＜年＞　ＮＵＬＬ？",
    /*  4 */ "＜月＞　ＮＵＬＬ？",
    /*  5 */ "＜日＞　ＮＵＬＬ？",
    /*  6 */ "＜収支＞　ＮＵＬＬ？",
    /*  7 */ "＜収支＞　数字？",
    /*  8 */ "＜回収＞　数字？",
    /*  9 */ "＜投資＞　数字？",
    /* 10 */ "＜獲得枚数＞　数字？",
    /* 11 */ "＜総ゲーム数＞　数字？",
    /* 12 */ "＜ＢＩＧ＞　数字？",
    /* 13 */ "＜ＲＥＧ＞　数字？",
    /* 14 */ "＜ＡＴ＞　数字？",
    /* 15 */ "＜ＣＴ＞　数字？",
    /* 16 */ "＜日付＞　おかしい日付？",
    /* 17 */ "＜収支＞　投資と回収があってない？",
    /* 18 */ "＜総稼動＞　おかしい時間？",
    /* 19 */ "＜稼動開始＞　おかしい時間？",
    /* 20 */ "＜稼動終了＞　おかしい時間？",
    /* 21 */ "＜稼動開始・稼動終了＞　おかしい時間？",
    /* 22 */ "＜稼動＞　総稼動と開始～終了があってない？",
};

// Checks 1 and 2 on a text that holds a code: the input's name in their messages, and the
// message for a text that holds no code of five digits.
const char* const kCodeInputs[] = {"店", "機種"};
const char* const kNotACode[] = {"＜店＞　コード？", "＜機種＞　コード？"};

// A count box: digits only (leading zeros allowed) within the 32-bit range.
std::optional<qint32> countOf(const QString& trimmed) {
    if (trimmed.isEmpty() || Chk_Num(trimmed) != True) return std::nullopt;
    qint64 v = 0;
    for (QChar c : trimmed) {
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<qint32>::max()) return std::nullopt;
    }
    return qint32(v);
}

// A clock text the record can hold: hours, ":" and minutes in digits, 0:00 to 23:59.
// Chk_Time reads its parts as leading numbers and lets "ab:cd", "9:" or "9.5:00"
// through; none of them is a time of day.
std::optional<QTime> clockOf(const QString& trimmed) {
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon <= 0 || colon == trimmed.size() - 1) return std::nullopt;
    const QString h = trimmed.left(colon), m = trimmed.mid(colon + 1);
    if (h.size() > 4 || m.size() > 4 || Chk_Num(h) != True || Chk_Num(m) != True) return std::nullopt;
    const QTime t(h.toInt(), m.toInt());
    if (!t.isValid()) return std::nullopt;
    return t;
}

struct Texts {
    explicit Texts(const EntryFields& f) : f(f) {}
    QString raw(EntryField e) const { return f.text(e); }
    QString trimmed(EntryField e) const { return TrimBlanks(f.text(e)); }
    bool empty(EntryField e) const { return trimmed(e).isEmpty(); }
    const EntryFields& f;
};

}  // namespace

std::optional<TourokuCheck> Touroku_Check(const EntryFields& f, const MasterCodeLookup& names) {
    using E = EntryField;
    const Texts t(f);
    auto fail = [](int n, std::optional<EntryField> focus) {
        return TourokuCheck{n, QString::fromUtf8(kCheckMessages[n]), focus};
    };

    // 1-6: the inputs a record cannot do without. The shop and the model are stored as
    // codes, the first five characters of their texts: those must be five digits (an
    // item picked from the list, or a bare code), or a typed name would be stored as a
    // code that no report ever finds; and the code must name an entry of its master, or
    // the record would drop out of every shop or model list and report, and a later
    // entry of that code would take it over; the entry the input shows, where it shows
    // one, or the record would be filed under another.
    const E required[] = {E::Mise, E::Kisyu, E::Year, E::Month, E::Day, E::Syusi};
    for (int i = 0; i < 6; ++i) {
        if (t.empty(required[i])) return fail(i + 1, required[i]);
        if (required[i] != E::Mise && required[i] != E::Kisyu) continue;
        const QString code = CodeOfItem(t.raw(required[i]));
        if (!IsFiveDigitCode(code)) return TourokuCheck{i + 1, QString::fromUtf8(kNotACode[i]), required[i]};
        if (names(required[i] == E::Mise ? Master::Mise : Master::Kisyu, code, f.shownName(required[i])) == false)
            return TourokuCheck{i + 1, NoEntryMessage(QString::fromUtf8(kCodeInputs[i])), required[i], true};
    }

    // 7: the balance may carry one leading "-"; without it the text is tested as typed,
    // so a blank before the digits fails. "-" alone is no amount.
    const QString syusi = t.trimmed(E::Syusi);
    const bool syusiDigits =
        syusi.startsWith(u'-') ? Chk_Num(syusi.mid(1)) == True : Chk_Num(t.raw(E::Syusi)) == True;
    if (!syusiDigits || !Currency::fromDigits(syusi)) return fail(7, E::Syusi);

    // 8-9: amounts in digits, within the money range.
    const E amounts[] = {E::Kaisyu, E::Tousi};
    for (int i = 0; i < 2; ++i)
        if (!t.empty(amounts[i]) &&
            (Chk_Num(t.trimmed(amounts[i])) != True || !Currency::fromDigits(t.trimmed(amounts[i]))))
            return fail(8 + i, amounts[i]);

    // 10-15: counts in digits, within the 32-bit range.
    const E counts[] = {E::Kakutoku, E::SouGame, E::BIG, E::REG, E::AT, E::CT};
    for (int i = 0; i < 6; ++i)
        if (!t.empty(counts[i]) && !countOf(t.trimmed(counts[i]))) return fail(10 + i, counts[i]);

    // 16: a date that exists.
    if (Chk_Date(t.raw(E::Year), t.raw(E::Month), t.raw(E::Day)) == True) return fail(16, std::nullopt);

    // 17: recovery - investment = balance, when all three are given.
    if (!t.empty(E::Kaisyu) && !t.empty(E::Tousi)) {
        const qint64 k = Currency::fromDigits(t.trimmed(E::Kaisyu))->wholeYen();
        const qint64 i = Currency::fromDigits(t.trimmed(E::Tousi))->wholeYen();
        if (k - i != Currency::fromDigits(syusi)->wholeYen()) return fail(17, std::nullopt);
    }

    // 18-20: the total as a play time, start and end as clock times.
    qint32 totalMinutes = 0;
    if (!t.empty(E::KadouTotal) && Get_Minute(t.trimmed(E::KadouTotal), totalMinutes) != 0)
        return fail(18, E::KadouTotal);
    const E clocks[] = {E::KadouStart, E::KadouEnd};
    for (int i = 0; i < 2; ++i)
        if (!t.empty(clocks[i]) && (Chk_Time(t.raw(clocks[i])) != 0 || !clockOf(t.trimmed(clocks[i]))))
            return fail(19 + i, clocks[i]);

    // 21-22: the total matches the stretch between start and end (in either direction).
    if (!t.empty(E::KadouTotal) && !t.empty(E::KadouStart) && !t.empty(E::KadouEnd)) {
        QString duration;
        if (Get_KadouTime(t.trimmed(E::KadouStart), t.trimmed(E::KadouEnd), duration) != 0)
            return fail(21, std::nullopt);
        qint32 computed = 0;
        Get_Minute(duration, computed);
        if (computed != totalMinutes) return fail(22, std::nullopt);
    }
    return std::nullopt;
}

MainTblRec Touroku_Record(EntryFields& f, const QDateTime& now) {
    using E = EntryField;
    const Texts t(f);
    // Inputs that did not pass the checks throw here (value() of nothing) rather than
    // build a record of guesses.
    MainTblRec r;
    r.WorkDate = DateText::wallClock(DateOfParts(t.raw(E::Year), t.raw(E::Month), t.raw(E::Day)));
    if (!t.empty(E::KadouTotal)) Get_Minute(t.trimmed(E::KadouTotal), r.WorkTime);

    // A stretch past midnight is kept with its two clock times exchanged.
    if (!t.empty(E::KadouStart) && !t.empty(E::KadouEnd)) {
        qint32 st = 0, ed = 0;
        Get_Minute(t.trimmed(E::KadouStart), st);
        Get_Minute(t.trimmed(E::KadouEnd), ed);
        if (st > ed) {
            const QString start = t.raw(E::KadouStart), end = t.raw(E::KadouEnd);
            f.setText(E::KadouStart, end);
            f.setText(E::KadouEnd, start);
        }
    }
    if (!t.empty(E::KadouStart))
        r.WorkTimeSt = DateText::wallClock(DateText::dayZero(), clockOf(t.trimmed(E::KadouStart)).value());
    if (!t.empty(E::KadouEnd))
        r.WorkTimeEd = DateText::wallClock(DateText::dayZero(), clockOf(t.trimmed(E::KadouEnd)).value());

    if (!t.empty(E::Tousi)) r.Tousi = Currency::fromDigits(t.trimmed(E::Tousi)).value();
    if (!t.empty(E::Kaisyu)) r.Kaisyu = Currency::fromDigits(t.trimmed(E::Kaisyu)).value();
    r.Syusi = Currency::fromDigits(t.trimmed(E::Syusi)).value();

    const std::pair<E, qint32*> counts[] = {{E::Kakutoku, &r.Kakutoku}, {E::SouGame, &r.SouGame}, {E::BIG, &r.BIG},
                                            {E::REG, &r.REG},           {E::AT, &r.AT},           {E::CT, &r.CT}};
    for (const auto& [e, field] : counts)
        if (!t.empty(e)) *field = countOf(t.trimmed(e)).value();

    // A list item is the code, a blank and the name.
    r.MiseCd = FixedText(CodeOfItem(t.raw(E::Mise)), MainTblRec::CodeWidth);
    r.KisyuCd = FixedText(CodeOfItem(t.raw(E::Kisyu)), MainTblRec::CodeWidth);
    r.Comment = FixedText(t.trimmed(E::Comment), MainTblRec::CommentWidth);
    r.KousinDate = DateText::wallClock(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return r;
}

namespace {

// The masters of the file, opened at the first code looked up by the store's rule of codes
// (NamesEntry). A master that could not be read is remembered with the status of the
// failure (kBusyStatus when another program held the file), so that nothing is saved on a
// check that could not be made.
class MasterCodes {
public:
    std::optional<bool> names(Master m, const QString& code, const std::optional<QString>& shownName) {
        if (!m_db.isOpen() && !m_db.open(MdbPath)) return unreadable();
        const std::optional<bool> named = NamesEntry(m_db, m, code, shownName);
        if (!named) return unreadable();
        return named;
    }
    qint16 failure() const { return m_failure; }

private:
    std::optional<bool> unreadable() {
        m_failure = BusyOr(m_db, 1);
        return std::nullopt;
    }
    Db m_db;
    qint16 m_failure = 0;
};

}  // namespace

bool Cmd_Touroku_Click(EntryFields& f, TourokuTarget target, const QDateTime& now) {
    const QString saveFailed = target.correction ? QStringLiteral("更新失敗！") : QStringLiteral("insert失敗！");
    try {
        qint16 status = 0;
        {
            MasterCodes codes;
            const auto failed = Touroku_Check(f, [&codes](Master m, const QString& code, const std::optional<QString>& name) {
                return codes.names(m, code, name);
            });
            if (failed) {
                // The entry shown may have moved to another code: the lists show where.
                if (failed->noEntry) f.readListsAgain();
                if (failed->focus) f.setFocus(*failed->focus);
                MsgBox(failed->message, MsgBoxStyle::Exclamation);
                return false;
            }
            status = codes.failure();
        }  // the masters' connection is let go before the save opens the file
        if (status != 0) {
            MsgBox(FailureMessage(saveFailed, status), MsgBoxStyle::Exclamation);
            return false;
        }
        Mouse_Wait();
        MainTblRec rec = Touroku_Record(f, now);
        ShownNames shown = ShownNameOf(Master::Mise, f.shownName(EntryField::Mise));
        shown.merge(ShownNameOf(Master::Kisyu, f.shownName(EntryField::Kisyu)));
        if (target.correction) {
            rec.KanriNo = target.kanriNo;
            status = Upd_MainTbl(MdbPath, rec, shown, target.read);
        } else {
            status = Ins_MainTbl(MdbPath, rec, shown);
        }
        Mouse_Normal();
        // The save looks the codes up again in its own transaction: an entry that another
        // copy deleted after the check, or whose code it gave to another entry, is refused
        // as the check refuses it.
        if (const auto master = NoEntryMaster(status); master == Master::Mise || master == Master::Kisyu) {
            const bool shop = master == Master::Mise;
            f.readListsAgain();
            f.setFocus(shop ? EntryField::Mise : EntryField::Kisyu);
            MsgBox(NoEntryMessage(QString::fromUtf8(kCodeInputs[shop ? 0 : 1])), MsgBoxStyle::Exclamation);
            return false;
        }
        if (status != 0) {
            MsgBox(FailureMessage(saveFailed, status), MsgBoxStyle::Exclamation);
            return false;
        }
        MsgBox(QStringLiteral("成功！"), MsgBoxStyle::Information);
        return true;
    } catch (...) {
        // Nothing was saved; the pointer must not stay the hourglass.
        Mouse_Normal();
        MsgBox(QStringLiteral("エラー"), MsgBoxStyle::Exclamation);
        return false;
    }
}

// ---------------------------------------------------------------------------

QWidget* EntryControlFields::widget(EntryField f) const {
    switch (f) {
    case EntryField::Mise: return m_c.Cmb_Mise;
    case EntryField::Kisyu: return m_c.Cmb_Kisyu;
    case EntryField::Year: return m_c.Cmb_M_Date[0];
    case EntryField::Month: return m_c.Cmb_M_Date[1];
    case EntryField::Day: return m_c.Cmb_M_Date[2];
    case EntryField::Syusi: return m_c.Cmb_Syusi;
    case EntryField::Kaisyu: return m_c.Cmb_Kaisyu;
    case EntryField::Tousi: return m_c.Cmb_Tousi;
    case EntryField::Kakutoku: return m_c.Txt_T_Kakutoku;
    case EntryField::SouGame: return m_c.Txt_SouGame;
    case EntryField::BIG: return m_c.Txt_T_BIG;
    case EntryField::REG: return m_c.Txt_T_REG;
    case EntryField::AT: return m_c.Txt_T_AT;
    case EntryField::CT: return m_c.Txt_T_CT;
    case EntryField::KadouTotal: return m_c.Cmb_Kadou[0];
    case EntryField::KadouStart: return m_c.Cmb_Kadou[1];
    case EntryField::KadouEnd: return m_c.Cmb_Kadou[2];
    case EntryField::Comment: return m_c.TxtComment;
    }
    return nullptr;
}

QString EntryControlFields::text(EntryField f) const {
    QWidget* w = widget(f);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    throw std::logic_error("entry input missing");
}

void EntryControlFields::setText(EntryField f, const QString& text) {
    QWidget* w = widget(f);
    // A text written by the program is no choice from the list: no handler runs. A box
    // shows a stored value whole, whatever it lets the user type.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->setEditText(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return FormControls::setBoxText(e, text);
    throw std::logic_error("entry input missing");
}

void EntryControlFields::setFocus(EntryField f) {
    if (QWidget* w = widget(f)) w->setFocus();
}

std::optional<QString> EntryControlFields::shownName(EntryField f) const {
    const auto loaded = m_loaded.find(f);
    return ShownName(text(f), loaded == m_loaded.end() ? std::nullopt : std::optional<LoadedCode>(loaded->second));
}

void EntryControlFields::readListsAgain() { ReadEntryListsAgain(m_c); }
