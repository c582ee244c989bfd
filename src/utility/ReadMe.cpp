/*
 * Builds a fixed read-me dialog from four lists of styled texts. Every label is made and measured
 * first. From those sizes, two columns and two halves are sized to fit the largest quarter on each
 * side, but never below their base sizes in twips. Two sunken lines then divide the page, each
 * quarter's labels are stacked from its top-left corner, and the close button sits at the lower
 * right. Nothing is read from a file or the database, and closing rejects the dialog.
 */
#include "utility/ReadMe.h"

#include "platform/ui/FormControls.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace FormControls;

namespace {

// The kind picks a label's font size and whether it is indented.
enum class Kind { Title, Heading, Line };

struct Text {
    Kind kind;
    QString text;
};

// The steps of the first set-up, each after its circled number (① ...).
QList<Text> firstSteps() {
    const QStringList steps{
        QStringLiteral("「ユーティリティ」→「データベース新規作成」を実行し、ＤＢを作成します。"),
        QStringLiteral("「マスタ登録」→「地域マスタ登録」より、地域マスタの設定を行います。"),
        QStringLiteral("「マスタ登録」→「店マスタ登録」より、店マスタの設定を行います。"),
        QStringLiteral("「マスタ登録」→「メーカーマスタ登録」より、メーカーマスタの設定を行います。"),
        QStringLiteral("「マスタ登録」→「機種マスタ登録」より、機種マスタの設定を行います。"),
        QStringLiteral("「ユーティリティ」→「各種設定」より、各種の設定を行います。"),
        QStringLiteral("以上で設定は終了です。"),
    };
    QList<Text> out{{Kind::Heading, QStringLiteral("はじめに")}};
    // QChar(0x2460 + i) is the circled digit i + 1, so the seven steps are numbered from one to
    // seven.
    for (int i = 0; i < steps.size(); ++i) out.push_back({Kind::Line, QChar(0x2460 + i) + steps[i]});
    return out;
}

// The four quarters of the page: left upper, left lower, right upper, right lower.
QList<QList<Text>> quarters() {
    return {
        {
            {Kind::Title, QStringLiteral("Tavo") + QStringLiteral(" Ver1.3.0")},
            {Kind::Heading, QStringLiteral("著作権")},
            {Kind::Line, QStringLiteral("Copyright (C) 2003-2004 Tavo の作者。無断での再配布を禁じます。")},
            {Kind::Heading, QStringLiteral("使用コンポーネント")},
            {Kind::Line, QStringLiteral("Qt 6 と SQLite 3 を使用しています（無い場合は導入してください）。")},
            {Kind::Heading, QStringLiteral("免責事項")},
            {Kind::Line, QStringLiteral("本ソフトウェアの使用により生じたいかなる損害についても、")},
            {Kind::Line, QStringLiteral("作者は一切の責任を負いません。自己責任でお使いください。")},
        },
        firstSteps(),
        {
            {Kind::Heading, QStringLiteral("改定事項")},
            {Kind::Line, QStringLiteral("2003/09/01 Ver1.0.0 初リリース")},
            {Kind::Line, QStringLiteral("2003/10/01 Ver1.1.0 グリッド可変化、赤字色曜日色追加、各種バグ修正")},
            {Kind::Line, QStringLiteral("2003/10/01 Ver1.1.1 ＤＢ接続時マウス砂時計化、各種バグ修正")},
            {Kind::Line, QStringLiteral("2003/12/10 Ver1.2.0 勝率表示機能追加、現在時刻表示機能追加")},
            {Kind::Line, QStringLiteral("2004/01/04 Ver1.3.0 （店別収支系）日付範囲指定機能、各種バグ修正")},
        },
        {
            {Kind::Heading, QStringLiteral("インストールとアンインストール")},
            {Kind::Line, QStringLiteral("アンインストールする際は、レジストリは使用していないので、")},
            {Kind::Line, QStringLiteral("①Tavo.exe(アプリ)　②Tavo.mdb（ＤＢ作成時のみ）　③Tavo.ini（設定時のみ）")},
            {Kind::Line, QStringLiteral("の３つのファイルを削除すればＯＫです。")},
            {Kind::Line, QStringLiteral("アプリのパスと同一パス上にある") + QStringLiteral("\"Tavo.mdb\"") +
                             QStringLiteral("をデータベースとして使用します。")},
        },
    };
}

// A sunken frame serves as a divider, and its shape makes it vertical or horizontal.
QFrame* rule(QWidget* parent, const QString& name, QFrame::Shape shape, const QRect& r) {
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(r);
    return f;
}

}  // namespace

