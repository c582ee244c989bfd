/*
 * Builds the area register window and the maker register window from one class, with m_kind
 * choosing between them. The constructor hands a Config of messages, list order and hourglass
 * flags to the MasterRegister base, then builds the controls and gives the base the code combo and
 * the name box. The base then drives the overrides. loadColumns and loadRow fill the inputs for a
 * chosen code. checkInputs adds the rank check. save writes an AreaMstRec or a MakerMstRec through
 * the store routine of the kind. fillLists adds nothing, because the code combo is the only list.
 */
#include "masters/AreaMaker_Touroku.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "store/Globals.h"
#include "store/MstStore.h"
#include "store/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace FormControls;
using namespace RegisterValues;

namespace {

// The area Config sets no hourglass flags, so they keep the Config defaults; makerConfig is the
// one that turns them on.
MasterRegister::Config areaConfig() {
    MasterRegister::Config c;
    c.master = Master::Area;
    c.order = &AreaOrder;
    c.codeNull = QStringLiteral("＜地域コード＞　ＮＵＬＬ？");
    c.nameNull = QStringLiteral("＜地域名＞　ＮＵＬＬ？");
    c.codeNotNumber = QStringLiteral("＜地域コード＞　数字？");
    c.badCodeOnChoice = QStringLiteral("地域コードの入力が不正です");
    c.deleteQuestionHead = QStringLiteral("地域コード ");
    c.inUse = QStringLiteral("店マスタに選択した地域コードが使用されているので削除できません！");
    c.insertFailed = QStringLiteral("insert失敗！");
    return c;
}

MasterRegister::Config makerConfig() {
    MasterRegister::Config c;
    c.master = Master::Maker;
    c.order = &MakerOrder;
    c.codeNull = QStringLiteral("＜メーカーコード＞　ＮＵＬＬ？");
    c.nameNull = QStringLiteral("＜メーカー名＞　ＮＵＬＬ？");
    // The dash of this one message is U+FF0D, not the long-vowel mark of the other texts.
    c.codeNotNumber = QStringLiteral("＜メーカ\uFF0Dコード＞　数字？");
    c.badCodeOnChoice = QStringLiteral("メーカーコードの入力が不正です");
    c.deleteQuestionHead = QStringLiteral("メーカーコード ");
    c.inUse = QStringLiteral("機種マスタに選択したメーカーコードが使用されているので削除できません！");
    c.insertFailed = QStringLiteral("insert失敗！");
    // The maker window turns on all three hourglass flags: when it reads a chosen entry, when it
    // saves and when it deletes.
    c.waitOnChoice = c.waitOnSave = c.waitOnDelete = true;
    return c;
}

}  // namespace

// The base is built first from the Config of the kind. buildWindow must run before
// setFlowControls, because Cmb_Code and Txt_Name stay null until it has made them.
AreaMaker_Touroku::AreaMaker_Touroku(Kind kind, QWidget* parent, std::function<QDateTime()> now)
    : MasterRegister(kind == Kind::Area ? areaConfig() : makerConfig(), parent, std::move(now)), m_kind(kind) {
    buildWindow();
    setFlowControls(Cmb_Code, Txt_Name);
}

