#include "platform/ui/OpenWindow.h"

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
