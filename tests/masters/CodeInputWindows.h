#pragma once
// The windows that take a code of another master (the entry page, the correction window,
// the shop, model and event register windows), each opened as its opener opens it, on a
// fresh database, read and driven by the names of their controls. The tests that hold them
// to the rule of such codes share it; each adds its own entries.

#include "events/Ibe_Touroku.h"
#include "main_window/main.h"
#include "masters/Kisyu_Touroku.h"
#include "masters/Mise_Touroku.h"
#include "record_entry/Syusi_Syusei.h"
#include "store/EntryCode.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/GlobalsScope.h"
#include "support/InputDriver.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <type_traits>

// A case's name as a test's name: "entry page, shop" -> "entrypage_shop".
inline std::string CaseName(const char* name) {
    QString n = QString::fromUtf8(name);
    n.remove(u' ').replace(u',', u'_');
    return n.toStdString();
}

class CodeInputWindows : public ::testing::Test, public InputDriver {
public:
    CodeInputWindows() : InputDriver([this] { return window.get(); }) {
        MdbPath = mdb.create();
        setListOrders({}, {}, {}, {});
        Set_ListData();
    }
    ~CodeInputWindows() override {
        window.reset();
        EntryCodeTesting::afterWindowCheck = nullptr;
    }

    // A window made, loaded and shown as its opener does it, active so the focus moves.
    template <class W>
    void show(std::unique_ptr<W> w) {
        window = std::move(w);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    // A register window, or the correction window of the record `kanriNo`.
    template <class W>
    void openDialog(qint32 kanriNo = 0) {
        auto w = std::make_unique<W>(nullptr, [this] { return clock; });
        if constexpr (std::is_same_v<W, Syusi_Syusei>) w->SyuseiKanriNo = kanriNo;
        w->Form_Load();
        show(std::move(w));
    }
    // The main window on its entry page.
    void openMain() {
        MainEnvironment env;
        env.prevInstance = [] { return false; };
        env.programFolder = mdb.dir();
        env.now = [this] { return clock; };
        env.endProgram = [] {};
        show(std::make_unique<class main>(env));
    }

    GlobalsScope globals;
    TempMdb mdb;
    QDateTime clock{QDate(2007, 8, 9), QTime(10, 11, 12)};
    std::unique_ptr<QWidget> window;
};
