// The master page's register buttons open their windows, loaded.

#include "RegisterFixture.h"
#include "main_window/Launchers.h"
#include "platform/ui/ShowModal.h"

#include <QDialog>

namespace {

// Each register button on the master page, at indexes 0, 2, 4 and 6, must be enabled, and its
// click must open exactly one dialog whose code list was already loaded.
TEST_F(RegisterTest, RegisterButtonsOpenTheirWindowsLoaded) {
    QWidget reports, masters, utilities;
    Launchers launchers(&reports, &masters, &utilities, nullptr);
    const struct {
        int index;
        const char* window;
        const char* codeList;
    } cases[] = {
        {0, "Mise_Touroku", "Cmb_M_MiseCd"},
        {2, "Kisyu_Touroku", "Cmb_K_KisyuCd"},
        {4, "Maker_Touroku", "Cmb_MakerCd"},
        {6, "Area_Touroku", "Cmb_AreaCd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_TRUE(launchers.Cmd_Mst_Show[c.index]->isEnabled());
        QStringList shown;
        // Replaces the modal display for the click: records the dialog's object name, checks that
        // its code list holds only "新規登録" (the fresh database has no entries), and returns 0
        // without showing it.
        const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
            shown << d->objectName();
            auto* list = d->findChild<EditCombo*>(QLatin1String(c.codeList));
            EXPECT_NE(list, nullptr);
            if (list) {
                EXPECT_EQ(list->Items(), QStringList{"新規登録"});
            }
            return 0;
        });
        launchers.Cmd_Mst_Show_Click(qint16(c.index));
        setShowModalHook(previous);
        EXPECT_EQ(shown, QStringList{QLatin1String(c.window)});
    }
}

}  // namespace
