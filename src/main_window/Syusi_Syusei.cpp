/*
 * Shows one stored record, picked by SyuseiKanriNo, in the same fields as the entry page and saves
 * the corrections through the shared registration routine. Open makes the window, sets the number,
 * runs Form_Load to fill the lists and the record, then shows it modally. The number must be set
 * before Form_Load, because the query binds it. The unnamed-namespace helpers turn stored column
 * values into the texts the fields take. m_now is the one clock for the clear button's date and
 * for the save.
 */
#include "main_window/Syusi_Syusei.h"

#include "main_window/Completion.h"
#include "main_window/Touroku.h"
#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShowModal.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>

using namespace FormControls;

namespace {

// A stored number as plain decimal text: no grouping, "-" before a negative value, a
// fraction only when one is stored. NULL, and a value that is no number, give "".
QString numberText(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    if (v.typeId() != QMetaType::Double) return QString();
    const double d = v.toDouble();
    if (!std::isfinite(d)) return QString();
    // A whole value below 1e15 prints through qint64 with no fraction, and the bound keeps that
    // cast in range. For example, 1500.0 gives "1500", while 12.5 goes through "12.5000" to
    // "12.5".
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    // Money keeps four decimal places; show no more and no trailing zeros.
    QString t = QString::number(d, 'f', 4);
    while (t.endsWith(u'0')) t.chop(1);
    // This point is only left over when all four decimals were zero, which here means a whole
    // value of 1e15 or more.
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

// Stored minutes as "h:mm" (1500 -> "25:00"); "" for NULL and for what is no number of minutes.
QString playTimeText(const QVariant& v) {
    if (v.typeId() != QMetaType::LongLong) return QString();
    const qint64 m = v.toLongLong();
    // Get_HourMin takes a qint32, so a value outside that range gives "" rather than being cut
    // down to 32 bits.
    if (m < std::numeric_limits<qint32>::min() || m > std::numeric_limits<qint32>::max()) return QString();
    QString out;
    Get_HourMin(qint32(m), out);
    return out;
}

std::optional<QDateTime> dateOf(const QVariant& v) {
    // Only a text column is parsed. Any other type, or a text that DateText::parse does not
    // accept, gives no date, and the year, month and day fields are then left empty.
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return DateText::parse(v.toString());
}

QString clockText(const QVariant& v) {
    const auto t = dateOf(v);
    // Uses a 24-hour clock with a two-digit hour, so a time of 9:05 in the evening shows as
    // "21:05".
    return t ? t->toString(QStringLiteral("HH:mm")) : QString();
}

// Numbers and other non-text values give "" rather than a converted text.
QString storedText(const QVariant& v) { return v.typeId() == QMetaType::QString ? v.toString() : QString(); }

}  // namespace

Syusi_Syusei::Syusi_Syusei(QWidget* parent, std::function<QDateTime()> now)
    : QDialog(parent), m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }) {
    buildWindow();
}

int Syusi_Syusei::Open(qint32 kanriNo, QWidget* opener, std::function<QDateTime()> now) {
    // The window is deleted when Open returns, after ShowModal has finished, and Open hands back
    // ShowModal's result.
    std::unique_ptr<Syusi_Syusei> w(new Syusi_Syusei(opener, std::move(now)));
    w->SyuseiKanriNo = kanriNo;
    w->Form_Load();
    return ShowModal(w.get());
}

