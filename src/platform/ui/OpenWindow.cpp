#include "platform/ui/OpenWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>

namespace {

// Swallows Escape once it reaches the window itself, i.e. once no control of the window
// used it (an open list pop-up still closes on Escape; it is no window of ours).
class EscapeKeeper : public QObject {
public:
    explicit EscapeKeeper(QDialog* window) : QObject(window), m_window(window) { setObjectName(name()); }
    static QString name() { return QStringLiteral("KeepOpenOnEscape"); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_window && e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->matches(QKeySequence::Cancel) || key->key() == Qt::Key_Escape) {
                key->accept();
                return true;
            }
        }
        return false;
    }

private:
    QDialog* m_window;
};

}  // namespace

QWidget* activeWindowOfApp() { return QApplication::activeWindow(); }

void KeepOpenOnEscape(QDialog* window) {
    if (!window || window->findChild<QObject*>(EscapeKeeper::name(), Qt::FindDirectChildrenOnly)) return;
    window->installEventFilter(new EscapeKeeper(window));
}
