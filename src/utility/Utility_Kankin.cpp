#include "utility/Utility_Kankin.h"

#include "platform/ui/EditCombo.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "store/ColumnValues.h"
#include "store/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <limits>
#include <optional>

using namespace FormControls;

namespace {

// The value of a box: its longest leading decimal number (an optional sign, digits and
// one decimal point) after the blanks around it; 0 when it does not begin with one.
// Unlike LeadingNumber, blanks inside and exponents end the number: "1 000" is 1 and
// "1e3" is 1, so a box reads as the digits the user sees at its start.
double boxValue(const QString& text) {
    const QString s = TrimBlanks(text);
    int i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool point = false, digit = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= u'0' && s[i] <= u'9')
            digit = true;
        else if (s[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digit) return 0;
    // The sign, digits and point are ASCII, so the C locale reads them.
    return s.left(i).toDouble();
}

// The nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4); nothing
// for a value that is no number or lies outside the signed 32-bit range.
std::optional<qint32> nearestWhole(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const qint64 n = RoundHalfEven(x);
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(n);
}

// A quotient; nothing for a zero divisor (an empty, zero or non-numeric box).
std::optional<double> divided(double a, double b) {
    if (b == 0) return std::nullopt;
    return a / b;
}

// Whole hundreds in the 32-bit range: n × 100, nothing when the product leaves it.
std::optional<qint32> hundreds(std::optional<qint32> n) {
    if (!n) return std::nullopt;
    const qint64 v = qint64(*n) * 100;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(v);
}

// Shows a result, or the warning when there is none; the box keeps its text then.
void showResult(QLineEdit* box, const std::optional<QString>& result) {
    if (result)
        setBoxText(box, *result);
    else
        MsgBox(QStringLiteral("エラー"), MsgBoxStyle::Exclamation);
}

std::optional<QString> wholeText(std::optional<qint32> v) {
    if (!v) return std::nullopt;
    return QString::number(*v);
}

}  // namespace

Utility_Kankin::Utility_Kankin(QWidget* parent) : QDialog(parent) { buildWindow(); }

