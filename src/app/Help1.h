/*
 * Declares the help window on the facewidth ratio and a global pointer to it.
 */
#pragma once

#include <QDialog>

class THelp_1 : public QDialog {
    Q_OBJECT
public:
    explicit THelp_1(QWidget *parent = nullptr);
};

extern THelp_1 *Help_1;
