#pragma once
// The exchange-rate calculator: three independent rows that turn medals and a rate into
// cash, medals and cash into a rate, and cash and a rate into medals. The rate is the
// number of medals exchanged for 100 yen. It reads and writes nothing but its own boxes.

#include "platform/ui/OpenWindow.h"

#include <QDialog>
#include <array>

class EditCombo;
class QLineEdit;
class QPushButton;

class Utility_Kankin : public QDialog {
    Q_OBJECT
public:
    explicit Utility_Kankin(QWidget* parent = activeWindowOfApp());

    // Fills the two rate lists; no rate is chosen.
    void Form_Load();

    // Each button fills only its own row's result box; a calculation that cannot be made
    // (a zero divisor, a result beyond the whole-number range) says "エラー" and leaves
    // the result box as it was.
    void Cmd_Try1_Click();
    void Cmd_Try2_Click();
    void Cmd_Try3_Click();
    void Cmd_Close_Click();

    // Row 1: medals (0) and Cmb_Try1 give cash (1).
    std::array<QLineEdit*, 2> Txt_Try1{};
    EditCombo* Cmb_Try1 = nullptr;
    QPushButton* Cmd_Try1 = nullptr;
    // Row 2: medals (0) and cash (1) give the rate (2).
    std::array<QLineEdit*, 3> Txt_Try2{};
    QPushButton* Cmd_Try2 = nullptr;
    // Row 3: cash (0) and Cmb_Try3 give medals (1).
    std::array<QLineEdit*, 2> Txt_Try3{};
    EditCombo* Cmb_Try3 = nullptr;
    QPushButton* Cmd_Try3 = nullptr;
    QPushButton* Cmd_Close = nullptr;

private:
    void buildWindow();
};
