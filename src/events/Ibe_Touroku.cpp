#include "events/Ibe_Touroku.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/BusyStatus.h"
#include "store/CodeText.h"
#include "store/ColumnValues.h"
#include "store/EntryCode.h"
#include "store/FixedText.h"
#include "store/Globals.h"
#include "store/IbentMst.h"
#include "store/Ibento.h"
#include "store/MasterCodeList.h"
#include "store/SharedRoutines.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

using namespace FormControls;

namespace {

const QString kNewEntry = QStringLiteral("新規登録");
const char* const kWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// A text box, a height that the font fits in.
QLineEdit* box(QWidget* parent, const QString& name, int maxLength, int x, int y, int w) {
    QLineEdit* t = textBox(parent, name, maxLength, x, y, w);
    t->setFixedHeight(20);
    return t;
}

bool isDigits(const QString& s) { return !s.isEmpty() && Chk_Num(s); }

// A rank the record holds: digits spelling a 32-bit number. A stored rank may be longer
// than the box lets the user type, and is shown whole.
bool isRank(const QString& s) {
    bool ok = false;
    return isDigits(s) && s.toULongLong(&ok) <= qulonglong(std::numeric_limits<qint32>::max()) && ok;
}

// A number text of one or two digits as two digits ("5" -> "05"); any other text is kept
// as it is, for the day and month checks to refuse.
QString twoDigits(const QString& s) {
    return isDigits(s) ? QStringLiteral("%1").arg(s.toInt(), 2, 10, QChar(u'0')) : s;
}

// Index of the first selected option, or nothing.
template <size_t N>
std::optional<int> selected(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i] && options[i]->isChecked()) return int(i);
    return std::nullopt;
}

void warn(const QString& message) { MsgBox(message, MsgBoxStyle::Exclamation); }

// The message of a rule row the store's rules do not allow (Ibent_RuleStatus, or
// Save_IbentMst refusing the row): nothing for any other status.
QString ruleMessage(qint16 status) {
    if (status == kIbentRuleNoDayOfYear) return QStringLiteral("＜データ＞　異常？");
    if (status == kIbentRuleUnfit) return QStringLiteral("＜データ＞　不整合？");
    return QString();
}

}  // namespace

Ibe_Touroku::Ibe_Touroku(QWidget* parent, std::function<QDateTime()> now)
    : QDialog(parent), m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }) {
    buildWindow();
}

