/*
 * Carries out the register flow shared by the four register windows. The load fills the code list
 * and then the window's own lists on one connection. Choosing an entry reads its row by code and
 * records the item and its name in m_chosen. Register and delete pass that name on to the store,
 * which refuses when the codes have moved. Either refusal reads the lists again. The
 * RegisterValues helpers convert stored whole numbers and check typed ones.
 */
#include "masters/MasterRegister.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/MousePointer.h"
#include "store/BusyStatus.h"
#include "store/CodeText.h"
#include "store/ColumnValues.h"
#include "store/FixedText.h"
#include "store/Globals.h"
#include "store/MstStore.h"
#include "store/SharedRoutines.h"

#include <QLineEdit>
#include <cmath>
#include <limits>

// Without a clock, the window uses the current local time.
MasterRegister::MasterRegister(const Config& config, QWidget* parent, std::function<QDateTime()> now)
    : QDialog(parent), m_config(config), m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }) {}

QString MasterRegister::newEntryItem() { return QStringLiteral("新規登録"); }

QString MasterRegister::trimmed(const QString& s) { return TrimBlanks(s); }

// Must be called before Form_Load or any action, since they all dereference these two controls.
void MasterRegister::setFlowControls(EditCombo* codeList, QLineEdit* nameBox) {
    m_codeList = codeList;
    m_nameBox = nameBox;
    connect(m_codeList, &EditCombo::Click, this, [this] { codeChosen(); });
}

bool MasterRegister::isNewEntry() const { return trimmed(m_codeList->Text()) == newEntryItem(); }

QString MasterRegister::codeOfText() const {
    const QString t = m_codeList->Text();
    // With codeFromTrimmedText false, a leading blank in the text becomes the code's first
    // character, so check 3 rejects it.
    return CodeOfItem(m_config.codeFromTrimmedText ? trimmed(t) : t);
}

std::optional<QString> MasterRegister::chosenName() const { return ChosenName(m_codeList->Text(), m_chosen); }

void MasterRegister::chosenEntryMoved() {
    readListsAgain();
    m_codeList->setFocus();
    MsgBox(QStringLiteral("データが発見できません。"), MsgBoxStyle::Exclamation);
}

void MasterRegister::pointerWait(bool shown) {
    if (shown) Mouse_Wait();
}

void MasterRegister::pointerArrow(bool shown) {
    if (shown) Mouse_Normal();
}

void MasterRegister::fillCodeList(Db& db, bool& errFlg) {
    m_codeList->Clear();
    // "新規登録" is always the first item, even when the database cannot be opened.
    QStringList codes{newEntryItem()};
    errFlg = false;
    if (db.open(MdbPath)) {
        bool ok = true;
        // order must be set in the configuration, as it is dereferenced here. The connection stays
        // open for fillLists.
        codes << ReadMasterItems(db, m_config.master, *m_config.order, &ok);
        errFlg = !ok;
    } else {
        errFlg = true;
    }
    m_codeList->AddItems(codes);
}

void MasterRegister::Form_Load() {
    Mouse_Wait();
    bool errFlg = false;
    Db db;
    fillCodeList(db, errFlg);
    // fillLists gets the same connection and errFlg, so it skips its database lists when the code
    // list could not be read.
    fillLists(db, errFlg);
    db.close();
    // Setting the text runs no choice: the window opens on a new entry with empty inputs.
    m_codeList->setText(newEntryItem());
    Mouse_Normal();
}

void MasterRegister::readListsAgain() {
    // Texts are saved and restored by position. The refill changes only the items of each combo,
    // so findChildren returns the same combos in the same order.
    const QList<EditCombo*> lists = findChildren<EditCombo*>();
    QStringList texts;
    for (EditCombo* l : lists) texts << l->Text();
    bool errFlg = false;
    Db db;
    fillCodeList(db, errFlg);
    fillLists(db, errFlg);
    db.close();
    for (int i = 0; i < lists.size(); ++i) lists[i]->setText(texts[i]);
}

// Choosing an entry of the code list. A read that fails leaves the inputs as the read left
// them and ends with "エラー" once; a code that no entry has any more leaves them untouched.
void MasterRegister::codeChosen() {
    const bool wait = m_config.waitOnChoice;
    pointerWait(wait);
    bool errFlg = false;
    // The reset comes first, so a new entry, a bad code or a failed read leaves no entry chosen;
    // only a row that loads sets m_chosen.
    m_chosen.reset();
    if (isNewEntry()) {
        clearInputs();
    } else {
        const QString code = CodeOfItem(m_codeList->Text());
        // Chk_Num returns True (-1) for digits; any other value is refused before the database is
        // opened.
        if (Chk_Num(code) != True) {
            MsgBox(m_config.badCodeOnChoice, MsgBoxStyle::Exclamation);
        } else {
            const MasterTable& t = masterTable(m_config.master);
            Db db;
            if (!db.open(MdbPath)) {
                errFlg = true;
            } else {
                Stmt q(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(loadColumns(), QLatin1String(t.table), QLatin1String(t.codeColumn)));
                q.bind(1, code);
                if (q.next()) {
                    loadRow(q, db);
                    // The name is taken from the name box after loadRow filled it, trimmed as the
                    // store trims.
                    m_chosen = LoadedCode{m_codeList->Text(), trimmed(m_nameBox->text())};
                } else if (q.failed()) {
                    errFlg = true;
                } else {
                    // A code with no row is reported on its own, and the return skips the "エラー"
                    // message.
                    MsgBox(QStringLiteral("データが発見できません。"), MsgBoxStyle::Exclamation);
                    pointerArrow(wait);
                    return;
                }
            }
        }
    }
    pointerArrow(wait);
    if (errFlg) MsgBox(QStringLiteral("エラー"), MsgBoxStyle::Exclamation);
}

