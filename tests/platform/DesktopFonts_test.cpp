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

// The grids take their face from the one rule of stand-ins, not from whatever the font
// substitution table holds: with the table set otherwise (as another part of a program
// could), a grid in "ＭＳ ゴシック" still draws in the face a label of that name draws in
// after the program's start.
TEST(DesktopFonts, AGridInTheFixedFontDrawsInItsOneStandIn) {
    const QString fixed = QStringLiteral("ＭＳ ゴシック");
    SetDesktopFonts();
    const QStringList faces = DesktopFaces(fixed);
    ASSERT_FALSE(faces.isEmpty());
    const QString label = QFontInfo(QFont(fixed, 9)).family();
    EXPECT_EQ(label, faces.first());

    const QStringList table = QFont::substitutes(fixed);
    QFont::removeSubstitutions(fixed);
    QFont::insertSubstitutions(fixed, {QStringLiteral("IPAMincho"), QStringLiteral("Noto Mono")});
    FlexGrid grid;
    grid.setFontName(fixed, 9);
    EXPECT_EQ(QFontInfo(grid.font()).family(), label);
    grid.setFontName(fixed, 14);
    EXPECT_EQ(QFontInfo(grid.font()).family(), label);
    EXPECT_EQ(grid.font().pointSizeF(), 14);
    QFont::removeSubstitutions(fixed);
    QFont::insertSubstitutions(fixed, table);
}

}  // namespace