void Syusi_Syusei::buildWindow() {
    setObjectName(QStringLiteral("Syusi_Syusei"));
    setWindowTitle(QStringLiteral("収支修正画面"));
    setFixedSize(Twips(7770), Twips(4260));

    // Rows from the top; each control is placed as on the form, left to right.
    const int yDate = 10, yShop = 38, yModel = 66, yMoney = 94, yMoneyNote = 117, yCounts = 136, yTime = 164,
              yComment = 192, yButtons = 232;
    QWidget* p = this;

    Lbl_S_Date[0] = label(p, indexed("Lbl_S_Date", 0), QStringLiteral("日付"), 8, yDate, 30);
    Cmb_M_Date[0] = combo(p, indexed("Cmb_M_Date", 0), 40, yDate, 66);
    Lbl_S_Date[1] = label(p, indexed("Lbl_S_Date", 1), QStringLiteral("年"), 110, yDate, 16);
    Cmb_M_Date[1] = combo(p, indexed("Cmb_M_Date", 1), 128, yDate, 48);
    Lbl_S_Date[2] = label(p, indexed("Lbl_S_Date", 2), QStringLiteral("月"), 180, yDate, 16);
    Cmb_M_Date[2] = combo(p, indexed("Cmb_M_Date", 2), 198, yDate, 48);
    Lbl_S_Date[3] = label(p, indexed("Lbl_S_Date", 3), QStringLiteral("日"), 250, yDate, 16);
    // The clear button is made here, before ConnectEntryLists at the end of buildWindow takes it.
    Cmb_Clear = button(p, QStringLiteral("Cmb_Clear"), QStringLiteral("クリア"), 430, yDate - 5, 80, 26);

    Lbl_Mise = label(p, QStringLiteral("Lbl_Mise"), QStringLiteral("店"), 8, yShop, 30);
    Cmb_Mise = combo(p, QStringLiteral("Cmb_Mise"), 40, yShop, 300);
    Cmb_Area = combo(p, QStringLiteral("Cmb_Area"), 346, yShop, 164);

    Lbl_T_Kisyu = label(p, QStringLiteral("Lbl_T_Kisyu"), QStringLiteral("機種"), 8, yModel, 30);
    Cmb_Kisyu = combo(p, QStringLiteral("Cmb_Kisyu"), 40, yModel, 300);
    Cmb_Maker = combo(p, QStringLiteral("Cmb_Maker"), 346, yModel, 164);

    // The balance comes first here: the record is corrected from its result.
    Lbl_Syusi = label(p, QStringLiteral("Lbl_Syusi"), QStringLiteral("収支"), 8, yMoney, 30);
    Cmb_Syusi = combo(p, QStringLiteral("Cmb_Syusi"), 40, yMoney, 96);
    Lbl_T_Syusi2 = label(p, QStringLiteral("Lbl_T_Syusi2"), QStringLiteral("円　＝"), 140, yMoney, 42);
    Cmb_Kaisyu = combo(p, QStringLiteral("Cmb_Kaisyu"), 184, yMoney, 88);
    Lbl_Tousi = label(p, QStringLiteral("Lbl_Tousi"), QStringLiteral("円　－"), 276, yMoney, 42);
    Cmb_Tousi = combo(p, QStringLiteral("Cmb_Tousi"), 320, yMoney, 88);
    Lbl_Tousi2 = label(p, QStringLiteral("Lbl_Tousi2"), QStringLiteral("円"), 412, yMoney, 16);
    Lbl_Kaisyu = label(p, QStringLiteral("Lbl_Kaisyu"), QStringLiteral("換金額"), 186, yMoneyNote, 80, 16);
    Lbl_Tousi3 = label(p, QStringLiteral("Lbl_Tousi3"), QStringLiteral("投資額"), 322, yMoneyNote, 80, 16);
    makeNote(Lbl_Kaisyu);
    makeNote(Lbl_Tousi3);

    Lbl_Kakutoku = label(p, QStringLiteral("Lbl_Kakutoku"), QStringLiteral("獲得"), 8, yCounts, 30);
    Txt_T_Kakutoku = textBox(p, QStringLiteral("Txt_T_Kakutoku"), 10, 40, yCounts, 66);
    Lbl_SouGame = label(p, QStringLiteral("Lbl_SouGame"), QStringLiteral("総G"), 112, yCounts, 26);
    Txt_SouGame = textBox(p, QStringLiteral("Txt_SouGame"), 10, 140, yCounts, 66);
    Lbl_T_BIG = label(p, QStringLiteral("Lbl_T_BIG"), QStringLiteral("BIG"), 214, yCounts, 24);
    Txt_T_BIG = textBox(p, QStringLiteral("Txt_T_BIG"), 5, 240, yCounts, 44);
    Lbl_T_REG = label(p, QStringLiteral("Lbl_T_REG"), QStringLiteral("REG"), 292, yCounts, 26);
    Txt_T_REG = textBox(p, QStringLiteral("Txt_T_REG"), 5, 320, yCounts, 44);
    Lbl_T_AT = label(p, QStringLiteral("Lbl_T_AT"), QStringLiteral("AT"), 372, yCounts, 18);
    Txt_T_AT = textBox(p, QStringLiteral("Txt_T_AT"), 5, 392, yCounts, 44);
    Lbl_T_CT = label(p, QStringLiteral("Lbl_T_CT"), QStringLiteral("CT"), 444, yCounts, 18);
    Txt_T_CT = textBox(p, QStringLiteral("Txt_T_CT"), 5, 464, yCounts, 44);

    Lbl_Kadou = label(p, QStringLiteral("Lbl_Kadou"), QStringLiteral("稼動"), 8, yTime, 30);
    Cmb_Kadou[0] = combo(p, indexed("Cmb_Kadou", 0), 40, yTime, 76);
    Lbl_Kadou2 = label(p, QStringLiteral("Lbl_Kadou2"), QStringLiteral("＝"), 120, yTime, 14);
    Cmb_Kadou[1] = combo(p, indexed("Cmb_Kadou", 1), 136, yTime, 76);
    Lbl_Kadou3 = label(p, QStringLiteral("Lbl_Kadou3"), QStringLiteral("－"), 216, yTime, 14);
    Cmb_Kadou[2] = combo(p, indexed("Cmb_Kadou", 2), 232, yTime, 76);

    Lbl_Comment = label(p, QStringLiteral("Lbl_Comment"), QStringLiteral("ｺﾒﾝﾄ"), 8, yComment, 30);
    TxtComment = textBox(p, QStringLiteral("TxtComment"), 200, 40, yComment, 470);

    Cmd_Touroku = button(p, QStringLiteral("Cmd_Touroku"), QStringLiteral("修正"), 40, yButtons, 96, 30);
    Cmd_Close = button(p, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), 414, yButtons, 96, 30);

    // The keyboard order follows the rows top to bottom, but the clear button comes last even
    // though it sits in the top row.
    setKeyboardOrder({Cmb_M_Date[0], Cmb_M_Date[1], Cmb_M_Date[2], Cmb_Mise, Cmb_Area, Cmb_Kisyu, Cmb_Maker, Cmb_Syusi,
                 Cmb_Kaisyu, Cmb_Tousi, Txt_T_Kakutoku, Txt_SouGame, Txt_T_BIG, Txt_T_REG, Txt_T_AT, Txt_T_CT,
                 Cmb_Kadou[0], Cmb_Kadou[1], Cmb_Kadou[2], TxtComment, Cmd_Touroku, Cmd_Close, Cmb_Clear});

    // The wiring comes after every control exists, because the bundle copies their pointers. The
    // clear button takes today's date from m_now.
    ConnectEntryLists(this, entryControls(), Cmb_Clear, [this] { return m_now().date(); });
    ConnectCompletion(this, entryControls());
    connect(Cmd_Touroku, &QPushButton::clicked, this, &Syusi_Syusei::Cmd_Touroku_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_Syusei::Cmd_Close_Click);
}

