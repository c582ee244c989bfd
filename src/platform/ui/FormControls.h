#pragma once
// Building the controls of a window in code, placed as on its form: each control gets its
// objectName (the name the handlers and the tests use) and its geometry in pixels.

#include <QRect>
#include <QString>
#include <initializer_list>
#include <optional>
#include <span>

class EditCombo;
class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace FormControls {

template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The name of element i of a control array: "Cmb_M_Date(0)".
QString indexed(const char* name, int i);

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h = 22);
EditCombo* combo(QWidget* parent, const QString& name, int x, int y, int w);
QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int x, int y, int w);
// Writes `text` into `box` whole. A box's length limit only stops typing: a text the
// program writes (a stored value, a result) is never cut to it, as QLineEdit::setText
// would cut it. While the box holds a longer text, typing stops at that text's length;
// the next text the program writes brings the box's own limit back. Every text the
// program writes into a box with a limit goes through here.
void setBoxText(QLineEdit* box, const QString& text);
// The width `box` needs to show `text` whole, its frame, margins and cursor included.
int textBoxWidthFor(const QLineEdit* box, const QString& text);
// A push button that a press of Enter elsewhere in the window does not press.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);
// An option button; its clicked() signal is the classic Click, also when it was already chosen.
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h = 20);
// A frame that groups controls (positions inside it are relative to it); an empty caption
// draws the border alone. Option buttons in one frame exclude each other.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);
// Controls placed left to right in one parent, as on their form: each one that its text
// does not fit (option buttons, labels) is widened, and each control moves right as far as
// needed to stay clear of the one before it. The parent widens to hold the last one.
void fitRow(std::initializer_list<QWidget*> row);
void fitRow(std::span<QWidget* const> row);
// The same for a row of option buttons or check boxes (other controls may stand among
// them): each caption is followed by a gap at least twice the space between a mark and its
// own caption before the next control, so that every mark reads with its own caption and
// never with the one before it. The parent widens to hold the last one.
void fitOptionRow(std::initializer_list<QWidget*> row);
void fitOptionRow(std::span<QWidget* const> row);
// Where an option button or check box draws its mark and its caption's text, in its own
// coordinates (the caption empty when it has none); nothing for any other control.
struct OptionParts {
    QRect mark;
    QRect caption;
};
std::optional<OptionParts> optionParts(const QWidget* option);
// A label in a smaller type, for the notes under a row.
void makeNote(QLabel* label);

// The keyboard order, first to last.
void setKeyboardOrder(std::initializer_list<QWidget*> order);

}  // namespace FormControls