void AreaMaker_Touroku::buildWindow() {
    const bool area = m_kind == Kind::Area;
    setObjectName(area ? QStringLiteral("Area_Touroku") : QStringLiteral("Maker_Touroku"));
    setWindowTitle(area ? QStringLiteral("地域マスタ登録") : QStringLiteral("メーカーマスタ登録"));
    setFixedSize(area ? Twips(4620) : Twips(4575), area ? Twips(2310) : Twips(2340));

    // The inputs stand right of the widest label: the design column is for a narrower
    // type than one whose kana are full width ("メーカーコード"); the window widens with it.
    const QString codeLabel = area ? QStringLiteral("地域コード") : QStringLiteral("メーカーコード");
    const int labelX = Twips(120);
    // shift is how far the code label's measured width, plus a 6 px gap, reaches past the design
    // column at Twips(1320); it is zero when the label fits. For example, if the label ends 12 px
    // past the column, the inputs, the close button and the window width all move 12 px right.
    const int shift = std::max(0, labelX + fontMetrics().horizontalAdvance(codeLabel) + 6 - Twips(1320));
    const int inputX = Twips(1320) + shift, labelW = inputX - labelX - 2;
    // Only the width grows; the height keeps the value setFixedSize gave it above.
    if (shift > 0) setFixedSize(QWidget::width() + shift, QWidget::height());
    auto y = [](int row) { return Twips(120 + 360 * row); };
    Lbl_Cd = label(this, QStringLiteral("Lbl_AreaCd"), codeLabel, labelX, y(0), labelW);
    Cmb_Code = combo(this, area ? QStringLiteral("Cmb_AreaCd") : QStringLiteral("Cmb_MakerCd"), inputX, y(0), Twips(2535));
    Lbl_Name = label(this, QStringLiteral("Lbl_AreaName"), area ? QStringLiteral("地域名") : QStringLiteral("メーカー名"),
                     labelX, y(1), labelW);
    Txt_Name = textBox(this, area ? QStringLiteral("Txt_AreaName") : QStringLiteral("Txt_MakerName"), 50, inputX, y(1),
                       Twips(2535));
    // The rank and comment labels are not kept in members, because no code reads them after they
    // are built.
    label(this, QStringLiteral("Lbl_Rank"), QStringLiteral("ランク"), labelX, y(2), labelW);
    Txt_Rank = textBox(this, QStringLiteral("Txt_Rank"), 5, inputX, y(2), Twips(975));
    label(this, QStringLiteral("Lbl_Comment"), QStringLiteral("コメント"), labelX, y(3), labelW);
    Txt_Comment = textBox(this, QStringLiteral("Txt_Comment"), 200, inputX, y(3), Twips(3135));

    const int buttonY = Twips(1680), buttonW = Twips(1095), buttonH = Twips(495);
    Cmd_Touroku = button(this, QStringLiteral("Cmd_Touroku"), QStringLiteral("登録"), Twips(120), buttonY, buttonW, buttonH);
    Cmd_Delete = button(this, QStringLiteral("Cmd_Delete"), QStringLiteral("削除"), Twips(1440), buttonY, buttonW, buttonH);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(3360) + shift, buttonY, buttonW,
                       buttonH);

    // Tab runs through the inputs top to bottom, then through the three buttons from left to
    // right.
    setKeyboardOrder({Cmb_Code, Txt_Name, Txt_Rank, Txt_Comment, Cmd_Touroku, Cmd_Delete, Cmd_Close});

    connect(Cmd_Touroku, &QPushButton::clicked, this, &AreaMaker_Touroku::Cmd_Touroku_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &AreaMaker_Touroku::Cmd_Delete_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &AreaMaker_Touroku::Cmd_Close_Click);
}

// The code list is the only list.
void AreaMaker_Touroku::fillLists(Db&, bool) {}

// Only the name, rank and comment are emptied; the code combo is not touched here.
void AreaMaker_Touroku::clearInputs() {
    for (QLineEdit* t : {Txt_Name, Txt_Rank, Txt_Comment}) setBoxText(t, QString());
}

QString AreaMaker_Touroku::loadColumns() const {
    return m_kind == Kind::Area ? QStringLiteral("AreaName, Rank, Comment") : QStringLiteral("MakerName, Rank, Comment");
}

// The indices follow the column order of loadColumns: 0 is the name, 1 the rank and 2 the comment.
// Changing one side means changing the other.
void AreaMaker_Touroku::loadRow(const Stmt& row, Db&) {
    setBoxText(Txt_Name, StoredText(row.value(0)));
    setBoxText(Txt_Rank, wholeNumberText(row.value(1)));
    setBoxText(Txt_Comment, StoredText(row.value(2)));
}

// The rank is the only input this class checks itself. The code and name messages travel to the
// base in the Config.
std::optional<MasterRegister::Failure> AreaMaker_Touroku::checkInputs() {
    const QString rank = trimmed(Txt_Rank->text());
    if (!isWholeNumber(rank)) return Failure{Txt_Rank, QStringLiteral("＜ランク＞　数字？")};
    return std::nullopt;
}

// All texts are trimmed before they are stored. An empty code makes a new entry, which gets no
// shown names. A non-empty code updates that entry and passes `shown` on. KousinDate comes from
// the injected clock.
qint16 AreaMaker_Touroku::save(const QString& code, ShownNames shown) {
    const QString name = trimmed(Txt_Name->text());
    const qint32 rank = wholeNumberOrMarker(trimmed(Txt_Rank->text()));
    const QString comment = trimmed(Txt_Comment->text());
    if (m_kind == Kind::Area) {
        AreaMstRec r;
        r.AreaName = name;
        r.Rank = rank;
        r.Comment = comment;
        r.KousinDate = now();
        if (code.isEmpty()) return Ins_AreaMst(MdbPath, r);
        r.AreaCd = code;
        return Upd_AreaMst(MdbPath, r, shown);
    }
    MakerMstRec r;
    r.MakerName = name;
    r.Rank = rank;
    r.Comment = comment;
    r.KousinDate = now();
    if (code.isEmpty()) return Ins_MakerMst(MdbPath, r);
    r.MakerCd = code;
    return Upd_MakerMst(MdbPath, r, shown);
}
