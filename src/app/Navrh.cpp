/*
 * Builds the main window's input fields and timer, opens the secondary windows from its buttons
 * and turns floating-point errors into an error box. The constructor creates the fields, runs the
 * two connecting steps and sets the active field last. The secondary windows are reached through
 * global pointers, which must be set before a button uses them.
 */
#include "Navrh.h"

#include "FloatOps.h"
#include "Global.h"
#include "Help1.h"
#include "Help3.h"
#include "Help4.h"
#include "Materialy.h"
#include "Moduly.h"
#include "Schemata.h"
#include "SvgPicture.h"
#include "Vypocet.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    CreateControls();
    ConnectInputs();
    ConnectSwitches();
    FormCreate();
}

TForm1::~TForm1() = default;

QString TForm1::ApplicationTitle() {
    return QStringLiteral("Gear Module Estimator");
}

void TForm1::CreateControls() {
    // Addresses of the members, so that the loop fills the pointers themselves; n runs along and
    // names the fields Edit1 to Edit11.
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4,  &Edit5, &Edit6,
                           &Edit7, &Edit8, &Edit9, &Edit10, &Edit11};
    int n = 1;
    for (QLineEdit **edit : edits) {
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QStringLiteral("Edit%1").arg(n++));
    }
    Timer1 = new QTimer(this);
}

void TForm1::FormCreate() {
    Design.ActiveField = 1;
}

void TForm1::ShowResults() {}

bool TForm1::Guarded(const std::function<void()> &action) {
    // Only FloatError is caught; other exceptions pass through and leave LastPassFailed as it was.
    try {
        action();
        LastPassFailed = false;
        return true;
    } catch (const FloatError &error) {
        // Recorded before the box opens, because exec() runs an event loop in which other handlers
        // may already ask for the outcome.
        LastPassFailed = true;
        LastPassError = QString::fromLatin1(error.what());
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                        QString::fromLatin1(error.what()) + QLatin1Char('.'), QMessageBox::Ok,
                        this);
        box.exec();
        return false;
    }
}

void TForm1::Timer1Timer() {}
void TForm1::Button1Click() {
    Materialova_tabulka->exec();
}
void TForm1::Button2Click() {
    Help_1->exec();
}
void TForm1::Button3Click() {
    Pudorysne_schema->exec();
}
void TForm1::Button4Click() {
    Help_3->exec();
}
void TForm1::Button5Click() {
    Help_4->exec();
}
void TForm1::Button6Click() {
    Materialova_tabulka->exec();
}
void TForm1::Button7Click() {
    Materialova_tabulka->exec();
}
void TForm1::Button9Click() {
    QApplication::exit(0);
}
void TForm1::Button10Click() {
    // Not modal, so the table can stay open beside the form; raise() brings it forward when it is
    // already showing.
    Tabulka_modulu->show();
    Tabulka_modulu->raise();
}
