#pragma once
// An editable drop-down list that behaves like the classic combo box: the user may pick an
// item or type any text, typing never adds an item or completes the text, and only a
// choice made by the user (mouse, arrow keys, wheel) runs the Click handler. Texts set by
// the program (setEditText) run no handler, and filling the list leaves the text alone.
// A text wider than the box shows its beginning (a code and a name show the code), except
// while the user types or moves through the text.

#include <QComboBox>
#include <QStringList>

class EditCombo : public QComboBox {
    Q_OBJECT
public:
    explicit EditCombo(QWidget* parent = nullptr);

    QString Text() const { return currentText(); }
    void setText(const QString& text) { setEditText(text); }
    // Adds items at the end; the text shown stays as it was.
    void AddItem(const QString& item);
    void AddItems(const QStringList& items);
    // Removes every item and empties the text.
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    QStringList Items() const;
    void showPopup() override;

signals:
    // The user chose the item with this index.
    void Click(int index);
    // The focus left the list for another control of the program; opening the list's own
    // pop-up or switching to another application is not leaving it.
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The width the pop-up needs to show its widest item whole. Measured at the first
    // opening after the items changed, not at every opening (a model list holds thousands).
    int popupWidth();
    int m_popupWidth = -1;  // -1: not measured since the items changed
    QFont m_measuredFont;

    // Makes the item that the text shows the current one, so that moving through the list
    // starts there; the text and the handlers are left alone.
    void followText();
    // Brings the beginning of the text into view, the cursor at its start: a text selected
    // whole, or an item just picked in the focused list, is selected whole.
    void showTextStart();
};
