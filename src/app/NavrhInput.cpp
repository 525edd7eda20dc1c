/*
 * Supplies the input-field handlers of the main window. Each commit function reports success
 * without reading its field or changing the design, so a caller takes the field as accepted, and
 * the event filter leaves its decision to QWidget.
 */
#include "Navrh.h"

#include "Global.h"

void TForm1::ConnectInputs() {}
void TForm1::Edit1Enter() {}
void TForm1::Edit1Exit() {}
void TForm1::Edit1KeyPress(QChar) {}
bool TForm1::CommitField() {
    return true;
}
bool TForm1::CommitZ1() {
    return true;
}
bool TForm1::CommitZ2() {
    return true;
}
bool TForm1::CommitBeta() {
    return true;
}
bool TForm1::CommitLoad() {
    return true;
}
bool TForm1::CommitPsiM() {
    return true;
}
bool TForm1::CommitScheme() {
    return true;
}
bool TForm1::CommitKHbeta() {
    return true;
}
bool TForm1::CommitKA() {
    return true;
}
bool TForm1::CommitSigmaFlim0() {
    return true;
}
bool TForm1::CommitSigmaHlim0() {
    return true;
}
bool TForm1::CommitVHV() {
    return true;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    return QWidget::eventFilter(watched, event);
}