ReadMe::ReadMe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReadMe"));
    setWindowTitle(QStringLiteral("READ ME"));

    // The labels first, in their sizes, so that the columns and halves can be made as
    // large as their longest line and their lines need, and never smaller than the page
    // was drawn: the vertical line at 6360 twips, the horizontal one at 3000 twips.
    const QList<QList<Text>> texts = quarters();
    QList<QList<QLabel*>> labels(4);
    // n runs across all four quarters, so the label names continue from one quarter to the next.
    int n = 0;
    for (int q = 0; q < 4; ++q)
        for (const Text& t : texts[q]) {
            QLabel* l = named(new QLabel(t.text, this), indexed("Lbl_Text", n++));
            QFont f = l->font();
            // Titles are 15.75 points and headings 12 points, while lines keep the default font.
            if (t.kind == Kind::Title) f.setPointSizeF(15.75);
            if (t.kind == Kind::Heading) f.setPointSizeF(12);
            l->setFont(f);
            // The lines under a heading are set in by a few pixels.
            if (t.kind == Kind::Line) l->setIndent(10);
            // A little air between the lines, as on a printed page.
            l->resize(l->sizeHint() + QSize(0, 4));
            labels[q] << l;
        }
    // Every heading except the first of its quarter gets 4 extra pixels above it.
    auto headingGap = [&](int q, int i) { return i > 0 && texts[q][i].kind == Kind::Heading ? 4 : 0; };
    // A quarter is as wide as its widest label and as high as its heights plus gaps. The placing
    // loop below walks the same sums, so the labels fit the space reserved for them.
    auto extent = [&](int q, QSize& size) {
        for (int i = 0; i < labels[q].size(); ++i) {
            size.setWidth(std::max(size.width(), labels[q][i]->width()));
            size.rheight() += headingGap(q, i) + labels[q][i]->height();
        }
    };
    QSize quarterSize[4];
    for (int q = 0; q < 4; ++q) extent(q, quarterSize[q]);

    const int margin = 12, buttonH = 30;
    // If the widest left label is 500 pixels, the column needs 500 + 24 = 524 pixels. That wins
    // whenever Twips(6360) is smaller.
    const int leftW = std::max(Twips(6360), std::max(quarterSize[0].width(), quarterSize[1].width()) + 2 * margin);
    // The right column's base is 12360 - 6360 = 6000 twips, so the window is at least 12360 twips
    // wide.
    const int rightW = std::max(Twips(12360) - Twips(6360),
                                std::max(quarterSize[2].width(), quarterSize[3].width()) + 2 * margin);
    const int upperH = std::max(Twips(3000), std::max(quarterSize[0].height(), quarterSize[2].height()) + 2 * margin);
    // The close button stands below the right column's lower half.
    const int lowerH = std::max(Twips(6120) - Twips(3000),
                                std::max(quarterSize[1].height(), quarterSize[3].height() + buttonH + margin) +
                                    2 * margin);
    // A fixed size lets nothing be resized, so the computed layout always holds.
    setFixedSize(leftW + rightW, upperH + lowerH);

    // The dividing lines run to a little inside the window's edges (120 twips).
    const int inset = Twips(120);
    // Each line is 3 pixels thick and starts one pixel before the boundary, so it straddles the
    // column edge.
    rule(this, QStringLiteral("Line_Column"), QFrame::VLine, QRect(leftW - 1, inset, 3, height() - 2 * inset));
    rule(this, QStringLiteral("Line_Half"), QFrame::HLine, QRect(inset, upperH - 1, width() - 2 * inset, 3));

    const QPoint origin[4] = {{margin, margin}, {margin, upperH + margin}, {leftW + margin, margin},
                              {leftW + margin, upperH + margin}};
    // Each column is its widest label plus both margins at least, so stretching a label to the
    // column width never makes it narrower than measured.
    const int columnW[4] = {leftW - 2 * margin, leftW - 2 * margin, rightW - 2 * margin, rightW - 2 * margin};
    for (int q = 0; q < 4; ++q) {
        int y = origin[q].y();
        for (int i = 0; i < labels[q].size(); ++i) {
            y += headingGap(q, i);
            // Each label keeps the height it was measured with, including the 4 extra pixels.
            labels[q][i]->setGeometry(origin[q].x(), y, columnW[q], labels[q][i]->height());
            y += labels[q][i]->height();
        }
    }

    // The button is 96 pixels wide, set in by the margin from the right and bottom edges.
    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), width() - margin - 96,
                       height() - margin - buttonH, 96, buttonH);
    connect(Cmd_Close, &QPushButton::clicked, this, &ReadMe::Cmd_Close_Click);
}

void ReadMe::Cmd_Close_Click() { reject(); }