void MasterRegister::registerPressed() {
    const auto fail = [](QWidget* focus, const QString& message) {
        if (focus) focus->setFocus();
        MsgBox(message, MsgBoxStyle::Exclamation);
    };
    // The checks run in order, and each failure returns after focusing its control: blank code,
    // blank name, a code that is not issued, then the window's own checks.
    if (trimmed(m_codeList->Text()).isEmpty()) return fail(m_codeList, m_config.codeNull);
    if (trimmed(m_nameBox->text()).isEmpty()) return fail(m_nameBox, m_config.nameNull);
    // A code must be one the program issues: a shorter one would stand outside the code
    // series that new entries continue, and "99999" is where swapping two codes parks one.
    const bool isNew = isNewEntry();
    const QString code = codeOfText();
    if (!isNew && !IsIssuedCode(code))
        return fail(m_codeList, m_config.codeNotNumber);
    if (const auto failed = checkInputs()) {
        if (failed->noEntry) readListsAgain();
        return fail(failed->focus, failed->message);
    }

    pointerWait(m_config.waitOnSave);
    const std::optional<QString> chosen = isNew ? std::nullopt : chosenName();
    // An empty code makes the store add the entry under the next free code.
    const qint16 status = save(isNew ? QString() : code, ShownNameOf(m_config.master, chosen));
    pointerArrow(m_config.waitOnSave);
    // Only an entry chosen from the list can be refused as moved. A typed code is added or
    // rewritten without that check.
    if (chosen && NoEntryMaster(status) == m_config.master) return chosenEntryMoved();
    // A refusal for another master's code (a shop's area, a model's maker) reads the lists again
    // so that input shows the entries as they are.
    if (const auto refused = refusedCode(status)) {
        readListsAgain();
        return fail(refused->focus, refused->message);
    }
    // The entry chosen bears the name saved from now on.
    if (status == 0 && chosen) m_chosen->name = TrimBlanks(FixedText(m_nameBox->text(), 50));
    if (status == 0) {
        MsgBox(QStringLiteral("成功"), MsgBoxStyle::Information);
        repaint();
    } else {
        MsgBox(FailureMessage(isNew ? m_config.insertFailed : QStringLiteral("更新失敗！"), status),
               MsgBoxStyle::Exclamation);
    }
}

void MasterRegister::deletePressed() {
    // "新規登録" has nothing to delete, so the button does nothing.
    if (isNewEntry()) return;
    const QString code = CodeOfItem(m_codeList->Text());
    const QString question =
        m_config.deleteQuestionHead + code + QStringLiteral(" のデータを削除します。よろしいですか？");
    if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) != MsgBoxResult::Yes) {
        MsgBox(QStringLiteral("中止しました。"), MsgBoxStyle::Information);
        return;
    }
    pointerWait(m_config.waitOnDelete);
    const std::optional<QString> chosen = chosenName();
    const qint16 status = Del_Mst(m_config.master, MdbPath, code, chosen);
    pointerArrow(m_config.waitOnDelete);
    if (chosen && NoEntryMaster(status) == m_config.master) return chosenEntryMoved();
    if (status == 0) {
        MsgBox(QStringLiteral("成功"), MsgBoxStyle::Information);
        repaint();
    } else if (status < 0) {
        MsgBox(m_config.inUse, MsgBoxStyle::Exclamation);
        repaint();
    } else {
        MsgBox(FailureMessage(QStringLiteral("削除失敗！"), status), MsgBoxStyle::Exclamation);
    }
}

namespace RegisterValues {

QString wholeNumberText(const QVariant& v) {
    // Stored whole numbers can come back as 64-bit integers or as doubles. For example, 12.0 gives
    // "12", while 12.5, NaN and NULL give "".
    if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    }
    return QString();
}

bool isWholeNumber(const QString& trimmedText) {
    if (trimmedText.isEmpty()) return true;
    // Digits that overflow 32 bits fail. For example, "2147483647" passes and "2147483648" is
    // refused.
    if (!Chk_Num(trimmedText)) return false;
    bool ok = false;
    const qulonglong v = trimmedText.toULongLong(&ok);
    return ok && v <= qulonglong(std::numeric_limits<qint32>::max());
}

qint32 wholeNumberOrMarker(const QString& trimmedText) {
    // Assumes isWholeNumber passed, so the conversion cannot overflow qint32.
    return trimmedText.isEmpty() ? kNotEnteredNumber : qint32(trimmedText.toLongLong());
}

}  // namespace RegisterValues
