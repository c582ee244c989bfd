// Every caption of every window fits its control in the program's type, whose kana and
// full-width digits are full width: labels, buttons, option buttons, tick boxes and frame
// captions, on every page of the main window. A caption cut at its control's edge, or a
// control standing out of its window, is named. Nor does the text of any of them run under
// (or over) another control: the text as it is drawn, its width in its font placed by its
// alignment, is held against what every other control draws, in every window the main
// window's buttons open and in every window those open in turn.

#include "reliability/WindowTable.h"
#include "main_window/Launchers.h"
#include "main_window/main.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShowModal.h"
#include "support/GlobalsScope.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <functional>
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

// Where a control draws its caption's text, in its own coordinates; empty for a control
// without a caption.
QRect drawnText(const QWidget* c) {
    if (const auto* l = qobject_cast<const QLabel*>(c)) {
        if (l->text().isEmpty()) return {};
        if (l->wordWrap()) return l->contentsRect();
        const int m = l->margin();
        const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        return l->fontMetrics().boundingRect(room, int(align), l->text());
    }
    if (const std::optional<FormControls::OptionParts> parts = FormControls::optionParts(c)) return parts->caption;
    if (const auto* b = qobject_cast<const QPushButton*>(c)) {
        if (b->text().isEmpty()) return {};
        return b->fontMetrics().boundingRect(b->rect(), Qt::AlignCenter | Qt::TextShowMnemonic, b->text());
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(c)) {
        if (g->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
        return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    }
    return {};
}

// What a control paints, in its window's coordinates: a label its text, an option button
// its mark and caption, a frame its border and caption; any other control its whole place.
QList<QRect> paintedParts(const QWidget* w, const QWidget* window) {
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    if (qobject_cast<const QLabel*>(w)) return {drawnText(w).translated(at)};
    if (const std::optional<FormControls::OptionParts> parts = FormControls::optionParts(w))
        return {parts->mark.translated(at), parts->caption.translated(at)};
    if (qobject_cast<const QGroupBox*>(w)) {
        const QRect r = w->rect().translated(at);
        const int edge = 2;
        return {drawnText(w).translated(at), QRect(r.left(), r.top(), r.width(), edge), QRect(r.left(), r.bottom() - edge + 1, r.width(), edge),
                QRect(r.left(), r.top(), edge, r.height()), QRect(r.right() - edge + 1, r.top(), edge, r.height())};
    }
    return {w->rect().translated(at)};
}

// A control of the window's own (named by the window), not a part a Qt widget makes inside.
bool isControl(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The texts of the shown controls of `window` that another shown control covers or that
// stand out of the window, as "window: control "text" under other".
QStringList coveredTexts(const QString& name, QWidget* window) {
    QStringList faults;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (const QWidget* c : all) {
        if (!c->isVisible()) continue;
        const QRect text = drawnText(c).translated(c->mapTo(window, QPoint(0, 0)));
        if (text.isEmpty()) continue;
        const QString caption = qobject_cast<const QLabel*>(c)     ? qobject_cast<const QLabel*>(c)->text()
                                : qobject_cast<const QGroupBox*>(c) ? qobject_cast<const QGroupBox*>(c)->title()
                                                                    : qobject_cast<const QAbstractButton*>(c)->text();
        if (!window->rect().contains(text))
            faults << QStringLiteral("%1: %2 \"%3\" runs out of the window").arg(name, c->objectName(), caption);
        // A frame's own controls may cover its caption; any other control's parts are its own.
        const bool ownsControls = qobject_cast<const QGroupBox*>(c) != nullptr;
        for (const QWidget* w : all) {
            if (w == c || !w->isVisible() || !isControl(w) || w->isAncestorOf(c)) continue;
            if (!ownsControls && c->isAncestorOf(w)) continue;
            // A control inside another one counts as part of it, unless that one is a frame
            // (which paints only its border) or the captioned control's own ancestor.
            bool inner = false;
            for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (isControl(p) && !p->isAncestorOf(c) && p != c && !qobject_cast<const QGroupBox*>(p)) inner = true;
            if (inner) continue;
            for (const QRect& part : paintedParts(w, window))
                if (part.intersects(text)) {
                    const QRect overlap = part.intersected(text);
                    faults << QStringLiteral("%1: %2 \"%3\" (x %4..%5, y %6..%7) runs under %8 (x %9..%10) by %11 x %12 px")
                                  .arg(name, c->objectName(), caption)
                                  .arg(text.left()).arg(text.right()).arg(text.top()).arg(text.bottom())
                                  .arg(w->objectName())
                                  .arg(part.left()).arg(part.right())
                                  .arg(overlap.width()).arg(overlap.height());
                    break;
                }
        }
    }
    return faults;
}

// Every caption of the shown controls of `window` that is cut at its control's edge, stands
// out of its parent, or runs under another control.
QStringList textFaults(const QString& name, QWidget* window) {
    QStringList faults = coveredTexts(name, window);
    for (const QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisible()) continue;
        QString caption;
        const int needed = captionWidth(c, caption);
        if (needed > c->width())
            faults << QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5").arg(name, c->objectName(), caption).arg(needed).arg(c->width());
        const QRect r = c->geometry();
        if (needed > 0 && (r.right() >= c->parentWidget()->width() || r.bottom() >= c->parentWidget()->height()))
            faults << QStringLiteral("%1: %2 \"%3\" stands out of its parent").arg(name, c->objectName(), caption);
    }
    return faults;
}

// Runs `check` on each page of a window with tab pages (once on a window without).
void onEveryPage(QWidget* window, const std::function<void()>& check) {
    QTabWidget* pages = window->findChild<QTabWidget*>();
    for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
        if (pages) pages->setCurrentIndex(page);
        QApplication::processEvents();
        check();
    }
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
        onEveryPage(window.get(), [&] { faults << textFaults(QLatin1String(spec.name), window.get()); });
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every window the main window's buttons open, and every window that those open through
// their buttons (details, charts, the correction of a record, the list of all events), in
// the layouts they can take, is checked as it opens.
TEST(CaptionsFit, NoCaptionIsCutOrCoveredInAnyWindowTheLaunchersOpen) {
    GlobalsScope globals;
    MsgBoxRecorder boxes;
    TempMdb folder;
    folder.create();
    fillSample(folder.path());
    // A record of today, so that the day list (which opens on today) lists one to correct.
    PlayRecord(QDate::currentDate()).kanriNo(9).syusi(1000).tousi(1000).kaisyu(2000)
        .miseCd("00001").kisyuCd("00001").storeIn(folder.path());

    QStringList faults;
    QSet<QString> reached;
    // The buttons by which a window opens another one.
    const QStringList openers{"Cmd_Detail", "Cmd_Chart", "Cmd_Syusei", "Cmd_AllData"};
    std::function<void(QWidget*)> visit = [&](QWidget* w) {
        const QString name = w->objectName();
        w->show();
        onEveryPage(w, [&] { faults << textFaults(name, w); });
        if (auto* resize = w->findChild<QPushButton*>(QStringLiteral("Cmd_Resize"))) {
            // The large layout, as when the user draws the window taller.
            const QSize normal = w->size();
            w->resize(1000, 720);
            QApplication::processEvents();
            faults << textFaults(name + QStringLiteral(" (") + resize->text() + QLatin1Char(')'), w);
            w->resize(normal);
            QApplication::processEvents();
        }
        if (reached.contains(name)) return;
        reached.insert(name);
        for (const QString& opener : openers)
            if (auto* b = w->findChild<QPushButton*>(opener); b && b->isVisible() && b->isEnabled()) b->click();
    };
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        visit(d);
        return 0;
    });
    const std::unique_ptr<QWidget> mainWindow = allWindows().front().open(folder.dir());
    visit(mainWindow.get());
    const Launchers* l = mainWindow->findChild<Launchers*>();
    ASSERT_NE(l, nullptr);
    std::vector<QPushButton*> launchers(l->Cmd_Kensaku_Show.begin(), l->Cmd_Kensaku_Show.end());
    launchers.insert(launchers.end(), l->Cmd_Mst_Show.begin(), l->Cmd_Mst_Show.end());
    launchers.insert(launchers.end(), {l->Cmd_ReadMe, l->Cmd_Setting, l->Cmd_Kankin, l->Cmb_MstSeiri2, l->Cmd_SqlQuery,
                                       l->Cmd_Chart});
    for (QPushButton* b : launchers)
        if (b->isEnabled()) b->click();
    setShowModalHook(previous);

    // The walk reached the windows behind windows: the weekday detail's chart (through the
    // weekday report and its detail) and the correction of a record (through the day list).
    EXPECT_TRUE(reached.contains(QStringLiteral("Syusi_WeekDChart")));
    EXPECT_TRUE(reached.contains(QStringLiteral("Syusi_Syusei")));
    EXPECT_TRUE(reached.contains(QStringLiteral("Ibe_KensakuAll")));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
