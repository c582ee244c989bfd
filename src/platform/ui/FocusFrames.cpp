#include "platform/ui/FocusFrames.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FocusFramesAtOnce : public QObject {
public:
    static QString name() { return QStringLiteral("ShowFocusFramesAtOnce"); }
    explicit FocusFramesAtOnce(QObject* parent) : QObject(parent) { setObjectName(name()); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A window's first showing comes before any focus in it; the focus is caught as well
        // for a window shown before the filter was there.
        if ((e->type() == QEvent::Show || e->type() == QEvent::FocusIn) && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            // The styles read this mark of the window to draw focus frames.
            if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

}  // namespace

void ShowFocusFramesAtOnce() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(FocusFramesAtOnce::name(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new FocusFramesAtOnce(app));
}