void Utility_Kankin::buildWindow() {
    setObjectName(QStringLiteral("Utility_Kankin"));
    setWindowTitle(QStringLiteral("換金率計算"));
    setFixedSize(Twips(6360), Twips(3960));

    // Every row: first input, "×", second input, "＝", its button, the result box; the
    // titles of the inputs and of the result stand above them.
    const int inX = 16, timesX = 100, in2X = 122, equalsX = 210, buttonX = 232, resultX = 300;
    const int inW = 80, resultW = 108;
    auto rateList = [this](const QString& name, int x, int y) {
        EditCombo* c = combo(this, name, x, y, inW);
        c->setFixedHeight(24);
        return c;
    };
    auto box = [this](const char* name, int index, int maxLength, int x, int y, int w) {
        QLineEdit* t = textBox(this, indexed(name, index), maxLength, x, y, w);
        t->setFixedHeight(24);
        return t;
    };
    // The titles, the two signs and the button of row n (1 to 3) at height y; returns the
    // button. The inputs and the result box are placed under the titles at y + 22.
    auto rowFrame = [&](int n, std::array<QString, 3> titles, int y) {
        const int x[3] = {inX, in2X, resultX}, w[3] = {inW, inW, resultW};
        for (int i = 0; i < 3; ++i) {
            QLabel* l = label(this, QStringLiteral("Lbl_Title%1(%2)").arg(n).arg(i), titles[i], x[i], y, w[i], 20);
            QFont f = l->font();
            f.setPointSizeF(11.25);
            l->setFont(f);
        }
        y += 22;
        const QString signs[2] = {QStringLiteral("×"), QStringLiteral("＝")};
        const int signX[2] = {timesX, equalsX};
        for (int i = 0; i < 2; ++i) {
            QLabel* l = label(this, QStringLiteral("Lbl_Sign%1(%2)").arg(n).arg(i), signs[i], signX[i], y, 20, 24);
            l->setAlignment(Qt::AlignCenter);
        }
        return button(this, QStringLiteral("Cmd_Try%1").arg(n), QStringLiteral("計算"), buttonX, y - 2, 60, 28);
    };
    const QString medals = QStringLiteral("獲得枚数"), rate = QStringLiteral("交換率"), cash = QStringLiteral("換金額");

    int y = 12;
    Cmd_Try1 = rowFrame(1, {medals, rate, cash}, y);
    Txt_Try1[0] = box("Txt_Try1", 0, 10, inX, y + 22, inW);
    Cmb_Try1 = rateList(QStringLiteral("Cmb_Try1"), in2X, y + 22);
    Txt_Try1[1] = box("Txt_Try1", 1, 20, resultX, y + 22, resultW);

    y += 68;
    Cmd_Try2 = rowFrame(2, {medals, cash, rate}, y);
    Txt_Try2[0] = box("Txt_Try2", 0, 10, inX, y + 22, inW);
    Txt_Try2[1] = box("Txt_Try2", 1, 20, in2X, y + 22, inW);
    Txt_Try2[2] = box("Txt_Try2", 2, 10, resultX, y + 22, resultW);

    y += 68;
    Cmd_Try3 = rowFrame(3, {cash, rate, medals}, y);
    Txt_Try3[0] = box("Txt_Try3", 0, 20, inX, y + 22, inW);
    Cmb_Try3 = rateList(QStringLiteral("Cmb_Try3"), in2X, y + 22);
    Txt_Try3[1] = box("Txt_Try3", 1, 10, resultX, y + 22, resultW);

    Cmd_Close = button(this, QStringLiteral("Cmd_Close"), QStringLiteral("閉じる"), resultX + resultW - 90,
                       height() - 44, 90, 30);

    setKeyboardOrder({Txt_Try1[0], Cmb_Try1, Cmd_Try1, Txt_Try1[1], Txt_Try2[0], Txt_Try2[1], Cmd_Try2, Txt_Try2[2],
                      Txt_Try3[0], Cmb_Try3, Cmd_Try3, Txt_Try3[1], Cmd_Close});

    connect(Cmd_Try1, &QPushButton::clicked, this, &Utility_Kankin::Cmd_Try1_Click);
    connect(Cmd_Try2, &QPushButton::clicked, this, &Utility_Kankin::Cmd_Try2_Click);
    connect(Cmd_Try3, &QPushButton::clicked, this, &Utility_Kankin::Cmd_Try3_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &Utility_Kankin::Cmd_Close_Click);
}

void Utility_Kankin::Form_Load() {
    const QStringList rates{"5.0", "5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "10.0"};
    Cmb_Try1->AddItems(rates);
    Cmb_Try3->AddItems(rates);
}

// Cash to the nearest 100 yen: medals × 100 ÷ rate.
void Utility_Kankin::Cmd_Try1_Click() {
    const auto t = divided(boxValue(Txt_Try1[0]->text()) * 100, boxValue(Cmb_Try1->currentText()));
    showResult(Txt_Try1[1], t ? wholeText(hundreds(nearestWhole(*t / 100))) : std::nullopt);
}

// The rate to two decimals, in its shortest form ("5.56", "5.5", "5"): medals × 100 ÷ cash.
void Utility_Kankin::Cmd_Try2_Click() {
    const auto t = divided(boxValue(Txt_Try2[0]->text()) * 100, boxValue(Txt_Try2[1]->text()));
    const auto n = t ? nearestWhole(*t * 100) : std::nullopt;
    showResult(Txt_Try2[2], n ? std::optional(QString::number(double(*n) / 100, 'g', 15)) : std::nullopt);
}

// Medals to the nearest 100: cash × rate ÷ 100. A rate that is empty or zero is no rate
// at all, so it is refused as in row 1 rather than answered with 0 medals.
void Utility_Kankin::Cmd_Try3_Click() {
    const double rate = boxValue(Cmb_Try3->currentText());
    const double t = boxValue(Txt_Try3[0]->text()) * rate / 100;
    showResult(Txt_Try3[1], rate != 0 ? wholeText(hundreds(nearestWhole(t / 100))) : std::nullopt);
}

void Utility_Kankin::Cmd_Close_Click() { reject(); }
