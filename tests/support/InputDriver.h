#pragma once
// Drives a window's inputs by their object names as the user does (types into lists and
// text boxes, ticks boxes, picks list items, presses buttons) and reads their texts back.
// A name that names no such control adds a test failure, so a renamed control shows at
// once. Fixtures hand in how to find the window they drive, as they may make it anew.

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

class EditCombo;

// The texts of inputs: object name -> text.
using Inputs = std::map<QString, QString>;

// The user picks the list's item at `index` / whose text is `item`: the list's click
// handler runs, as for a choice with the mouse.
void chooseItem(EditCombo* list, int index);
void chooseItem(EditCombo* list, const QString& item);

class InputDriver {
public:
    explicit InputDriver(std::function<QWidget*()> window) : m_window(std::move(window)) {}
    explicit InputDriver(QWidget* window) : m_window([window] { return window; }) {}

    template <class W>
    W* control(const QString& name) const {
        W* w = m_window()->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    EditCombo* combo(const QString& name) const;

    // The text of a list (as typed or chosen), a text box or a label.
    QString text(const QString& name) const;
    // The texts of the inputs that `names` holds.
    Inputs texts(const Inputs& names) const;
    // Types into a list or a text box (no handler runs, as for a text the program sets);
    // a tick box is ticked by "1" and cleared by any other text.
    void set(const QString& name, const QString& text) const;
    void set(const Inputs& inputs) const;

    void choose(const QString& list, int index) const;
    void choose(const QString& list, const QString& item) const;
    // A press with the mouse: the button takes the focus first, so the input that had it
    // is left (its LostFocus runs) before the click.
    void press(const QString& button) const;
    // A click on the button alone; the focus stays where it was.
    void click(const QString& button) const;
    // The object name of the control that has the focus ("" for none).
    static QString focused();

private:
    std::function<QWidget*()> m_window;
};
