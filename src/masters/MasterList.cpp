/*
 * Builds the four master list windows from constant configurations. Each configuration gives the
 * grid columns, the order choices with their ORDER BY text, an optional filter and twips
 * placements. The base constructor builds the controls from the configuration and binds a
 * BoundList to the grid, and Form_Load reads the list in code order. Every later read joins
 * SqlSelect, SqlWhere and SqlOrder and binds SqlWhereParams. A filter choice replaces only the
 * WHERE part and an order choice only the ORDER BY part, and both then read the list again through
 * bind().
 */
#include "masters/MasterList.h"

#include "platform/db/Db.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MousePointer.h"
#include "store/ColumnValues.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace FormControls;

namespace {

// Short names for the alignment of a column; each GridColumn below gives a header, a width in
// twips and this alignment.
constexpr int R = FlexGrid::RightCenter;
constexpr int C = FlexGrid::CenterCenter;

// Fourteen headers, one for each of the fourteen fields of the shop SELECT, in the same order;
// "都道府県" and "住所" stand over Address1 and Address2.
const GridColumn kMiseColumns[] = {
    {"店コード", 1200, C}, {"店名", 2500, R},     {"地域名", 2000, R}, {"Ｐ換金率", 1200, R}, {"Ｓ換金率", 1200, R},
    {"ランク", 1000, R},  // the grid's default width
    {"都道府県", 1200, R}, {"住所", 1200, R},     {"電話番号", 1200, R}, {"ＦＡＸ", 1200, R}, {"駐車場", 1200, R},
    {"休憩所", 1200, R},   {"コメント", 1200, R}, {"更新日", 1200, R},
};
// Ties of the newest-save order follow code order, so the list never changes between readings.
const MasterList::Order kMiseOrders[] = {
    {"店コード順", 120, 1335, "ORDER BY A.MiseCd "},
    {"ランク順", 1680, 975, "ORDER BY A.Rank DESC, A.MiseCd"},
    {"更新日順", 2760, 1095, "ORDER BY A.KousinDate DESC, A.MiseCd"},
};

// Eight headers over the eight fields of the model SELECT, in order.
const GridColumn kKisyuColumns[] = {
    {"機種コード", 1200, C}, {"機種名", 2500, R}, {"メーカー", 2000, R}, {"発売日", 1200, R},
    {"ランク", 1200, R},     {"タイプ", 1200, R}, {"コメント", 1200, R}, {"更新日", 2000, R},
};
// Each order ends in KisyuCd, so entries that tie on rank, type or date keep code order. The
// numbers place each radio button inside the order frame.
const MasterList::Order kKisyuOrders[] = {
    {"機種コード順", 120, 1335, "ORDER BY A.KisyuCd "},
    {"ランク順", 1560, 975, "ORDER BY A.Rank Desc, A.KisyuCd "},
    {"タイプ順", 2640, 975, "ORDER BY A.Type, A.KisyuCd "},
    {"発売日順", 3720, 1095, "ORDER BY A.HatubaiDate Desc, A.KisyuCd "},
    {"更新日順", 4920, 1095, "ORDER BY A.KousinDate Desc, A.KisyuCd "},
};

// The area and maker lists read with SELECT *, so their headers stand over the table's columns in
// the table's own order.
const GridColumn kAreaColumns[] = {
    {"地域コード", 1200, C}, {"地域名", 2000, R}, {"ランク", 1200, R}, {"コメント", 1200, R}, {"更新日", 2000, R},
};
const MasterList::Order kAreaOrders[] = {
    {"地域コード順", 120, 1335, "ORDER BY AreaCd "},
    {"ランク順", 1680, 975, "ORDER BY Rank Desc , AreaCd "},
    {"更新日順", 2760, 1095, "ORDER BY KousinDate DESC, AreaCd "},
};

// The first header keeps its half-width katakana.
const GridColumn kMakerColumns[] = {
    {"メーカー\uFF7A\uFF70\uFF84\uFF9E", 1200, C}, {"メーカー名", 1200, R}, {"ランク", 1200, R}, {"コメント", 1200, R},
    {"更新日", 2000, R},
};
const MasterList::Order kMakerOrders[] = {
    {"メーカーコード順", 120, 1335, "ORDER BY MakerCd "},
    {"ランク順", 1680, 975, "ORDER BY Rank Desc , MakerCd "},
    {"更新日順", 2760, 1095, "ORDER BY KousinDate DESC, MakerCd "},
};

// The filter tests B.AreaCd, a column of the LEFT JOINed AreaMst. A shop whose AreaCd matches no
// area row gets NULL there, so it shows only under "すべての地域", never under a chosen area.
const MasterList::Config kMise{
    "Mise_Kensaku", "店マスタ検索", 12135, 6270,
    MasterList::Filter{"Cmb_Area", Master::Area, "すべての地域", "WHERE B.AreaCd = ? ", "地域コードが不正です！",
                       {240, 240, 2655, 0}},
    "SELECT A.MiseCd, A.MiseName, B.AreaName, A.PKankin, A.SKankin, "
    "A.Rank, A.Address1, A.Address2, A.Tel, A.Fax, A.Parking, A.Resting, "
    "A.Comment, A.KousinDate "
    "FROM MiseMst A "
    "LEFT OUTER JOIN AreaMst B ON A.AreaCd = B.AreaCd ",
    kMiseColumns, {240, 720, 11655, 4695}, {240, 5520, 4095, 615}, kMiseOrders, {10800, 5640, 1095, 495}, true};

const MasterList::Config kKisyu{
    "Kisyu_Kensaku", "機種マスタ検索", 10800, 5280,
    MasterList::Filter{"Cmb_Maker", Master::Maker, "すべてのメーカー", "WHERE B.MakerCd = ? ",
                       "メーカーコードが不正です！", {120, 120, 2655, 0}},
    "SELECT A.KisyuCd, A.KisyuName, B.MakerName, "
    "A.HatubaiDate, A.Rank, A.Type, A.Comment, A.KousinDate "
    "FROM KisyuMst As A "
    "LEFT OUTER JOIN MakerMst As B ON A.MakerCd = B.MakerCd ",
    kKisyuColumns, {120, 600, 10455, 3855}, {120, 4560, 6135, 615}, kKisyuOrders, {9480, 4680, 1095, 495}, true};

// No filter, and waitOnChange is false, so an order change in the area list leaves the pointer
// alone.
const MasterList::Config kArea{
    "Area_Kensaku", "地域マスタ検索", 8175, 5280, std::nullopt, "SELECT * FROM AreaMst ",
    kAreaColumns, {120, 120, 7935, 4215}, {120, 4440, 4095, 615}, kAreaOrders, {6960, 4560, 1095, 495}, false};

const MasterList::Config kMaker{
    "Maker_Kensaku", "メーカーマスタ検索", 7530, 5265, std::nullopt, "SELECT * FROM MakerMst ",
    kMakerColumns, {120, 120, 7215, 4215}, {120, 4440, 4095, 615}, kMakerOrders, {6240, 4560, 1095, 495}, true};

// Every text of the configurations is a UTF-8 literal.
QString utf8(const char* s) { return QString::fromUtf8(s); }

// Converts a twips rectangle of a configuration into the widget's geometry.
void place(QWidget* w, const MasterList::Place& p) { w->setGeometry(Twips(p.x), Twips(p.y), Twips(p.w), Twips(p.h)); }

}  // namespace

