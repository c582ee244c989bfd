#pragma once
// The event register window opened as the main window opens it, on a fresh database with
// three shops, and driven as the user drives it: texts typed, panels ticked, options
// chosen, buttons pressed (support/InputDriver.h). Rows are read back from the file.

#include "events/Ibe_Touroku.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/InputDriver.h"
#include "support/TempMdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

class IbeTourokuTest : public ::testing::Test, public InputDriver {
public:  // the case tables of the tests drive the window through these
    IbeTourokuTest() : InputDriver([this] { return window.get(); }) {}
    void SetUp() override {
        MdbPath = mdb.create();
        MiseOrder = QString();
        exec("INSERT INTO MiseMst (MiseCd, MiseName, Rank) VALUES ('00001', '駅前', 1), ('00002', 'あおば', 3), "
             "('00003', '港', 2)");
    }
    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }

    // Makes the window and runs its load step, as the opener does.
    Ibe_Touroku& open() {
        window = std::make_unique<Ibe_Touroku>(nullptr, [this] { return clock; });
        window->Form_Load();
        return *window;
    }
    // Shown and active, so that the focus moves as it does for the user.
    Ibe_Touroku& openShown() {
        open();
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        return *window;
    }

    // The common inputs of an event.
    void fill(const QString& code, const QString& shop, const QString& name, const QString& rank = QString(),
              const QString& comment = QString()) {
        set("Cmb_I_IbeCd", code);
        set("Cmb_I_Mise", shop);
        set("Txt_I_IbeName", name);
        set("Txt_I_Rank", rank);
        set("Txt_Comment", comment);
    }
    void tick(int panel) { control<QCheckBox>(QStringLiteral("Chk_I_ID(%1)").arg(panel))->click(); }
    void pick(const char* option, int index) {
        control<QRadioButton>(QStringLiteral("%1(%2)").arg(QLatin1String(option)).arg(index))->click();
    }
    void day(int box, const QString& t) { set(QStringLiteral("Txt_I_ID1(%1)").arg(box), t); }
    // Every column of every event row, in key order.
    QList<QVariantList> rows() { return queryRows(MdbPath, "SELECT * FROM IbentMst ORDER BY IbentCd, EdaCd"); }
    // Event code, rule number, pattern and data of every row, in key order.
    QList<QVariantList> rules() {
        return queryRows(MdbPath, "SELECT IbentCd, EdaCd, Ptn, Data FROM IbentMst ORDER BY IbentCd, EdaCd");
    }

    TempMdb mdb;
    QDateTime clock{QDate(2026, 3, 10), QTime(21, 5, 30)};
    QString clockText = QStringLiteral("2026-03-10 21:05:30");
    std::unique_ptr<Ibe_Touroku> window;
};
