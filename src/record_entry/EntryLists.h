#pragma once
// The lists of a play-record entry and what acts on them: filling them from the value lists
// and the masters, resetting their texts, narrowing the shop list by an area and the model
// list by a maker, the clear button and the weekday label. The main window's entry page and
// the correction window hold controls of the same names; each hands its own controls here.

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class Db;
class QAbstractButton;
class QObject;
class EditCombo;
class QLabel;
class QLineEdit;

struct EntryControls {
    std::array<EditCombo*, 3> Cmb_M_Date{};  // year, month, day
    EditCombo* Cmb_Mise = nullptr;
    EditCombo* Cmb_Kisyu = nullptr;
    EditCombo* Cmb_Area = nullptr;
    EditCombo* Cmb_Maker = nullptr;
    EditCombo* Cmb_Syusi = nullptr;
    EditCombo* Cmb_Kaisyu = nullptr;
    EditCombo* Cmb_Tousi = nullptr;
    std::array<EditCombo*, 3> Cmb_Kadou{};  // total, start, end
    QLineEdit* Txt_T_Kakutoku = nullptr;
    QLineEdit* Txt_SouGame = nullptr;
    QLineEdit* Txt_T_BIG = nullptr;
    QLineEdit* Txt_T_REG = nullptr;
    QLineEdit* Txt_T_AT = nullptr;
    QLineEdit* Txt_T_CT = nullptr;
    QLineEdit* TxtComment = nullptr;
};

// The first items of the two filters.
QString AllAreasItem();   // "すべての地域"
QString AllMakersItem();  // "すべてのメーカー"

// Empties the thirteen lists and fills them: dates, amounts and times from the value lists,
// then shops, models, areas and makers from `db` in the orders of the list-order settings.
// Once a master read fails (or `db` is not open) the master lists after it stay empty.
// Returns the error flag: 0, or 1 when a master read failed.
int FillEntryLists(const EntryControls& c, Db& db);

// The texts after a fill: the date `today`, balance "0", the filters on all, shop, model,
// amounts and times empty. Counts and comment keep their texts.
void ResetEntryTexts(const EntryControls& c, const QDate& today);

// The lists of a filled entry read again from the masters at MdbPath, every input keeping
// its text (the filters too, the shop and model lists narrowed by them again): the entry a
// save was refused for can then be chosen under the code it has now.
void ReadEntryListsAgain(const EntryControls& c);

// The user chose an item of the area (maker) filter: the shop (model) list is read again,
// narrowed to that area (maker) unless "all" was chosen, and its text emptied.
void NarrowShopsByArea(const EntryControls& c);
void NarrowModelsByMaker(const EntryControls& c);

// The clear button: every input back to its starting text; the list items and the two
// filters stay, and the weekday label is left as it is.
void ClearEntry(const EntryControls& c, const QDate& today);

// Runs the routines above on the user's acts in a window: choosing an item of the area
// (maker) filter narrows the shop (model) list, and `clear` clears the entry to the date
// that `today` gives. The connections live as long as `context`.
void ConnectEntryLists(QObject* context, const EntryControls& c, QAbstractButton* clear,
                       std::function<QDate()> today);

// Shows "（w）" for the date of the three lists, red on Sunday, blue on Saturday, black
// otherwise; "（？）" in the colour it had for an incomplete or impossible date.
void ShowWeekday(const std::array<EditCombo*, 3>& date, QLabel* label);
