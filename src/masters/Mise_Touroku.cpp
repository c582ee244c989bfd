/*
 * Runs the shop register window as a set of MasterRegister hooks. shopConfig hands the base its
 * messages and flags, buildWindow lays out and wires the controls, and the overrides fill the
 * lists, clear, load, check and save the inputs, and map a refused save status to an input.
 * loadRow reads by position the columns that loadColumns names, so the two lists must change
 * together. m_loadedArea is set by loadRow and reset by clearInputs. checkInputs and save read it,
 * so the name a loaded area bore can be compared with what the area list shows now.
 */
#include "masters/Mise_Touroku.h"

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
#include "store/Todouhuken.h"

#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace FormControls;
using namespace RegisterValues;

namespace {

// Builds the settings the base class is constructed with: the shop master, the texts of its code,
// name, delete and insert messages, that the code is read from the trimmed text, and that
// choosing, saving and deleting all wait with the hourglass.
MasterRegister::Config shopConfig() {
    MasterRegister::Config c;
    c.master = Master::Mise;
    c.order = &MiseOrder;
    c.codeNull = QStringLiteral("＜店コード＞　ＮＵＬＬ？");
    c.nameNull = QStringLiteral("＜店名＞　ＮＵＬＬ？");
    c.codeNotNumber = QStringLiteral("＜店コード＞　数字？");
    c.badCodeOnChoice = QStringLiteral("店コードの入力が不正です");
    c.deleteQuestionHead = QStringLiteral("店コード ");
    c.inUse = QStringLiteral("実践データにこの店のデータが存在するので、削除できません。");
    c.insertFailed = QStringLiteral("insert失敗！");
    c.codeFromTrimmedText = true;
    c.waitOnChoice = c.waitOnSave = c.waitOnDelete = true;
    return c;
}

// A stored exchange rate with at least one decimal and every decimal it has ("4" shows as
// "4.0", 3.57 as "3.57"), so that a save of the shop unchanged stores the same rate; "" for
// NULL. The digits are the fewest that read back as the stored value.
QString rateText(const QVariant& v) {
    // Only a double or a 64-bit integer gives a text, so NULL or a value of any other type shows
    // blank. A stored integer 4 becomes 4.0, prints as "4", and gets ".0" to match the list item
    // "4.0".
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong) return QString();
    const double d = v.toDouble();
    if (!std::isfinite(d)) return QString();
    // With 'f' and FloatingPointShortest the text has no exponent and the fewest digits, so 3.5
    // prints "3.5", not "3.500000".
    QString text = QString::number(d, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) text += QStringLiteral(".0");
    return text;
}

// A typed rate (already checked), or the marker when blank.
double rateOrMarker(const QString& trimmedText) {
    // This relies on checkInputs having passed the text through Chk_Dbl, so LeadingNumber reads
    // the whole rate, as in "3.5" becoming 3.5.
    return trimmedText.isEmpty() ? double(kNotEnteredNumber) : LeadingNumber(trimmedText);
}

}  // namespace

// The base gets shopConfig before the body runs. buildWindow must come before setFlowControls,
// because the control pointers stay null until it has run.
Mise_Touroku::Mise_Touroku(QWidget* parent, std::function<QDateTime()> now)
    : MasterRegister(shopConfig(), parent, std::move(now)) {
    buildWindow();
    setFlowControls(Cmb_M_MiseCd, Txt_M_MiseName);
}

