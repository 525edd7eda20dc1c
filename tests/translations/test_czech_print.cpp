#include "CzechTexts.h"
#include "MainControls.h"
#include "ModalCatcher.h"
#include "PrintScheduler.h"
#include "PrintSessionSeam.h"
#include "TestProgram.h"

#include "app/Application.h"
#include "app/look/Translation.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace gearmod;

namespace {

// What the user meets in Czech, as the translation words it: a few texts of each path written
// out, to tell that the path shows the translation.
// clang-format off
const QString PrintButton = QStringLiteral("&Tisk");
// The printed report: its document's name (the job's title, the PDF's title and the name that
// the file dialog proposes), a heading and two rows of it as pdftotext reads them.
const QString DocumentName = QStringLiteral("Předběžný odhad modulu");
const QString InputsHeading = QStringLiteral("Zadání předběžného odhadu:");
const QString PinionRow = QStringLiteral("Počet zubů pastorku z1 20");
const QString ContactRow = QStringLiteral("Modul z dotyku 6.730 [mm]");
// The box of a report printed before: the question, its time cut off.
const QString PrintedBefore = QStringLiteral("Protokol byl vytištěn v ");
const QString PrintAgain = QStringLiteral(". Vytisknout ho znovu?");
// The box of a printer that its administrator stopped, before the reason given.
const QString PrinterStopped = QStringLiteral("Tiskárna „capture“ je zastavena: ");
// The box without a default printer, and its button for a file.
const QString NoDefault = QStringLiteral("Není nastavena výchozí tiskárna. Tisk vyžaduje výchozí tiskárnu (CUPS).");
const QString SaveAsPdf = QStringLiteral("Uložit jako PDF…");
// The file dialog: its title, its filter, Qt's own label of the name.
const QString SaveTitle = QStringLiteral("Uložit protokol jako PDF");
const QString PdfFilter = QStringLiteral("Dokumenty PDF (*.pdf)");
const QString FileNameLabel = QStringLiteral("Název &souboru:");
// The box of a file that could not be written, up to its path.
const QString NotSaved = QStringLiteral("Protokol se nepodařilo uložit jako „");
// Qt's own buttons.
const QStringList YesNo = {QStringLiteral("&Ano"), QStringLiteral("&Ne")};
// clang-format on

// How long the main window waits for the printing service.
std::chrono::milliseconds PrintServiceWait() {
    return PrintSessionSeam::Wait(Windows().Form1->Printing());
}

// The lines of a PDF's text as pdftotext lays them out, each with single blanks.
QStringList PdfLines(const QString &pdf) {
    const Outcome text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString &line : text.output.split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty()) {
            lines.append(line.simplified());
        }
    }
    return lines;
}

// The PDF's title as pdfinfo reads it.
QString PdfTitle(const QString &pdf) {
    static const QRegularExpression title(QStringLiteral("^Title:\\s+(.*)$"),
                                          QRegularExpression::MultilineOption);
    return title.match(Run(QStringLiteral("pdfinfo"), {pdf}).output).captured(1);
}

// The English texts and the decimal commas among shown texts, in words for a failure.
QString Faults(const QStringList &shown) {
    QStringList faults = Czech().EnglishIn(shown);
    for (const QString &text : DecimalCommas(shown)) {
        faults.append(QStringLiteral("a decimal comma in \"%1\"").arg(text));
    }
    return faults.join(QStringLiteral("\n"));
}

// Answers a press of the print button without a printer as a user who wants the report in a
// file: the box's button for a file, then in the file dialog the path typed and Save, and OK
// in any box after it. Records each box, and what the dialog showed.
class SaveDriver {
public:
    explicit SaveDriver(QString path) : path_(std::move(path)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
    }

    bool Finished() const {
        return !boxes.isEmpty() && (dialogSeen_ || !offered_) &&
               QApplication::activeModalWidget() == nullptr &&
               QApplication::overrideCursor() == nullptr;
    }

