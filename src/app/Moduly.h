/*
 * Declares a window the main window shows without blocking itself.
 */
#pragma once

#include <QDialog>

class TTabulka_modulu : public QDialog {
    Q_OBJECT
public:
    explicit TTabulka_modulu(QWidget *parent = nullptr);
};

extern TTabulka_modulu *Tabulka_modulu;
