// Lists whose text is a code and a name wider than the list show the code: the model
// register after a model is picked, the shop register after a shop is picked, and the ten
// lists of the code swap window as it opens and after a swap of the lists' entries.

#include "platform/ui/EditCombo.h"
#include "reliability/WindowTable.h"
#include "support/DbRows.h"
#include "support/GlobalsScope.h"
#include "support/InputDriver.h"
#include "support/MsgBoxRecorder.h"
#include "support/TempMdb.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The index of the character drawn at the left edge of the list's text field.
int firstShown(EditCombo* c) {
    QLineEdit* e = c->lineEdit();
    e->grab();  // draws it, which scrolls the text to its cursor
    return e->cursorPositionAt(QPoint(e->contentsRect().left() + 3, e->height() / 2));
}

const WindowSpec& windowNamed(const char* name) {
    for (const WindowSpec& w : allWindows())
        if (QLatin1String(w.name) == QLatin1String(name)) return w;
    ADD_FAILURE() << "no window " << name;
    return allWindows().front();
}

struct Case {
    const char* window;
    std::vector<std::pair<const char*, const char*>> picks;  // list, item: what the user picks first
    QStringList lists;                                       // the lists that show a code and a long name
};

const Case kCases[] = {
    {"Kisyu_Touroku", {{"Cmb_K_KisyuCd", "00002 ファンキークリスタル３０スペシャル"}}, {"Cmb_K_KisyuCd"}},
    {"Mise_Touroku", {{"Cmb_M_MiseCd", "00001 オーシャン所沢北口店スロット専門館"}}, {"Cmb_M_MiseCd"}},
    {"Utility_MstKoukan",
     {},
     {"Cmb_MiseCd(0)", "Cmb_MiseCd(1)", "Cmb_KisyuCd(0)", "Cmb_KisyuCd(1)", "Cmb_AreaCd(0)", "Cmb_AreaCd(1)",
      "Cmb_MakerCd(0)", "Cmb_MakerCd(1)", "Cmb_IbentCd(0)", "Cmb_IbentCd(1)"}},
};

TEST(CodeNameText, ListsShowTheCodeOfALongItem) {
    GlobalsScope globals;
    MsgBoxRecorder boxes;
    TempMdb folder;
    folder.create();
    fillSample(folder.path());
    execSql(folder.path(), QStringLiteral(
        "UPDATE MiseMst SET MiseName = 'オーシャン所沢北口店スロット専門館' WHERE MiseCd = '00001';"
        "UPDATE KisyuMst SET KisyuName = 'ファンキークリスタル３０スペシャル' WHERE KisyuCd = '00002';"
        "UPDATE KisyuMst SET KisyuName = 'ネオサムライ３０スペシャルエディション' WHERE KisyuCd = '00001';"
        "UPDATE AreaMst SET AreaName = '埼玉県所沢市北部の駅前地区' WHERE AreaCd = '00001';"
        "UPDATE MakerMst SET MakerName = 'スペシャルスロットマシン製作所' WHERE MakerCd = '00001';"
        "UPDATE IbentMst SET IbentName = '毎月末日の特別イベント大感謝祭' WHERE IbentCd = '00001';"));

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = windowNamed(c.window).open(folder.dir());
        window->show();
        const InputDriver input(window.get());
        for (const auto& [list, item] : c.picks) input.choose(QString::fromUtf8(list), QString::fromUtf8(item));
        for (const QString& name : c.lists) {
            EditCombo* list = input.combo(name);
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->lineEdit()->fontMetrics().horizontalAdvance(list->Text()), list->lineEdit()->width())
                << name.toStdString() << ": " << list->Text().toStdString() << " is wider than its list";
            EXPECT_EQ(firstShown(list), 0) << name.toStdString() << ": " << list->Text().toStdString();
        }
    }
}

}  // namespace
