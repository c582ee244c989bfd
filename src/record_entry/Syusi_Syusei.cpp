/*
 * A dialog that reads the MainTbl record numbered SyuseiKanriNo into the shared entry rows and
 * saves the edits back as a correction through the shared Cmd_Touroku_Click. The constructor
 * builds and connects the window, and Form_Load then fills the lists and reads the record.
 * Set_SyuseiData keeps the loaded shop and model codes and the row's identity, which
 * Cmd_Touroku_Click hands to the save. A successful save accepts the dialog, and Close rejects it.
 */
#include "record_entry/Syusi_Syusei.h"

#include "record_entry/Touroku.h"
#include "list_kit/ReportFormat.h"
#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/MainTbl.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;

// A null now falls back to the system clock; the stored function gives the date for the clear
// button and the time for the save.
Syusi_Syusei::Syusi_Syusei(QWidget* parent, std::function<QDateTime()> now)
    : QDialog(parent), m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }) {
    buildWindow();
}

void Syusi_Syusei::buildWindow() {
    setObjectName(QStringLiteral("Syusi_Syusei"));
    setWindowTitle(QStringLiteral("収支修正画面"));
    setFixedSize(Twips(7770), Twips(4260));

    // The values are top 10, filters 164, medals and games 66 and comment 470, which puts the
    // money row at y 94 and its notes at y 117.
    const Rows rows{10, 164, 66, 470};
    buildEntryRows(this, rows);
    // Made before connectEntry, which connects its clicked signal.
    Cmb_Clear = button(this, QStringLiteral("Cmb_Clear"), QStringLiteral("クリア"), 430, rows.top - 5, 80, 26);

    // The money row puts the balance first: a record is corrected from its result.
    const int y = rows.money();
    Cmb_Syusi = combo(this, QStringLiteral("Cmb_Syusi"), 40, y, 96);
    Lbl_T_Syusi2 = label(this, QStringLiteral("Lbl_T_Syusi2"), QStringLiteral("円　＝"), 140, y, 42);
    Cmb_Kaisyu = combo(this, QStringLiteral("Cmb_Kaisyu"), 184, y, 88);
    Lbl_Tousi = label(this, QStringLiteral("Lbl_Tousi"), QStringLiteral("円　－"), 276, y, 42);
    Cmb_Tousi = combo(this, QStringLiteral("Cmb_Tousi"), 320, y, 88);
    Lbl_Tousi2 = label(this, QStringLiteral("Lbl_Tousi2"), QStringLiteral("円"), 412, y, 16);
    Lbl_Kaisyu = label(this, QStringLiteral("Lbl_Kaisyu"), QStringLiteral("換金額"), 186, rows.moneyNote(), 80, 16);
    Lbl_Tousi3 = label(this, QStringLiteral("Lbl_Tousi3"), QStringLiteral("投資額"), 322, rows.moneyNote(), 80, 16);
    makeNote(Lbl_Kaisyu);
    makeNote(Lbl_Tousi3);

    Cmd_Touroku = button(this, QStringLiteral("Cmd_Touroku"), QStringLiteral("修正"), 40, rows.top + 222, 96, 30);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), 414, rows.top + 222, 96, 30);

    // Tab order follows this window's money row, balance first, and the clear button comes last.
    setKeyboardOrder({Cmb_M_Date[0], Cmb_M_Date[1], Cmb_M_Date[2], Cmb_Mise, Cmb_Area, Cmb_Kisyu, Cmb_Maker, Cmb_Syusi,
                      Cmb_Kaisyu, Cmb_Tousi, Txt_T_Kakutoku, Txt_SouGame, Txt_T_BIG, Txt_T_REG, Txt_T_AT, Txt_T_CT,
                      Cmb_Kadou[0], Cmb_Kadou[1], Cmb_Kadou[2], TxtComment, Cmd_Touroku, Cmd_Close, Cmb_Clear});

    // Runs after every control exists, since the handlers keep the pointers taken now.
    connectEntry(this, [this] { return m_now().date(); });
    connect(Cmd_Touroku, &QPushButton::clicked, this, &Syusi_Syusei::Cmd_Touroku_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Syusi_Syusei::Cmd_Close_Click);
}

