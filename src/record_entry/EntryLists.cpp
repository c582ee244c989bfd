/*
 * Fills, resets and refreshes the thirteen entry lists and wires the filters and the clear button,
 * all over an EntryControls of pointers taken by value. FillEntryLists clears the lists and fills
 * dates, amounts and times from global value lists. It then reads four masters from an open Db,
 * and a shared flag stops the reads after the first failure. The filters read a master again
 * narrowed by a code column, ReadEntryListsAgain repeats the fill while keeping every text, and
 * ShowWeekday colours a label from the date lists.
 */
#include "record_entry/EntryLists.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "list_kit/ReportFormat.h"
#include "platform/ui/VbColor.h"
#include "store/Globals.h"
#include "store/MasterCodeList.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <vector>

QString AllAreasItem() { return QStringLiteral("すべての地域"); }
QString AllMakersItem() { return QStringLiteral("すべてのメーカー"); }

namespace {

// Takes items first to last of a value list, both ends inclusive; an empty list (last 0) gives
// none. With asNumber each item is trimmed and reparsed as an integer, so " 01000" becomes "1000"
// and a text that does not parse becomes "0".
QStringList entries(const ValueList& list, int first, int last, bool asNumber) {
    QStringList out;
    out.reserve(last - first + 1);
    for (int i = first; i <= last; ++i)
        out << (asNumber ? QString::number(list(i).trimmed().toLongLong()) : list(i));
    return out;
}

// Reads one master list into `combo` after `head` (when given), unless an earlier read of
// the same run failed.
void fillMaster(EditCombo* combo, Db& db, Master m, const QString& order, int& errFlg,
                const QString& head = QString()) {
    if (errFlg) return;
    if (!db.isOpen()) {
        errFlg = 1;
        return;
    }
    QStringList items;
    if (!head.isEmpty()) items << head;
    bool ok = true;
    // Whatever ReadMasterItems returns is added even when ok comes back false; the flag only stops
    // the masters after this one.
    items << ReadMasterItems(db, m, order, &ok);
    combo->AddItems(items);
    if (!ok) errFlg = 1;
}

void setTexts(std::initializer_list<EditCombo*> combos, const QString& text) {
    for (EditCombo* c : combos) c->setEditText(text);
}

void setDate(const EntryControls& c, const QDate& today) {
    c.Cmb_M_Date[0]->setEditText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
    c.Cmb_M_Date[1]->setEditText(QString::number(today.month()));
    c.Cmb_M_Date[2]->setEditText(QString::number(today.day()));
}

// Empties the target, then refills it from the listed master. It reads the whole master when the
// filter's trimmed text is allItem, else only rows whose filterColumn holds the code CodeOfItem
// takes from the filter text. If the database does not open the list stays empty, and either way
// its text ends empty.
void narrow(EditCombo* filter, const QString& allItem, Master listed, const QString& order,
            const QString& filterColumn, EditCombo* target) {
    target->Clear();
    Db db;
    if (db.open(MdbPath)) {
        bool ok = true;
        const QStringList items = filter->currentText().trimmed() == allItem
                                      ? ReadMasterItems(db, listed, order, &ok)
                                      : ReadMasterItems(db, listed, order, &ok, filterColumn,
                                                        CodeOfItem(filter->currentText()));
        target->AddItems(items);
    }
    target->setEditText(QString());
}

}  // namespace

// The date lists take fixed ranges of 100 years, 12 months and 31 days, and each Cmb_Kadou list
// takes 15 items. The amount lists take their whole value lists as numbers, with Cmb_Kaisyu and
// Cmb_Tousi sharing one list.
int FillEntryLists(const EntryControls& c, Db& db) {
    for (EditCombo* combo : {c.Cmb_M_Date[0], c.Cmb_M_Date[1], c.Cmb_M_Date[2], c.Cmb_Mise, c.Cmb_Kisyu,
                             c.Cmb_Kadou[0], c.Cmb_Kadou[1], c.Cmb_Kadou[2], c.Cmb_Area, c.Cmb_Maker, c.Cmb_Syusi,
                             c.Cmb_Kaisyu, c.Cmb_Tousi})
        combo->Clear();

    c.Cmb_M_Date[0]->AddItems(entries(YearList, 1, 100, false));
    c.Cmb_M_Date[1]->AddItems(entries(MonthList, 1, 12, false));
    c.Cmb_M_Date[2]->AddItems(entries(DayList, 1, 31, false));
    c.Cmb_Syusi->AddItems(entries(SyusiList, 1, SyusiList.count(), true));
    const QStringList amounts = entries(KingakuList, 1, KingakuList.count(), true);
    c.Cmb_Kaisyu->AddItems(amounts);
    c.Cmb_Tousi->AddItems(amounts);
    c.Cmb_Kadou[0]->AddItems(entries(KadouList, 1, 15, false));
    const QStringList times = entries(TimeList, 1, 15, false);
    c.Cmb_Kadou[1]->AddItems(times);
    c.Cmb_Kadou[2]->AddItems(times);

    // Shops and models are read before the filters, so a failure there leaves Cmb_Area and
    // Cmb_Maker without even their "all" item.
    int errFlg = 0;
    fillMaster(c.Cmb_Mise, db, Master::Mise, MiseOrder, errFlg);
    fillMaster(c.Cmb_Kisyu, db, Master::Kisyu, KisyuOrder, errFlg);
    fillMaster(c.Cmb_Area, db, Master::Area, AreaOrder, errFlg, AllAreasItem());
    fillMaster(c.Cmb_Maker, db, Master::Maker, MakerOrder, errFlg, AllMakersItem());
    return errFlg;
}

