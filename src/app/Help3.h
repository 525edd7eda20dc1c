/*
 * Declares the help window on the KHbeta factor and a global pointer to it.
 */
#pragma once

#include <QDialog>

class THelp_3 : public QDialog {
    Q_OBJECT
public:
    explicit THelp_3(QWidget *parent = nullptr);
};

extern THelp_3 *Help_3;
