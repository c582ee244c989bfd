#include "record_entry/Completion.h"

#include "record_entry/EntryLists.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MsgBox.h"
#include "store/ColumnValues.h"
#include "store/SharedRoutines.h"

#include <cmath>

namespace {

using F = EntryField;
using Fields = EntryFields;

bool isEmpty(const Fields& f, F x) { return TrimBlanks(f.text(x)).isEmpty(); }
// Not even blanks: a field of blanks alone counts as given in some of the rules.
bool isBareEmpty(const Fields& f, F x) { return f.text(x).isEmpty(); }
double value(const Fields& f, F x) { return LeadingNumber(TrimBlanks(f.text(x))); }

// Writes the value as a whole number (halves away from zero, no grouping, no unit).
// A value that could not be computed leaves the field as it is.
void writeNumber(Fields& f, F x, double v) {
    if (!std::isfinite(v)) return;
    const double r = std::round(v) + 0.0;  // + 0.0 turns -0 into 0
    f.setText(x, QString::number(r, 'f', 0));
}

// The value a field must hold for balance = recovery - investment, from the other two.
double solved(const Fields& f, F x) {
    switch (x) {
    case F::Tousi: return value(f, F::Kaisyu) - value(f, F::Syusi);
    case F::Kaisyu: return value(f, F::Syusi) + value(f, F::Tousi);
    default: return value(f, F::Kaisyu) - value(f, F::Tousi);
    }
}

// A difference that cannot be computed counts as a disagreement.
bool balanceDisagrees(const Fields& f) {
    const double computed = solved(f, F::Syusi);
    return !(std::isfinite(computed) && computed == value(f, F::Syusi));
}

bool digitTest(const QString& digits, const char* message) {
    if (Chk_Num(digits)) return true;
    MsgBox(QString::fromUtf8(message), MsgBoxStyle::Exclamation);
    return false;
}

// Investment or recovery chosen: the other of the two is filled in when missing, else
// the balance follows the chosen amount.
void amountChosen(Fields& f, F chosen, F other, const char* message) {
    if (!digitTest(TrimBlanks(f.text(chosen)), message)) return;
    if (isEmpty(f, F::Syusi) && isBareEmpty(f, other)) {
        f.setText(other, QStringLiteral("0"));
        writeNumber(f, F::Syusi, solved(f, F::Syusi));
    } else if (isEmpty(f, other)) {
        writeNumber(f, other, solved(f, other));
    } else if (isEmpty(f, F::Syusi) || balanceDisagrees(f)) {
        writeNumber(f, F::Syusi, solved(f, F::Syusi));
    }
}

}  // namespace

void Cmb_Tousi_Click(Fields& f) { amountChosen(f, F::Tousi, F::Kaisyu, "＜投資＞　数字？"); }

void Cmb_Kaisyu_Click(Fields& f) { amountChosen(f, F::Kaisyu, F::Tousi, "＜回収＞　数字？"); }

void Cmb_Syusi_Click(Fields& f) {
    // The sign is allowed for the digit test only; the value keeps it.
    QString digits = TrimBlanks(f.text(F::Syusi));
    if (digits.startsWith(u'-')) digits.remove(0, 1);
    if (!digitTest(digits, "＜収支＞　数字？")) return;
    if (isEmpty(f, F::Kaisyu) && isBareEmpty(f, F::Tousi)) return;
    if (isEmpty(f, F::Tousi)) {
        writeNumber(f, F::Tousi, solved(f, F::Tousi));
    } else if (isEmpty(f, F::Kaisyu)) {
        writeNumber(f, F::Kaisyu, solved(f, F::Kaisyu));
    } else if (balanceDisagrees(f)) {
        // The balance just chosen stands; the recovery stands too, the investment yields.
        writeNumber(f, F::Tousi, solved(f, F::Tousi));
    }
}

void Cmb_Amount_LostFocus(Fields& f) {
    if (!isEmpty(f, F::Tousi) && !isBareEmpty(f, F::Kaisyu))
        writeNumber(f, F::Syusi, solved(f, F::Syusi));
}

namespace {

void completePlayTime(Fields& f) {
    const QString start = TrimBlanks(f.text(F::KadouStart));
    const QString end = TrimBlanks(f.text(F::KadouEnd));
    if (start.isEmpty() || end.isEmpty()) return;
    QString total;
    if (Get_KadouTime(start, end, total) == 0) f.setText(F::KadouTotal, total);
}

}  // namespace

void Cmb_Kadou_Click(Fields& f, int index) {
    if (index == 1 || index == 2) completePlayTime(f);
}

void Cmb_Kadou_LostFocus(Fields& f, int /*index*/) { completePlayTime(f); }

void ConnectCompletion(QWidget* window, const EntryControls& c) {
    const auto on = [window, c](EditCombo* list, auto signal, auto handler) {
        QObject::connect(list, signal, window, [c, handler] {
            EntryControlFields f(c);
            handler(f);
        });
    };
    on(c.Cmb_Tousi, &EditCombo::Click, [](Fields& f) { Cmb_Tousi_Click(f); });
    on(c.Cmb_Kaisyu, &EditCombo::Click, [](Fields& f) { Cmb_Kaisyu_Click(f); });
    on(c.Cmb_Syusi, &EditCombo::Click, [](Fields& f) { Cmb_Syusi_Click(f); });
    for (EditCombo* amount : {c.Cmb_Tousi, c.Cmb_Kaisyu, c.Cmb_Syusi})
        on(amount, &EditCombo::LostFocus, [](Fields& f) { Cmb_Amount_LostFocus(f); });
    for (int i = 0; i < 3; ++i) {
        on(c.Cmb_Kadou[i], &EditCombo::Click, [i](Fields& f) { Cmb_Kadou_Click(f, i); });
        on(c.Cmb_Kadou[i], &EditCombo::LostFocus, [i](Fields& f) { Cmb_Kadou_LostFocus(f, i); });
    }
}
