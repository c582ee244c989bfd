// Every caption of every window fits its control in the program's type, whose kana and
// full-width digits are full width: labels, buttons, option buttons, tick boxes and frame
// captions, on every page of the main window. A caption cut at its control's edge, or a
// control standing out of its window, is named.

#include "reliability/WindowTable.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The width a control needs for its caption, 0 for a control without one.
int captionWidth(const QWidget* c, QString& caption) {
    if (const auto* l = qobject_cast<const QLabel*>(c)) {
        if (l->wordWrap() || l->text().isEmpty()) return 0;
        caption = l->text();
        return l->fontMetrics().horizontalAdvance(caption) + 2 * l->margin() + 2 * l->frameWidth();
    }
    if (const auto* b = qobject_cast<const QPushButton*>(c)) {
        caption = b->text();
        return caption.isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(caption) + 8;  // the frame and a margin
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
        caption = b->text();
        return caption.isEmpty() ? 0 : b->sizeHint().width();  // the mark, its spacing and the caption
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(c)) {
        caption = g->title();
        return caption.isEmpty() ? 0 : g->fontMetrics().horizontalAdvance(caption) + 10;
    }
    return 0;
}

TEST(CaptionsFit, EveryCaptionOfEveryWindowFitsItsControl) {
    GlobalsScope globals;
    MsgBoxRecorder boxes;
    TempMdb folder;
    folder.create();
    fillSample(folder.path());
    QStringList faults;
    for (const WindowSpec& spec : allWindows()) {
        const std::unique_ptr<QWidget> window = spec.open(folder.dir());
        window->show();
        QApplication::processEvents();
        QTabWidget* pages = window->findChild<QTabWidget*>();
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages) {
                pages->setCurrentIndex(page);
                QApplication::processEvents();
            }
            for (const QWidget* c : window->findChildren<QWidget*>()) {
                if (!c->isVisible()) continue;
                QString caption;
                const int needed = captionWidth(c, caption);
                if (needed > c->width())
                    faults << QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5")
                                  .arg(QLatin1String(spec.name), c->objectName(), caption)
                                  .arg(needed)
                                  .arg(c->width());
                const QRect r = c->geometry();
                if (needed > 0 && (r.right() >= c->parentWidget()->width() || r.bottom() >= c->parentWidget()->height()))
                    faults << QStringLiteral("%1: %2 \"%3\" stands out of its parent")
                                  .arg(QLatin1String(spec.name), c->objectName(), caption);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
