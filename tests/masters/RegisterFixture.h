#pragma once
// A register window opened as the main window opens it, on a fresh database with the value
// lists filled and every list in code order, a fixed clock and a watched pointer. Tests put
// rows in the database first, open the window, and drive it by the names of its controls.

#include "masters/MasterRegister.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

// The texts of inputs: object name -> text.
using Inputs = std::map<QString, QString>;

class RegisterTest : public ::testing::Test {
public:
    RegisterTest()
        : savedPath(MdbPath), savedOrders{MiseOrder, KisyuOrder, AreaOrder, MakerOrder} {
        MdbPath = mdb.create();
        Set_ListData();
        for (QString* o : {&MiseOrder, &KisyuOrder, &AreaOrder, &MakerOrder}) o->clear();
        previousListener = setPointerListener([this](Pointer p) { pointerLog.push_back(p); });
    }
    ~RegisterTest() override {
        window.reset();
        setPointerListener(std::move(previousListener));
        MdbPath = savedPath;
        MiseOrder = savedOrders[0];
        KisyuOrder = savedOrders[1];
        AreaOrder = savedOrders[2];
        MakerOrder = savedOrders[3];
        setScreenPointer(Pointer::Default);
    }

    void exec(const QString& sql) { execSql(MdbPath, sql); }

    // Makes the window and runs its load step, as OpenWindow does; the window is shown and
    // active so that the focus moves as the user sees it.
    template <class W>
    W& open() {
        window.reset();
        auto w = std::make_unique<W>(nullptr, [this] { return clock; });
        W& ref = *w;
        window = std::move(w);
        window->Form_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
        return ref;
    }

    template <class C>
    C* control(const QString& name) {
        C* c = window->findChild<C*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    EditCombo* combo(const QString& name) { return control<EditCombo>(name); }
    QStringList items(const QString& name) { return combo(name)->Items(); }

    QString text(const QString& name) {
        if (auto* c = window->findChild<EditCombo*>(name)) return c->currentText();
        if (auto* t = window->findChild<QLineEdit*>(name)) return t->text();
        ADD_FAILURE() << "no input " << name.toStdString();
        return {};
    }
    void set(const Inputs& in) {
        for (const auto& [name, t] : in) {
            if (auto* c = window->findChild<EditCombo*>(name)) c->setEditText(t);
            else if (auto* e = window->findChild<QLineEdit*>(name)) e->setText(t);
            else ADD_FAILURE() << "no input " << name.toStdString();
        }
    }
    // The texts of the inputs that `names` holds.
    Inputs texts(const Inputs& names) {
        Inputs out;
        for (const auto& [name, unused] : names) out[name] = text(name);
        return out;
    }

    // The user picks the item of the list whose text is `item`.
    void choose(const QString& list, const QString& item) {
        EditCombo* c = combo(list);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // A button is clicked: it takes the focus first, as under the mouse.
    void press(const QString& button) {
        QPushButton* b = control<QPushButton>(button);
        b->setFocus();
        QApplication::processEvents();
        b->click();
    }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // A check of a window's own inputs: the inputs made wrong, the input that takes the focus
    // and the message; no message when the entry is saved.
    struct CheckCase {
        Inputs wrong;
        const char* focus;
        const char* message;
    };
    // For each case: an empty table, the good inputs, the wrong ones, the register button;
    // then one box, the first failure's message with the warning icon, its focus and nothing
    // stored, or "成功".
    void expectChecks(const Inputs& good, const std::vector<CheckCase>& cases, const QString& button,
                      const QString& table) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.wrong.begin()->second.toStdString());
            exec(QStringLiteral("DELETE FROM %1").arg(table));
            set(good);
            set(c.wrong);
            MsgBoxRecorder boxes;
            press(button);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            if (!c.message) {
                EXPECT_EQ(boxes.prompts()[0], "成功");
                continue;
            }
            EXPECT_EQ(boxes.prompts()[0], QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.boxes()[0].icon(), MsgBoxStyle::Exclamation);
            EXPECT_EQ(focused(), QLatin1String(c.focus));
            EXPECT_TRUE(queryRows(MdbPath, QStringLiteral("SELECT * FROM %1").arg(table)).isEmpty());
        }
    }

    TempMdb mdb;
    QDateTime clock{QDate(2007, 8, 9), QTime(10, 11, 12)};
    std::unique_ptr<MasterRegister> window;
    std::vector<Pointer> pointerLog;

private:
    QString savedPath;
    QString savedOrders[4];
    PointerListener previousListener;
};
