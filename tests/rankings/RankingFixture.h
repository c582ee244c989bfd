#pragma once
// A ranking window opened as the main window opens it, on a fresh database with a few
// masters (one shop without area, one whose area code names no area), recorded message
// boxes and the grids read back by their names.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MousePointer.h"
#include "rankings/RankingFill.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/GridText.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

// The play day of the records whose day the test does not look at.
inline constexpr char kAnyDay[] = "2005-03-07";

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        exec("INSERT INTO AreaMst (AreaCd, AreaName) VALUES ('00001', '北')");
        exec("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd) VALUES ('00001', '駅前', '00001'), "
             "('00002', '港', NULL), ('00003', '裏', '00009')");
        exec("INSERT INTO KisyuMst (KisyuCd, KisyuName) VALUES ('00001', '海物語')");
    }

    void exec(const char* sql) { execSql(MdbPath, QString::fromUtf8(sql)); }

public:
    // Made and loaded as OpenWindow does.
    template <class W>
    W& open() {
        auto w = std::make_unique<W>(nullptr);
        W& ref = *w;
        window = std::move(w);
        ref.Form_Load();
        return ref;
    }

protected:
    FlexGrid& grid(const char* name = "MSHFlexGrid_Kensaku") {
        auto* g = window->findChild<FlexGrid*>(QLatin1String(name));
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    // "１位" .. the place texts of n rows.
    static QStringList places(int n) {
        QStringList out;
        const QString wide = QStringLiteral("０１２３４５６７８９");
        for (int i = 1; i <= n; ++i) {
            QString t;
            for (QChar c : QString::number(i)) t += wide[c.digitValue()];
            out << t + QStringLiteral("位");
        }
        return out;
    }
    // A grid after a fill that listed nothing: its header row and one empty data row,
    // that row chosen.
    static void expectEmpty(const FlexGrid& g, const QStringList& headers) {
        EXPECT_EQ(g.Rows(), 2) << g.objectName().toStdString();
        EXPECT_EQ(rowTexts(g, 0), headers) << g.objectName().toStdString();
        EXPECT_EQ(rowTexts(g, 1), QStringList(headers.size(), QString())) << g.objectName().toStdString();
        EXPECT_EQ(g.Row(), 1) << g.objectName().toStdString();
    }

    TempMdb mdb;
    MsgBoxRecorder boxes;
    std::unique_ptr<QDialog> window;
};

// Makes one column of the play records fail when a query reads it for the record `kanriNo`
// (an SQL error at run time), as a damaged file would: the table is put behind a view.
inline QString FailingColumnSql(const char* column, int kanriNo) {
    const QStringList cols = {"KanriNo", "WorkDate", "Tousi", "Kaisyu", "Syusi", "Kakutoku", "MiseCd", "KisyuCd", "SouGame",
                              "BIG", "REG", "AT", "CT", "WorkTime", "WorkTimeSt", "WorkTimeEd", "Comment", "KousinDate"};
    QStringList select;
    for (const QString& c : cols)
        select << (c == QLatin1String(column)
                       ? QStringLiteral("CASE WHEN KanriNo = %1 THEN abs(-9223372036854775808) ELSE %2 END AS %2")
                             .arg(kanriNo)
                             .arg(c)
                       : c);
    return QStringLiteral("ALTER TABLE MainTbl RENAME TO MainData; CREATE VIEW MainTbl AS SELECT ") +
           select.join(QStringLiteral(", ")) + QStringLiteral(" FROM MainData");
}
