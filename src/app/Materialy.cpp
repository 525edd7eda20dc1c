/*
 * Defines a titled dialog and its global pointer, null until something assigns it; the main window
 * runs it modally.
 */
#include "Materialy.h"

TMaterialova_tabulka *Materialova_tabulka = nullptr;

TMaterialova_tabulka::TMaterialova_tabulka(QWidget *parent) : QDialog(parent) {
    setObjectName("Materialova_tabulka");
    setWindowTitle(
        QStringLiteral("Endurance numbers and material qualities    (ČSN 01 4686 part 5, tab.12)"));
}
