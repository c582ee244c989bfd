// Which window takes the keyboard when a window closes, under a real X server with a window
// manager: the user opens the day list from the main window, one of its records in the
// correction window, saves it with "修正" and answers "成功！" with OK, or closes the
// correction window with "閉じる". The day list must then be the active window again, with
// the focus on the button that opened the correction window, and the next key must reach it.
//
// Every key and click goes through the X server (xdotool), to whatever window holds the X
// input focus, as the user's would: a window that Qt alone believes active does not pass.
//
// On a busy machine the window manager reads what the program did a moment late, and the
// keyboard was then lost after 「成功！」 every time. The test makes that moment sure: it
// holds the window manager still (SIGSTOP) from the last press until the correction window
// has closed, then lets it read everything at once.

#include "main_window/main.h"
#include "period_reports/Syusi_Day.h"
#include "platform/ui/OpenWindow.h"
#include "store/Globals.h"
#include "support/DbRows.h"
#include "support/MasterEntry.h"
#include "support/PlayRecord.h"
#include "support/TempMdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace {

// Runs xdotool on the test's X server and returns what it printed.
QString xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        ADD_FAILURE() << "xdotool " << args.join(' ').toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// Lets the program handle what arrived, for `ms` milliseconds.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        settle(10);
    }
    return true;
}

// The test's own window manager (started by under_x.sh), held still and let go again.
class WindowManager {
public:
    WindowManager() : m_pid(qEnvironmentVariableIntValue("TAVO_X11_WM_PID")) {}
    ~WindowManager() { release(); }
    bool known() const { return m_pid > 0; }
    void hold() {
        ::kill(m_pid, SIGSTOP);
        m_held = true;
        // Stopped once the kernel says so, not merely signalled.
        waitFor([this] { return state() == 'T'; }, 2000);
    }
    void release() {
        if (m_held) ::kill(m_pid, SIGCONT);
        m_held = false;
    }

private:
    char state() const {
        QFile f(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!f.open(QIODevice::ReadOnly)) return '?';
        const QByteArray stat = f.readAll();
        const qsizetype end = stat.lastIndexOf(')');
        return end >= 0 && end + 2 < stat.size() ? stat[end + 2] : '?';
    }
    pid_t m_pid;
    bool m_held = false;
};

QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// The window that has the X input focus, as the X server says.
QString xFocusWindow() { return xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}); }

// A click of the mouse's left button in the middle of `w`.
void xClick(QWidget* w) {
    const QPoint p = w->mapToGlobal(w->rect().center());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void xKey(const char* key) { xdotool({QStringLiteral("key"), QString::fromLatin1(key)}); }

void xMouseDown(QWidget* w) {
    const QPoint p = w->mapToGlobal(w->rect().center());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
}

// Tab until `w` has the focus; false when it never gets it.
bool xTabTo(QWidget* w) {
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() == w) return true;
        QWidget* before = QApplication::focusWidget();
        xKey("Tab");
        waitFor([&] { return QApplication::focusWidget() != before; }, 1000);
    }
    return QApplication::focusWidget() == w;
}

// What the user does, step by step, from inside the modal windows' own event loops: each
// step waits until the window it acts on is there, then acts through the X server. A step
// that does not become ready in time ends the script with its name, and every window still
// open above the test's is closed, so that the test ends instead of waiting in their loops.
class UserScript {
public:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
        int waitMs = 5000;
    };

    explicit UserScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
        m_tick.setInterval(20);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { tick(); });
    }
    void run() {
        m_deadline = QDeadlineTimer(m_steps.front().waitMs);
        m_tick.start();
        waitFor([this] { return finished(); }, 60000);
        m_tick.stop();
    }
    bool finished() const {
        return m_next == m_steps.size() || (!m_failure.empty() && !QApplication::activeModalWidget());
    }
    const std::string& failure() const { return m_failure; }

private:
    void tick() {
        if (m_busy || finished()) return;
        if (!m_failure.empty()) {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
            return;
        }
        Step& s = m_steps[m_next];
        if (!s.ready()) {
            if (m_deadline.hasExpired()) m_failure = "not reached: " + s.what;
            return;
        }
        m_busy = true;
        s.act();
        m_busy = false;
        if (++m_next < m_steps.size()) m_deadline = QDeadlineTimer(m_steps[m_next].waitMs);
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_busy = false;
    QDeadlineTimer m_deadline;
    std::string m_failure;
    QTimer m_tick;
};

template <class W>
W* activeWindowOf() {
    return qobject_cast<W*>(QApplication::activeWindow());
}

enum class Way { Mouse, Keys };

