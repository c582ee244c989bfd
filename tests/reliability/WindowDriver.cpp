/*
 * Supplies the random inputs and the watching that the random-input test uses to drive a window.
 * RandomText draws texts from the caller's generator, so one seed repeats a whole run: a fixed
 * list of edge-case texts, a short list of plausible ones, or strings built from mixed character
 * ranges. UiRecorder swaps in the message-box and modal-window hooks for its lifetime and restores
 * the earlier ones when destroyed. WindowControls gathers a window's inputs and pressable buttons
 * once, and fillInputs then writes into those same controls on every round.
 */
#include "reliability/WindowDriver.h"

#include "platform/ui/EditCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShowModal.h"
#include "reliability/WindowTable.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace {

const QStringList& trickyTexts() {
    static const QStringList texts = [] {
        QStringList t{
            "", " ", "　", "0", "-0", "-", "+1", "1.5", "1,000", "1e3", "0x1F", "1 2", "99999", "100000",
            "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807",
            "9223372036854775808", "-9223372036854775809", "99999999999999999999", "922337203685477.5807",
            "1e308", "1e309", "-1e309", "nan", "inf", "１２３", "２００５", "－１", "2005", "1900", "1899", "0000",
            "9999", "10000", "2005/02/29", "2004/02/29", "2005/13/01", "2005-01-01", "#2005/1/1#", "13", "32",
            "31", "29", "12:00", "23:59", "24:00", "25:61", "ab:cd", "99:99", "-1:00", "1:5", ":", "１２：００",
            "00001", "00000", "99999", "99998", "新規登録", "'", "''", "\"", "\\", "%", "_", "*", "?", "[", "]",
            "'; DROP TABLE MainTbl; --", "1; DELETE FROM MiseMst", "' OR '1'='1", "\" OR \"\"=\"",
            "') ; UPDATE KanriTbl SET KanriNo = 1; --", "NULL", "null", "\t", "\n", "\r\n", "a\nb",
            "ﾊﾟﾁｽﾛ", "スロット店", "한국어", "مرحبا", "Ω≈ç√", "e\u0301", "\u200b", "\uFEFF", "\u3000名\u3000"};
        // Texts holding a NUL, control bytes, characters beyond the basic plane, a lone surrogate
        // or long repeats are appended here rather than written as literals in the list above.
        t << QString(QChar(0)) << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("\x01\x02\x1b\x7f")
          << QString::fromUcs4(U"\U0001F3B0\U0001F600") << QString(QChar(0xD800))  // a lone surrogate
          << QString(300, QChar(0x3042)) << QString(400, u'9') << QString(10000, u'x') << QString(51, u'名')
          << QString(201, u'c');
        return t;
    }();
    return texts;
}

const QStringList& plausibleTexts() {
    static const QStringList texts{"2005", "2004", "1", "3", "12", "31", "10", "1000", "500", "-500", "0", "12:00",
                                   "13:30", "1:30", "00001", "00002", "駅前店", "新台", "東京都", "abc", "100"};
    return texts;
}

// Picks one of the nine ranges evenly, then a code point evenly within it, so the ten digits come
// up as often as the whole block starting at 0x4E00. Every bound lies below 0x10000, so the cast
// to char16_t keeps each value.
QChar randomChar(std::mt19937& rnd) {
    static const std::array<std::pair<char32_t, char32_t>, 9> ranges{{
        {u'0', u'9'}, {u'A', u'z'}, {u' ', u'/'}, {0xFF10, 0xFF19}, {0x3041, 0x3096},
        {0x30A1, 0x30FA}, {0x4E00, 0x4FFF}, {0x01, 0x1F}, {0xFF61, 0xFF9F}}};
    const auto& r = ranges[std::uniform_int_distribution<size_t>(0, ranges.size() - 1)(rnd)];
    return QChar(char16_t(std::uniform_int_distribution<unsigned>(r.first, r.second)(rnd)));
}

int pickIndex(std::mt19937& rnd, int size) { return std::uniform_int_distribution<int>(0, size - 1)(rnd); }

}  // namespace

