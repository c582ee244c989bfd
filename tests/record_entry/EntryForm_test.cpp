// The inputs both entry windows share: what their boxes show.

#include "record_entry/Syusi_Syusei.h"
#include "main_window/MainWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Whether `box` shows `text` whole: with the cursor after the last character, the text
// has not scrolled, i.e. the cursor stands the text's whole advance right of where it
// stands in the empty box.
bool showsWhole(QLineEdit* box, const QString& text) {
    const auto cursor = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
    box->setText(QString());
    box->grab();  // the line edit places its text when it paints
    const int start = cursor().center().x();
    box->setText(text);
    box->setCursorPosition(int(text.size()));
    box->grab();
    const int end = cursor().center().x();
    return end - start >= box->fontMetrics().horizontalAdvance(text) - 1 && cursor().right() <= box->width();
}

void expectCountsShowWhole(QWidget* window) {
    const struct {
        const char* label;
        const char* box;
        QString longest;
    } counts[] = {
        {"Lbl_Kakutoku", "Txt_T_Kakutoku", "2147483647"}, {"Lbl_SouGame", "Txt_SouGame", "2147483647"},
        {"Lbl_T_BIG", "Txt_T_BIG", "99999"},                {"Lbl_T_REG", "Txt_T_REG", "99999"},
        {"Lbl_T_AT", "Txt_T_AT", "99999"},                  {"Lbl_T_CT", "Txt_T_CT", "99999"},
    };
    int right = 0;  // the right edge of the control before
    for (const auto& c : counts) {
        SCOPED_TRACE(c.box);
        auto* label = window->findChild<QLabel*>(c.label);
        auto* box = window->findChild<QLineEdit*>(c.box);
        ASSERT_TRUE(label && box);
        EXPECT_EQ(box->maxLength(), c.longest.size());
        for (const QString& text : {c.longest, QString(c.longest.size(), u'8'), QString(c.longest.size(), u'0')})
            EXPECT_TRUE(showsWhole(box, text)) << text.toStdString();
        // The caption shows whole, and the row keeps its order within the window.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GT(label->x(), right);
        EXPECT_GT(box->x(), label->geometry().right());
        right = box->geometry().right();
    }
    EXPECT_LT(right, window->width() - 4);
}

// In the program's own type, as the user sees the windows.
class EntryFormTest : public MainWindowTest {
protected:
    EntryFormTest() { SetDesktopFonts(); }
    ~EntryFormTest() override { QApplication::setFont(before); }
    QFont before = QApplication::font();
};

TEST_F(EntryFormTest, CountBoxesOfBothWindowsShowTheirLongestTextWhole) {
    {
        SCOPED_TRACE("entry page");
        startShown();
        expectCountsShowWhole(window.get());
    }
    {
        SCOPED_TRACE("correction window");
        Syusi_Syusei correction(nullptr);
        expectCountsShowWhole(&correction);
    }
}

}  // namespace
