#pragma once
// The list-order settings window: for shops, machine models, areas and makers the user
// picks code order, rank order (highest first) or name order. "設定" puts the choice into
// the four settings at once and writes them to the settings file; lists already shown
// follow the new orders when they are next filled.

#include "platform/ui/OpenWindow.h"

#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class Utility_Setting : public QDialog {
    Q_OBJECT
public:
    explicit Utility_Setting(QWidget* parent = activeWindowOfApp());

    // The load step (run by OpenWindow): each group shows its setting; no file is read.
    void Form_Load();
    void Cmd_Setting_Click();
    void Cmd_Close_Click() { reject(); }

    // Per group: index 0 code order, 1 rank order, 2 name order ("Opt_Mise(0)" ...).
    QGroupBox* Frm_Mise = nullptr;
    QGroupBox* Frm_Area = nullptr;
    QGroupBox* Frm_Kisyu = nullptr;
    QGroupBox* Frame1 = nullptr;  // makers
    std::array<QRadioButton*, 3> Opt_Mise{};
    std::array<QRadioButton*, 3> Opt_Area{};
    std::array<QRadioButton*, 3> Opt_Kisyu{};
    std::array<QRadioButton*, 3> Opt_Maker{};
    QLabel* Label1 = nullptr;
    QPushButton* Cmd_Setting = nullptr;
    QPushButton* Cmd_Close = nullptr;

private:
    void buildWindow();
};
