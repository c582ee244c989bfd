#pragma once
// The box a statement is typed into (the query window's two boxes, the query chart
// window's box): Qt's own line box, holding one character more than the longest statement
// that runs (kMaxStatementChars). A longer text, set or pasted, is cut there, so a
// statement too long to run still is one when it is run, and is refused with "エラー"; the
// box never holds more than a statement and a character. Undo, the selections and input
// methods are Qt's own.

#include <QString>

class QLineEdit;
class QWidget;

// The longest text a statement box holds.
extern const int kStatementBoxChars;

// A statement box at (x, y), `w` pixels wide, with its objectName.
QLineEdit* statementBox(QWidget* parent, const QString& name, int x, int y, int w);