void Syusi_Syusei::Form_Load() {
    Mouse_Wait();
    Set_ListData();
    // Set_SyuseiData fills the lists again through FillEntryLists before writing any text, so the
    // record's texts land in freshly filled lists.
    Set_SyuseiData();
    Mouse_Normal();
    Cmb_M_Date[0]->setFocus();
}

void Syusi_Syusei::Set_SyuseiData() {
    const EntryControls c = entryControls();
    {
        Db db;
        db.open(MdbPath);
        // When the database did not open or a master could not be read, the record is not
        // read either and the inputs stay empty.
        if (FillEntryLists(c, db) == 0) {
            Stmt q(db, QStringLiteral("SELECT WorkDate, WorkTime, WorkTimeSt, WorkTimeEd, Tousi, Kaisyu, Syusi, "
                                      "Kakutoku, SouGame, BIG, REG, AT, CT, MiseCd, KisyuCd, Comment, KousinDate "
                                      "FROM MainTbl WHERE KanriNo = ?"));
            q.bind(1, qint64(SyuseiKanriNo));
            // Only the first matching row is read; with none, no text, code or identity is
            // written.
            if (q.next()) {
                // Texts only: no item is chosen and no completion runs, so the stored
                // amounts show as they are even where they disagree.
                EntryControlFields f(c);
                using E = EntryField;
                // An unreadable WorkDate gives three empty date texts, never a partial date.
                const QDate day = ReportFormat::DateOf(q.value(0));
                f.setText(E::Year, day.isValid() ? day.toString(QStringLiteral("yyyy")) : QString());
                f.setText(E::Month, day.isValid() ? QString::number(day.month()) : QString());
                f.setText(E::Day, day.isValid() ? QString::number(day.day()) : QString());
                f.setText(E::KadouTotal, ReportFormat::PlayTimeOf(q.value(1)));
                f.setText(E::KadouStart, ReportFormat::ClockOf(q.value(2)));
                f.setText(E::KadouEnd, ReportFormat::ClockOf(q.value(3)));
                // Query columns 4 to 12 map in order onto these nine fields, so the SELECT list
                // and this array must change together.
                const E numbers[] = {E::Tousi, E::Kaisyu, E::Syusi, E::Kakutoku, E::SouGame,
                                     E::BIG,   E::REG,    E::AT,    E::CT};
                for (int i = 0; i < int(std::size(numbers)); ++i) f.setText(numbers[i], ReportFormat::PlainNumber(q.value(4 + i)));
                f.setText(E::Mise, ReportFormat::StoredText(q.value(13)));
                f.setText(E::Kisyu, ReportFormat::StoredText(q.value(14)));
                // The codes are looked up from the texts just written; Cmd_Touroku_Click attaches
                // a code only when this lookup gave one.
                m_loadedMise = LoadCode(db, Master::Mise, f.text(E::Mise));
                m_loadedKisyu = LoadCode(db, Master::Kisyu, f.text(E::Kisyu));
                m_read = MainTblIdentityOf(q);
                f.setText(E::Comment, ReportFormat::StoredText(q.value(15)));
            }
        }
    }
    // Only the texts are set: no narrowing runs, so the shop and model lists stay as
    // FillEntryLists filled them.
    Cmb_Area->setEditText(AllAreasItem());
    Cmb_Maker->setEditText(AllMakersItem());
}

void Syusi_Syusei::Cmd_Touroku_Click() {
    EntryControlFields fields(entryControls());
    if (m_loadedMise) fields.setLoaded(EntryField::Mise, *m_loadedMise);
    if (m_loadedKisyu) fields.setLoaded(EntryField::Kisyu, *m_loadedKisyu);
    // The dialog closes only when the shared save reports success; otherwise it stays open with
    // the inputs as they are.
    if (::Cmd_Touroku_Click(fields, TourokuTarget::Correction(SyuseiKanriNo, m_read), m_now())) accept();
}

void Syusi_Syusei::Cmd_Close_Click() { reject(); }
