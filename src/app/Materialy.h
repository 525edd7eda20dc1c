/*
 * Declares the dialog that three of the main window's buttons open.
 */
#pragma once

#include <QDialog>

class TMaterialova_tabulka : public QDialog {
    Q_OBJECT
public:
    explicit TMaterialova_tabulka(QWidget *parent = nullptr);
};

extern TMaterialova_tabulka *Materialova_tabulka;