void Ibe_Touroku::buildWindow() {
    setObjectName(QStringLiteral("Ibe_Touroku"));
    setWindowTitle(QStringLiteral("イベント登録"));
    setFixedSize(Twips(8760), Twips(6825));

    // The inputs stand right of the widest label ("イベントコード"), in a type whose kana are
    // full width too.
    const QString codeLabel = QStringLiteral("イベントコード");
    const int inputX = std::max(Twips(1560), Twips(360) + fontMetrics().horizontalAdvance(codeLabel) + 6);
    label(this, QStringLiteral("Label1"), codeLabel, Twips(360), Twips(120), inputX - Twips(360) - 2);
    Cmb_I_IbeCd = combo(this, QStringLiteral("Cmb_I_IbeCd"), inputX, Twips(120), Twips(2535));
    label(this, QStringLiteral("Label2"), QStringLiteral("店"), Twips(360), Twips(600), Twips(375));
    Cmb_I_Mise = combo(this, QStringLiteral("Cmb_I_Mise"), inputX, Twips(600), Twips(3135));
    label(this, QStringLiteral("Label3"), QStringLiteral("イベント名"), Twips(360), Twips(1080) - 1, Twips(1100));
    Txt_I_IbeName = box(this, QStringLiteral("Txt_I_IbeName"), 50, inputX, Twips(1080) - 2, Twips(2415));
    label(this, QStringLiteral("Label4"), QStringLiteral("ランク"), Twips(360), Twips(1440) - 1, Twips(900));
    Txt_I_Rank = box(this, QStringLiteral("Txt_I_Rank"), 5, inputX, Twips(1440) - 2, Twips(975));
    label(this, QStringLiteral("Label5"), QStringLiteral("コメント"), Twips(360), Twips(1800) - 1, Twips(1100));
    Txt_Comment = box(this, QStringLiteral("Txt_Comment"), 200, inputX, Twips(1800) - 2, Twips(6015));

    // The panels, one under the other, each with its tick box to its left. They are placed
    // in pixels: a frame's caption needs a line of its own above the inputs.
    const int left = Twips(840), width = Twips(6855);
    const int panelY[5] = {144, 200, 256, 326, 384};
    for (int i = 0; i < 5; ++i) {
        Chk_I_ID[i] = named(new QCheckBox(this), indexed("Chk_I_ID", i));
        Chk_I_ID[i]->setGeometry(Twips(360), panelY[i] + (i < 4 ? 25 : 0), 20, 20);
    }

    Frame[0] = frame(this, QString(), QStringLiteral("毎月○日"), left, panelY[0], width, 52);
    for (int i = 0; i < 10; ++i) Txt_I_ID1[i] = box(Frame[0], indexed("Txt_I_ID1", i), 2, 16 + 40 * i, 24, 25);

    // Option rows: each mark with its own caption and a clear gap before the next option.
    Frame[1] = frame(this, QString(), QStringLiteral("毎月○曜日"), left, panelY[1], width, 52);
    for (int i = 0; i < 7; ++i)
        Opt_I_ID2[i] = option(Frame[1], indexed("Opt_I_ID2", i), QString::fromUtf8(kWeekdays[i]), 16, 25, 0);
    fitOptionRow(std::vector<QWidget*>(Opt_I_ID2.begin(), Opt_I_ID2.end()));

    // Panel 3 is split in two groups so that one n-th and one weekday can be chosen at once.
    // The groups are as wide as their rows, side by side with narrow margins: eleven options
    // spaced so take most of the window's width, and the panels above widen with this one.
    Frame[2] = frame(this, QString(), QStringLiteral("毎月第○　○曜日"), left, panelY[2], width, 66);
    QGroupBox* nth = frame(Frame[2], QString(), QString(), 4, 22, 0, 38);
    QGroupBox* weekday = frame(Frame[2], QString(), QString(), 0, 22, 0, 38);
    const char* const nthCaptions[5] = {nullptr, "第１", "第２", "第３", "第４"};
    for (int i = 1; i <= 4; ++i)
        Opt_I_ID3[i] = option(nth, indexed("Opt_I_ID3", i), QString::fromUtf8(nthCaptions[i]), 3, 9, 0);
    for (int i = 0; i < 7; ++i)
        Opt_I_ID32[i] = option(weekday, indexed("Opt_I_ID32", i), QString::fromUtf8(kWeekdays[i]), 3, 9, 0);
    fitOptionRow({Opt_I_ID3[1], Opt_I_ID3[2], Opt_I_ID3[3], Opt_I_ID3[4]});
    fitOptionRow(std::vector<QWidget*>(Opt_I_ID32.begin(), Opt_I_ID32.end()));
    nth->resize(Opt_I_ID3[4]->geometry().right() + 1 + 3, nth->height());
    weekday->setGeometry(nth->geometry().right() + 1 + 4, weekday->y(), Opt_I_ID32[6]->geometry().right() + 1 + 3,
                         weekday->height());
    const int panelWidth = std::max(width, weekday->geometry().right() + 1 + 4);
    for (int i = 0; i < 3; ++i) Frame[i]->resize(panelWidth, Frame[i]->height());
    // A type whose full-width digits are full width ("第１") may need more than the design
    // width: the window then widens to hold the panels, with the margin of the tick boxes.
    if (left + panelWidth + Twips(360) > QWidget::width())
        setFixedSize(left + panelWidth + Twips(360), QWidget::height());

    Frame[3] = frame(this, QString(), QStringLiteral("毎年　○月○日"), left, panelY[3], Twips(2055), 52);
    Txt_I_ID4[0] = box(Frame[3], indexed("Txt_I_ID4", 0), 2, 8, 24, 33);
    label(Frame[3], QStringLiteral("Label6"), QStringLiteral("月"), 46, 24, 16, 20);
    Txt_I_ID4[1] = box(Frame[3], indexed("Txt_I_ID4", 1), 2, 72, 24, 33);
    label(Frame[3], QStringLiteral("Label7"), QStringLiteral("日"), 110, 24, 16, 20);

    Lbl_LastDay = label(this, QStringLiteral("Lbl_LastDay"), QStringLiteral("毎月　最終日"), left, panelY[4], 100, 20);

    Cmd_I_Touroku = button(this, QStringLiteral("Cmd_I_Touroku"), QStringLiteral("登録"), Twips(360), Twips(6120),
                           Twips(1215), Twips(495));
    Cmb_Delete = button(this, QStringLiteral("Cmb_Delete"), QStringLiteral("削除"), Twips(1920), Twips(6120),
                        Twips(1215), Twips(495));
    // At the right, as far from the edge as designed, also in a widened window.
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(7320) + QWidget::width() - Twips(8760),
                       Twips(6120), Twips(1215), Twips(495));

    std::vector<QWidget*> order{Cmb_I_IbeCd, Cmb_I_Mise, Txt_I_IbeName, Txt_I_Rank, Txt_Comment, Chk_I_ID[0]};
    order.insert(order.end(), Txt_I_ID1.begin(), Txt_I_ID1.end());
    order.push_back(Chk_I_ID[1]);
    order.insert(order.end(), Opt_I_ID2.begin(), Opt_I_ID2.end());
    order.push_back(Chk_I_ID[2]);
    order.insert(order.end(), Opt_I_ID3.begin() + 1, Opt_I_ID3.end());
    order.insert(order.end(), Opt_I_ID32.begin(), Opt_I_ID32.end());
    order.insert(order.end(), {Chk_I_ID[3], Txt_I_ID4[0], Txt_I_ID4[1], Chk_I_ID[4], Cmd_I_Touroku, Cmb_Delete, Cmd_Close});
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(Cmd_I_Touroku, &QPushButton::clicked, this, &Ibe_Touroku::Cmd_I_Touroku_Click);
    connect(Cmb_Delete, &QPushButton::clicked, this, &Ibe_Touroku::Cmb_Delete_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Ibe_Touroku::Cmd_Close_Click);
    connect(Cmb_I_IbeCd, &EditCombo::Click, this, &Ibe_Touroku::Cmb_I_IbeCd_Click);
}

