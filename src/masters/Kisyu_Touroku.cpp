/*
 * Builds the model register window over the MasterRegister base. A model is a name, a maker, a
 * release year and month, a rank, a type and a comment. The base calls the overrides: fillLists
 * fills the maker, year, month and type lists, loadRow fills the inputs for a chosen code,
 * checkInputs checks the maker, rank and release month, and save writes a KisyuMstRec.
 * m_loadedMaker holds the maker entry that loadRow read and clearInputs drops; checkInputs and
 * save pass it to ShownName together with the maker text. refusedCode turns a store status that
 * names the maker master back into a failure on the maker combo.
 */
#include "masters/Kisyu_Touroku.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"
#include "store/CodeText.h"
#include "store/ColumnValues.h"
#include "store/EntryCode.h"
#include "store/Globals.h"
#include "store/MstStore.h"
#include "store/SharedRoutines.h"
#include "store/ValueLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;
using namespace RegisterValues;

namespace {

// Unlike the area and maker windows, this one sets codeFromTrimmedText to false and shows the
// hourglass only while it saves.
MasterRegister::Config modelConfig() {
    MasterRegister::Config c;
    c.master = Master::Kisyu;
    c.order = &KisyuOrder;
    c.codeNull = QStringLiteral("＜機種コード＞　ＮＵＬＬ？");
    c.nameNull = QStringLiteral("＜機種名＞　ＮＵＬＬ？");
    c.codeNotNumber = QStringLiteral("＜機種コード＞　数字？");
    c.badCodeOnChoice = QStringLiteral("機種コードの入力が不正です");
    c.deleteQuestionHead = QStringLiteral("機種コード ");
    c.inUse = QStringLiteral("実践データにこの機種が使用されているので、削除できません！");
    c.insertFailed = QStringLiteral("Insert失敗！");
    c.codeFromTrimmedText = false;
    c.waitOnChoice = false;
    c.waitOnSave = true;
    c.waitOnDelete = false;
    return c;
}

}  // namespace

// The controls must exist before setFlowControls, so buildWindow runs first.
Kisyu_Touroku::Kisyu_Touroku(QWidget* parent, std::function<QDateTime()> now)
    : MasterRegister(modelConfig(), parent, std::move(now)) {
    buildWindow();
    setFlowControls(Cmb_K_KisyuCd, Txt_K_KisyuName);
}

// The layout is in plain pixels with rows 32 px apart, so y(3) is 10 + 3 × 32 = 106. The comment
// box stretches to 10 px short of the right edge.
void Kisyu_Touroku::buildWindow() {
    setObjectName(QStringLiteral("Kisyu_Touroku"));
    setWindowTitle(QStringLiteral("機種マスタ登録"));
    setFixedSize(Twips(6720), Twips(4305));

    const int labelX = 8, labelW = 78, inputX = 90, top = 10, pitch = 32;
    auto y = [&](int row) { return top + row * pitch; };

    label(this, QStringLiteral("Lbl_K_KisyuCd"), QStringLiteral("機種コード"), labelX, y(0), labelW);
    Cmb_K_KisyuCd = combo(this, QStringLiteral("Cmb_K_KisyuCd"), inputX, y(0), Twips(2655));
    label(this, QStringLiteral("Lbl_K_KisyuName"), QStringLiteral("機種名"), labelX, y(1), labelW);
    Txt_K_KisyuName = textBox(this, QStringLiteral("Txt_K_KisyuName"), 50, inputX, y(1), Twips(2655));
    label(this, QStringLiteral("Lbl_SeizouMoto"), QStringLiteral("メーカー"), labelX, y(2), labelW);
    Cmb_Maker = combo(this, QStringLiteral("Cmb_Maker"), inputX, y(2), Twips(2655));

    // The release row holds the year combo (index 0), the "年" label, the month combo (index 1) and
    // the "月" label. The label array has three elements and the combo array two.
    Lbl_K_Hatubai[0] = label(this, indexed("Lbl_K_Hatubai", 0), QStringLiteral("発売月"), labelX, y(3), labelW);
    Cmb_K_Hatubai[0] = combo(this, indexed("Cmb_K_Hatubai", 0), inputX, y(3), 66);
    Lbl_K_Hatubai[1] = label(this, indexed("Lbl_K_Hatubai", 1), QStringLiteral("年"), inputX + 70, y(3), 16);
    Cmb_K_Hatubai[1] = combo(this, indexed("Cmb_K_Hatubai", 1), inputX + 88, y(3), 48);
    Lbl_K_Hatubai[2] = label(this, indexed("Lbl_K_Hatubai", 2), QStringLiteral("月"), inputX + 140, y(3), 16);

    label(this, QStringLiteral("Lbl_K_Rank"), QStringLiteral("ランク"), labelX, y(4), labelW);
    Txt_K_Rank = textBox(this, QStringLiteral("Txt_K_Rank"), 5, inputX, y(4), Twips(975));
    label(this, QStringLiteral("Lbl_K_Type"), QStringLiteral("タイプ"), labelX, y(5), labelW);
    Cmb_K_Type = combo(this, QStringLiteral("Cmb_K_Type"), inputX, y(5), 100);
    label(this, QStringLiteral("Lbl_K_Comment"), QStringLiteral("コメント"), labelX, y(6), labelW);
    Txt_K_Comment = textBox(this, QStringLiteral("Txt_K_Comment"), 200, inputX, y(6), width() - inputX - 10);

    const int buttonY = y(7) + 6;
    Cmd_K_Touroku = button(this, QStringLiteral("Cmd_K_Touroku"), QStringLiteral("登録"), inputX, buttonY, 80, 30);
    Cmd_Delete = button(this, QStringLiteral("Cmd_Delete"), QStringLiteral("削除"), inputX + 92, buttonY, 80, 30);
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), width() - 96, buttonY, 80, 30);

    // The maker list comes last in the keyboard order, after the buttons.
    setKeyboardOrder({Cmb_K_KisyuCd, Txt_K_KisyuName, Cmb_K_Hatubai[0], Cmb_K_Hatubai[1], Txt_K_Rank, Cmb_K_Type,
                      Txt_K_Comment, Cmd_K_Touroku, Cmd_Delete, Cmd_Close, Cmb_Maker});

    connect(Cmd_K_Touroku, &QPushButton::clicked, this, &Kisyu_Touroku::Cmd_K_Touroku_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Kisyu_Touroku::Cmd_Delete_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Kisyu_Touroku::Cmd_Close_Click);
}