EntryControls Syusi_Syusei::entryControls() const {
    EntryControls c;
    c.Cmb_M_Date = Cmb_M_Date;
    c.Cmb_Mise = Cmb_Mise;
    c.Cmb_Kisyu = Cmb_Kisyu;
    c.Cmb_Area = Cmb_Area;
    c.Cmb_Maker = Cmb_Maker;
    c.Cmb_Syusi = Cmb_Syusi;
    c.Cmb_Kaisyu = Cmb_Kaisyu;
    c.Cmb_Tousi = Cmb_Tousi;
    c.Cmb_Kadou = Cmb_Kadou;
    c.Txt_T_Kakutoku = Txt_T_Kakutoku;
    c.Txt_SouGame = Txt_SouGame;
    c.Txt_T_BIG = Txt_T_BIG;
    c.Txt_T_REG = Txt_T_REG;
    c.Txt_T_AT = Txt_T_AT;
    c.Txt_T_CT = Txt_T_CT;
    c.TxtComment = TxtComment;
    return c;
}

// The wait cursor covers both loads, and focus goes to the year box once the record is shown.
void Syusi_Syusei::Form_Load() {
    Mouse_Wait();
    Set_ListData();
    Set_SyuseiData();
    Mouse_Normal();
    Cmb_M_Date[0]->setFocus();
}