QString RandomText::next() {
    // Six even outcomes: 0 to 2 give an edge-case text (one draw in two), 3 gives a plausible one
    // (one in six), and 4 and 5 give a random string (one in three).
    switch (std::uniform_int_distribution<int>(0, 5)(m_rnd)) {
    case 0:
    case 1:
    case 2:
        return trickyTexts()[pickIndex(m_rnd, int(trickyTexts().size()))];
    case 3:
        return plausible();
    default: {
        QString s;
        // The length comes from 0..20, or from 0..600 on one draw in ten, so most strings are
        // short but some are long; a length of 0 gives an empty string.
        const int n = std::uniform_int_distribution<int>(0, std::bernoulli_distribution(0.1)(m_rnd) ? 600 : 20)(m_rnd);
        for (int i = 0; i < n; ++i) s += randomChar(m_rnd);
        return s;
    }
    }
}

QString RandomText::plausible() { return plausibleTexts()[pickIndex(m_rnd, int(plausibleTexts().size()))]; }

UiRecorder::UiRecorder(std::mt19937& rnd) {
    // Every prompt is recorded before it is answered. Masking the style with 0x7 leaves its button
    // set. An OK-only box always gets Ok. With answerYes(true), OK/Cancel gets Ok and every other
    // set gets Yes. Otherwise a coin flip picks Ok or Cancel, or Yes or No. The hook holds rnd by
    // reference, so the generator must outlive this recorder.
    m_previousBox = setMsgBoxHook([this, &rnd](const QString& prompt, int style, const QString&) {
        m_messages << prompt;
        const int buttons = style & 0x7;
        if (buttons == MsgBoxStyle::OkOnly) return MsgBoxResult::Ok;
        if (m_yes) return buttons == MsgBoxStyle::OkCancel ? MsgBoxResult::Ok : MsgBoxResult::Yes;
        if (buttons == MsgBoxStyle::OkCancel) return std::bernoulli_distribution(0.5)(rnd) ? MsgBoxResult::Ok : MsgBoxResult::Cancel;
        return std::bernoulli_distribution(0.5)(rnd) ? MsgBoxResult::Yes : MsgBoxResult::No;
    });
    // The dialog is never shown; only its object name is kept, and 0 goes back as its result.
    m_previousModal = setShowModalHook([this](QDialog* d) {
        m_opened << d->objectName();
        return 0;
    });
}

UiRecorder::~UiRecorder() {
    setMsgBoxHook(std::move(m_previousBox));
    setShowModalHook(std::move(m_previousModal));
}

// Edits belonging to a combo box or spin box are left out, since the lists are filled through
// setEditText, and so are read-only boxes. Buttons whose object name is in spec.skipped never
// reach buttons.
WindowControls::WindowControls(QWidget* window, const WindowSpec& spec) : m_answering(spec.answering) {
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parent()) && !qobject_cast<QAbstractSpinBox*>(e->parent()) && !e->isReadOnly())
            lines << e;
    lists = window->findChildren<QComboBox*>();
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) ticks << b;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (!spec.skipped.contains(b->objectName())) buttons << b;
}

bool WindowControls::answering(QPushButton* b) const { return m_answering.contains(b->objectName()); }

// Each text box takes one text. A non-empty list that is not editable always gets a random entry.
// An editable one gets an entry one time in four and a typed text otherwise. An empty non-editable
// list is left alone but still counted. The result counts text boxes and lists, not ticks.
int fillInputs(WindowControls& c, std::mt19937& rnd, const std::function<QString()>& text) {
    int filled = 0;
    for (QLineEdit* e : c.lines) {
        e->setText(text());
        ++filled;
    }
    for (QComboBox* l : c.lists) {
        if (l->count() > 0 && (!l->isEditable() || std::bernoulli_distribution(0.25)(rnd))) {
            const int i = pickIndex(rnd, l->count());
            l->setCurrentIndex(i);
            emit l->activated(i);  // a choice with the mouse runs the list's click handler
        } else if (l->isEditable()) {
            l->setEditText(text());
        }
        // Leaving a list runs its completion (balance, play time, weekday) on what was typed.
        if (auto* e = qobject_cast<EditCombo*>(l); e && std::bernoulli_distribution(0.5)(rnd)) emit e->LostFocus();
        ++filled;
    }
    for (QAbstractButton* t : c.ticks)
        if (std::bernoulli_distribution(0.3)(rnd)) t->click();
    return filled;
}