// The maker list is in code order whatever the settings say, with an empty first item for
// a model of no maker; years, months and types are fixed. The window opens with an empty
// release month.
void Kisyu_Touroku::fillLists(Db& db, bool errFlg) {
    // Every list is emptied first, so a repeated fill does not append to the items already there.
    for (EditCombo* c : {Cmb_Maker, Cmb_K_Type, Cmb_K_Hatubai[0], Cmb_K_Hatubai[1]}) c->Clear();
    QStringList makers{QString()};
    // When errFlg is set, the maker list holds only the empty first item.
    if (!errFlg) makers << ReadMasterItems(db, Master::Maker, QString(), nullptr);
    Cmb_Maker->AddItems(makers);
    QStringList years, months;
    // There are 100 year items and 12 month items, produced by YearList and MonthList.
    for (int i = 1; i <= 100; ++i) years << YearList(i);
    for (int i = 1; i <= 12; ++i) months << MonthList(i);
    Cmb_K_Hatubai[0]->AddItems(years);
    Cmb_K_Hatubai[1]->AddItems(months);
    Cmb_K_Type->AddItems({QStringLiteral("A"), QStringLiteral("A-AT"), QStringLiteral("A-ST"), QStringLiteral("A-AT&ST"),
                          QStringLiteral("B"), QStringLiteral("B-AT"), QStringLiteral("B-ST"), QStringLiteral("B-CT"),
                          QStringLiteral("C")});
    // The texts are emptied after the lists are filled, so adding items leaves no chosen text
    // behind.
    for (EditCombo* c : {Cmb_K_Hatubai[0], Cmb_K_Hatubai[1], Cmb_Maker, Cmb_K_Type}) c->setText(QString());
}

// Dropping m_loadedMaker keeps the maker of an earlier record out of the checks and the save of a
// new one. Unlike fillLists, this sets the release year and month to today's: the year is padded
// to four digits (987 would show "0987"), and the month is not padded.
void Kisyu_Touroku::clearInputs() {
    m_loadedMaker.reset();
    for (QLineEdit* t : {Txt_K_KisyuName, Txt_K_Rank, Txt_K_Comment}) setBoxText(t, QString());
    Cmb_Maker->setText(QString());
    Cmb_K_Type->setText(QString());
    const QDate today = now().date();
    Cmb_K_Hatubai[0]->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
    Cmb_K_Hatubai[1]->setText(QString::number(today.month()));
}

QString Kisyu_Touroku::loadColumns() const {
    return QStringLiteral("KisyuName, MakerCd, HatubaiDate, Rank, Type, Comment");
}

