#include "platform/ui/LongTextBox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <QValidator>
#include <algorithm>
#include <climits>

namespace {

// Qt's own margins around the text of a line box, in pixels.
constexpr int kHorizontalMargin = 2;
// The characters laid out beyond the width of the line in pixels: a line of the narrowest
// glyphs is filled. Never more than this is laid out or measured at once.
constexpr int kSpareChars = 64;
// The characters on either side of a position that decide where the next character or
// word begins.
constexpr int kAround = 256;
// The characters before the first in view that may show in the margin on the left.
constexpr int kCharsBefore = 4;

int sliceLength(int lineWidth) { return std::max(lineWidth, 1) + kSpareChars; }

// A part of the text laid out as the box shows it: control characters and line separators
// are drawn as blanks, as Qt does.
class Slice {
public:
    Slice(const QString& text, int from, int length, const QFont& font) : m_from(from) {
        QString part = text.mid(from, length);
        for (QChar& c : part)
            if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                c == QChar::ObjectReplacementCharacter)
                c = u' ';
        m_layout.setText(part);
        m_layout.setFont(font);
        QTextOption option = m_layout.textOption();
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        m_layout.endLayout();
    }
    int from() const { return m_from; }
    int to() const { return m_from + int(m_layout.text().size()); }
    // The x of position `pos` of the text (within the slice) from the slice's start.
    int x(int pos) const { return qRound(m_line.cursorToX(pos - m_from)); }
    // The position nearest to `x`; on a character: the one whose glyph holds `x`.
    int at(int x, QTextLine::CursorPosition how = QTextLine::CursorBetweenCharacters) const {
        return m_from + m_line.xToCursor(x, how);
    }
    int previous(int pos) const { return m_from + m_layout.previousCursorPosition(pos - m_from); }
    QTextLayout& layout() { return m_layout; }
    const QTextLayout& layout() const { return m_layout; }
    const QTextLine& line() const { return m_line; }

private:
    int m_from;
    QTextLayout m_layout;
    QTextLine m_line;
};

// `from` moved back off the second half of a surrogate pair.
int wholeChar(const QString& text, int from) {
    return from > 0 && from < text.size() && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate()
               ? from - 1
               : from;
}

// The part of the text drawn when `first` is the first character in view: a few characters
// before it show in the margin on the left, as Qt draws them.
Slice partInView(const QString& text, int first, int lineWidth, const QFont& font) {
    first = std::min(first, int(text.size()));
    const int from = wholeChar(text, std::max(0, first - kCharsBefore));
    return Slice(text, from, std::min(int(text.size()) - from, first - from + sliceLength(lineWidth)), font);
}

// Whether Right and Left end a selection at its own end (as on most desktops) rather than
// move on from the cursor; the platform's keyboard scheme decides, and Qt's own box is asked.
bool arrowsEndTheSelection() {
    static const bool ends = [] {
        QLineEdit probe;
        probe.setText(QStringLiteral("abc"));
        probe.setSelection(2, -2);  // the cursor at 0, the selection to 2
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&probe, &right);
        return probe.cursorPosition() == 2;
    }();
    return ends;
}

}  // namespace

// Told the length of each new text before Qt lays it out: Qt checks a text with the box's
// validator first.
class LongTextBox::LengthWatch : public QValidator {
public:
    explicit LengthWatch(LongTextBox* box) : QValidator(box), m_box(box) {}
    State validate(QString& text, int&) const override {
        m_box->textLengthIs(text.size());
        return Acceptable;
    }

private:
    LongTextBox* m_box;
};

LongTextBox::LongTextBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kLongest);
    setValidator(new LengthWatch(this));
    // Qt repaints only its own cursor and text; the box's own drawing follows every change.
    const auto changed = [this] {
        if (!drawsItself()) return;
        restartBlink();
        update();
    };
    connect(this, &QLineEdit::textChanged, this, changed);
    connect(this, &QLineEdit::cursorPositionChanged, this, changed);
    connect(this, &QLineEdit::selectionChanged, this, changed);
}

void LongTextBox::textLengthIs(qsizetype length) {
    const bool light = length > kLaidOutWhole;
    if (light == drawsItself()) return;
    m_first = m_shift = 0;
    setEchoMode(light ? QLineEdit::NoEcho : QLineEdit::Normal);
    setAttribute(Qt::WA_InputMethodEnabled, !light && !isReadOnly());
    if (light && hasFocus()) restartBlink();
    if (!light) m_blink.stop();
}

