#pragma once
// The main window's report, master and utility pages: buttons that open the other windows,
// and the two maintenance actions on the database file (creating it anew, closing the gaps
// in its numbering).

#include <QObject>
#include <array>

class QPushButton;
class QWidget;

class Launchers : public QObject {
    Q_OBJECT
public:
    // Builds the buttons on the three pages; `parent` owns this object.
    Launchers(QWidget* reportPage, QWidget* masterPage, QWidget* utilityPage, QObject* parent);

    // An index without a button does nothing.
    void Cmd_Kensaku_Show_Click(qint16 Index);
    void Cmd_Mst_Show_Click(qint16 Index);
    void Cmd_ReadMe_Click();
    void Cmd_MdbMade_Click();
    void Cmd_Setting_Click();
    void Cmd_Kankin_Click();
    void Cmd_MstSeiri_Click();
    void Cmb_MstSeiri2_Click();
    void Cmd_SqlQuery_Click();
    void Cmd_Chart_Click();

    // The controls (objectNames "Cmd_Kensaku_Show(0)" ... and the button names).
    std::array<QPushButton*, 11> Cmd_Kensaku_Show{};
    std::array<QPushButton*, 10> Cmd_Mst_Show{};
    QPushButton* Cmd_ReadMe = nullptr;
    QPushButton* Cmd_MdbMade = nullptr;
    QPushButton* Cmd_Setting = nullptr;
    QPushButton* Cmd_Kankin = nullptr;
    QPushButton* Cmd_MstSeiri = nullptr;
    QPushButton* Cmb_MstSeiri2 = nullptr;
    QPushButton* Cmd_SqlQuery = nullptr;
    QPushButton* Cmd_Chart = nullptr;
};
