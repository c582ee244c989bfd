#pragma once
// The machine-model register window: adds, changes and deletes the models of the model
// master, with their maker, release month, rank and type. Choosing "新規登録" starts a new
// model in the current release month. Only the save shows the hourglass.

#include "masters/MasterRegister.h"
#include "store/EntryCode.h"

#include <array>

class EditCombo;
class QLabel;
class QLineEdit;
class QPushButton;

class Kisyu_Touroku : public MasterRegister {
    Q_OBJECT
public:
    // `now` is the clock of the release month of a new model and of the save.
    explicit Kisyu_Touroku(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {});

    void Cmb_K_KisyuCd_Click() { codeChosen(); }
    void Cmd_K_Touroku_Click() { registerPressed(); }
    void Cmd_Delete_Click() { deletePressed(); }
    void Cmd_Close_Click() { reject(); }

    EditCombo* Cmb_K_KisyuCd = nullptr;
    QLineEdit* Txt_K_KisyuName = nullptr;
    EditCombo* Cmb_Maker = nullptr;
    std::array<QLabel*, 3> Lbl_K_Hatubai{};        // "発売月", "年", "月"
    std::array<EditCombo*, 2> Cmb_K_Hatubai{};     // release year, release month
    QLineEdit* Txt_K_Rank = nullptr;
    EditCombo* Cmb_K_Type = nullptr;
    QLineEdit* Txt_K_Comment = nullptr;
    QPushButton* Cmd_K_Touroku = nullptr;
    QPushButton* Cmd_Delete = nullptr;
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
    // The maker's code as the choice of an entry put it in, with the name it bore then.
    std::optional<LoadedCode> m_loadedMaker;
};
