#include "platform/ui/OpenWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window that notes what its load step saw.
class Opened : public QDialog {
public:
    int Flag = 7;  // a hand-over variable, set by the opener before every showing
    int loads = 0;
    static inline std::vector<int> flagsAtLoad;
    void Form_Load() {
        ++loads;
        flagsAtLoad.push_back(Flag);
    }
};

TEST(OpenWindow, EachOpeningMakesLoadsAndShowsTheWindowAfresh) {
    Opened::flagsAtLoad.clear();
    std::vector<QPointer<Opened>> shown;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        auto* w = dynamic_cast<Opened*>(d);
        EXPECT_NE(w, nullptr);
        EXPECT_EQ(w->loads, 1);  // loaded before it is shown
        shown.emplace_back(w);
        return 42;
    });

    EXPECT_EQ(OpenWindow<Opened>([](Opened& w) { w.Flag = 0; }), 42);
    EXPECT_EQ(OpenWindow<Opened>(), 42);
    setShowModalHook(previous);

    // The load step saw the handed-over value; a window opened without one starts as built.
    EXPECT_EQ(Opened::flagsAtLoad, (std::vector<int>{0, 7}));
    ASSERT_EQ(shown.size(), 2u);
    // Closed windows are unloaded.
    EXPECT_TRUE(shown[0].isNull());
    EXPECT_TRUE(shown[1].isNull());
}

}  // namespace

namespace {

// A window with an input, as every window of the program has.
class WithInput : public QDialog {
public:
    WithInput() : input(new QLineEdit(this)) { input->setObjectName("input"); }
    void Form_Load() {}
    QLineEdit* input;
};

void pressEscape(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

TEST(OpenWindow, EscapeClosesNoWindowButItsOwnCloseStillDoes) {
    bool stillOpen = false, closedAfter = false;
    const ShowModalHook previous = setShowModalHook([&](QDialog* d) {
        auto* w = static_cast<WithInput*>(d);
        w->show();
        QApplication::setActiveWindow(w);
        w->input->setFocus();
        w->input->setText("typed");
        pressEscape(w->input);  // from the focused input, as the user presses it
        pressEscape(w);         // and on the window itself
        stillOpen = w->isVisible() && w->input->text() == "typed";
        w->close();  // the title bar's close
        closedAfter = !w->isVisible();
        return w->result();
    });
    EXPECT_EQ(OpenWindow<WithInput>(), QDialog::Rejected);
    setShowModalHook(previous);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(closedAfter);
}

}  // namespace