void Ibe_Touroku::Form_Load() {
    Mouse_Wait();
    Init_Form();
    Mouse_Normal();
    Cmb_I_IbeCd->setFocus();
}

// A file that cannot be read leaves the shop list empty and "新規登録" alone in the code
// list; a shop list that cannot be read leaves the events unread too.
void Ibe_Touroku::Init_Form() {
    Cmb_I_IbeCd->Clear();
    Cmb_I_Mise->Clear();
    Cmb_I_IbeCd->AddItem(kNewEntry);
    {
        Db db;
        bool ok = db.open(MdbPath);
        if (ok) Cmb_I_Mise->AddItems(ReadMasterItems(db, Master::Mise, MiseOrder, &ok));
        if (ok) {
            Stmt q(db, QStringLiteral("SELECT IbentCd, MAX(IbentName) AS M_IbentName FROM IbentMst "
                                      "GROUP BY IbentCd ORDER BY IbentCd"));
            QStringList events;
            while (q.next()) events << MasterItem(q.toText(0), q.toText(1));
            Cmb_I_IbeCd->AddItems(events);
        }
    }
    Cmb_I_IbeCd->setEditText(kNewEntry);
    if (Cmb_I_Mise->ListCount() > 0) Cmb_I_Mise->setCurrentIndex(0);
}

void Ibe_Touroku::readListsAgain() {
    const QString code = Cmb_I_IbeCd->Text(), shop = Cmb_I_Mise->Text();
    Init_Form();
    Cmb_I_IbeCd->setEditText(code);
    Cmb_I_Mise->setEditText(shop);
}

std::optional<QString> Ibe_Touroku::chosenEventName() const { return ChosenName(Cmb_I_IbeCd->Text(), m_chosenEvent); }

void Ibe_Touroku::chosenEventMoved() {
    readListsAgain();
    Cmb_I_IbeCd->setFocus();
    warn(QStringLiteral("データが発見できません。"));
}