// The indices follow the column order of loadColumns: 0 is the name, 1 the maker code, 2 the
// release date, 3 the rank, 4 the type and 5 the comment.
void Kisyu_Touroku::loadRow(const Stmt& row, Db& db) {
    setBoxText(Txt_K_KisyuName, StoredText(row.value(0)));
    Cmb_Maker->setText(StoredText(row.value(1)));
    // The maker combo first gets the stored code text, and LoadCode then reads the maker entry for
    // that text, which is kept for the checks and the save.
    m_loadedMaker = LoadCode(db, Master::Maker, Cmb_Maker->Text());
    // A null or unreadable release date leaves both the year and the month empty.
    const auto released = DateText::parse(StoredText(row.value(2)));
    Cmb_K_Hatubai[0]->setText(released ? QStringLiteral("%1").arg(released->date().year(), 4, 10, QLatin1Char('0'))
                                       : QString());
    Cmb_K_Hatubai[1]->setText(released ? QString::number(released->date().month()) : QString());
    setBoxText(Txt_K_Rank, wholeNumberText(row.value(3)));
    Cmb_K_Type->setText(StoredText(row.value(4)));
    setBoxText(Txt_K_Comment, StoredText(row.value(5)));
}

namespace {
const QString kMakerInput = QStringLiteral("メーカーコード");
}

std::optional<MasterRegister::Failure> Kisyu_Touroku::checkInputs() {
    // The maker is stored as the code of its text, which must name a maker: the model of
    // any other code stays out of every maker list and report. No maker is fine. The code
    // is checked as the text stands, so a blank before it makes no code. A chosen maker must
    // still be the maker of that code.
    const QString maker = Cmb_Maker->Text();
    // A maker text that is all blanks passes. CodeOfItem reads the untrimmed text, and the code
    // must pass IsFiveDigitCode before the master is asked about it.
    if (!trimmed(maker).isEmpty()) {
        const QString code = CodeOfItem(maker);
        if (!IsFiveDigitCode(code)) return Failure{Cmb_Maker, QStringLiteral("＜メーカーコード＞　数字？")};
        // Only an answer equal to false refuses the maker.
        if (NamesEntry(MdbPath, Master::Maker, code, ShownName(maker, m_loadedMaker)) == false)
            return Failure{Cmb_Maker, NoEntryMessage(kMakerInput), true};
    }
    const QString rank = trimmed(Txt_K_Rank->text());
    if (!isWholeNumber(rank)) return Failure{Txt_K_Rank, QStringLiteral("＜ランク＞　数字？")};
    // The release month is the first day of the month of the year and month lists.
    if (!trimmed(Cmb_K_Hatubai[0]->Text()).isEmpty() &&
        Chk_Date(Cmb_K_Hatubai[0]->Text(), Cmb_K_Hatubai[1]->Text(), QStringLiteral("1")) != 0)
        return Failure{nullptr, QStringLiteral("＜日付＞　おかしい日付？")};
    return std::nullopt;
}

qint16 Kisyu_Touroku::save(const QString& code, ShownNames shown) {
    KisyuMstRec r;
    r.KisyuName = trimmed(Txt_K_KisyuName->text());
    // The maker code is taken from the trimmed text, so an empty maker stores CodeOfItem of an
    // empty text.
    r.MakerCd = CodeOfItem(trimmed(Cmb_Maker->Text()));
    // A month without a year is no release month.
    const QString year = trimmed(Cmb_K_Hatubai[0]->Text());
    // When the year is blank, HatubaiDate stays unset even if a month is chosen.
    if (!year.isEmpty())
        r.HatubaiDate =
            DateText::wallClock(DateOfParts(year, trimmed(Cmb_K_Hatubai[1]->Text()), QStringLiteral("1")));
    r.Rank = wholeNumberOrMarker(trimmed(Txt_K_Rank->text()));
    r.Type = trimmed(Cmb_K_Type->Text());
    r.Comment = trimmed(Txt_K_Comment->text());
    r.KousinDate = now();
    // The maker's shown name is merged into `shown`, so both the insert and the update get it.
    shown.merge(ShownNameOf(Master::Maker, ShownName(Cmb_Maker->Text(), m_loadedMaker)));
    // An empty code makes a new model; otherwise the model with that code is updated.
    if (code.isEmpty()) return Ins_KisyuMst(MdbPath, r, shown);
    r.KisyuCd = code;
    return Upd_KisyuMst(MdbPath, r, shown);
}

// Only a status whose NoEntryMaster is the maker master is mapped, to the same failure that
// checkInputs gives. Every other status returns nullopt.
std::optional<MasterRegister::Failure> Kisyu_Touroku::refusedCode(qint16 status) {
    if (NoEntryMaster(status) != Master::Maker) return std::nullopt;
    return Failure{Cmb_Maker, NoEntryMessage(kMakerInput), true};
}
