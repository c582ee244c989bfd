#include "platform/ui/MsgBox.h"
#include "platform/ui/QtJapanese.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shows the real box (not the test hook), reads it while it is up and presses the button
// with the text `press`.
struct Shown {
    QStringList buttons;
    QString title;
    int width = 0;
    int result = 0;
};
Shown showAndPress(const QString& prompt, int style, const QString& press) {
    Shown s;
    const MsgBoxHook previous = setMsgBoxHook({});
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no box up";
            return;
        }
        s.title = box->windowTitle();
        s.width = box->width();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            s.buttons << b->text();
            if (b->text() == press) target = b;
        }
        if (target) target->click();
        else box->reject();
    });
    s.result = MsgBox(prompt, style);
    setMsgBoxHook(previous);
    return s;
}

TEST(MsgBox, ButtonsSpeakJapaneseAndTheAnswerIsTheButtonPressed) {
    const struct {
        int style;
        QString press;
        QStringList buttons;
        int result;
    } cases[] = {
        {MsgBoxStyle::YesNo | MsgBoxStyle::Question, "はい", {"はい", "いいえ"}, MsgBoxResult::Yes},
        {MsgBoxStyle::YesNo | MsgBoxStyle::Question, "いいえ", {"はい", "いいえ"}, MsgBoxResult::No},
        {MsgBoxStyle::YesNoCancel, "キャンセル", {"はい", "いいえ", "キャンセル"}, MsgBoxResult::Cancel},
        {MsgBoxStyle::OkCancel, "OK", {"OK", "キャンセル"}, MsgBoxResult::Ok},
        {MsgBoxStyle::Information, "OK", {"OK"}, MsgBoxResult::Ok},
        {MsgBoxStyle::Exclamation, "", {"OK"}, MsgBoxResult::Ok},  // closed without a button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const Shown s = showAndPress("終了しますがよろしいですか？", c.style, c.press);
        QStringList sorted = s.buttons;
        sorted.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(sorted, expected);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(s.title, "Tavo");
    }
}

TEST(MsgBox, AShortPromptStillLeavesTheTitleWhole) {
    const Shown s = showAndPress("成功！", MsgBoxStyle::Information, "OK");
    const QFontMetrics fm(QApplication::font());
    // The title, plus the room of the title bar's icon and buttons (each at least as wide
    // as the bar is high).
    EXPECT_GE(s.width, fm.horizontalAdvance("Tavo") + 4 * fm.height());
    EXPECT_GE(s.width, MsgBoxMinimumWidth());
}

}  // namespace

namespace {

TEST(QtJapanese, QtsOwnTextsTurnJapanese) {
    // The context menu of every text box takes its words from Qt's catalogue, installed by
    // the start that the tests share with the program.
    ASSERT_TRUE(InstallQtJapanese());
    EXPECT_TRUE(InstallQtJapanese());  // once only
    const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
    EXPECT_NE(copy, "&Copy");
    EXPECT_TRUE(copy.contains(QString::fromUtf8("コピー"))) << copy.toStdString();
}

}  // namespace
