// Every option button and check box of every window, as the user sees them in the
// program's own type: each mark sits with its own caption, clear of the next option, and
// every caption shows whole inside its window.

#include "MainWindowFixture.h"
#include "events/Ibe_KensakuAll.h"
#include "main_window/Launchers.h"
#include "platform/ui/OpenWindow.h"
#include "platform/ui/ShowModal.h"
#include "support/MsgBoxRecorder.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>
#include <map>

namespace {

// An option as drawn: its mark and the extent of its caption's text, in window coordinates.
struct Drawn {
    QString name;
    QRect mark;
    QRect caption;  // empty for an option without a caption
    int captionWanted = 0, captionRoom = 0;
};

Drawn drawn(QAbstractButton* o, QWidget* window) {
    const bool radio = qobject_cast<QRadioButton*>(o) != nullptr;
    QStyleOptionButton opt;
    opt.initFrom(o);
    opt.text = o->text();
    opt.rect = o->rect();
    const QRect mark =
        o->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, o);
    const QRect contents =
        o->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, o);
    Drawn d;
    d.name = o->objectName();
    const QPoint at = o->mapTo(window, QPoint(0, 0));
    d.mark = mark.translated(at);
    if (!o->text().isEmpty()) {
        // Captions are drawn left-aligned and centred vertically in the contents.
        const QFontMetrics fm = o->fontMetrics();
        d.captionWanted = fm.horizontalAdvance(o->text());
        d.captionRoom = contents.width();
        const int h = fm.height();
        d.caption = QRect(contents.left(), contents.top() + (contents.height() - h) / 2, d.captionWanted, h).translated(at);
    }
    return d;
}

// Distance between two rectangles (0 when they touch or overlap).
double distance(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - (a.right() + 1), a.left() - (b.right() + 1)});
    const int dy = std::max({0, b.top() - (a.bottom() + 1), a.top() - (b.bottom() + 1)});
    return std::hypot(dx, dy);
}

// The faults of one window's option rows, one line each.
QStringList faultsOf(QWidget* window) {
    QStringList faults;
    std::vector<Drawn> options;
    for (QAbstractButton* o : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QRadioButton*>(o) && !qobject_cast<QCheckBox*>(o)) continue;
        if (!o->isVisibleTo(window)) continue;
        options.push_back(drawn(o, window));
        const Drawn& d = options.back();
        if (d.captionWanted > d.captionRoom)
            faults << QStringLiteral("%1: caption cut (%2 of %3 px)").arg(d.name).arg(d.captionRoom).arg(d.captionWanted);
        // Whole inside every frame around it, up to the window.
        for (QWidget* w = o; w != window; w = w->parentWidget())
            if (!w->parentWidget()->rect().contains(w->geometry()))
                faults << QStringLiteral("%1: %2 (%3) reaches out of %4 (width %5)")
                              .arg(d.name, w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                                   w->parentWidget()->objectName())
                              .arg(w->parentWidget()->width());
    }
    for (const Drawn& a : options) {
        if (a.caption.isEmpty()) continue;
        const double own = distance(a.mark, a.caption);
        for (const Drawn& b : options) {
            if (&a == &b || b.caption.isEmpty()) continue;
            // No other caption is nearer the mark than its own; in one row, where the eye
            // pairs a mark with the caption beside it, the one before is twice as far.
            const double other = distance(a.mark, b.caption);
            const bool oneRow = b.caption.top() <= a.mark.bottom() && a.mark.top() <= b.caption.bottom();
            if (other <= own || (oneRow && other < 2 * own))
                faults << QStringLiteral("%1: mark %2 px from its caption, %3 px from the caption of %4")
                              .arg(a.name)
                              .arg(own)
                              .arg(other)
                              .arg(b.name);
            if (a.caption.intersects(b.caption.united(b.mark)))
                faults << QStringLiteral("%1 overlaps %2").arg(a.name, b.name);
        }
    }
    return faults;
}

// In the program's own type, as the user sees the windows.
class OptionRows : public MainWindowTest {
protected:
    OptionRows() { SetDesktopFonts(); }
    ~OptionRows() override { QApplication::setFont(before); }
    QFont before = QApplication::font();
};

// Every window the main window opens, and the rule list the event search opens.
TEST_F(OptionRows, EveryMarkSitsWithItsOwnCaptionClearOfTheNext) {
    createDatabase();
    startShown();
    MsgBoxRecorder boxes;  // what the windows say of an empty file
    std::map<QString, int> optionsSeen;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        d->show();
        QApplication::processEvents();
        optionsSeen[d->objectName()] =
            int(d->findChildren<QRadioButton*>().size() + d->findChildren<QCheckBox*>().size());
        for (const QString& f : faultsOf(d)) ADD_FAILURE() << d->objectName().toStdString() << ": " << f.toStdString();
        d->hide();
        return 0;
    });
    // The launchers of the report, master and utility pages; the two maintenance actions
    // on the file open no window.
    for (int page = 1; page <= 3; ++page)
        for (QPushButton* b : window->TabPages[page]->findChildren<QPushButton*>()) {
            if (!b->isEnabled() || b->objectName() == "Cmd_MdbMade" || b->objectName() == "Cmd_MstSeiri") continue;
            b->click();
        }
    OpenWindow<Ibe_KensakuAll>();
    // Windows with options were seen, all of them.
    for (const char* name : {"Ibe_Touroku", "Ibe_Kensaku", "Ibe_KensakuAll", "Utility_Chart", "Utility_Setting",
                             "Syusi_Week", "Syusi_Mise", "Mise_Kensaku"})
        EXPECT_GT(optionsSeen[QString::fromLatin1(name)], 0) << name;
    setShowModalHook(previous);
}

}  // namespace