void ResetEntryTexts(const EntryControls& c, const QDate& today) {
    setDate(c, today);
    setTexts({c.Cmb_Mise, c.Cmb_Kaisyu, c.Cmb_Tousi, c.Cmb_Kadou[0], c.Cmb_Kadou[1], c.Cmb_Kadou[2]}, QString());
    c.Cmb_Syusi->setEditText(QStringLiteral("0"));
    c.Cmb_Area->setEditText(AllAreasItem());
    c.Cmb_Maker->setEditText(AllMakersItem());
}

void ReadEntryListsAgain(const EntryControls& c) {
    const std::vector<EditCombo*> lists{c.Cmb_M_Date[0], c.Cmb_M_Date[1], c.Cmb_M_Date[2], c.Cmb_Mise, c.Cmb_Kisyu,
                                        c.Cmb_Kadou[0],  c.Cmb_Kadou[1],  c.Cmb_Kadou[2],  c.Cmb_Area, c.Cmb_Maker,
                                        c.Cmb_Syusi,     c.Cmb_Kaisyu,    c.Cmb_Tousi};
    QStringList texts;
    for (EditCombo* l : lists) texts << l->currentText();
    {
        // The Db lives only in this block, which ends before narrow opens its own. The fill's
        // result is not checked, and the texts are restored whatever it read.
        Db db;
        db.open(MdbPath);
        FillEntryLists(c, db);
    }
    const auto restore = [&] {
        for (size_t i = 0; i < lists.size(); ++i) lists[i]->setEditText(texts[int(i)]);
    };
    // The first restore gives the filters the texts that narrowed reads. Narrowing then empties
    // the shop or model text, and the second restore puts it back.
    restore();
    // A filter on one area or maker narrows its list again, as its choice did.
    const auto narrowed = [](EditCombo* filter, const QString& all) {
        const QString t = filter->currentText().trimmed();
        return !t.isEmpty() && t != all;
    };
    if (narrowed(c.Cmb_Area, AllAreasItem())) NarrowShopsByArea(c);
    if (narrowed(c.Cmb_Maker, AllMakersItem())) NarrowModelsByMaker(c);
    restore();
}

void NarrowShopsByArea(const EntryControls& c) {
    narrow(c.Cmb_Area, AllAreasItem(), Master::Mise, MiseOrder, QStringLiteral("AreaCd"), c.Cmb_Mise);
}

void NarrowModelsByMaker(const EntryControls& c) {
    narrow(c.Cmb_Maker, AllMakersItem(), Master::Kisyu, KisyuOrder, QStringLiteral("MakerCd"), c.Cmb_Kisyu);
}

// Cmb_Area and Cmb_Maker keep their texts, so the shop and model lists stay as last narrowed;
// Cmb_Syusi gets "0" rather than empty.
void ClearEntry(const EntryControls& c, const QDate& today) {
    setDate(c, today);
    setTexts({c.Cmb_Kadou[0], c.Cmb_Kadou[1], c.Cmb_Kadou[2], c.Cmb_Tousi, c.Cmb_Kaisyu}, QString());
    c.Cmb_Syusi->setEditText(QStringLiteral("0"));
    for (QLineEdit* box : {c.Txt_T_Kakutoku, c.Txt_SouGame, c.Txt_T_BIG, c.Txt_T_REG, c.Txt_T_AT, c.Txt_T_CT})
        FormControls::setBoxText(box, QString());
    setTexts({c.Cmb_Mise, c.Cmb_Kisyu}, QString());
    FormControls::setBoxText(c.TxtComment, QString());
}

void ConnectEntryLists(QObject* context, const EntryControls& c, QAbstractButton* clear,
                       std::function<QDate()> today) {
    QObject::connect(c.Cmb_Area, &EditCombo::Click, context, [c] { NarrowShopsByArea(c); });
    QObject::connect(c.Cmb_Maker, &EditCombo::Click, context, [c] { NarrowModelsByMaker(c); });
    // today is called on each press, not once when connecting.
    QObject::connect(clear, &QAbstractButton::clicked, context, [c, today] { ClearEntry(c, today()); });
}

void ShowWeekday(const std::array<EditCombo*, 3>& date, QLabel* label) {
    const QString y = date[0]->currentText().trimmed();
    const QString m = date[1]->currentText().trimmed();
    const QString d = date[2]->currentText().trimmed();
    const QString unknown = QStringLiteral("（？）");
    // A nonzero result from Chk_Date counts as a rejection. An incomplete or rejected date, or one
    // DateOfParts cannot make valid, writes the unknown mark and leaves the palette untouched.
    if (y.isEmpty() || m.isEmpty() || d.isEmpty() || Chk_Date(y, m, d)) {
        label->setText(unknown);
        return;
    }
    const QDate day = DateOfParts(y, m, d);
    if (!day.isValid()) {
        label->setText(unknown);
        return;
    }
    // The weekday's number and colour as the reports give them.
    QPalette pal = label->palette();
    // Colour and weekday number both come from ReportFormat; Get_Weekday takes the number as text
    // and gives what goes between the brackets.
    pal.setColor(QPalette::WindowText, VbColor(ReportFormat::WeekdayColor(day)));
    label->setPalette(pal);
    label->setText(QStringLiteral("（%1）").arg(Get_Weekday(QString::number(ReportFormat::WeekdayNumber(day)))));
}