// The configurations live for the whole program, and the base only keeps a reference to them in
// m_config.
Mise_Kensaku::Mise_Kensaku(QWidget* parent) : MasterList(kMise, parent) {}
Kisyu_Kensaku::Kisyu_Kensaku(QWidget* parent) : MasterList(kKisyu, parent) {}
Area_Kensaku::Area_Kensaku(QWidget* parent) : MasterList(kArea, parent) {}
Maker_Kensaku::Maker_Kensaku(QWidget* parent) : MasterList(kMaker, parent) {}

MasterList::MasterList(const Config& config, QWidget* parent)
    : QDialog(parent), m_config(config), m_layout{config.columns} {
    // buildWindow must run first, because the BoundList takes the grid that buildWindow creates.
    buildWindow();
    m_list = std::make_unique<BoundList>(*MSHFlexGrid_Kensaku);
}

void MasterList::buildWindow() {
    setObjectName(utf8(m_config.name));
    setWindowTitle(utf8(m_config.caption));
    setFixedSize(Twips(m_config.width), Twips(m_config.height));

    // Only the shop and model lists get the combo. Elsewhere Cmb_Filter stays null, and
    // Cmb_Filter_Click returns at once.
    if (m_config.filter) {
        const Place& p = m_config.filter->place;
        Cmb_Filter = combo(this, utf8(m_config.filter->name), Twips(p.x), Twips(p.y), Twips(p.w));
        connect(Cmb_Filter, &EditCombo::Click, this, [this] { Cmb_Filter_Click(); });
    }
    MSHFlexGrid_Kensaku = named(new FlexGrid(this), QStringLiteral("MSHFlexGrid_Kensaku"));
    place(MSHFlexGrid_Kensaku, m_config.grid);

    const Place& f = m_config.frame;
    Frm_Order = frame(this, QStringLiteral("Frm_Order"), QString(), Twips(f.x), Twips(f.y), Twips(f.w), Twips(f.h));
    std::vector<QWidget*> row;
    // One radio button per order. Each lambda captures its own index i, which Opt_Order_Click uses
    // to pick the ORDER BY text.
    for (int i = 0; i < int(m_config.orders.size()); ++i) {
        const Order& o = m_config.orders[size_t(i)];
        QRadioButton* b = option(Frm_Order, indexed("Opt_Order", i), utf8(o.caption), Twips(o.left), Twips(240) - 2,
                                 Twips(o.width));
        connect(b, &QRadioButton::clicked, this, [this, i] { Opt_Order_Click(qint16(i)); });
        Opt_Order.push_back(b);
        row.push_back(b);
    }
    // The first order is checked to match Disp_Init, which reads with orders[0]. Every
    // configuration has at least three orders.
    Opt_Order[0]->setChecked(true);
    fitOptionRow(row);

    const Place& c = m_config.close;
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), Twips(c.x), Twips(c.y), Twips(c.w),
                       Twips(c.h));
    connect(Cmd_Close, &QPushButton::clicked, this, &MasterList::Cmd_Close_Click);

    // Without a filter, previous starts as null, so the tab chain begins at the grid.
    QWidget* previous = Cmb_Filter;
    for (QWidget* w : std::initializer_list<QWidget*>{MSHFlexGrid_Kensaku, Opt_Order[0], Cmd_Close}) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

