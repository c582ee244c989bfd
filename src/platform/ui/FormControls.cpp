#include "platform/ui/FormControls.h"

#include "platform/ui/EditCombo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

void makeNote(QLabel* label) {
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    label->setFont(f);
}

void setKeyboardOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace FormControls
