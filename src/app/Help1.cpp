#include "Help1.h"

THelp_1 *Help_1 = nullptr;

THelp_1::THelp_1(QWidget *parent) : QDialog(parent) {
    setObjectName("Help_1");
    setWindowTitle(QStringLiteral("Facewidth Ratio"));
}
