// The main window's utility buttons open the calculator, the read-me page and the query
// window modally.

#include "main_window/MainWindowFixture.h"
#include "platform/ui/ShowModal.h"

#include <QDialog>
#include <QPushButton>

namespace {

class UtilityLaunchersTest : public MainWindowTest {};

TEST_F(UtilityLaunchersTest, ButtonsOpenTheirWindowsModally) {
    start();
    const struct {
        const char* button;
        const char* window;
        const char* caption;
    } cases[] = {
        {"Cmd_Kankin", "Utility_Kankin", "換金率計算"},
        {"Cmd_ReadMe", "ReadMe", "READ ME"},
        {"Cmd_SqlQuery", "Utility_Sql", "クエリアナライザ"},
        {"Cmd_Setting", "Utility_Setting", "各種設定"},
        {"Cmb_MstSeiri2", "Utility_MstKoukan", "マスタ　管理番号交換"},
    };
    for (const auto& c : cases) {
        QStringList shown;
        const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
            shown << d->objectName() << d->windowTitle();
            // Loaded before it is shown: the calculator's rate lists are filled.
            if (auto* rates = d->findChild<EditCombo*>(QStringLiteral("Cmb_Try1"))) {
                EXPECT_EQ(rates->count(), 10);
            }
            return 0;
        });
        auto* b = control<QPushButton>(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled());
        b->click();
        setShowModalHook(previous);
        EXPECT_EQ(shown, (QStringList{c.window, QString::fromUtf8(c.caption)}));
    }
}

}  // namespace
