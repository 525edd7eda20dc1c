#include "Help4.h"

THelp_4 *Help_4 = nullptr;

THelp_4::THelp_4(QWidget *parent) : QDialog(parent) {
    setObjectName("Help_4");
    setWindowTitle(QStringLiteral("Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)"));
}
