#include "platform/ui/EnterKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterPressesFocusedButton : public QObject {
public:
    static QString name() { return QStringLiteral("PressFocusedButtonOnEnter"); }
    explicit EnterPressesFocusedButton(QObject* parent) : QObject(parent) { setObjectName(name()); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled()) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // The keypad's Enter carries the keypad flag; Enter with Ctrl, Shift or Alt is
        // some other command and stays the window's.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        key->accept();
        // A held key presses once: repeats would save the same record again and again.
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

void PressFocusedButtonOnEnter() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(EnterPressesFocusedButton::name(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new EnterPressesFocusedButton(app));
}
