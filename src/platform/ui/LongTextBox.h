#pragma once
// A one-line text box that holds a text of millions of characters whole and stays light.
//
// A plain line box lays its whole text out as one line (some 36 bytes a character, kept while
// the text is there) and prepares every glyph of it when it paints: a text of 33 million
// characters takes it past 2 GB before anything else happens. This box is a QLineEdit and
// behaves exactly as one while its text has up to kLaidOutWhole characters. Past that it shows
// the text itself: Qt's line is emptied (the box's echo mode becomes NoEcho, which frees the
// laid-out line and lays out nothing further) before Qt lays the longer text out, and the box
// lays out and draws only the characters around the part in view. The text itself is held
// once, unchanged, and text(), setText(), insert() and the signals are Qt's own.
//
// In that state the box keeps the frame, the font, the scrolling that keeps the cursor in
// view, the selection, the cursor, the keys that move, select, delete and type, copy, cut and
// paste (keys, context menu, the middle button), the mouse and drops. Not kept there: undo and
// redo (Qt's would empty the whole line in this state), input methods, and any alignment
// other than the left. Edits of more than kLaidOutWhole characters at once (a paste, a drop,
// a selection deleted or typed over) replace the text in one step and drop the undo history,
// as Qt would keep one undo step for each of their characters (some 20 bytes a character);
// the program's own calls of insert() and paste() are Qt's and keep them. The box's validator
// and echo mode are its own.

#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QTextLayout>

class LongTextBox : public QLineEdit {
    Q_OBJECT
public:
    // The most characters the box holds unless told otherwise (Qt's own default is 32,767).
    static constexpr int kLongest = 32767 * 1024;
    // The longest text that Qt lays out and draws as its own: some 4.5 MiB of layout, and a
    // key typed into it is answered within some 30 ms.
    static constexpr int kLaidOutWhole = 128 * 1024;

    explicit LongTextBox(QWidget* parent = nullptr);

    // True while the box draws its text itself (it holds more than kLaidOutWhole characters).
    bool drawsItself() const { return echoMode() == QLineEdit::NoEcho; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    class LengthWatch;
    friend class LengthWatch;
    // Called with the length of every new text before Qt lays it out.
    void textLengthIs(qsizetype length);

    // Where the line's text goes: the contents less the margins, as Qt places it.
    QRect lineRect(const QString& shownPart) const;
    // Moves the first character in view (and the pixels of it scrolled out) the way Qt
    // scrolls its line: the cursor stays in view, and the end of the text never stops short
    // of the right edge.
    void scrollToCursor(const QString& text, int lineWidth);
    // The first character and scroll that put position `pos` at `x` pixels from the line's left.
    void showAt(const QString& text, int pos, int x);
    // The position under `x` (in the box's coordinates) in the part in view.
    int positionAt(int x) const;
    // The position a character or a word on from `pos`.
    int step(int pos, bool forward, QTextLayout::CursorMode mode) const;
    // Moves the cursor to `pos`; `mark` extends the selection to it, as Qt does.
    void moveCursorTo(int pos, bool mark);
    // The key moves, deletes, copies, cuts or pastes in the box's own way; false for the rest.
    bool ownKey(QKeyEvent* e);

    // Puts `s` in place of the selection (or at the cursor), cut to the room the limit leaves.
    void insertText(const QString& s);
    // Removes the characters [from, to).
    void removeText(int from, int to);
    // Replaces the characters [from, to) with `s` as one new text, the cursor after `s`.
    void replaceWhole(int from, int to, const QString& s);
    void copyTo(QClipboard::Mode mode) const;
    void pasteFrom(QClipboard::Mode mode);

    // The cursor blinks while the box draws itself and has the focus.
    void restartBlink();
    void timerEvent(QTimerEvent* e) override;

    int m_first = 0;       // the first character in view while the box draws itself
    int m_shift = 0;       // the pixels of it scrolled out of view on the left
    bool m_blinkOn = true;
    QBasicTimer m_blink;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickAt;
};