void Ibe_Touroku::Cmd_I_Touroku_Click() {
    const QString codeText = TrimBlanks(Cmb_I_IbeCd->Text());
    const QString shopText = TrimBlanks(Cmb_I_Mise->Text());
    const QString name = TrimBlanks(Txt_I_IbeName->text());
    const QString rank = TrimBlanks(Txt_I_Rank->text());
    // A code text with blanks around "新規登録" still means a new event.
    const bool isNew = codeText == kNewEntry;
    const QString code = CodeOfItem(codeText);
    const QString shop = CodeOfItem(shopText);
    // A chosen shop must still be the shop of that code.
    const std::optional<QString> shownShop = ShownName(shopText, m_loadedShop);

    const QString shopNoEntry = NoEntryMessage(QStringLiteral("店コード"));
    const struct {
        std::function<bool()> failed;
        QWidget* focus;
        QString message;
    } checks[] = {
        {[&] { return codeText.isEmpty(); }, Cmb_I_IbeCd, QStringLiteral("＜イベントコード＞　ＮＵＬＬ？")},
        {[&] { return shopText.isEmpty(); }, Cmb_I_Mise, QStringLiteral("＜店名＞　ＮＵＬＬ？")},
        {[&] { return name.isEmpty(); }, Txt_I_IbeName, QStringLiteral("＜イベント名＞　ＮＵＬＬ？")},
        {[&] { return !isNew && !IsIssuedCode(code); }, Cmb_I_IbeCd, QStringLiteral("＜イベントコード＞　数字？")},
        // The shop's code must name a shop: the rules of any other code belong to no shop
        // and show in no search.
        {[&] { return !IsFiveDigitCode(shop); }, Cmb_I_Mise, QStringLiteral("＜店コード＞　数字？")},
        {[&] { return NamesEntry(MdbPath, Master::Mise, shop, shownShop) == false; }, Cmb_I_Mise, shopNoEntry},
        {[&] { return !rank.isEmpty() && !isRank(rank); }, Txt_I_Rank, QStringLiteral("＜ランク＞　数字？")},
    };
    for (const auto& c : checks)
        if (c.failed()) {
            // The shop shown may have moved to another code: the list shows where.
            if (c.message == shopNoEntry) readListsAgain();
            c.focus->setFocus();
            warn(c.message);
            return;
        }

    const QString noData = QStringLiteral("＜データ＞　なし？");
    IbentMstRec common;
    common.IbentName = name;
    common.MiseCd = shop;
    common.Rank = rank.isEmpty() ? kNotEnteredNumber : rank.toInt();
    common.Comment = TrimBlanks(Txt_Comment->text());
    common.DataDate = NotEnteredDate();
    common.KousinDate = m_now();

    std::vector<IbentMstRec> rows;
    // The rows of one save are bounded: a row beyond them stops the save before the file
    // is touched.
    const auto addRow = [&](const QString& ptn, const QString& data) {
        if (int(rows.size()) >= IbentRecMax) {
            warn(QStringLiteral("エラー"));
            return false;
        }
        IbentMstRec r = common;
        r.Ptn = ptn;
        r.Data = data;
        rows.push_back(r);
        return true;
    };

    if (Chk_I_ID[0]->isChecked()) {
        if (TrimBlanks(Txt_I_ID1[0]->text()).isEmpty()) {
            Txt_I_ID1[0]->setFocus();
            warn(noData);
            return;
        }
        qint16 days = 0;
        for (QLineEdit* b : Txt_I_ID1) {
            const QString day = TrimBlanks(b->text());
            if (day.isEmpty()) continue;
            if (!addRow(QStringLiteral("1"), twoDigits(day))) return;
            if (days == 0) days = Ibent_RuleStatus(rows.back());
        }
        if (days != 0) {
            warn(ruleMessage(days));
            return;
        }
    }
    if (Chk_I_ID[1]->isChecked()) {
        const auto w = selected(Opt_I_ID2);
        if (!w) {
            warn(noData);
            return;
        }
        if (!addRow(QStringLiteral("2"), QString::number(*w + 1))) return;
    }
    if (Chk_I_ID[2]->isChecked()) {
        const auto n = selected(Opt_I_ID3);
        if (!n) {
            warn(noData);
            return;
        }
        const auto w = selected(Opt_I_ID32);
        if (!w) {
            warn(noData);
            return;
        }
        if (!addRow(QStringLiteral("3"), QString::number(*n) + QString::number(*w + 1))) return;
    }
    if (Chk_I_ID[3]->isChecked()) {
        const QString month = TrimBlanks(Txt_I_ID4[0]->text());
        const QString day = TrimBlanks(Txt_I_ID4[1]->text());
        if (month.isEmpty() || day.isEmpty()) {
            Txt_I_ID4[0]->setFocus();
            warn(noData);
            return;
        }
        if (!addRow(QStringLiteral("4"), twoDigits(month) + twoDigits(day))) return;
        if (const qint16 rule = Ibent_RuleStatus(rows.back())) {
            warn(ruleMessage(rule));
            return;
        }
    }
    if (Chk_I_ID[4]->isChecked() && !addRow(QStringLiteral("5"), QString())) return;
    if (rows.empty()) {
        warn(noData);
        return;
    }

    // Every failure inside the save rolls the whole save back (an existing event keeps its
    // old rows and its one-time rules); the arrow is back before anything is shown.
    Mouse_Wait();
    QString saved = isNew ? QString() : code;
    const std::optional<QString> chosen = isNew ? std::nullopt : chosenEventName();
    const qint16 status =
        Save_IbentMst(MdbPath, saved, std::move(rows), ShownNameOf(Master::Mise, shownShop), chosen);
    Mouse_Normal();

    if (status == kIbentNotShown && chosen) return chosenEventMoved();
    // The event chosen bears the name saved from now on.
    if (status == 0 && chosen) m_chosenEvent->name = TrimBlanks(FixedText(name, 50));

    // The save looks the shop up again in its own transaction: a shop that another copy
    // deleted after the check, or whose code it gave to another shop, is refused as the
    // check refuses it.
    if (NoEntryMaster(status) == Master::Mise) {
        readListsAgain();
        Cmb_I_Mise->setFocus();
        warn(shopNoEntry);
    } else if (IsIbentSaveFileStatus(status)) {
        warn(QStringLiteral("エラー"));
    } else if (!ruleMessage(status).isEmpty()) {
        warn(ruleMessage(status));
    } else if (status == 0) {
        MsgBox(QStringLiteral("成功"), MsgBoxStyle::Information);
        update();
    } else {
        warn(FailureMessage(QStringLiteral("失敗・・・！"), status));
    }
}