struct CloseCase {
    const char* name;
    Way way;           // how the buttons are pressed
    const char* close; // the correction window's button: "Cmd_Touroku" (修正) or "Cmd_Close" (閉じる)
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class FocusAfterClose : public ::testing::TestWithParam<CloseCase> {
protected:
    void SetUp() override {
        MdbPath = mdb.create();
        MiseOrder = KisyuOrder = AreaOrder = MakerOrder = QString();
        Shop("00001", "駅前").store();
        Model("00001", "K1").store();
        PlayRecord("2005-03-07").kanriNo(7).tousi(5000).kaisyu(2000).syusi(-3000).miseCd("00001").kisyuCd("00001")
            .store();
        MainEnvironment env;
        env.prevInstance = [] { return false; };
        env.programFolder = mdb.dir();
        env.now = [] { return QDateTime(QDate(2005, 3, 8), QTime(10, 0)); };
        env.endProgram = [] {};
        ASSERT_TRUE(wm.known()) << "TAVO_X11_WM_PID names no window manager (tests/x11/under_x.sh sets it)";
        mainWindow = std::make_unique<class main>(env);
        mainWindow->CenterOnScreen();
        mainWindow->show();
        ASSERT_TRUE(waitFor([this] { return mainWindow->isActiveWindow(); }, 5000)) << "the main window never became active";
    }
    void TearDown() override { mainWindow.reset(); }

    // Presses `button` as the case says: a click, or Tab to it and Return.
    void press(QWidget* button) {
        if (GetParam().way == Way::Mouse) {
            xClick(button);
        } else {
            EXPECT_TRUE(xTabTo(button)) << "Tab never reached " << nameOf(button).toStdString();
            xKey("Return");
        }
    }

    // Presses the button that closes the window, the window manager held still from the
    // moment the press takes effect: a key, or the mouse button let go (the press itself
    // passes through the window manager, which lets a click on a window raise it).
    void pressHeld(QAbstractButton* button) {
        if (GetParam().way == Way::Mouse) {
            xMouseDown(button);
            EXPECT_TRUE(waitFor([button] { return button->isDown(); }, 2000)) << "the press never reached the button";
            wm.hold();
            xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        } else {
            EXPECT_TRUE(xTabTo(button)) << "Tab never reached " << nameOf(button).toStdString();
            wm.hold();
            xKey("Return");
        }
    }

    TempMdb mdb;
    WindowManager wm;
    std::unique_ptr<class main> mainWindow;
};

TEST_P(FocusAfterClose, TheDayListTakesTheKeyboardBackWhenTheCorrectionWindowCloses) {
    const bool saves = QLatin1String(GetParam().close) == QLatin1String("Cmd_Touroku");
    QPointer<Syusi_Day> dayList;
    QPointer<QWidget> correction;
    bool dayListClosed = false;
    QString activeAfter, focusAfter, xFocusAfter, dayListX, focusAfterTab;

    UserScript user({
        {"the main window opens the day list of 2005/3/7",
         [&] { return mainWindow->isActiveWindow(); },
         [&] {
             QTimer::singleShot(0, [&] {
                 OpenWindow<Syusi_Day>([](Syusi_Day& w) {
                     w.TodayFlg = 1;
                     w.DayKensakuYear = "2005";
                     w.DayKensakuMonth = "3";
                     w.DayKensakuDay = "7";
                 });
                 dayListClosed = true;
             });
         }},
        {"the day list is active with its record: its 修正 is pressed",
         [&] { return (dayList = activeWindowOf<Syusi_Day>()) && dayList->MSHFlexGrid_Kensaku->TextMatrix(1, 0) == "7"; },
         [&] { press(dayList->Cmd_Syusei); }},
        {"the correction window is active: it is closed",
         [&] {
             correction = QApplication::activeWindow();
             return correction && correction->objectName() == "Syusi_Syusei";
         },
         [&] {
             auto* button = correction->findChild<QPushButton*>(GetParam().close);
             if (saves) press(button);
             else pressHeld(button);
         }},
        {"「成功！」 is answered with OK",
         [&] {
             if (!saves) return true;
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
             return box && box->text() == QStringLiteral("成功！");
         },
         [&] {
             if (saves) pressHeld(qobject_cast<QMessageBox*>(QApplication::activeWindow())->buttons().front());
         }},
        {"the correction window is gone",
         [&] { return correction.isNull() || !correction->isVisible(); },
         [&] {
             settle(50);
             wm.release();
         }},
        // The window system is given time to hand the activation on; then what it did is read,
        // and the next key is pressed as the user presses it.
        {"the day list is active again",
         [&, since = std::make_shared<std::optional<QDeadlineTimer>>()] {
             if (!*since) *since = QDeadlineTimer(3000);
             return (dayList->isActiveWindow() && QApplication::focusWidget() == dayList->Cmd_Syusei) ||
                    (*since)->hasExpired();
         },
         [&] {
             settle(100);
             activeAfter = nameOf(QApplication::activeWindow());
             focusAfter = nameOf(QApplication::focusWidget());
             xFocusAfter = xFocusWindow();
             dayListX = QString::number(dayList->winId());
             xKey("Tab");
         }},
        {"Tab moves on from 修正",
         [&, since = std::make_shared<std::optional<QDeadlineTimer>>()] {
             if (!*since) *since = QDeadlineTimer(1000);
             return QApplication::focusWidget() == dayList->Cmd_Delete || (*since)->hasExpired();
         },
         [&] {
             focusAfterTab = nameOf(QApplication::focusWidget());
             dayList->Cmd_Close_Click();
         }},
        {"the day list closes", [&] { return dayListClosed; }, [] {}},
    });
    user.run();

    ASSERT_EQ(user.failure(), "");
    EXPECT_EQ(activeAfter.toStdString(), "Syusi_Day");
    EXPECT_EQ(focusAfter.toStdString(), "Cmd_Syusei");
    EXPECT_EQ(xFocusAfter.toStdString(), dayListX.toStdString()) << "the X input focus is not on the day list";
    EXPECT_EQ(focusAfterTab.toStdString(), "Cmd_Delete");
    // The save did happen (or, for 閉じる, did not).
    const QList<QVariantList> stored = queryRows(MdbPath, "SELECT KousinDate FROM MainTbl WHERE KanriNo = 7", {});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].isNull(), !saves);
}

INSTANTIATE_TEST_SUITE_P(X11, FocusAfterClose,
                         ::testing::Values(CloseCase{"SavedByMouse", Way::Mouse, "Cmd_Touroku"},
                                           CloseCase{"SavedByKeys", Way::Keys, "Cmd_Touroku"},
                                           CloseCase{"ClosedByMouse", Way::Mouse, "Cmd_Close"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
