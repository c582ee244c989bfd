#include "utility/StatementBox.h"

#include "platform/db/StatementGuard.h"
#include "platform/ui/FormControls.h"

#include <QLineEdit>

const int kStatementBoxChars = int(kMaxStatementChars) + 1;

QLineEdit* statementBox(QWidget* parent, const QString& name, int x, int y, int w) {
    return FormControls::textBox(parent, name, kStatementBoxChars, x, y, w);
}
