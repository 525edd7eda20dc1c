#include "Moduly.h"

TTabulka_modulu *Tabulka_modulu = nullptr;

TTabulka_modulu::TTabulka_modulu(QWidget *parent) : QDialog(parent) {
    setObjectName("Tabulka_modulu");
    setWindowTitle(QStringLiteral("Table of normal modules [mm] by ČSN 01 4608"));
}
