/*
 * Declares a dialog and the global pointer the main window opens it through.
 */
#pragma once

#include <QDialog>

class THelp_4 : public QDialog {
    Q_OBJECT
public:
    explicit THelp_4(QWidget *parent = nullptr);
};

extern THelp_4 *Help_4;