void Mise_Touroku::buildWindow() {
    setObjectName(QStringLiteral("Mise_Touroku"));
    setWindowTitle(QStringLiteral("店マスタ登録"));
    // The size is fixed first, because the close button is placed from width() further down.
    setFixedSize(Twips(6840), Twips(7080));

    // One row per input, the label at the left; the buttons in a row below.
    const int labelX = 8, labelW = 78, inputX = 90, top = 10, pitch = 32;
    // The lambdas capture row by reference, so each call uses the current row. Row 3, for example,
    // sits at 10 + 3 × 32 = 106.
    int row = 0;
    auto rowLabel = [&](const char* name, const QString& caption) {
        label(this, QLatin1String(name), caption, labelX, top + row * pitch, labelW);
    };
    auto y = [&] { return top + row * pitch; };

    rowLabel("Lbl_M_MiseCd", QStringLiteral("店コード"));
    Cmb_M_MiseCd = combo(this, QStringLiteral("Cmb_M_MiseCd"), inputX, y(), Twips(2655));
    ++row;
    rowLabel("Lbl_M_MiseName", QStringLiteral("店名"));
    Txt_M_MiseName = textBox(this, QStringLiteral("Txt_M_MiseName"), 50, inputX, y(), Twips(2655));
    ++row;
    rowLabel("Lbl_Area", QStringLiteral("地域"));
    Cmb_Area = combo(this, QStringLiteral("Cmb_Area"), inputX, y(), Twips(2655));
    ++row;
    rowLabel("Lbl_PKankin", QStringLiteral("（Ｐ）換金率"));
    Cmb_PKankin = combo(this, QStringLiteral("Cmb_PKankin"), inputX, y(), Twips(1215));
    ++row;
    rowLabel("Lbl_SKankin", QStringLiteral("（Ｓ）換金率"));
    Cmb_SKankin = combo(this, QStringLiteral("Cmb_SKankin"), inputX, y(), Twips(1215));
    ++row;
    rowLabel("Lbl_M_Rank", QStringLiteral("ランク"));
    Txt_M_Rank = textBox(this, QStringLiteral("Txt_M_Rank"), 5, inputX, y(), Twips(975));
    ++row;
    rowLabel("Lbl_M_Todouhuken", QStringLiteral("都道府県"));
    Cmb_M_Todouhuken = combo(this, QStringLiteral("Cmb_M_Todouhuken"), inputX, y(), Twips(1215));
    ++row;
    rowLabel("Lbl_M_Address", QStringLiteral("住所"));
    Txt_M_Address = textBox(this, QStringLiteral("Txt_M_Address"), 100, inputX, y(), Twips(5415));
    ++row;
    rowLabel("Lbl_M_Tel", QStringLiteral("電話番号"));
    Txt_M_Tel = textBox(this, QStringLiteral("Txt_M_Tel"), 20, inputX, y(), Twips(1815));
    ++row;
    rowLabel("Lbl_M_Fax", QStringLiteral("FAX"));
    Txt_M_Fax = textBox(this, QStringLiteral("Txt_M_Fax"), 20, inputX, y(), Twips(1815));
    ++row;
    rowLabel("Lbl_M_Parking", QStringLiteral("駐車場(数)"));
    Txt_M_Parking = textBox(this, QStringLiteral("Txt_M_Parking"), 5, inputX, y(), Twips(1095));
    ++row;
    rowLabel("Lbl_M_Rest", QStringLiteral("休憩所(数)"));
    Txt_M_Rest = textBox(this, QStringLiteral("Txt_M_Rest"), 5, inputX, y(), Twips(1095));
    ++row;
    rowLabel("Lbl_M_Comment", QStringLiteral("コメント"));
    Txt_M_Comment = textBox(this, QStringLiteral("Txt_M_Comment"), 200, inputX, y(), Twips(5415));
    ++row;

    // After the 13 rows, row is 13, so y() is 10 + 13 × 32 = 426 and the buttons sit at 434.
    const int buttonY = y() + 8;
    Cmb_Touroku = button(this, QStringLiteral("Cmb_Touroku"), QStringLiteral("登録"), inputX, buttonY, 80, 30);
    Cmb_Delete = button(this, QStringLiteral("Cmb_Delete"), QStringLiteral("削除"), inputX + 92, buttonY, 80, 30);
    // This keeps the close button 96 pixels in from the right edge of the fixed width.
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), width() - 96, buttonY, 80, 30);

    setKeyboardOrder({Cmb_M_MiseCd, Txt_M_MiseName, Cmb_Area, Cmb_PKankin, Cmb_SKankin, Txt_M_Rank, Cmb_M_Todouhuken,
                      Txt_M_Address, Txt_M_Tel, Txt_M_Fax, Txt_M_Parking, Txt_M_Rest, Txt_M_Comment, Cmb_Touroku,
                      Cmb_Delete, Cmd_Close});

    connect(Cmb_Touroku, &QPushButton::clicked, this, &Mise_Touroku::Cmb_Touroku_Click);
    connect(Cmb_Delete, &QPushButton::clicked, this, &Mise_Touroku::Cmb_Delete_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Mise_Touroku::Cmd_Close_Click);
}

