#include "utility/ReadMe.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString circled(int n) { return QChar(0x2460 + n - 1); }

// The page as the user reads it: left column upper and lower half, then the right column
// upper and lower half, top to bottom. The lines under the first three headings are our own.
QStringList expectedTexts() {
    return {
        "Tavo Ver1.3.0",
        "著作権",
        "Copyright (C) 2003-2004 Tavo の作者。無断での再配布を禁じます。",
        "使用コンポーネント",
        "Qt 6 と SQLite 3 を使用しています（無い場合は導入してください）。",
        "免責事項",
        "本ソフトウェアの使用により生じたいかなる損害についても、",
        "作者は一切の責任を負いません。自己責任でお使いください。",

        "はじめに",
        circled(1) + "「ユーティリティ」→「データベース新規作成」を実行し、ＤＢを作成します。",
        circled(2) + "「マスタ登録」→「地域マスタ登録」より、地域マスタの設定を行います。",
        circled(3) + "「マスタ登録」→「店マスタ登録」より、店マスタの設定を行います。",
        circled(4) + "「マスタ登録」→「メーカーマスタ登録」より、メーカーマスタの設定を行います。",
        circled(5) + "「マスタ登録」→「機種マスタ登録」より、機種マスタの設定を行います。",
        circled(6) + "「ユーティリティ」→「各種設定」より、各種の設定を行います。",
        circled(7) + "以上で設定は終了です。",

        "改定事項",
        "2003/09/01 Ver1.0.0 初リリース",
        "2003/10/01 Ver1.1.0 グリッド可変化、赤字色曜日色追加、各種バグ修正",
        "2003/10/01 Ver1.1.1 ＤＢ接続時マウス砂時計化、各種バグ修正",
        "2003/12/10 Ver1.2.0 勝率表示機能追加、現在時刻表示機能追加",
        "2004/01/04 Ver1.3.0 （店別収支系）日付範囲指定機能、各種バグ修正",

        "インストールとアンインストール",
        "アンインストールする際は、レジストリは使用していないので、",
        "①Tavo.exe(アプリ)　②Tavo.mdb（ＤＢ作成時のみ）　③Tavo.ini（設定時のみ）",
        "の３つのファイルを削除すればＯＫです。",
        "アプリのパスと同一パス上にある\"Tavo.mdb\"をデータベースとして使用します。",
    };
}

QList<QLabel*> labels(const ReadMe& w) {
    QList<QLabel*> out;
    for (int i = 0;; ++i) {
        auto* l = w.findChild<QLabel*>(QStringLiteral("Lbl_Text(%1)").arg(i));
        if (!l) return out;
        out << l;
    }
}

QStringList texts(const ReadMe& w) {
    QStringList out;
    for (QLabel* l : labels(w)) out << l->text();
    return out;
}

// The program's own font, as it starts (the IPA fonts standing in for the desktop's).
class ReadMeTest : public ::testing::Test {
protected:
    ReadMeTest() : previous(QApplication::font()) {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    }
    ~ReadMeTest() override { QApplication::setFont(previous); }
    const QFont previous;
};

TEST_F(ReadMeTest, ShowsItsTextsInTheirQuartersAtEveryOpening) {
    ReadMe w(nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("READ ME"));
    EXPECT_EQ(texts(w), expectedTexts());
    EXPECT_EQ(texts(ReadMe(nullptr)), expectedTexts());

    // The vertical line parts the columns, the horizontal one the halves of both.
    auto* column = w.findChild<QFrame*>(QStringLiteral("Line_Column"));
    auto* half = w.findChild<QFrame*>(QStringLiteral("Line_Half"));
    ASSERT_TRUE(column && half);
    EXPECT_EQ(column->frameShape(), QFrame::VLine);
    EXPECT_EQ(half->frameShape(), QFrame::HLine);
    const int midX = column->geometry().center().x(), midY = half->geometry().center().y();
    // Never smaller than drawn (12360 by 6120 twips, the lines at 6360 and 3000); larger
    // only as far as the texts need.
    EXPECT_GE(w.width(), 824);
    EXPECT_GE(w.height(), 408);
    EXPECT_GE(midX, 424);
    EXPECT_GE(midY, 200);
    EXPECT_EQ(column->y(), 8);
    EXPECT_EQ(column->geometry().bottom(), w.height() - 9);
    EXPECT_EQ(half->x(), 8);
    EXPECT_EQ(half->geometry().right(), w.width() - 9);

    // Quarter of each text (0 left upper, 1 left lower, 2 right upper, 3 right lower),
    // and no text is cut: each label is as wide and high as its text needs and stays in
    // its quarter.
    const int quarterOf[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    const QList<QLabel*> ls = labels(w);
    ASSERT_EQ(ls.size(), int(std::size(quarterOf)));
    for (int i = 0; i < ls.size(); ++i) {
        const QRect g = ls[i]->geometry();
        SCOPED_TRACE(ls[i]->text().toStdString());
        const int q = quarterOf[i];
        EXPECT_EQ(g.center().x() > midX, q >= 2);
        EXPECT_EQ(g.center().y() > midY, q % 2 == 1);
        const bool left = q < 2, upper = q % 2 == 0;
        EXPECT_TRUE(left ? g.right() < midX - 1 : g.left() > midX + 1);
        EXPECT_TRUE(upper ? g.bottom() < midY - 1 : g.top() > midY + 1);
        EXPECT_GE(g.width(), ls[i]->sizeHint().width());
        EXPECT_GE(g.height(), ls[i]->sizeHint().height());
        if (i > 0 && quarterOf[i - 1] == q) {
            EXPECT_GT(g.top(), ls[i - 1]->geometry().bottom());
        }
    }
    // Title, headings and lines in their sizes.
    EXPECT_DOUBLE_EQ(ls[0]->font().pointSizeF(), 15.75);
    for (int i : {1, 3, 5, 8, 16, 22}) EXPECT_DOUBLE_EQ(ls[i]->font().pointSizeF(), 12) << i;
    EXPECT_LT(ls[2]->font().pointSizeF(), 12);

    auto* close = w.findChild<QPushButton*>(QStringLiteral("Cmd_Close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    EXPECT_GT(close->x(), midX);
    EXPECT_GT(close->y(), ls.last()->geometry().bottom());
    w.show();
    close->click();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
