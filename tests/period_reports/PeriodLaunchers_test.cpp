/*
 * Checks that two report-page buttons of the main window each open one report window, already
 * filled, with no message box on the way; the modal hook stands in for showing the window.
 */
#include "main_window/Launchers.h"
#include "main_window/MainWindowFixture.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ShowModal.h"
#include "support/MsgBoxRecorder.h"

#include <QDialog>
#include <QPushButton>

namespace {

class PeriodLauncherTest : public MainWindowTest {};

// The year and weekday buttons of the report page open their windows, each filled once.
TEST_F(PeriodLauncherTest, ReportPageButtonsOpenTheYearAndWeekdayReports) {
    createDatabase();
    main& w = start();
    const struct {
        const char* button;
        const char* window;
        int balanceCol;
        const char* firstBalance;
    } cases[] = {
        {"Cmd_Kensaku_Show(2)", "Syusi_Year", 1, "-----"},
        {"Cmd_Kensaku_Show(3)", "Syusi_Week", 2, "0円"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MsgBoxRecorder recorded;
        std::vector<QString> shown;
        // Instead of running the window, the hook notes its name and the first data row's balance
        // cell, then returns 0; the previous hook goes back right after the click.
        const ShowModalHook before = setShowModalHook([&](QDialog* d) {
            const FlexGrid* g = d->findChild<FlexGrid*>("MSHFlexGrid_Kensaku");
            shown.push_back(d->objectName() + u':' + (g ? g->TextMatrix(1, c.balanceCol) : QString()));
            return 0;
        });
        w.findChild<QPushButton*>(c.button)->click();
        setShowModalHook(before);
        EXPECT_EQ(shown, std::vector<QString>{QString::fromUtf8(c.window) + u':' + QString::fromUtf8(c.firstBalance)});
        EXPECT_TRUE(recorded.prompts().isEmpty());
    }
}

}  // namespace