QRect LongTextBox::lineRect(const QString& shownPart) const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics fm = fontMetrics();
    const int height = std::max(fm.boundingRect(shownPart).height(), fm.height());
    int top = r.y() + (r.height() - height + 1) / 2;
    if (alignment() & Qt::AlignTop) top = r.y() + 1;
    if (alignment() & Qt::AlignBottom) top = r.y() + r.height() - height - 1;
    return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, height);
}

void LongTextBox::showAt(const QString& text, int pos, int x) {
    const int from = wholeChar(text, std::max(0, pos - sliceLength(x)));
    const Slice back(text, from, pos - from, font());
    const int left = back.x(pos) - x;  // where the line's left edge falls in the slice
    if (left <= 0) {
        m_first = from;
        m_shift = 0;
        return;
    }
    int first = back.at(left, QTextLine::CursorOnCharacter);
    if (back.x(first) > left) first = back.previous(first);
    m_first = first;
    m_shift = left - back.x(first);
}

void LongTextBox::scrollToCursor(const QString& text, int lineWidth) {
    const int n = int(text.size()), cursor = cursorPosition();
    const int first = wholeChar(text, std::min(m_first, n));
    if (first != m_first) m_first = first, m_shift = 0;
    // Left of the line: the cursor goes to its left edge.
    if (cursor < m_first || (cursor == m_first && m_shift > 0)) {
        m_first = cursor;
        m_shift = 0;
        return;
    }
    const Slice ahead(text, m_first, std::min(n - m_first, sliceLength(lineWidth)), font());
    const int cursorX = cursor <= ahead.to() ? ahead.x(cursor) - m_shift : INT_MAX;
    if (cursorX >= lineWidth) {
        // Right of the line: the cursor goes to its last pixel.
        showAt(text, cursor, lineWidth - 1);
    } else if (n <= ahead.to()) {
        // The end of the text stops short of the right edge: it moves there.
        const int used = qRound(ahead.line().naturalTextWidth()) + 1;
        if (used - m_shift < lineWidth) showAt(text, n, ahead.x(n) - used + lineWidth - 1);
    }
}

