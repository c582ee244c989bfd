#pragma once
// Drives a window the way an impatient user would: types texts into every input, picks
// list entries, ticks boxes and presses buttons, and records what the window answers.

#include "platform/ui/MousePointer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShowModal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
struct WindowSpec;

// Texts a user might type, and texts a user should not be able to break anything with:
// mixed scripts, control characters, very long texts, quotes and SQL, and texts that look
// like dates, times and numbers at their limits.
class RandomText {
public:
    explicit RandomText(std::mt19937& rnd) : m_rnd(rnd) {}
    QString next();
    // Only texts that could be meant: numbers, dates, times, codes, names.
    QString plausible();

private:
    std::mt19937& m_rnd;
};

// Records every message box (choices answered at random) and every window opened modally
// (not shown; the opener gets 0 as if it was closed at once), and restores the previous
// hooks when it goes.
class UiRecorder {
public:
    explicit UiRecorder(std::mt19937& rnd);
    ~UiRecorder();
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    const QStringList& messages() const { return m_messages; }
    // Every question answered Yes until set back (an accepted entry must reach the file).
    void answerYes(bool yes) { m_yes = yes; }
    const QStringList& opened() const { return m_opened; }

private:
    QStringList m_messages;
    QStringList m_opened;
    bool m_yes = false;
    MsgBoxHook m_previousBox;
    ShowModalHook m_previousModal;
};

// The controls of a window that a user can type into or press.
struct WindowControls {
    explicit WindowControls(QWidget* window, const WindowSpec& spec);
    QList<QLineEdit*> lines;       // free-standing text boxes, not the edits inside lists
    QList<QComboBox*> lists;       // every drop-down list
    QList<QAbstractButton*> ticks; // check boxes and option buttons
    QList<QPushButton*> buttons;   // the buttons the tests press
    bool answering(QPushButton* b) const;

private:
    QStringList m_answering;
};

// Types into every input: a text from `text` into each box and editable list, or (now and
// then) picks a list entry, and leaves some lists (their LostFocus); clicks some ticks.
// Returns the number of inputs filled.
int fillInputs(WindowControls& c, std::mt19937& rnd, const std::function<QString()>& text);
