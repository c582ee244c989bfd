// The program's fonts draw full-width digits full width in every kind of control: each as
// wide as a kana, and "１０００" clearly wider than "1000", in the window font, in both font
// names the windows use, and in the larger type of the detail lists' name labels.

#include "platform/ui/DesktopFonts.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TEST(DesktopFonts, FullWidthDigitsAreFullWidthInEveryControl) {
    const QFont before = QApplication::font();
    SetDesktopFonts();
    ASSERT_FALSE(DesktopFaces(QStringLiteral("ＭＳ Ｐゴシック")).isEmpty()) << "a Japanese face is installed (scripts/deps)";
    ASSERT_FALSE(DesktopFaces(QStringLiteral("ＭＳ ゴシック")).isEmpty());
    {
        QWidget window;
        QLineEdit box(&window);
        QLabel label(&window);
        EditCombo list(&window);
        QPushButton button(&window);
        QRadioButton option(&window);
        QCheckBox tick(&window);
        FlexGrid grid(&window);
        QFont nameLabel = label.font();
        nameLabel.setPointSizeF(11.25);
        const std::pair<const char*, QFont> cases[] = {
            {"text box", box.font()},
            {"label", label.font()},
            {"list", list.lineEdit()->font()},
            {"button", button.font()},
            {"option", option.font()},
            {"tick box", tick.font()},
            {"grid", grid.font()},
            {"name label", nameLabel},
            {"ＭＳ Ｐゴシック", QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)},
            {"ＭＳ ゴシック", QFont(QStringLiteral("ＭＳ ゴシック"), 9)},
        };
        for (const auto& [what, font] : cases) {
            const QFontMetricsF m(font);
            EXPECT_NEAR(m.horizontalAdvance(QStringLiteral("１")), m.horizontalAdvance(QStringLiteral("あ")), 0.5)
                << what << " in " << QFontInfo(font).family().toStdString();
            EXPECT_GE(m.horizontalAdvance(QStringLiteral("１０００")), 1.5 * m.horizontalAdvance(QStringLiteral("1000")))
                << what << " in " << QFontInfo(font).family().toStdString();
        }
    }
    QApplication::setFont(before);
}

}  // namespace
