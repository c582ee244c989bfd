/*
 * Builds the entry page's date, shop, model, count, play time and comment rows on a given parent
 * and wires them to the shared list and completion handlers. entryControls gathers the page's
 * controls into one EntryControls bundle, and both the list wiring and the completion wiring
 * receive that bundle. buildEntryRows places each control at a fixed pixel position measured from
 * rows.top; the filter widths, count box width, comment width and money row come from the Rows
 * value. connectEntry copies the pointers that buildEntryRows stored, so it must run after the
 * build.
 */
#include "main_window/EntryForm.h"

#include "main_window/Completion.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;

// The bundle holds copies of the pointers as they are at this call, so it only reflects the
// controls that have been built by then.
EntryControls EntryForm::entryControls() const {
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

void EntryForm::buildEntryRows(QWidget* p, const Rows& rows) {
    // Rows sit 28 pixels apart, with a 70-pixel gap after the model row for the money row, whose y
    // comes from rows.money(). For example, top 10 gives 10, 38, 66, then 136, 164 and 192, the
    // same rows the correction window uses.
    const int yDate = rows.top, yShop = rows.top + 28, yModel = rows.top + 56, yCounts = rows.top + 126,
              yTime = rows.top + 154, yComment = rows.top + 182;

    Lbl_S_Date[0] = label(p, indexed("Lbl_S_Date", 0), QStringLiteral("日付"), 8, yDate, 30);
    Cmb_M_Date[0] = combo(p, indexed("Cmb_M_Date", 0), 40, yDate, 66);
    Lbl_S_Date[1] = label(p, indexed("Lbl_S_Date", 1), QStringLiteral("年"), 110, yDate, 16);
    Cmb_M_Date[1] = combo(p, indexed("Cmb_M_Date", 1), 128, yDate, 48);
    Lbl_S_Date[2] = label(p, indexed("Lbl_S_Date", 2), QStringLiteral("月"), 180, yDate, 16);
    Cmb_M_Date[2] = combo(p, indexed("Cmb_M_Date", 2), 198, yDate, 48);
    Lbl_S_Date[3] = label(p, indexed("Lbl_S_Date", 3), QStringLiteral("日"), 250, yDate, 16);

    Lbl_Mise = label(p, QStringLiteral("Lbl_Mise"), QStringLiteral("店"), 8, yShop, 30);
    Cmb_Mise = combo(p, QStringLiteral("Cmb_Mise"), 40, yShop, 300);
    Cmb_Area = combo(p, QStringLiteral("Cmb_Area"), 346, yShop, rows.filterWidth);

    Lbl_T_Kisyu = label(p, QStringLiteral("Lbl_T_Kisyu"), QStringLiteral("機種"), 8, yModel, 30);
    Cmb_Kisyu = combo(p, QStringLiteral("Cmb_Kisyu"), 40, yModel, 300);
    Cmb_Maker = combo(p, QStringLiteral("Cmb_Maker"), 346, yModel, rows.filterWidth);

    Lbl_Syusi = label(p, QStringLiteral("Lbl_Syusi"), QStringLiteral("収支"), 8, rows.money(), 30);

    // Each count: its label, then its box, left to right.
    int x = 8;
    // Each call moves the shared x past its label plus 2 pixels, then past its box plus gapAfter.
    // For example, from x 8 with countBoxWidth 66, the acquisition box lands at 40 and the next
    // label at 112.
    auto count = [&](QLabel*& l, const char* labelName, const char* caption, int labelWidth, QLineEdit*& box,
                     const char* boxName, int maxLength, int boxWidth, int gapAfter) {
        l = label(p, QLatin1String(labelName), QString::fromUtf8(caption), x, yCounts, labelWidth);
        x += labelWidth + 2;
        box = textBox(p, QLatin1String(boxName), maxLength, x, yCounts, boxWidth);
        x += boxWidth + gapAfter;
    };
    count(Lbl_Kakutoku, "Lbl_Kakutoku", "獲得", 30, Txt_T_Kakutoku, "Txt_T_Kakutoku", 10, rows.countBoxWidth, 6);
    count(Lbl_SouGame, "Lbl_SouGame", "総G", 26, Txt_SouGame, "Txt_SouGame", 10, rows.countBoxWidth, 8);
    count(Lbl_T_BIG, "Lbl_T_BIG", "BIG", 24, Txt_T_BIG, "Txt_T_BIG", 5, 44, 8);
    count(Lbl_T_REG, "Lbl_T_REG", "REG", 26, Txt_T_REG, "Txt_T_REG", 5, 44, 8);
    count(Lbl_T_AT, "Lbl_T_AT", "AT", 18, Txt_T_AT, "Txt_T_AT", 5, 44, 8);
    count(Lbl_T_CT, "Lbl_T_CT", "CT", 18, Txt_T_CT, "Txt_T_CT", 5, 44, 8);

    Lbl_Kadou = label(p, QStringLiteral("Lbl_Kadou"), QStringLiteral("稼動"), 8, yTime, 30);
    Cmb_Kadou[0] = combo(p, indexed("Cmb_Kadou", 0), 40, yTime, 76);
    Lbl_Kadou2 = label(p, QStringLiteral("Lbl_Kadou2"), QStringLiteral("＝"), 120, yTime, 14);
    Cmb_Kadou[1] = combo(p, indexed("Cmb_Kadou", 1), 136, yTime, 76);
    Lbl_Kadou3 = label(p, QStringLiteral("Lbl_Kadou3"), QStringLiteral("－"), 216, yTime, 14);
    Cmb_Kadou[2] = combo(p, indexed("Cmb_Kadou", 2), 232, yTime, 76);

    Lbl_Comment = label(p, QStringLiteral("Lbl_Comment"), QStringLiteral("ｺﾒﾝﾄ"), 8, yComment, 30);
    TxtComment = textBox(p, QStringLiteral("TxtComment"), 200, 40, yComment, rows.commentWidth);
}

void EntryForm::connectEntry(QWidget* window, std::function<QDate()> today) {
    // Both calls build a fresh bundle from the members, and the clear button must already exist
    // because ConnectEntryLists takes it.
    ConnectEntryLists(window, entryControls(), Cmb_Clear, std::move(today));
    ConnectCompletion(window, entryControls());
}