// The rates and prefectures are fixed; the area list is in code order whatever the
// settings say, with an empty first item for a shop of no area.
void Mise_Touroku::fillLists(Db& db, bool errFlg) {
    // Every list is emptied first, so a refill does not repeat items.
    for (EditCombo* c : {Cmb_Area, Cmb_SKankin, Cmb_PKankin, Cmb_M_Todouhuken}) c->Clear();
    Cmb_SKankin->AddItems({QStringLiteral("5.0"), QStringLiteral("6.0"), QStringLiteral("7.0")});
    Cmb_PKankin->AddItems({QStringLiteral("4.0"), QStringLiteral("3.5"), QStringLiteral("3.0"), QStringLiteral("2.5"),
                           QStringLiteral("2.0")});
    // The empty first item lets a shop be saved with no area. When errFlg is set, the master is
    // not read and only this item is listed.
    QStringList areas{QString()};
    if (!errFlg) areas << ReadMasterItems(db, Master::Area, QString(), nullptr);
    Cmb_Area->AddItems(areas);
    QStringList prefectures;
    for (int i = 1; i <= 47; ++i) prefectures << Todouhuken[i];
    Cmb_M_Todouhuken->AddItems(prefectures);
    // The texts are blanked after the items go in, so no list opens on an item.
    for (EditCombo* c : {Cmb_Area, Cmb_PKankin, Cmb_SKankin, Cmb_M_Todouhuken}) c->setText(QString());
}

void Mise_Touroku::clearInputs() {
    // Forgetting the loaded area keeps a later check or save from matching the area name of the
    // shop shown before.
    m_loadedArea.reset();
    for (EditCombo* c : {Cmb_Area, Cmb_PKankin, Cmb_SKankin, Cmb_M_Todouhuken}) c->setText(QString());
    for (QLineEdit* t : {Txt_M_MiseName, Txt_M_Rank, Txt_M_Address, Txt_M_Tel, Txt_M_Fax, Txt_M_Parking, Txt_M_Rest,
                         Txt_M_Comment})
        setBoxText(t, QString());
}

// The order here is the index order that loadRow reads, from 0 to 11.
QString Mise_Touroku::loadColumns() const {
    return QStringLiteral("MiseName, AreaCd, PKankin, SKankin, Rank, Address1, Address2, Tel, Fax, Parking, Resting, "
                          "Comment");
}

void Mise_Touroku::loadRow(const Stmt& row, Db& db) {
    setBoxText(Txt_M_MiseName, StoredText(row.value(0)));
    Cmb_Area->setText(StoredText(row.value(1)));
    // This must follow the setText above, because it reads the area text back from the list.
    m_loadedArea = LoadCode(db, Master::Area, Cmb_Area->Text());
    Cmb_PKankin->setText(rateText(row.value(2)));
    Cmb_SKankin->setText(rateText(row.value(3)));
    setBoxText(Txt_M_Rank, wholeNumberText(row.value(4)));
    // Address1 holds the prefecture list's text, and Address2 holds the free address.
    Cmb_M_Todouhuken->setText(StoredText(row.value(5)));
    setBoxText(Txt_M_Address, StoredText(row.value(6)));
    setBoxText(Txt_M_Tel, StoredText(row.value(7)));
    setBoxText(Txt_M_Fax, StoredText(row.value(8)));
    setBoxText(Txt_M_Parking, wholeNumberText(row.value(9)));
    setBoxText(Txt_M_Rest, wholeNumberText(row.value(10)));
    setBoxText(Txt_M_Comment, StoredText(row.value(11)));
}

namespace {
// This one input name is shared by the area failure in checkInputs and the refused status in
// refusedCode, so both report alike.
const QString kAreaInput = QStringLiteral("地域コード");
}

