#pragma once
// The correction window: edits one stored play record. It holds the inputs of the main
// window's entry page under the same names, with the same lists, filters, clear button,
// completion, checks and save; its "修正" rewrites the record under its own number.
// The window is made anew for each opening, so it reads the masters and the record each time.

#include "platform/ui/OpenWindow.h"
#include "record_entry/EntryForm.h"
#include "store/EntryCode.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class Syusi_Syusei : public QDialog, public EntryForm {
    Q_OBJECT
public:
    // Opened by OpenWindow: the opener sets SyuseiKanriNo, then the load step runs and the
    // window is shown modally. Made while the opener is the active window, it stands centred
    // over it. `now` is the clock of the clear button and of the save (tests hand in their own).
    explicit Syusi_Syusei(QWidget* parent = activeWindowOfApp(), std::function<QDateTime()> now = {});

    // The management number of the record to correct; set by the opener before the load.
    qint32 SyuseiKanriNo = 0;

    // The load step: the value lists, the lists of the entry and the stored record.
    void Form_Load();

    // "修正": the checks, then the record is rewritten and the window closes.
    void Cmd_Touroku_Click();
    // "閉じる": closes without saving.
    void Cmd_Close_Click();

    // The window's own controls; the others are the shared entry inputs (EntryForm).
    QLabel* Lbl_T_Syusi2 = nullptr;
    QPushButton* Cmd_Close = nullptr;

private:
    void buildWindow();
    void Set_SyuseiData();

    std::function<QDateTime()> m_now;
    // The shop and model codes of the stored record as the load put them in, with the names
    // their entries bore then: a save that leaves them so saves the same entries, or none.
    std::optional<LoadedCode> m_loadedMise, m_loadedKisyu;
    // The record as read (MainTblIdentity): the save rewrites that record or none.
    QVariantList m_read;
};
