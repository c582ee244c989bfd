// A box's length limit stops typing only: what the program writes into it is shown whole.

#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The user types `keys` at the end of the box's text.
void type(QLineEdit& box, const QString& keys) {
    box.end(false);
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

TEST(SetBoxText, AWrittenTextIsShownWholeAndTypingStillStopsAtTheLimit) {
    const struct {
        int limit;
        const char* written;
        const char* typed;     // then typed at its end
        const char* shownAfter;
    } cases[] = {
        {5, "123456", "7", "123456"},          // longer than the limit: whole, and no room to type
        {5, "12", "3456", "12345"},            // shorter: the box's own limit
        {10, "-1000000000", "", "-1000000000"},
        {2, "123", "", "123"},
        {2, "", "123", "12"},                  // typing alone never passes the limit
        {200, "コメント", "", "コメント"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QLineEdit box;
        box.setMaxLength(c.limit);
        FormControls::setBoxText(&box, QString::fromUtf8(c.written));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.written));
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shownAfter));
    }
}

TEST(SetBoxText, TheNextWrittenTextBringsTheBoxsOwnLimitBack) {
    QLineEdit box;
    box.setMaxLength(5);
    FormControls::setBoxText(&box, QStringLiteral("1234567"));
    EXPECT_EQ(box.text(), "1234567");
    FormControls::setBoxText(&box, QStringLiteral("1"));
    EXPECT_EQ(box.maxLength(), 5);
    type(box, QStringLiteral("234567"));
    EXPECT_EQ(box.text(), "12345");
    FormControls::setBoxText(&box, QString());
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.maxLength(), 5);
}

}  // namespace
