#pragma once
// The shop register window: adds, changes and deletes the shops of the shop master,
// with their area, exchange rates, rank, address, telephone, parking and resting places.
// The code choice, the save and the delete show the hourglass.

#include "masters/MasterRegister.h"
#include "store/EntryCode.h"

class EditCombo;
class QLabel;
class QLineEdit;
class QPushButton;

class Mise_Touroku : public MasterRegister {
    Q_OBJECT
public:
    // Made while the opener is the active window, it stands centred over it. `now` is the
    // clock of the save (tests hand in their own).
    explicit Mise_Touroku(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {});

    void Cmb_M_MiseCd_Click() { codeChosen(); }
    void Cmb_Touroku_Click() { registerPressed(); }
    void Cmb_Delete_Click() { deletePressed(); }
    void Cmd_Close_Click() { reject(); }

    EditCombo* Cmb_M_MiseCd = nullptr;
    QLineEdit* Txt_M_MiseName = nullptr;
    EditCombo* Cmb_Area = nullptr;
    EditCombo* Cmb_PKankin = nullptr;
    EditCombo* Cmb_SKankin = nullptr;
    QLineEdit* Txt_M_Rank = nullptr;
    EditCombo* Cmb_M_Todouhuken = nullptr;
    QLineEdit* Txt_M_Address = nullptr;
    QLineEdit* Txt_M_Tel = nullptr;
    QLineEdit* Txt_M_Fax = nullptr;
    QLineEdit* Txt_M_Parking = nullptr;
    QLineEdit* Txt_M_Rest = nullptr;
    QLineEdit* Txt_M_Comment = nullptr;
    QPushButton* Cmb_Touroku = nullptr;
    QPushButton* Cmb_Delete = nullptr;
    QPushButton* Cmd_Close = nullptr;

protected:
    void fillLists(Db& db, bool errFlg) override;
    void clearInputs() override;
    QString loadColumns() const override;
    void loadRow(const Stmt& row, Db& db) override;
    std::optional<Failure> checkInputs() override;
    qint16 save(const QString& code, ShownNames shown) override;
    std::optional<Failure> refusedCode(qint16 status) override;

private:
    void buildWindow();
    // The area's code as the choice of an entry put it in, with the name it bore then.
    std::optional<LoadedCode> m_loadedArea;
};
