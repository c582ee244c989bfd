/*
 * Drives a window's controls by object name. Every lookup calls the window function given to
 * InputDriver, so a window made anew is found again on each call. Texts are read and set according
 * to the widget's kind: combo box, line edit, label or checkable button. List choices go through
 * chooseItem, and press differs from click by moving the focus to the button first.
 */
#include "support/InputDriver.h"

#include "platform/ui/EditCombo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void chooseItem(EditCombo* list, int index) {
    list->setCurrentIndex(index);
    // Qt emits activated only on a choice made by the user, not on setCurrentIndex. It is emitted
    // here so the list's handler runs as for a mouse choice.
    emit list->activated(index);
}

void chooseItem(EditCombo* list, const QString& item) {
    const int i = list->findText(item);
    // ASSERT_GE leaves only this function, so the failure is recorded and no item is chosen.
    ASSERT_GE(i, 0) << item.toStdString();
    chooseItem(list, i);
}

EditCombo* InputDriver::combo(const QString& name) const { return control<EditCombo>(name); }

QString InputDriver::text(const QString& name) const {
    QWidget* w = m_window()->findChild<QWidget*>(name);
    // An unknown name yields a null widget, which every qobject_cast rejects, so it reaches the
    // failure below.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    ADD_FAILURE() << "no input " << name.toStdString();
    return {};
}

Inputs InputDriver::texts(const Inputs& names) const {
    Inputs out;
    // Only the keys of `names` are used and their values are ignored, so the same map that set the
    // inputs can read them back.
    for (const auto& [name, unused] : names) out[name] = text(name);
    return out;
}

void InputDriver::set(const QString& name, const QString& text) const {
    QWidget* w = m_window()->findChild<QWidget*>(name);
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        b->setChecked(text == QLatin1String("1"));
    else
        ADD_FAILURE() << m_window()->objectName().toStdString() << ": no input " << name.toStdString();
}

void InputDriver::set(const Inputs& inputs) const {
    for (const auto& [name, t] : inputs) set(name, t);
}

void InputDriver::choose(const QString& list, int index) const { chooseItem(combo(list), index); }

void InputDriver::choose(const QString& list, const QString& item) const { chooseItem(combo(list), item); }

void InputDriver::click(const QString& button) const { control<QPushButton>(button)->click(); }

void InputDriver::press(const QString& button) const {
    QPushButton* b = control<QPushButton>(button);
    b->setFocus();
    // Processing events delivers the focus change, so the control that had the focus handles
    // leaving it before the click runs.
    QApplication::processEvents();
    b->click();
}

QString InputDriver::focused() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
