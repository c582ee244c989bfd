#pragma once
// The read-me page: the program's name and version, its history, the components it
// needs, the disclaimer, the first steps of setting it up and how to remove it. Fixed
// texts in two columns, each split into an upper and a lower half; nothing is read.
// The texts are the labels "Lbl_Text(0)" ... from the top of the left column's upper half
// down, then its lower half, then the right column's upper and lower half.

#include "platform/ui/OpenWindow.h"

#include <QDialog>

class QPushButton;

class ReadMe : public QDialog {
    Q_OBJECT
public:
    explicit ReadMe(QWidget* parent = activeWindowOfApp());

    // Nothing to read: the page is the same at every opening.
    void Form_Load() {}
    void Cmd_Close_Click();

    QPushButton* Cmd_Close = nullptr;
};
