/*
 * Sets up a dialog with a fixed object name and window title.
 */
#include "Schemata.h"

TPudorysne_schema *Pudorysne_schema = nullptr;

TPudorysne_schema::TPudorysne_schema(QWidget *parent) : QDialog(parent) {
    setObjectName("Pudorysne_schema");
    setWindowTitle(QStringLiteral("Transmission scheme    (ČSN 01 4686 part 4, fig.1)"));
}
