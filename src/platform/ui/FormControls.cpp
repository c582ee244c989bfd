/*
 * Builds a form's controls in code: each factory creates its widget under the parent, names it
 * through named() and puts it at a fixed pixel geometry, with text boxes and combos 22 px high.
 * fitRow and fitOptionRow then run over controls that are already placed. They widen those whose
 * text needs more room, push each one clear of the one before it, and grow the shared parent.
 * optionParts gives fitOptionRow the style's own rectangles for a mark and its caption. setBoxText
 * keeps a box's first length limit in a dynamic property, so the program's writes never cut a
 * text.
 */
#include "platform/ui/FormControls.h"

#include "platform/ui/EditCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QVariant>
#include <algorithm>

namespace FormControls {

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setGeometry(x, y, w, h);
    return l;
}

EditCombo* combo(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* c = named(new EditCombo(parent), name);
    c->setGeometry(x, y, w, 22);
    return c;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int x, int y, int w) {
    auto* t = named(new QLineEdit(parent), name);
    t->setMaxLength(maxLength);
    t->setGeometry(x, y, w, 22);
    return t;
}

void setBoxText(QLineEdit* box, const QString& text) {
    // The box's own limit is kept beside it the first time the program writes into it.
    static const char* const kTypingLimit = "typingLimit";
    // The property holds the limit from the first call, so later calls ignore a maxLength that an
    // earlier long text raised.
    QVariant limit = box->property(kTypingLimit);
    if (!limit.isValid()) {
        limit = box->maxLength();
        box->setProperty(kTypingLimit, limit);
    }
    // With a stored limit of 10, a 25-character text gives 25 and a 5-character text gives 10.
    const int maxLength = std::max(limit.toInt(), int(text.size()));
    // Raised before the text is written, lowered after: the box never cuts either text.
    if (maxLength >= box->maxLength()) {
        box->setMaxLength(maxLength);
        box->setText(text);
    } else {
        box->setText(text);
        box->setMaxLength(maxLength);
    }
}

int textBoxWidthFor(const QLineEdit* box, const QString& text) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    // The 200 px width is only a sample: only the difference between it and the style's contents
    // rectangle is used, as the frame's share.
    opt.rect = QRect(0, 0, 200, 22);
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const int frame = opt.rect.width() - box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width();
    const QMargins margins = box->textMargins();
    // Besides its frame and text margins, a line edit keeps 2 px on each side of the text
    // and 1 px for the cursor; with less room it scrolls the text.
    return box->fontMetrics().horizontalAdvance(text) + frame + margins.left() + margins.right() + 2 * 2 + 1;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
    auto* o = named(new QRadioButton(caption, parent), name);
    o->setGeometry(x, y, w, h);
    return o;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
    auto* f = named(new QGroupBox(caption, parent), name);
    f->setGeometry(x, y, w, h);
    return f;
}

// The list is viewed as a span, so both overloads share one body.
void fitRow(std::initializer_list<QWidget*> row) { fitRow(std::span<QWidget* const>(row.begin(), row.size())); }

void fitRow(std::span<QWidget* const> row) {
    constexpr int gap = 4;
    QWidget* previous = nullptr;
    for (QWidget* w : row) {
        QRect g = w->geometry();
        // Only option buttons and labels are widened to their size hint, and none is ever
        // narrowed.
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QLabel*>(w)) g.setWidth(std::max(g.width(), w->sizeHint().width()));
        // Previous right edge 59 and gap 4: a control at x 40 moves to 64, while one at x 70 stays
        // where it is.
        if (previous) g.moveLeft(std::max(g.left(), previous->geometry().right() + 1 + gap));
        w->setGeometry(g);
        previous = w;
    }
    // Only the last control decides the parent's width, and the parent only ever grows: a last
    // right edge of 99 needs 108 px.
    if (previous && previous->parentWidget()) {
        QWidget* parent = previous->parentWidget();
        const int needed = previous->geometry().right() + 1 + 2 * gap;
        if (parent->width() < needed) parent->resize(needed, parent->height());
    }
}

std::optional<OptionParts> optionParts(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    // Any control other than a radio button or a check box gives nothing, and callers then treat
    // it as a plain control.
    if (!button || (!radio && !qobject_cast<const QCheckBox*>(w))) return std::nullopt;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.rect = button->rect();
    const QStyle* style = button->style();
    OptionParts parts;
    parts.mark = style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, button);
    if (!button->text().isEmpty()) {
        // The caption is drawn from the left of the contents, centred in their height.
        const QRect contents =
            style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, button);
        const QFontMetrics fm = button->fontMetrics();
        // Contents 20 px high and a font 14 px high put the caption 3 px below the contents' top.
        // Its width is the text's advance, not the width of the contents.
        parts.caption = QRect(contents.left(), contents.top() + (contents.height() - fm.height()) / 2,
                              fm.horizontalAdvance(button->text()), fm.height());
    }
    return parts;
}

void fitOptionRow(std::initializer_list<QWidget*> row) {
    fitOptionRow(std::span<QWidget* const>(row.begin(), row.size()));
}

void fitOptionRow(std::span<QWidget* const> row) {
    constexpr int gap = 4;  // as fitRow between other controls
    QWidget* previous = nullptr;
    int previousEnd = 0, wantedGap = 0;  // where the previous one's drawing ends, and the gap after it
    for (QWidget* w : row) {
        QRect g = w->geometry();
        const std::optional<OptionParts> parts = optionParts(w);
        if (parts || qobject_cast<QLabel*>(w)) g.setWidth(std::max(g.width(), w->sizeHint().width()));
        if (previous) {
            // Subtracting the mark's own offset puts the mark, not the widget's left edge, at the
            // wanted distance.
            const int start = parts ? parts->mark.left() : 0;
            g.moveLeft(std::max({g.left(), previous->geometry().right() + 1 + gap, previousEnd + wantedGap - start}));
        }
        w->setGeometry(g);
        previous = w;
        if (parts && !parts->caption.isEmpty()) {
            previousEnd = g.left() + parts->caption.right() + 1;
            // A caption from x 20 to 59 with a mark ending at 13 gives a spacing of 6 and a wanted
            // gap of 12. With the widget at 10, the drawing ends at 70, so the next option goes to
            // at least 82.
            wantedGap = 2 * (parts->caption.left() - (parts->mark.right() + 1));
        } else {
            // Without a caption, the next control only needs to clear this one's edge, exactly as
            // in fitRow.
            previousEnd = g.right() + 1;
            wantedGap = gap;
        }
    }
    if (previous && previous->parentWidget()) {
        QWidget* parent = previous->parentWidget();
        const int needed = previous->geometry().right() + 1 + 2 * gap;
        if (parent->width() < needed) parent->resize(needed, parent->height());
    }
}

void makeNote(QLabel* label) {
    QFont f = label->font();
    // Scales the point size to 85%, so 9 pt becomes 7.65 pt.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    label->setFont(f);
}

void setKeyboardOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        // Each pair is chained in turn, so a list of one or none changes nothing.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace FormControls
