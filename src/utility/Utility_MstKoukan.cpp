#include "utility/Utility_MstKoukan.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/CodeText.h"
#include "store/Globals.h"
#include "store/Koukan.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace FormControls;

namespace {

struct RowTexts {
    const char* label;        // "Lbl_MiseMst"
    const char* caption;      // "店マスタ"
    const char* list;         // "Cmb_MiseCd"
    const char* button;       // "Cmb_MiseMst"
    const char* buttonText;   // "店マスタ交換"
    const char* sameEntry;    // both lists name the same entry
    const char* notANumber;   // a code that is no five-digit code
    const char* codeWord;     // "店コード": the question names each code after it
    qint16 (*swap)(const QString&, const QString&, const QString&);
};

const RowTexts kRows[Utility_MstKoukan::RowCount] = {
    {"Lbl_MiseMst", "店マスタ", "Cmb_MiseCd", "Cmb_MiseMst", "店マスタ交換", "同じ店を選択しています。",
     "＜店コード＞　数字？", "店コード", Koukan_MiseCd},
    {"Lbl_AreaMst", "地域マスタ", "Cmb_AreaCd", "Cmb_AreaMst", "地域マスタ交換", "同じ地域を選択しています。",
     "＜地域コード＞　数字？", "地域コード", Koukan_AreaCd},
    {"Lbl_KisyuMst", "機種マスタ", "Cmb_KisyuCd", "Cmd_KisyuMst", "機種マスタ交換", "同じ機種を選択しています。",
     "＜機種コード＞　数字？", "機種コード", Koukan_KisyuCd},
    {"Lbl_MakerMst", "メーカーマスタ", "Cmb_MakerCd", "Cmb_MakerMst", "メーカーマスタ交換",
     "同じメーカーを選択しています。", "＜メーカーコード＞　数字？", "メーカーコード", Koukan_MakerCd},
    {"Lbl_IbentMst", "イベントマスタ", "Cmb_IbentCd", "Cmd_IbentMst", "イベントマスタ交換",
     "同じイベントを選択しています。", "＜イベントコード＞　数字？", "イベントコード", Koukan_IbentCd},
};

QString utf8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

Utility_MstKoukan::Utility_MstKoukan(QWidget* parent) : QDialog(parent) { buildWindow(); }

void Utility_MstKoukan::buildWindow() {
    setObjectName(QStringLiteral("Utility_MstKoukan"));
    setWindowTitle(QStringLiteral("マスタ　管理番号交換"));
    setFixedSize(Twips(8265), Twips(5955));

    Lbl_Title = label(this, QStringLiteral("Lbl_Title"),
                      QStringLiteral("整合性を保障しながら、マスタの管理番号を交換することができます。"), Twips(240),
                      Twips(120), Twips(7800));
    // The swap buttons are as wide as their longest caption needs ("メーカーマスタ交換" in a type
    // whose kana are full width), growing to the right; the window widens with them.
    int buttonW = Twips(1665);
    for (const RowTexts& t : kRows)
        buttonW = std::max(buttonW, fontMetrics().horizontalAdvance(utf8(t.buttonText)) + 16);
    const int widened = buttonW - Twips(1665);
    if (widened > 0) setFixedSize(QWidget::width() + widened, QWidget::height());
    std::vector<QWidget*> order;
    for (int r = 0; r < RowCount; ++r) {
        const RowTexts& t = kRows[r];
        const int top = 600 + 960 * r;
        Lbl[r][0] = label(this, indexed(t.label, 0), utf8(t.caption), Twips(240), Twips(top), Twips(2655));
        Cmb[r][0] = combo(this, indexed(t.list, 0), Twips(240), Twips(top + 330), Twips(2655));
        Lbl[r][1] = label(this, indexed(t.label, 1), QStringLiteral("←　→"), Twips(3000), Twips(top + 330), Twips(615));
        Lbl[r][1]->setAlignment(Qt::AlignCenter);
        Cmb[r][1] = combo(this, indexed(t.list, 1), Twips(3720), Twips(top + 330), Twips(2655));
        Cmd[r] = button(this, utf8(t.button), utf8(t.buttonText), Twips(6480), Twips(top + 300), buttonW, Twips(420));
        connect(Cmd[r], &QPushButton::clicked, this, [this, r] { swap(RowIndex(r)); });
        order.insert(order.end(), {Cmb[r][0], Cmb[r][1], Cmd[r]});
    }
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(7050) + widened, Twips(5400),
                       Twips(1095), Twips(435));
    connect(Cmd_Close, &QPushButton::clicked, this, &Utility_MstKoukan::Cmd_Close_Click);
    order.push_back(Cmd_Close);
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Utility_MstKoukan::Form_Load() {
    Mouse_Wait();
    Init_Form();
    Mouse_Normal();
}

// Every list in code order, whatever the list-order settings say. A file that cannot be
// read, or a list that cannot be read, leaves that list and those read after it empty.
void Utility_MstKoukan::Init_Form() {
    for (RowIndex r : {Mise, Kisyu, Area, Maker, Ibent})
        for (EditCombo* c : Cmb[r]) c->Clear();
    {
        Db db;
        bool ok = db.open(MdbPath);
        for (auto [r, m] : {std::pair{Mise, Master::Mise}, {Kisyu, Master::Kisyu}, {Area, Master::Area}, {Maker, Master::Maker}}) {
            if (!ok) break;
            const QStringList items = ReadMasterItems(db, m, QString(), &ok);
            for (EditCombo* c : Cmb[r]) c->AddItems(items);
        }
        if (ok) {
            // One entry per event: the rules of an event share its name.
            Stmt q(db, QStringLiteral("SELECT IbentCd, MAX(IbentName) AS M_IbentName FROM IbentMst "
                                      "GROUP BY IbentCd ORDER BY IbentCd"));
            QStringList events;
            while (q.next()) events << MasterItem(q.toText(0), q.toText(1));
            for (EditCombo* c : Cmb[Ibent]) c->AddItems(events);
        }
    }
    for (RowIndex r : {Mise, Kisyu, Area, Maker, Ibent})
        for (EditCombo* c : Cmb[r])
            if (c->ListCount() > 0) c->setCurrentIndex(0);
}

void Utility_MstKoukan::swap(RowIndex row) {
    const RowTexts& t = kRows[row];
    const QString first = CodeOfItem(Cmb[row][0]->currentText());
    const QString second = CodeOfItem(Cmb[row][1]->currentText());
    if (first == second) {
        MsgBox(utf8(t.sameEntry), MsgBoxStyle::Exclamation);
        return;
    }
    // Only a code the program issues can be swapped: not the one the swap parks rows on.
    if (!IsIssuedCode(first) || !IsIssuedCode(second)) {
        MsgBox(utf8(t.notANumber), MsgBoxStyle::Exclamation);
        return;
    }
    const QString word = utf8(t.codeWord);
    const QString question = word + first + QStringLiteral(" と") + word + second + QStringLiteral(" を交換します。") +
                             QLatin1Char('\n') + QStringLiteral("よろしいですか？");
    if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) != MsgBoxResult::Yes) {
        MsgBox(QStringLiteral("中止しました。"), MsgBoxStyle::Information);
        return;
    }
    Mouse_Wait();
    const qint16 status = t.swap(MdbPath, first, second);
    Mouse_Normal();
    if (status != 0) {
        MsgBox(QStringLiteral("失敗・・・"), MsgBoxStyle::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("成功！"), MsgBoxStyle::Information);
    Init_Form();
}