void LongTextBox::paintEvent(QPaintEvent* e) {
    if (!drawsItself()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Drawn as Qt draws a line box, from the part of the text in view.
    QPainter p(this);
    const QPalette pal = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    p.setClipRect(contents);

    const QString whole = text();
    scrollToCursor(whole, lineRect(QString()).width());
    Slice shown = partInView(whole, m_first, lineRect(QString()).width(), font());
    const QRect line = lineRect(shown.layout().text());
    const QFontMetrics fm = fontMetrics();
    const QPoint topLeft =
        line.topLeft() - QPoint(m_shift + shown.x(m_first), qRound(shown.line().ascent()) - fm.ascent());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::max(selectionStart(), shown.from()), to = std::min(selectionEnd(), shown.to());
        if (from < to) {
            QTextLayout::FormatRange range;
            range.start = from - shown.from();
            range.length = to - from;
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    p.setPen(pal.text().color());
    shown.layout().draw(&p, topLeft, selections, contents);

    const bool cursorShown =
        !hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
    if (hasFocus() && !isReadOnly() && cursorShown && m_blinkOn && cursorPosition() <= shown.to())
        shown.layout().drawCursor(&p, topLeft, cursorPosition() - shown.from(),
                                  style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

int LongTextBox::positionAt(int x) const {
    const QString whole = text();
    const QRect line = lineRect(QString());
    const Slice shown = partInView(whole, m_first, line.width(), font());
    // Left of the line, a position before the first in view: dragging there scrolls back.
    return shown.at(x - line.x() + m_shift + shown.x(std::min(m_first, int(whole.size()))));
}

int LongTextBox::step(int pos, bool forward, QTextLayout::CursorMode mode) const {
    const QString whole = text();
    const int from = wholeChar(whole, std::max(0, pos - kAround));
    const int to = wholeChar(whole, std::min(int(whole.size()), pos + kAround));
    const Slice around(whole, from, to - from, font());
    const QTextLayout& layout = around.layout();
    return from +
           (forward ? layout.nextCursorPosition(pos - from, mode) : layout.previousCursorPosition(pos - from, mode));
}

void LongTextBox::moveCursorTo(int pos, bool mark) {
    if (!mark) {
        setCursorPosition(pos);
        return;
    }
    int anchor = cursorPosition();
    if (hasSelectedText()) anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
    setSelection(anchor, pos - anchor);
}

bool LongTextBox::ownKey(QKeyEvent* e) {
    const int cursor = cursorPosition();
    const bool selected = hasSelectedText(), writable = !isReadOnly();
    const auto next = [&](QTextLayout::CursorMode mode) { return step(cursor, true, mode); };
    const auto previous = [&](QTextLayout::CursorMode mode) { return step(cursor, false, mode); };
    if (e == QKeySequence::MoveToNextChar)
        moveCursorTo(selected && arrowsEndTheSelection() ? selectionEnd() : next(QTextLayout::SkipCharacters), false);
    else if (e == QKeySequence::MoveToPreviousChar)
        moveCursorTo(selected && arrowsEndTheSelection() ? selectionStart() : previous(QTextLayout::SkipCharacters),
                     false);
    else if (e == QKeySequence::SelectNextChar)
        moveCursorTo(next(QTextLayout::SkipCharacters), true);
    else if (e == QKeySequence::SelectPreviousChar)
        moveCursorTo(previous(QTextLayout::SkipCharacters), true);
    else if (e == QKeySequence::MoveToNextWord || e == QKeySequence::SelectNextWord)
        moveCursorTo(next(QTextLayout::SkipWords), e == QKeySequence::SelectNextWord);
    else if (e == QKeySequence::MoveToPreviousWord || e == QKeySequence::SelectPreviousWord)
        moveCursorTo(previous(QTextLayout::SkipWords), e == QKeySequence::SelectPreviousWord);
    else if (e == QKeySequence::Undo || e == QKeySequence::Redo)
        ;  // Qt's undo would empty the whole line here
    else if (e == QKeySequence::Copy)
        copyTo(QClipboard::Clipboard);
    else if (e == QKeySequence::Cut) {
        if (writable && selected) {
            copyTo(QClipboard::Clipboard);
            removeText(selectionStart(), selectionEnd());
        }
    } else if (e == QKeySequence::Paste)
        pasteFrom(QClipboard::Clipboard);
    else if (e == QKeySequence::Delete) {
        if (writable && !selected) removeText(cursor, next(QTextLayout::SkipCharacters));
        if (writable && selected) removeText(selectionStart(), selectionEnd());
    } else if (e == QKeySequence::DeleteEndOfWord || e == QKeySequence::DeleteStartOfWord) {
        // The selection is carried to the word's end or start, then taken away.
        if (writable) {
            const bool after = e == QKeySequence::DeleteEndOfWord;
            moveCursorTo(after ? next(QTextLayout::SkipWords) : previous(QTextLayout::SkipWords), true);
            removeText(selectionStart(), selectionEnd());
        }
    } else if (e == QKeySequence::DeleteEndOfLine || e == QKeySequence::DeleteCompleteLine) {
        if (writable) {
            const int from = e == QKeySequence::DeleteEndOfLine ? cursor : 0;
            setSelection(from, int(text().size()) - from);
            copyTo(QClipboard::Clipboard);
            removeText(from, int(text().size()));
        }
    } else if (selected && writable && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete))
        removeText(selectionStart(), selectionEnd());
    else if (selected && writable && !e->text().isEmpty() && e->text().at(0).isPrint() &&
             !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        insertText(e->text());
    else
        return false;
    return true;
}

void LongTextBox::keyPressEvent(QKeyEvent* e) {
    bool own = false;
    if (drawsItself()) {
        own = ownKey(e);
    } else if (e == QKeySequence::Paste) {
        // A paste may make a short text long: it goes the box's own way from any text.
        pasteFrom(QClipboard::Clipboard);
        own = true;
    }
    if (!own) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    restartBlink();
}

void LongTextBox::insertText(const QString& s) {
    if (isReadOnly()) return;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    if (to - from <= kLaidOutWhole && s.size() <= kLaidOutWhole)
        insert(s);  // Qt's own, with its undo steps
    else
        replaceWhole(from, to, s);
}

void LongTextBox::removeText(int from, int to) {
    if (isReadOnly() || from >= to) return;
    if (to - from <= kLaidOutWhole) {
        setSelection(from, to - from);
        del();  // Qt's own, with its undo steps
    } else {
        replaceWhole(from, to, QString());
    }
}

void LongTextBox::replaceWhole(int from, int to, const QString& s) {
    QString next;
    int cursor = from;
    {
        const QString old = text();
        const QStringView added = QStringView(s).left(std::max<qsizetype>(0, maxLength() - (old.size() - (to - from))));
        next.reserve(old.size() - (to - from) + added.size());
        next.append(QStringView(old).left(from)).append(added).append(QStringView(old).mid(to));
        cursor += int(added.size());
    }
    setText(next);
    next = QString();  // the box holds the only copy
    setCursorPosition(cursor);
    setModified(true);
    emit textEdited(text());
}

void LongTextBox::copyTo(QClipboard::Mode mode) const {
    const QString selected = selectedText();
    if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected, mode);
}

void LongTextBox::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || hasSelectedText()) insertText(pasted);
}

void LongTextBox::mousePressEvent(QMouseEvent* e) {
    if (!drawsItself() || e->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    const QPoint at = e->position().toPoint();
    if (m_sinceDoubleClick.isValid() && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (at - m_doubleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        m_sinceDoubleClick.invalidate();
        selectAll();
        return;
    }
    moveCursorTo(positionAt(at.x()), e->modifiers() & Qt::ShiftModifier);
}

void LongTextBox::mouseMoveEvent(QMouseEvent* e) {
    if (drawsItself() && (e->buttons() & Qt::LeftButton))
        moveCursorTo(positionAt(e->position().toPoint().x()), true);
    else
        QLineEdit::mouseMoveEvent(e);
}

void LongTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the text selected anywhere, as Qt does, in the box's own way.
    if (QGuiApplication::clipboard()->supportsSelection() && e->button() == Qt::MiddleButton && !isReadOnly()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        return;
    }
    if (drawsItself() && e->button() == Qt::LeftButton && QGuiApplication::clipboard()->supportsSelection())
        copyTo(QClipboard::Selection);
    else
        QLineEdit::mouseReleaseEvent(e);
}

void LongTextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!drawsItself() || e->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    // The word under the mouse, its trailing blanks left out, as Qt selects it.
    const QString whole = text();
    const int at = positionAt(e->position().toPoint().x());
    const int start = step(std::min(at + 1, int(whole.size())), false, QTextLayout::SkipWords);
    int end = step(start, true, QTextLayout::SkipWords);
    while (end > at && end > start && whole.at(end - 1).isSpace()) --end;
    setCursorPosition(start);
    moveCursorTo(end, true);
    m_sinceDoubleClick.start();
    m_doubleClickAt = e->position().toPoint();
}

void LongTextBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    // Qt's menu with its entries told apart by their texts; the ones that would lay the whole
    // line out, build an undo step a character, or refuse in this state go the box's own way.
    const auto reroute = [this](QAction* action, auto to) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, to);
    };
    const bool writable = !isReadOnly(), selected = hasSelectedText();
    for (QAction* action : menu->actions()) {
        const QString entry = action->text().section(u'\t', 0, 0);
        if (entry == QLineEdit::tr("&Paste")) {
            reroute(action, [this] { pasteFrom(QClipboard::Clipboard); });
        } else if (!drawsItself()) {
        } else if (entry == QLineEdit::tr("&Undo") || entry == QLineEdit::tr("&Redo")) {
            action->setEnabled(false);
        } else if (entry == QLineEdit::tr("Cu&t")) {
            action->setEnabled(writable && selected);
            reroute(action, [this] {
                copyTo(QClipboard::Clipboard);
                removeText(selectionStart(), selectionEnd());
            });
        } else if (entry == QLineEdit::tr("&Copy")) {
            action->setEnabled(selected);
            reroute(action, [this] { copyTo(QClipboard::Clipboard); });
        } else if (entry == QLineEdit::tr("Delete")) {
            reroute(action, [this] { removeText(selectionStart(), selectionEnd()); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void LongTextBox::dragMoveEvent(QDragMoveEvent* e) {
    if (!drawsItself()) {
        QLineEdit::dragMoveEvent(e);
        return;
    }
    if (!isReadOnly() && e->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        e->acceptProposedAction();
        setCursorPosition(positionAt(e->position().toPoint().x()));
    }
}

void LongTextBox::dropEvent(QDropEvent* e) {
    const QString dropped = e->mimeData()->text();
    // A drop from the box itself (only when dragging out is enabled) is Qt's.
    if (e->source() == this || dropped.isNull() || isReadOnly() ||
        (!drawsItself() && dropped.size() <= kLaidOutWhole && text().size() + dropped.size() <= kLaidOutWhole)) {
        QLineEdit::dropEvent(e);
        return;
    }
    const int at = drawsItself() ? positionAt(e->position().toPoint().x()) : cursorPositionAt(e->position().toPoint());
    setCursorPosition(at);
    e->acceptProposedAction();
    insertText(dropped);
    setSelection(at, cursorPosition() - at);
}

void LongTextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (drawsItself()) restartBlink();
}

void LongTextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_blink.stop();
    if (drawsItself()) update();
}

void LongTextBox::restartBlink() {
    m_blinkOn = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (drawsItself() && hasFocus() && flash >= 2)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void LongTextBox::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(e);
        return;
    }
    m_blinkOn = !m_blinkOn;
    update();
}