void Syusi_Syusei::Set_SyuseiData() {
    const EntryControls c = entryControls();
    {
        // The inner block ends the lifetimes of db and q before the two filter boxes are set.
        Db db;
        db.open(MdbPath);
        // A database that did not open, or a master that could not be read, leaves the
        // inputs empty: no record is shown that could not be shown with its lists.
        if (FillEntryLists(c, db) == 0) {
            Stmt q(db, QStringLiteral("SELECT WorkDate, WorkTime, WorkTimeSt, WorkTimeEd, Tousi, Kaisyu, Syusi, "
                                      "Kakutoku, SouGame, BIG, REG, AT, CT, MiseCd, KisyuCd, Comment "
                                      "FROM MainTbl WHERE KanriNo = ?"));
            // The record number is bound as a 64-bit value to the single placeholder, counted from
            // 1.
            q.bind(1, qint64(SyuseiKanriNo));
            // If no record has this number, no field text is set here.
            if (q.next()) {
                // Texts only: no item is chosen and no completion runs, so the stored
                // amounts show as they are even where they disagree.
                EntryControlFields f(c);
                using E = EntryField;
                const auto day = dateOf(q.value(0));
                // The year shows four digits, and the month and day show as plain numbers with no
                // leading zero (3, not 03).
                f.setText(E::Year, day ? day->toString(QStringLiteral("yyyy")) : QString());
                f.setText(E::Month, day ? QString::number(day->date().month()) : QString());
                f.setText(E::Day, day ? QString::number(day->date().day()) : QString());
                f.setText(E::KadouTotal, playTimeText(q.value(1)));
                f.setText(E::KadouStart, clockText(q.value(2)));
                f.setText(E::KadouEnd, clockText(q.value(3)));
                // This order matches columns 4 to 12 of the SELECT, Tousi through CT, so entry i
                // reads column 4 + i. Reordering either the array or the query breaks that
                // mapping.
                const E numbers[] = {E::Tousi, E::Kaisyu, E::Syusi, E::Kakutoku, E::SouGame,
                                     E::BIG,   E::REG,    E::AT,    E::CT};
                for (int i = 0; i < int(std::size(numbers)); ++i) f.setText(numbers[i], numberText(q.value(4 + i)));
                f.setText(E::Mise, storedText(q.value(13)));
                f.setText(E::Kisyu, storedText(q.value(14)));
                f.setText(E::Comment, storedText(q.value(15)));
            }
        }
    }
    // The area and maker boxes get their all-items texts whether or not the database opened and
    // the record was found.
    Cmb_Area->setEditText(AllAreasItem());
    Cmb_Maker->setEditText(AllMakersItem());
}

void Syusi_Syusei::Cmd_Touroku_Click() {
    EntryControlFields fields(entryControls());
    // The save is run as a correction of this record. The window closes with accept only when the
    // save reports success; otherwise it stays open with the entered texts.
    if (::Cmd_Touroku_Click(fields, TourokuTarget::Correction(SyuseiKanriNo), m_now())) accept();
}

// Closes the window with the rejected result, which Open then returns.
void Syusi_Syusei::Cmd_Close_Click() { reject(); }
