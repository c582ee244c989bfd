#pragma once
// A register window opened as the main window opens it, on a fresh database with the value
// lists filled and every list in code order, a fixed clock and a watched pointer. Tests put
// rows in the database first, open the window, and drive it by the names of its controls
// (support/InputDriver.h).

#include "masters/MasterRegister.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MousePointer.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/DbRows.h"
#include "support/InputDriver.h"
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

class RegisterTest : public ::testing::Test, public InputDriver {
public:
    RegisterTest()
        : InputDriver([this] { return window.get(); }),
          savedPath(MdbPath),
          savedOrders{MiseOrder, KisyuOrder, AreaOrder, MakerOrder} {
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

    QStringList items(const QString& name) { return combo(name)->Items(); }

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