    QList<ModalCatcher::Seen> boxes;
    // The file dialog's title, its filters, its labels and buttons, the file it proposed.
    QString title;
    QStringList filters;
    QStringList dialogTexts;
    QString proposed;

private:
    void Poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            ModalCatcher::Seen seen{box->windowTitle(), box->text(), box->icon(), {}, {}, {}};
            QAbstractButton *save = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                seen.buttons.append(button->text());
                save = box->buttonRole(button) == QMessageBox::ActionRole ? button : save;
            }
            if (box->defaultButton() != nullptr) {
                seen.defaultButton = box->defaultButton()->text();
            }
            boxes.append(seen);
            if (save != nullptr && boxes.size() == 1) {
                offered_ = true;
                QTest::mouseClick(save, Qt::LeftButton);
            } else {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !dialogSeen_) {
            dialogSeen_ = true;
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            proposed = dialog->selectedFiles().value(0);
            dialogTexts = WindowTexts(dialog);
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (buttons == nullptr || name == nullptr) {
                dialog->reject();
                return;
            }
            name->setText(path_);
            QPointer<QPushButton> button = buttons->button(QDialogButtonBox::Save);
            QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        }
    }

    const QString path_;
    QTimer timer_;
    bool offered_ = false;
    bool dialogSeen_ = false;
};

} // namespace

