#include "app/Startup.h"

#include "app/Application.h"
#include "app/ProgramState.h"
#include "app/drawing/ProgramIcon.h"
#include "app/look/CheckedAccessible.h"
#include "app/look/ContrastStyle.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"
#include "app/window/Navrh.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace gearmod {

namespace {

// Sets the window icon after the first paint of the window it watches, then goes.
class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(ProgramIcon()); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

ProgramWindows::ProgramWindows(ProgramState &state) {
    UseCheckedAccessibleInterfaces();
    UseContrastStyle();
    Form1 = new TForm1(state, *this);
    Help_1 = new THelp_1(Form1);
    Pudorysne_schema = new TPudorysne_schema(Form1);
    Help_3 = new THelp_3(Form1);
    Help_4 = new THelp_4(Form1);
    Materialova_tabulka = new TMaterialova_tabulka(Form1);
    Tabulka_modulu = new TTabulka_modulu(Form1);
    // The pickers tell the main window what was picked; it writes the design and its fields.
    Materialova_tabulka->RowApplied = [form = Form1](uint16_t row, const QString &hardness,
                                                     const QString &contact,
                                                     const QString &bending) {
        return form->MaterialChosen(row, hardness, contact, bending);
    };
    QObject::connect(Pudorysne_schema, &TPudorysne_schema::SchemePicked, Form1,
                     &TForm1::SchemeChosen);
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance())) {
        app->SetMainWindow(Form1);
    }
}

ProgramWindows::~ProgramWindows() {
    // The secondary windows are children of the main window and go with it; the main window
    // finds none of them while it goes.
    TForm1 *form = Form1;
    Tabulka_modulu = nullptr;
    Materialova_tabulka = nullptr;
    Help_4 = nullptr;
    Help_3 = nullptr;
    Pudorysne_schema = nullptr;
    Help_1 = nullptr;
    Form1 = nullptr;
    delete form;
}

void ProgramWindows::ShowMainWindow() const {
    Form1->installEventFilter(new IconAfterFirstPaint(Form1));
    Form1->show();
}

} // namespace gearmod
