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
    FormCreate();
}

TForm1::~TForm1() = default;

QString TForm1::ApplicationTitle() {
    return QStringLiteral("Gear Module Estimator");
}

void TForm1::CreateControls() {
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
    try {
        action();
        return true;
    } catch (const FloatError &error) {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                        QString::fromLatin1(error.what()) + QLatin1Char('.'), QMessageBox::Ok,
                        this);
        box.exec();
        return false;
    }
}

void TForm1::Timer1Timer() {}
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
void TForm1::RadioButton1Click() {}
void TForm1::RadioButton2Click() {}
void TForm1::RadioButton4Click() {}
void TForm1::RadioButton5Click() {}
void TForm1::RadioButton6Click() {}
void TForm1::RadioButton7Click() {}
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
void TForm1::Button8Click() {}
void TForm1::Button9Click() {
    QApplication::exit(0);
}
void TForm1::Button10Click() {
    Tabulka_modulu->show();
    Tabulka_modulu->raise();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    return QWidget::eventFilter(watched, event);
}
