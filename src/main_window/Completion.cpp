#include "main_window/Completion.h"

#include "platform/ui/MsgBox.h"
#include "store/SharedRoutines.h"

#include <QComboBox>
#include <cmath>

ComboCompletionFields::ComboCompletionFields(QComboBox* tousi, QComboBox* kaisyu,
                                             QComboBox* syusi, QComboBox* kadouTotal,
                                             QComboBox* kadouStart, QComboBox* kadouEnd)
    : m_fields{tousi, kaisyu, syusi, kadouTotal, kadouStart, kadouEnd} {}

QString ComboCompletionFields::text(Field f) const { return m_fields[f]->currentText(); }

void ComboCompletionFields::setText(Field f, const QString& text) { m_fields[f]->setEditText(text); }

namespace Completion {
namespace {

using F = CompletionFields;

// Blanks (space characters) only, as the save trims its texts.
QString trimmed(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

bool isEmpty(const F& f, F::Field x) { return trimmed(f.text(x)).isEmpty(); }
// Not even blanks: a field of blanks alone counts as given in some of the rules.
bool isBareEmpty(const F& f, F::Field x) { return f.text(x).isEmpty(); }
double value(const F& f, F::Field x) { return LeadingNumber(trimmed(f.text(x))); }

// Writes the value as a whole number (halves away from zero, no grouping, no unit).
// A value that could not be computed leaves the field as it is.
void writeNumber(F& f, F::Field x, double v) {
    if (!std::isfinite(v)) return;
    const double r = std::round(v) + 0.0;  // + 0.0 turns -0 into 0
    f.setText(x, QString::number(r, 'f', 0));
}

// A difference that cannot be computed counts as a disagreement.
bool disagrees(double computed, double shown) { return !(std::isfinite(computed) && computed == shown); }

void digitMessage(const char* utf8) { MsgBox(QString::fromUtf8(utf8), MsgBoxStyle::Exclamation); }

}  // namespace

void TousiChosen(F& f) {
    if (!Chk_Num(trimmed(f.text(F::Tousi)))) {
        digitMessage("＜投資＞　数字？");
        return;
    }
    if (isEmpty(f, F::Syusi) && isBareEmpty(f, F::Kaisyu)) {
        f.setText(F::Kaisyu, QStringLiteral("0"));
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
    } else if (isEmpty(f, F::Kaisyu)) {
        writeNumber(f, F::Kaisyu, value(f, F::Syusi) + value(f, F::Tousi));
    } else if (isEmpty(f, F::Syusi)) {
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
    } else if (disagrees(value(f, F::Kaisyu) - value(f, F::Tousi), value(f, F::Syusi))) {
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
    }
}

void KaisyuChosen(F& f) {
    if (!Chk_Num(trimmed(f.text(F::Kaisyu)))) {
        digitMessage("＜回収＞　数字？");
        return;
    }
    if (isEmpty(f, F::Syusi) && isBareEmpty(f, F::Tousi)) {
        f.setText(F::Tousi, QStringLiteral("0"));
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
    } else if (isEmpty(f, F::Tousi)) {
        writeNumber(f, F::Tousi, value(f, F::Kaisyu) - value(f, F::Syusi));
    } else if (isEmpty(f, F::Syusi)) {
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
    } else if (disagrees(value(f, F::Kaisyu) - value(f, F::Tousi), value(f, F::Syusi))) {
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
    }
}

void SyusiChosen(F& f) {
    // The sign is allowed for the digit test only; the value keeps it.
    QString digits = trimmed(f.text(F::Syusi));
    if (digits.startsWith(u'-')) digits.remove(0, 1);
    if (!Chk_Num(digits)) {
        digitMessage("＜収支＞　数字？");
        return;
    }
    if (isEmpty(f, F::Kaisyu) && isBareEmpty(f, F::Tousi)) return;
    if (isEmpty(f, F::Tousi)) {
        writeNumber(f, F::Tousi, value(f, F::Kaisyu) - value(f, F::Syusi));
    } else if (isEmpty(f, F::Kaisyu)) {
        writeNumber(f, F::Kaisyu, value(f, F::Syusi) + value(f, F::Tousi));
    } else if (disagrees(value(f, F::Kaisyu) - value(f, F::Tousi), value(f, F::Syusi))) {
        // The balance just chosen stands; the recovery stands too, the investment yields.
        writeNumber(f, F::Tousi, value(f, F::Kaisyu) - value(f, F::Syusi));
    }
}

void AmountLeft(F& f) {
    if (!isEmpty(f, F::Tousi) && !isBareEmpty(f, F::Kaisyu))
        writeNumber(f, F::Syusi, value(f, F::Kaisyu) - value(f, F::Tousi));
}

void PlayTimeChanged(F& f) {
    const QString start = trimmed(f.text(F::KadouStart));
    const QString end = trimmed(f.text(F::KadouEnd));
    if (start.isEmpty() || end.isEmpty()) return;
    QString total;
    if (Get_KadouTime(start, end, total) == 0) f.setText(F::KadouTotal, total);
}

}  // namespace Completion