// The report in Czech as the user gets it on paper and in a file, under a Czech desktop (the
// run's environment asks for Czech): printed through a CUPS scheduler of the test's own,
// whose queue keeps each job's PDF, and saved as PDF through Qt's own file dialog where no
// printer is set up; the boxes on the way, Qt's own buttons among them, in Czech too.
class CzechPrint : public QObject {
    Q_OBJECT
public:
    explicit CzechPrint(const QString &folder)
        : folder_(folder), scheduler_(folder),
          documents_(folder + QStringLiteral("/home/Documents")) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(UseDesktopLanguage(), "the environment asks for Czech; the program took English");
        QVERIFY2(Czech().Error().isEmpty(), qPrintable(Czech().Error()));
        if (Find(QStringLiteral("cupsd")).isEmpty()) {
            QSKIP("cupsd is not installed (Debian package cups-daemon)");
        }
        QVERIFY2(!Find(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing (Debian package poppler-utils)");
        const QString started = scheduler_.StartWithDefaultQueue();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), scheduler_.socket());
    }
    void init() {
        FailOnForgottenModals();
        InitDesignState(State().Design);
        CreateWindows();
        Windows().Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Form1));
    }
    void cleanup() {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                 static_cast<int>(PrintServiceWait().count()) + 5000);
        DestroyWindows();
    }
    void cleanupTestCase() { scheduler_.Stop(); }

    // The report printed in Czech: the job's title, its heading and rows, no English text of
    // the program and no decimal comma. The same report once more asks first, in Czech, with
    // Qt's own Czech buttons.
    void the_printed_report_is_czech_and_a_second_print_asks_in_czech() {
        QCOMPARE(MainButton(8)->text(), PrintButton);
        const int before = static_cast<int>(scheduler_.CapturedJobs().size());
        {
            ModalCatcher catcher;
            QTest::mouseClick(MainButton(8), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(scheduler_.CapturedJobs().size(), before + 1, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                     static_cast<int>(PrintServiceWait().count()) + 5000);
            QCOMPARE(catcher.count(), 0);
        }
        const int job = scheduler_.CapturedJobs().last();
        QFile title(scheduler_.JobFile(job, "title"));
        QVERIFY(title.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(title.readAll()).trimmed(), DocumentName);
        const QStringList lines = PdfLines(scheduler_.JobFile(job, "pdf"));
        QVERIFY2(!lines.isEmpty(), "the job's PDF has no text");
        QCOMPARE(lines.first(), Windows().Form1->windowTitle().simplified());
        for (const QString &line : {InputsHeading, PinionRow, ContactRow}) {
            QVERIFY2(lines.contains(line),
                     qPrintable(line + QStringLiteral(" in:\n") + lines.join(QLatin1Char('\n'))));
        }
        QVERIFY2(Faults(lines).isEmpty(), qPrintable(Faults(lines)));

        ModalCatcher catcher;
        QTest::mouseClick(MainButton(8), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(), 1, 5000);
        const ModalCatcher::Seen &box = catcher.seen.first();
        QVERIFY2(box.text.startsWith(PrintedBefore) && box.text.endsWith(PrintAgain),
                 qPrintable(box.text));
        QStringList buttons = box.buttons;
        buttons.sort();
        QCOMPARE(buttons, YesNo);
        const QStringList shown = QStringList{box.caption, box.text} + box.buttons;
        QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));
        QTest::qWait(300); // a job would come in this time
        QCOMPARE(scheduler_.CapturedJobs().size(), before + 1);
    }

    // A printer stopped by its administrator: the box says so in Czech, with the reason given,
    // and OK, Qt's own.
    void a_stopped_printer_is_named_in_czech() {
        const QString reason = QStringLiteral("Uvízl papír v zásobníku 2");
        QCOMPARE(scheduler_.Queue(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), reason}),
                 QString());
        const auto restore = qScopeGuard(
            [this] { QCOMPARE(scheduler_.Queue(QStringLiteral("cupsenable")), QString()); });
        const QList<int> before = scheduler_.CapturedJobs();
        ModalCatcher catcher;
        QTest::mouseClick(MainButton(8), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(), 1,
                                  static_cast<int>(PrintServiceWait().count()) + 5000);
        const ModalCatcher::Seen &box = catcher.seen.first();
        QVERIFY2(box.text.startsWith(PrinterStopped) && box.text.contains(reason),
                 qPrintable(box.text));
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        const QStringList shown = QStringList{box.caption, box.text} + box.buttons;
        QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));
        QCOMPARE(scheduler_.CapturedJobs(), before);
    }

    // Without a default printer the box says so in Czech and offers a file; Qt's own file
    // dialog is Czech and proposes the report's Czech name; the file holds the Czech report,
    // titled in Czech. A file that cannot be written is named in a Czech box.
    void without_a_printer_the_report_is_saved_as_a_czech_pdf() {
        QCOMPARE(scheduler_.Queue(QStringLiteral("lpadmin"), {QStringLiteral("-x")}), QString());
        const auto restore =
            qScopeGuard([this] { QCOMPARE(scheduler_.AddDefaultQueue(), QString()); });
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString saved = files.path() + QStringLiteral("/převod.pdf");
        {
            SaveDriver driver(saved);
            QTest::mouseClick(MainButton(8), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(driver.Finished(), 10000);
            QTest::qWait(100); // a box more would show up in this time
            QCOMPARE(driver.boxes.size(), 1);
            const ModalCatcher::Seen &box = driver.boxes.first();
            QCOMPARE(box.text, NoDefault);
            QStringList buttons = box.buttons;
            buttons.sort();
            QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), SaveAsPdf}));
            const QStringList shown = QStringList{box.caption, box.text} + box.buttons;
            QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));

            QCOMPARE(driver.title, SaveTitle);
            QCOMPARE(driver.filters, QStringList{PdfFilter});
            QCOMPARE(driver.proposed,
                     documents_ + QLatin1Char('/') + DocumentName + QStringLiteral(".pdf"));
            QVERIFY2(driver.dialogTexts.contains(FileNameLabel),
                     qPrintable(driver.dialogTexts.join(u", ")));
            QVERIFY2(Faults(driver.dialogTexts).isEmpty(), qPrintable(Faults(driver.dialogTexts)));
        }
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(PdfTitle(saved), DocumentName);
        const QStringList lines = PdfLines(saved);
        for (const QString &line : {InputsHeading, PinionRow, ContactRow}) {
            QVERIFY2(lines.contains(line),
                     qPrintable(line + QStringLiteral(" in:\n") + lines.join(QLatin1Char('\n'))));
        }
        QVERIFY2(Faults(lines).isEmpty(), qPrintable(Faults(lines)));

        const QString nowhere = files.path() + QStringLiteral("/chybí/převod.pdf");
        SaveDriver driver(nowhere);
        QTest::mouseClick(MainButton(8), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(driver.Finished(), 10000);
        QTest::qWait(100);
        QCOMPARE(driver.boxes.size(), 2);
        const ModalCatcher::Seen &box = driver.boxes.last();
        QVERIFY2(box.text.startsWith(NotSaved + nowhere), qPrintable(box.text));
        const QStringList shown = QStringList{box.caption, box.text} + box.buttons;
        QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));
        QVERIFY(!QFileInfo::exists(nowhere));
    }

private:
    const QString folder_;
    PrivateScheduler scheduler_;
    const QString documents_;
};

int main(int argc, char *argv[]) {
    // The program sees only the test's own scheduler, and a home of the test's own.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qFatal("cannot create a temporary folder: %s", qPrintable(folder.errorString()));
    }
    PrintTestSurroundings(folder.path(), folder.path() + QStringLiteral("/cups.sock"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    CzechPrint test(folder.path());
    // Each window's printing, and its worker, ends with the window.
    return QTest::qExec(&test, argc, argv);
}

#include "test_czech_print.moc"
