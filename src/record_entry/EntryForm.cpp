/*
 * Builds the part of an entry window that both windows share, and connects it. buildEntryRows
 * places labels, lists and boxes at pixel offsets from Rows.top and sizes the count row from font
 * metrics. entryControls copies the shared pointers into an EntryControls value, and connectEntry
 * hands that copy to ConnectEntryLists and ConnectCompletion. Each window makes its own money
 * lists and Cmb_Clear, so those must exist before connectEntry runs.
 */
#include "record_entry/EntryForm.h"

#include "record_entry/Completion.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace FormControls;

// Copies the pointers as they stand at the call, so a copy taken earlier does not hold a control
// created afterwards.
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
    // Offsets from rows.top are date 0, shop 28, model 56, money 84 (Rows::money), counts 126,
    // play time 154 and comment 182. With top 10 the counts sit at y 136.
    const int yDate = rows.top, yShop = rows.top + 28, yModel = rows.top + 56, yCounts = rows.top + 126,
              yTime = rows.top + 154, yComment = rows.top + 182;

    // Lbl_S_Date has one element more than Cmb_M_Date: one caption stands before the year list and
    // one label after each list.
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

    // Each count: its label, then its box, left to right. A box is wide enough for the
    // longest text it takes (ten digits for medals and games, five for the others), and a
    // label as wide as its caption, so that the row keeps within the window.
    int x = 8;
    // Picks the digit with the largest advance, keeping the lower digit on a tie, and repeats it n
    // times. The measured width then fits any n digits in a proportional font.
    const auto widestDigits = [](const QFontMetrics& fm, int n) {
        QChar widest = u'0';
        for (char16_t d = u'1'; d <= u'9'; ++d)
            if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widest)) widest = QChar(d);
        return QString(n, widest);
    };
    // Places one label and one box at the running x. The label fits its caption plus 2 pixels, and
    // the box takes the larger of boxWidth and the width for maxLength widest digits. x then moves
    // on with gaps of 1 and 4.
    auto count = [&](QLabel*& l, const char* labelName, const char* caption, QLineEdit*& box, const char* boxName,
                     int maxLength, int boxWidth) {
        const QString text = QString::fromUtf8(caption);
        l = label(p, QLatin1String(labelName), text, x, yCounts, 0);
        l->resize(l->fontMetrics().horizontalAdvance(text) + 2, l->height());
        x += l->width() + 1;
        box = textBox(p, QLatin1String(boxName), maxLength, x, yCounts, boxWidth);
        box->resize(std::max(boxWidth, textBoxWidthFor(box, widestDigits(box->fontMetrics(), maxLength))), box->height());
        x += box->width() + 4;
    };
    count(Lbl_Kakutoku, "Lbl_Kakutoku", "獲得", Txt_T_Kakutoku, "Txt_T_Kakutoku", 10, rows.countBoxWidth);
    count(Lbl_SouGame, "Lbl_SouGame", "総G", Txt_SouGame, "Txt_SouGame", 10, rows.countBoxWidth);
    count(Lbl_T_BIG, "Lbl_T_BIG", "BIG", Txt_T_BIG, "Txt_T_BIG", 5, 44);
    count(Lbl_T_REG, "Lbl_T_REG", "REG", Txt_T_REG, "Txt_T_REG", 5, 44);
    count(Lbl_T_AT, "Lbl_T_AT", "AT", Txt_T_AT, "Txt_T_AT", 5, 44);
    count(Lbl_T_CT, "Lbl_T_CT", "CT", Txt_T_CT, "Txt_T_CT", 5, 44);

    Lbl_Kadou = label(p, QStringLiteral("Lbl_Kadou"), QStringLiteral("稼動"), 8, yTime, 30);
    // Index 0 is the total, 1 the start and 2 the end; Cmb_Kadou_Click completes only for indices
    // 1 and 2.
    Cmb_Kadou[0] = combo(p, indexed("Cmb_Kadou", 0), 40, yTime, 76);
    Lbl_Kadou2 = label(p, QStringLiteral("Lbl_Kadou2"), QStringLiteral("＝"), 120, yTime, 14);
    Cmb_Kadou[1] = combo(p, indexed("Cmb_Kadou", 1), 136, yTime, 76);
    Lbl_Kadou3 = label(p, QStringLiteral("Lbl_Kadou3"), QStringLiteral("－"), 216, yTime, 14);
    Cmb_Kadou[2] = combo(p, indexed("Cmb_Kadou", 2), 232, yTime, 76);

    Lbl_Comment = label(p, QStringLiteral("Lbl_Comment"), QStringLiteral("ｺﾒﾝﾄ"), 8, yComment, 30);
    TxtComment = textBox(p, QStringLiteral("TxtComment"), 200, 40, yComment, rows.commentWidth);
}

// Both calls keep copies of the pointers taken now, and Cmb_Clear is connected directly, so every
// control must already exist. A second call would connect each handler again.
void EntryForm::connectEntry(QWidget* window, std::function<QDate()> today) {
    ConnectEntryLists(window, entryControls(), Cmb_Clear, std::move(today));
    ConnectCompletion(window, entryControls());
}
