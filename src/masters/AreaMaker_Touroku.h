#pragma once
// The area and the maker register windows: one window over the register flow, in two
// configurations. An area or a maker is a code, a name, an optional rank and an optional
// comment. The area window never changes the pointer after its load; the maker window
// shows the hourglass while it reads a chosen entry, saves or deletes.

#include "masters/MasterRegister.h"

class EditCombo;
class QLabel;
class QLineEdit;
class QPushButton;

class AreaMaker_Touroku : public MasterRegister {
    Q_OBJECT
public:
    void Cmb_Code_Click() { codeChosen(); }  // Cmb_AreaCd_Click, Cmb_MakerCd_Click
    void Cmd_Touroku_Click() { registerPressed(); }
    void Cmd_Delete_Click() { deletePressed(); }
    void Cmd_Close_Click() { reject(); }

    // Named "Cmb_AreaCd" and "Txt_AreaName" in the area window, "Cmb_MakerCd" and
    // "Txt_MakerName" in the maker window; the other names are the same in both.
    QLabel* Lbl_Cd = nullptr;     // "Lbl_AreaCd"
    EditCombo* Cmb_Code = nullptr;
    QLabel* Lbl_Name = nullptr;   // "Lbl_AreaName"
    QLineEdit* Txt_Name = nullptr;
    QLineEdit* Txt_Rank = nullptr;
    QLineEdit* Txt_Comment = nullptr;
    QPushButton* Cmd_Touroku = nullptr;
    QPushButton* Cmd_Delete = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    enum class Kind { Area, Maker };
    AreaMaker_Touroku(Kind kind, QWidget* parent, std::function<QDateTime()> now);

    void fillLists(Db& db, bool errFlg) override;
    void clearInputs() override;
    QString loadColumns() const override;
    void loadRow(const Stmt& row, Db& db) override;
    std::optional<Failure> checkInputs() override;
    qint16 save(const QString& code, ShownNames shown) override;

private:
    void buildWindow();
    Kind m_kind;
};

// "地域マスタ登録": the areas that shops are grouped by.
class Area_Touroku final : public AreaMaker_Touroku {
    Q_OBJECT
public:
    explicit Area_Touroku(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {})
        : AreaMaker_Touroku(Kind::Area, parent, std::move(now)) {}
};

// "メーカーマスタ登録": the makers of the machine models.
class Maker_Touroku final : public AreaMaker_Touroku {
    Q_OBJECT
public:
    explicit Maker_Touroku(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {})
        : AreaMaker_Touroku(Kind::Maker, parent, std::move(now)) {}
};