void MasterList::Form_Load() {
    Mouse_Wait();
    Disp_Init();
    Mouse_Normal();
}

// The list is read once in code order; with a filter, its first entry ("all") is then
// chosen, which asks for the very list just read: it is read again only when that first
// read failed, as every later filter choice would read it.
void MasterList::Disp_Init() {
    // The headers are set up and the data rows dropped before any read, so a read that fails
    // leaves only the headers.
    Set_Grid();
    SqlSelect = utf8(m_config.select);
    SqlWhere.clear();
    SqlWhereParams.clear();
    SqlOrder = utf8(m_config.orders[0].sql);
    // One connection for the list and the filter's entries.
    Db db;
    db.open(MdbPath);
    // errFlg is true when this first read failed.
    const bool errFlg = !bind(db);
    if (!m_config.filter) return;

    Cmb_Filter->Clear();
    Cmb_Filter->AddItem(utf8(m_config.filter->allItem));
    // The filter's areas or makers are read only after the list read succeeded. Otherwise the
    // combo holds only the "all" item.
    if (!errFlg) {
        bool ok = false;
        // Filters list their entries in code order whatever the list-order settings say.
        Cmb_Filter->AddItems(ReadMasterItems(db, m_config.filter->master, QString(), &ok));
    }
    Cmb_Filter->setCurrentIndex(0);
    // With only "all" in place, the click clears the condition and reads the list again through
    // bind(), which uses its own connection on MdbPath.
    if (errFlg) Cmb_Filter_Click();
}

// No data row until a read succeeds: a file that cannot be read shows the headers alone.
void MasterList::Set_Grid() {
    SetUpGrid(*MSHFlexGrid_Kensaku, m_layout);
    MSHFlexGrid_Kensaku->setRows(1);
}

void MasterList::Set_GridTitle() { WriteGridTitle(*MSHFlexGrid_Kensaku, m_layout); }

bool MasterList::bind() {
    return shown(m_list->refresh(MdbPath, SqlSelect + SqlWhere + SqlOrder, SqlWhereParams));
}

bool MasterList::bind(Db& db) { return shown(m_list->refresh(db, SqlSelect + SqlWhere + SqlOrder, SqlWhereParams)); }

// A read that failed leaves no data row: the rows of the filter or order before it would
// stand under the new choice as if they were its result.
bool MasterList::shown(bool read) {
    // Dropping to the header row keeps rows of an earlier choice from showing under the new one.
    if (!read) MSHFlexGrid_Kensaku->setRows(1);
    Set_GridTitle();
    return read;
}

void MasterList::Cmb_Filter_Click() {
    if (!m_config.filter) return;
    const Filter& f = *m_config.filter;
    pointerWait();
    const QString text = Cmb_Filter->currentText();
    // Trimming lets the "all" item match even with blanks around the text.
    if (TrimBlanks(text) == utf8(f.allItem)) {
        SqlWhere.clear();
        SqlWhereParams.clear();
        bind();
    } else {
        const QString code = CodeOfItem(text);
        // Chk_Num gives -1 for true. When the text holds no numeric code, the message shows and
        // SqlWhere, its parameter and the grid keep the previous choice.
        if (Chk_Num(code) != -1) {
            MsgBox(utf8(f.badCode), MsgBoxStyle::Exclamation);
        } else {
            SqlWhere = utf8(f.condition);
            // The code goes in as a bound parameter for the "?" of the condition.
            SqlWhereParams = {code};
            bind();
        }
    }
    pointerArrow();
}

void MasterList::Opt_Order_Click(qint16 Index) {
    // An index outside the configured orders reads nothing.
    if (Index < 0 || Index >= qint16(m_config.orders.size())) return;
    pointerWait();
    SqlOrder = utf8(m_config.orders[size_t(Index)].sql);
    bind();
    pointerArrow();
}

void MasterList::pointerWait() {
    // Only configurations with waitOnChange show the hourglass around filter and order changes.
    if (m_config.waitOnChange) Mouse_Wait();
}

void MasterList::pointerArrow() {
    if (m_config.waitOnChange) Mouse_Normal();
}
