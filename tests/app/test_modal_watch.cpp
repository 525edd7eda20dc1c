#include "ModalCatcher.h"
#include "app/Application.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QtTest>

namespace gearmod {

namespace {

// The watch's patience, and what a run of the faulty tests may take at most: a run that hung
// would take until it is ended.
constexpr int Patience = 3000;
constexpr int Ended = 20000;

const char *const FaultsVariable = "GEARMOD_TEST_MODAL_FAULTS";

} // namespace

// Tests with the faults that would block a window test: each leaves a modal window open. They
// run in a process of their own (ModalWatch below), where each must fail within seconds and
// let the next test run.
class ModalFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A check inside a dialog's loop fails, which returns from the step that would have closed
    // the dialog.
    void a_failed_wait_inside_a_dialog() {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Dialog of a failed wait"));
        QTimer::singleShot(0, &dialog, [&dialog] {
            QVERIFY(QTest::qWaitFor([] { return false; }, 200));
            dialog.accept();
        });
        dialog.exec();
    }
    // The box that the test waits for to close the dialog never comes.
    void a_box_expected_that_never_comes() {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Dialog waiting for a box"));
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (QTest::qWaitFor(
                    [] {
                        return QApplication::activeModalWidget() != nullptr &&
                               qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) !=
                                   nullptr;
                    },
                    200)) {
                dialog.accept();
            }
        });
        dialog.exec();
    }
    // A box comes that no one expects.
    void a_box_no_one_expects() {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Unexpected box"),
                        QStringLiteral("Nobody answers this."));
        box.exec();
    }
    // A check fails inside the loop of a box over a dialog: both go, the box first.
    void a_failed_check_in_a_box_over_a_dialog() {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Dialog under a box"));
        QTimer::singleShot(0, &dialog, [&dialog] {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Box over a dialog"),
                            QStringLiteral("A box of the dialog."), QMessageBox::Ok, &dialog);
            QTimer::singleShot(0, &box, [] { QVERIFY(false); });
            box.exec();
        });
        dialog.exec();
    }
    void the_next_test_runs() { QVERIFY(QApplication::activeModalWidget() == nullptr); }
};

// A window test whose modal window stays open ends within seconds, failed, with a message that
// names the window, and the tests after it run.
class ModalWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_modal_left_open_fails_the_test_within_seconds_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("atMost"); // ms
        QTest::newRow("a failed wait inside a dialog")
            << QStringLiteral("a_failed_wait_inside_a_dialog")
            << QStringList{QStringLiteral("returned FALSE"),
                           QStringLiteral(
                               "the test failed while a modal window was open; closed so "
                               "that the test ends: \"Dialog of a failed wait\"")}
            << Patience / 2;
        QTest::newRow("a box expected that never comes")
            << QStringLiteral("a_box_expected_that_never_comes")
            << QStringList{QStringLiteral("a modal window nobody closed stayed open for 3000 ms "
                                          "(\"Dialog waiting for a box\")")}
            << 3 * Patience;
        QTest::newRow("a box no one expects")
            << QStringLiteral("a_box_no_one_expects")
            << QStringList{QStringLiteral("a modal window nobody closed stayed open for 3000 ms "
                                          "(\"Unexpected box\": Nobody answers this.)")}
            << 3 * Patience;
        QTest::newRow("a failed check in a box over a dialog")
            << QStringLiteral("a_failed_check_in_a_box_over_a_dialog")
            << QStringList{QStringLiteral("closed so that the test ends: \"Box over a dialog\": A "
                                          "box of the dialog., \"Dialog under a box\"")}
            << Patience / 2;
    }
    void a_modal_left_open_fails_the_test_within_seconds() {
        QFETCH(QString, fault);
        QFETCH(QStringList, told);
        QFETCH(int, atMost);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(FaultsVariable), QStringLiteral("1"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer took;
        took.start();
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), fault,
                   QStringLiteral("the_next_test_runs")});
        const bool ended = run.waitForFinished(Ended);
        const qint64 elapsed = took.elapsed();
        if (!ended) {
            run.kill();
            run.waitForFinished();
        }
        const QString output = QString::fromUtf8(run.readAll());
        QVERIFY2(ended, qPrintable(QStringLiteral("still running after %1 ms").arg(Ended)));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        // One failed test (its failures counted once), the next one passed.
        QVERIFY2(run.exitCode() == 1, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : gearmod::ModalFaults::%1()").arg(fault)),
                 qPrintable(output));
        for (const QString &message : told) {
            QVERIFY2(output.contains(message), qPrintable(output));
        }
        QVERIFY2(
            output.contains(QStringLiteral("PASS   : gearmod::ModalFaults::the_next_test_runs()")),
            qPrintable(output));
        QVERIFY2(elapsed < atMost, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    }
};

} // namespace gearmod

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    gearmod::TApplication app(argc, argv);
    if (!qEnvironmentVariableIsEmpty(gearmod::FaultsVariable)) {
        gearmod::ModalFaults faults;
        return QTest::qExec(&faults, argc, argv);
    }
    gearmod::ModalWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_modal_watch.moc"
