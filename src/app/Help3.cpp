#include "Help3.h"

THelp_3 *Help_3 = nullptr;

THelp_3::THelp_3(QWidget *parent) : QDialog(parent) {
    setObjectName("Help_3");
    setWindowTitle(QStringLiteral("Factor KHbeta"));
}