void Ibe_Touroku::Cmb_Delete_Click() {
    if (TrimBlanks(Cmb_I_IbeCd->Text()) == kNewEntry) return;
    const QString code = CodeOfItem(Cmb_I_IbeCd->Text());
    const QString question =
        QStringLiteral("イベントコード ") + code + QStringLiteral(" のデータを削除します。よろしいですか？");
    if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) != MsgBoxResult::Yes) {
        MsgBox(QStringLiteral("中止しました。"), MsgBoxStyle::Information);
        return;
    }
    Mouse_Wait();
    const std::optional<QString> chosen = chosenEventName();
    const qint16 status = Del_IbentMst(MdbPath, code, chosen);
    Mouse_Normal();
    if (status == 3 && chosen) return chosenEventMoved();
    if (status == 0) {
        MsgBox(QStringLiteral("成功"), MsgBoxStyle::Information);
        update();
    } else {
        warn(FailureMessage(QStringLiteral("削除失敗！"), status));
    }
}

void Ibe_Touroku::Cmd_Close_Click() { reject(); }

namespace {

// A stored value as the inputs show it: NULL gives "", a number its plain digits.
QString shown(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    return v.toString();
}

// Deselects an option even when it is the chosen one of its group (a group of options
// otherwise always keeps one chosen once one was).
void deselect(QRadioButton* o) {
    if (!o) return;
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

// The character at `at` as a digit, when it is one from `first` to `last`.
std::optional<int> digitIn(const QString& s, int at, int first, int last) {
    if (s.size() <= at) return std::nullopt;
    const int d = s[at].unicode() - u'0';
    if (d < first || d > last) return std::nullopt;
    return d;
}

}  // namespace

void Ibe_Touroku::clearPanels() {
    for (QCheckBox* c : Chk_I_ID) c->setChecked(false);
    for (QLineEdit* t : Txt_I_ID1) setBoxText(t, QString());
    for (QRadioButton* o : Opt_I_ID2) deselect(o);
    for (QRadioButton* o : Opt_I_ID3) deselect(o);
    for (QRadioButton* o : Opt_I_ID32) deselect(o);
    for (QLineEdit* t : Txt_I_ID4) setBoxText(t, QString());
}

// Puts one stored rule back into the panel input that would make it again.
void Ibe_Touroku::putBack(const QString& ptn, const QString& data) {
    if (ptn == u"1") {
        Chk_I_ID[0]->setChecked(true);
        // The lowest empty day box; a day beyond the ten boxes is not shown.
        for (QLineEdit* t : Txt_I_ID1)
            if (t->text().isEmpty()) {
                setBoxText(t, Ibent_NumberText(data));
                break;
            }
    } else if (ptn == u"2") {
        Chk_I_ID[1]->setChecked(true);
        if (data.size() == 1)
            if (const auto w = digitIn(data, 0, 1, 7)) Opt_I_ID2[*w - 1]->setChecked(true);
    } else if (ptn == u"3") {
        Chk_I_ID[2]->setChecked(true);
        if (const auto n = digitIn(data, 0, 1, 4)) Opt_I_ID3[*n]->setChecked(true);
        if (const auto w = digitIn(data, 1, 1, 7)) Opt_I_ID32[*w - 1]->setChecked(true);
    } else if (ptn == u"4") {
        Chk_I_ID[3]->setChecked(true);
        setBoxText(Txt_I_ID4[0], Ibent_NumberText(data.mid(0, 2)));
        setBoxText(Txt_I_ID4[1], Ibent_NumberText(data.mid(2, 2)));
    } else if (ptn == u"5") {
        Chk_I_ID[4]->setChecked(true);
    }
}

// Reading shows no hourglass. A failure shows "エラー" once at the end; the inputs keep what
// they showed (nothing is put back from rows that could not all be read).
void Ibe_Touroku::Cmb_I_IbeCd_Click() {
    bool failed = false;
    m_chosenEvent.reset();
    if (TrimBlanks(Cmb_I_IbeCd->Text()) == kNewEntry) {
        // With no shop the first shop cannot be chosen: the inputs are emptied all the same.
        if (Cmb_I_Mise->ListCount() > 0)
            Cmb_I_Mise->setCurrentIndex(0);
        else
            failed = true;
        m_loadedShop.reset();
        for (QLineEdit* t : {Txt_I_IbeName, Txt_I_Rank, Txt_Comment}) setBoxText(t, QString());
        clearPanels();
    } else {
        const QString code = CodeOfItem(Cmb_I_IbeCd->Text());
        if (!Chk_Num(code)) {
            warn(QStringLiteral("イベントコードの入力が不正です"));
            return;
        }
        struct Row {
            QVariant mise, name, rank, comment;
            QString ptn, data;
        };
        std::vector<Row> rows;
        LoadedCode shop;
        std::optional<QString> eventName;
        {
            Db db;
            if (!db.open(MdbPath)) {
                failed = true;
            } else {
                Stmt q(db, QStringLiteral("SELECT MiseCd, IbentName, Rank, Comment, Ptn, Data FROM IbentMst "
                                          "WHERE IbentCd = ? ORDER BY EdaCd"));
                q.bind(1, code);
                while (q.next())
                    rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3), shown(q.value(4)), shown(q.value(5))});
                failed = q.failed();
                if (!rows.empty()) {
                    shop = LoadCode(db, Master::Mise, shown(rows[0].mise));
                    eventName = IbentNameOf(db, code);
                }
            }
        }
        if (!failed && rows.empty()) {
            warn(QStringLiteral("データが発見できません。"));
            return;
        }
        if (!failed) {
            clearPanels();
            // The name, shop, rank and comment are the same on every row of an event.
            Cmb_I_Mise->setEditText(shown(rows[0].mise));  // the bare code
            m_loadedShop = shop;
            if (eventName) m_chosenEvent = LoadedCode{Cmb_I_IbeCd->Text(), eventName};
            setBoxText(Txt_I_IbeName, shown(rows[0].name));
            setBoxText(Txt_I_Rank, shown(rows[0].rank));
            setBoxText(Txt_Comment, shown(rows[0].comment));
            for (const Row& r : rows) putBack(r.ptn, r.data);
        }
    }
    if (failed) warn(QStringLiteral("エラー"));
}
