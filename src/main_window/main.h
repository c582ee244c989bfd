#pragma once
// The main window: the first window of the program. Its load step sets the paths, the
// settings and the value lists; it shows a clock, the version and the time of the database
// file, and four tab pages: the entry of one play record, then the report, master and
// utility buttons.

#include "platform/ui/DesktopFonts.h"
#include "record_entry/EntryForm.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class Db;
class EditCombo;
class Launchers;

// What the program sets up once its QApplication is made, before the main window: its name,
// Qt's own texts in Japanese, the fonts (SetDesktopFonts), Enter on a focused button
// (PressFocusedButtonOnEnter) and focus frames shown from the start (ShowFocusFramesAtOnce).
// The tests' start calls it too, so windows under test look and answer keys as they do.
void PrepareApplication();

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

// What the window takes from the process; tests hand in their own.
struct MainEnvironment {
    std::function<bool()> prevInstance;     // another copy of the program is running
    QString programFolder;                  // folder of the program, no trailing separator
    QString commandLine;                    // the arguments joined by one blank
    std::function<QDateTime()> now;         // the clock
    std::function<void()> endProgram;       // ends the program at once

    // The running process: its lock, folder, arguments, the system clock.
    static MainEnvironment fromProcess();
};

class main : public QWidget, public EntryForm {
    Q_OBJECT
public:
    explicit main(MainEnvironment env = MainEnvironment::fromProcess(), QWidget* parent = nullptr);

    // True when the load step ended the program (the user chose not to run a second copy);
    // the window is then never shown.
    bool Ended() const { return m_ended; }
    // Places the window in the middle of its screen, where the program shows it.
    void CenterOnScreen();

    // The handlers, public so that the launchers and the tests reach them as the user does.
    void Set_Cmb();
    void Set_Cmb(Db& db);  // reads on `db`, opening it on the file if it is not open, and closes it
    void Timer1_Timer();
    void SSTab1_Click(int previousTab);
    void Cmd_End_Click();
    void Cmb_Area_Click();
    void Cmb_Maker_Click();
    void Cmb_Clear_Click();
    void Cmb_M_Date_LostFocus(int index);
    void Cmd_Touroku_Click();

    // The controls, named as in the form (their objectNames too; an element of a control
    // array is named "Cmb_M_Date(0)").
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, 4> TabPages{};  // the pages of SSTab1, "SSTab1_Page0".."SSTab1_Page3"

    // The entry page's own controls; the others are the shared entry inputs (EntryForm).
    QLabel* Lbl_Weekday = nullptr;
    QLabel* Lbl_Syusi2 = nullptr;
    QLabel* Lbl_Syusi3 = nullptr;

    QLabel* Lbl_Ver = nullptr;
    QLabel* Lbl_Title2 = nullptr;
    QLabel* Lbl_Time = nullptr;
    QLabel* Lbl_Title1 = nullptr;
    QLabel* Lbl_Final = nullptr;
    QPushButton* Cmd_End = nullptr;
    QTimer* Timer1 = nullptr;
    Launchers* LauncherPages = nullptr;  // the buttons of the report, master and utility pages

    const MainEnvironment& environment() const { return m_env; }

private:
    void buildWindow();
    void buildEntryPage(QWidget* page);
    void Form_Load();
    void Disp_LastUpDate();

    MainEnvironment m_env;
    bool m_ended = false;
    int m_currentTab = 0;
};
