#pragma once
// A main window started as the user starts it, on a temporary program folder with a fresh
// database, a fixed clock and no other running copy. Tests change the environment or the
// database before start() and read the window's controls by their names afterwards
// (support/InputDriver.h).

#include "main_window/main.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "support/InputDriver.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test, public InputDriver {
protected:
    MainWindowTest() : InputDriver([this] { return window.get(); }) {
        env.prevInstance = [] { return false; };
        env.programFolder = mdb.dir();
        env.now = [this] { return clock; };
        env.endProgram = [this] { ++endCalls; };
    }

    // Creates Tavo.mdb in the program folder.
    void createDatabase() { mdb.create(); }
    // Runs SQL on the database of the program folder.
    void exec(const QString& sql) {
        Db db;
        ASSERT_TRUE(db.open(mdb.path()));
        ASSERT_TRUE(db.exec(sql)) << db.lastError().toStdString();
    }
    main& start() {
        window = std::make_unique<class main>(env);
        return *window;
    }
    // Starts the window and shows it as the active window, as the user sees it.
    main& startShown() {
        start();
        window->show();
        QApplication::setActiveWindow(window.get());
        return *window;
    }
    TempMdb mdb;
    MainEnvironment env;
    QDateTime clock{QDate(2005, 1, 3), QTime(10, 0, 0)};  // a Monday
    int endCalls = 0;
    std::unique_ptr<class main> window;
};
