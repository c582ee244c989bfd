#include "utility/StatementBox.h"

#include "platform/dialect/JetSql.h"
#include "platform/ui/FormControls.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <utility>
#ifdef __linux__
#include <malloc.h>
#endif

const int kStatementBoxChars = int(kMaxStatementChars) + 1;

namespace {

// Once the window that held a box is gone, the memory its line took goes back to the
// system. A full box lays its 64,001 characters out anew at every edit (a few megabytes
// each time), and the allocator would otherwise keep some of those layouts after the
// window has closed. Done once for the boxes of one window, after they are all gone.
void giveBackAfterClosing(QLineEdit* box) {
#ifdef __linux__
    static bool due = false;
    QObject::connect(box, &QObject::destroyed, QCoreApplication::instance(), [] {
        if (std::exchange(due, true)) return;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            due = false;
            malloc_trim(0);
        });
    });
#else
    Q_UNUSED(box);
#endif
}

}  // namespace

QLineEdit* statementBox(QWidget* parent, const QString& name, int x, int y, int w) {
    QLineEdit* box = FormControls::textBox(parent, name, kStatementBoxChars, x, y, w);
    giveBackAfterClosing(box);
    return box;
}
