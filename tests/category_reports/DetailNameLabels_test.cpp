// The name labels above the four detail lists: a name too long for its label is cut to the
// label's width and ends in "…", as a grid cell cuts its text; a name that fits is whole.
#include "CategoryFixture.h"

#include "category_reports/DetailLists.h"

#include <QLabel>
#include <memory>

namespace {

struct NamedDetail {
    const char* name;
    // Made and handed the names as the report does (entry, then its group where it has one).
    std::function<std::unique_ptr<DetailListWindow>(const QString& name, const QString& group)> make;
    std::vector<std::pair<const char*, const char*>> labels;  // objectName, text before the name
};

void PrintTo(const NamedDetail& d, std::ostream* os) { *os << d.name; }

const NamedDetail kDetails[] = {
    {"Shop",
     [](const QString& name, const QString& group) {
         auto w = std::make_unique<Syusi_MiseDetail>(nullptr);
         w->MiseDetailMiseCd = "00001";
         w->MiseDetailMiseName = name;
         w->MiseDetailAreaName = group;
         return std::unique_ptr<DetailListWindow>(std::move(w));
     },
     {{"Lbl_MiseName", "店名："}, {"Lbl_AreaName", "地域名："}}},
    {"Model",
     [](const QString& name, const QString& group) {
         auto w = std::make_unique<Syusi_KisyuDetail>(nullptr);
         w->KisyuDetailKisyuCd = "00001";
         w->KisyuDetailKisyuName = name;
         w->KisyuDetailMakerName = group;
         return std::unique_ptr<DetailListWindow>(std::move(w));
     },
     {{"Lbl_KisyuName", "機種名："}, {"Lbl_MakerName", "メーカー名："}}},
    {"Area",
     [](const QString& name, const QString&) {
         auto w = std::make_unique<Syusi_AreaDetail>(nullptr);
         w->AreaDetailAreaCd = "00001";
         w->AreaDetailAreaName = name;
         return std::unique_ptr<DetailListWindow>(std::move(w));
     },
     {{"Lbl_AreaName", "地域名："}}},
    {"Maker",
     [](const QString& name, const QString&) {
         auto w = std::make_unique<Syusi_MakerDetail>(nullptr);
         w->MakerDetailMakerCd = "00001";
         w->MakerDetailMakerName = name;
         return std::unique_ptr<DetailListWindow>(std::move(w));
     },
     {{"Lbl_MakerName", "メーカ名："}}},
};

class DetailNameLabelTest : public CategoryTest, public ::testing::WithParamInterface<NamedDetail> {
protected:
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
    std::unique_ptr<DetailListWindow> window;
};

TEST_P(DetailNameLabelTest, ALongNameEndsInAnEllipsisWithinTheLabel) {
    const QString longName = QStringLiteral("サンシャイン上野２号店スーパーパチスロ館＜新館＞");
    window = GetParam().make(longName, longName);
    window->Form_Load();
    for (const auto& [name, prefix] : GetParam().labels) {
        SCOPED_TRACE(name);
        QLabel* l = label(name);
        ASSERT_NE(l, nullptr);
        const QString shown = l->text();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(shown), l->contentsRect().width());
        // What is shown is the beginning of the text, the prefix and as much of the name as fits.
        const QString whole = QString::fromUtf8(prefix) + longName;
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_GT(shown.size(), QString::fromUtf8(prefix).size() + 3) << shown.toStdString();
    }

    // A name that fits is shown whole, markup signs as they are.
    window = GetParam().make("<b>駅前</b>", "<b>駅前</b>");
    window->Form_Load();
    for (const auto& [name, prefix] : GetParam().labels) {
        QLabel* l = label(name);
        EXPECT_EQ(l->text(), QString::fromUtf8(prefix) + "<b>駅前</b>") << name;
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(DetailLists, DetailNameLabelTest, ::testing::ValuesIn(kDetails),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
