#pragma once
// A main window started as the user starts it, on a temporary program folder with a fresh
// database, a fixed clock and no other running copy. Tests change the environment or the
// database before start() and read the window's controls by their names afterwards.

#include "main_window/main.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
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
    template <class W>
    W* control(const char* name) {
        W* w = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    EditCombo* combo(const char* name) { return control<EditCombo>(name); }
    QString text(const char* name) {
        if (auto* c = window->findChild<EditCombo*>(QLatin1String(name))) return c->currentText();
        if (auto* l = window->findChild<QLineEdit*>(QLatin1String(name))) return l->text();
        if (auto* l = window->findChild<QLabel*>(QLatin1String(name))) return l->text();
        ADD_FAILURE() << "no control " << name;
        return {};
    }

    TempMdb mdb;
    MainEnvironment env;
    QDateTime clock{QDate(2005, 1, 3), QTime(10, 0, 0)};  // a Monday
    int endCalls = 0;
    std::unique_ptr<class main> window;
};