std::optional<MasterRegister::Failure> Mise_Touroku::checkInputs() {
    // The area is stored as the code of the trimmed text, which must name an area: the shop
    // of any other code stays out of every area list and report. No area is fine. A chosen
    // area must still be the area of that code.
    const QString area = trimmed(Cmb_Area->Text());
    // A blank area skips both checks.
    if (!area.isEmpty()) {
        const QString code = CodeOfItem(area);
        if (!IsFiveDigitCode(code)) return Failure{Cmb_Area, QStringLiteral("＜地域コード＞　数字？")};
        // ShownName is given the loaded area, so an area that kept its code since loading is
        // judged against the name it showed then.
        if (NamesEntry(MdbPath, Master::Area, code, ShownName(area, m_loadedArea)) == false)
            return Failure{Cmb_Area, NoEntryMessage(kAreaInput), true};
    }
    // Each numeric input is paired with its text, its kind and its message. The rates take
    // decimals, and the rank, parking and rest take whole numbers only.
    const struct {
        QWidget* input;
        QString text;
        bool decimal;
        const char16_t* message;
    } numbers[] = {
        {Cmb_PKankin, Cmb_PKankin->Text(), true, u"＜パチンコ換金率＞　数字？"},
        {Cmb_SKankin, Cmb_SKankin->Text(), true, u"＜スロット換金率＞　数字？"},
        {Txt_M_Rank, Txt_M_Rank->text(), false, u"＜ランク＞　数字？"},
        {Txt_M_Parking, Txt_M_Parking->text(), false, u"＜駐車場＞　数字？"},
        {Txt_M_Rest, Txt_M_Rest->text(), false, u"＜休憩所＞　数字？"},
    };
    for (const auto& n : numbers) {
        const QString t = trimmed(n.text);
        // A blank number is accepted. The first input in table order that fails is returned with
        // its own message.
        if (!t.isEmpty() && !(n.decimal ? Chk_Dbl(t) == True : isWholeNumber(t)))
            return Failure{n.input, QString::fromUtf16(n.message)};
    }
    return std::nullopt;
}

qint16 Mise_Touroku::save(const QString& code, ShownNames shown) {
    // Each text is trimmed as it is stored. The area keeps only the code that CodeOfItem takes
    // from the list text, as checkInputs validated it.
    MiseMstRec r;
    r.MiseName = trimmed(Txt_M_MiseName->text());
    r.AreaCd = CodeOfItem(trimmed(Cmb_Area->Text()));
    r.PKankin = rateOrMarker(trimmed(Cmb_PKankin->Text()));
    r.SKankin = rateOrMarker(trimmed(Cmb_SKankin->Text()));
    r.Rank = wholeNumberOrMarker(trimmed(Txt_M_Rank->text()));
    r.Address1 = trimmed(Cmb_M_Todouhuken->Text());
    r.Address2 = trimmed(Txt_M_Address->text());
    r.Tel = trimmed(Txt_M_Tel->text());
    r.Fax = trimmed(Txt_M_Fax->text());
    r.Parking = wholeNumberOrMarker(trimmed(Txt_M_Parking->text()));
    r.Resting = wholeNumberOrMarker(trimmed(Txt_M_Rest->text()));
    r.Comment = trimmed(Txt_M_Comment->text());
    // The update date comes from the injected clock, so tests can fix it.
    r.KousinDate = now();
    // The area's shown name joins the names the caller passed in, and both go with the record to
    // the store.
    shown.merge(ShownNameOf(Master::Area, ShownName(trimmed(Cmb_Area->Text()), m_loadedArea)));
    // An empty code inserts a new shop. Any other code is set on the record and updates that shop,
    // and the store's status is returned either way.
    if (code.isEmpty()) return Ins_MiseMst(MdbPath, r, shown);
    r.MiseCd = code;
    return Upd_MiseMst(MdbPath, r, shown);
}

std::optional<MasterRegister::Failure> Mise_Touroku::refusedCode(qint16 status) {
    // Only a status whose no-entry master is the area is turned into a failure on the area list.
    // Any other status returns nothing.
    if (NoEntryMaster(status) != Master::Area) return std::nullopt;
    return Failure{Cmb_Area, NoEntryMessage(kAreaInput), true};
}
