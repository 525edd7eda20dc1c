// A page window that scrolls, from the keyboard: on a 1280 × 1024 screen at a scale factor of 2
// (640 × 512 pixels) the help window of K_A is scrolled in a window as large as the screen. The
// arrow keys, Page Up, Page Down, Home and End move it; Tab into a table and the keys that walk
// its cells keep the table and the current cell in view.

#include "TestMain.h"
#include "TestProgram.h"
#include "app/Application.h"
#include "app/pages/Help4.h"
#include "app/pages/StaticPage.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace gearmod;

namespace {

QScrollArea *ScrollBox() {
    return Windows().Help_4->findChild<QScrollArea *>();
}

// What of the page the window shows, in the page's coordinates.
QRect InView() {
    QScrollArea *scroll = ScrollBox();
    const QWidget *view = scroll->viewport();
    return QRect(Windows().Help_4->Page()->mapFrom(view, QPoint(0, 0)), view->size());
}

} // namespace

class PageKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(Windows().Form1->screen()->availableGeometry().size(), QSize(640, 512));
        Windows().Help_4->show();
        Windows().Help_4->activateWindow();
        QVERIFY(QTest::qWaitFor([] { return Windows().Help_4->isActiveWindow(); }));
        QVERIFY(ScrollBox() != nullptr);
        QCOMPARE(QApplication::focusWidget(), Windows().Help_4->Page());
    }
    void cleanupTestCase() { Windows().Help_4->hide(); }

    // With the page in the focus (no table), each key moves the page by its step, a page, or to
    // an end, down and across.
    void the_keys_scroll_the_page() {
        StaticPage *page = Windows().Help_4->Page();
        QCOMPARE(page->CurrentTable(), -1);
        QScrollBar *down = ScrollBox()->verticalScrollBar();
        QScrollBar *across = ScrollBox()->horizontalScrollBar();
        QVERIFY(down->maximum() > 0 && across->maximum() > 0);
        QCOMPARE(down->value(), 0);
        QTest::keyClick(page, Qt::Key_Down);
        QCOMPARE(down->value(), std::min(down->maximum(), down->singleStep()));
        QTest::keyClick(page, Qt::Key_Up);
        QCOMPARE(down->value(), 0);
        QTest::keyClick(page, Qt::Key_PageDown);
        QCOMPARE(down->value(), std::min(down->maximum(), down->pageStep()));
        QTest::keyClick(page, Qt::Key_Home);
        QCOMPARE(down->value(), 0);
        QTest::keyClick(page, Qt::Key_End);
        QCOMPARE(down->value(), down->maximum());
        QTest::keyClick(page, Qt::Key_PageUp);
        QCOMPARE(down->value(), std::max(0, down->maximum() - down->pageStep()));
        QTest::keyClick(page, Qt::Key_Right);
        QCOMPARE(across->value(), std::min(across->maximum(), across->singleStep()));
        QTest::keyClick(page, Qt::Key_Left);
        QCOMPARE(across->value(), 0);
        QTest::keyClick(page, Qt::Key_Right);
        QTest::keyClick(page, Qt::Key_Home);
        QCOMPARE(down->value(), 0);
        QCOMPARE(across->value(), 0);
        // The window is still open: none of these keys closes it.
        QVERIFY(Windows().Help_4->isVisible());
    }

    // Tab into each table and the keys that walk it: the table, as much of it as the window
    // shows, and always the current cell stand in view.
    void the_table_and_the_cell_in_the_focus_are_kept_in_view() {
        StaticPage *page = Windows().Help_4->Page();
        QTest::keyClick(page, Qt::Key_Home);
        QStringList seen;
        const auto expectInView = [&](const char *after) {
            const QRect cell = page->CellMark();
            const QRect table = page->TableMark();
            const QRect view = InView();
            seen << QStringLiteral("%1: table %2 cell (%3, %4)")
                        .arg(QLatin1String(after))
                        .arg(page->CurrentTable())
                        .arg(page->CurrentRow())
                        .arg(page->CurrentColumn());
            QVERIFY2(!cell.isEmpty() && view.contains(cell), qPrintable(seen.last()));
            // As much of the table as fits: its mark's top left corner where it fits at all.
            if (table.width() <= view.width() && table.height() <= view.height()) {
                QVERIFY2(view.contains(table), qPrintable(seen.last()));
            }
        };
        const int tables = static_cast<int>(page->Layout().Tables().size());
        QCOMPARE(tables, 3);
        for (int table = 0; table < tables; ++table) {
            QTest::keyClick(page, Qt::Key_Tab);
            QCOMPARE(page->CurrentTable(), table);
            expectInView("Tab");
            QTest::keyClick(page, Qt::Key_End, Qt::ControlModifier);
            expectInView("Ctrl+End");
            QTest::keyClick(page, Qt::Key_Home);
            expectInView("Home");
            QTest::keyClick(page, Qt::Key_PageUp);
            expectInView("Page Up");
            QTest::keyClick(page, Qt::Key_Right);
            expectInView("Right");
        }
        // Back to the page: the keys scroll it again.
        QTest::keyClick(page, Qt::Key_Tab);
        QCOMPARE(page->CurrentTable(), -1);
        QTest::keyClick(page, Qt::Key_Home);
        QCOMPARE(ScrollBox()->verticalScrollBar()->value(), 0);
    }
};

int main(int argc, char **argv) {
    // A screen of the offscreen platform of the size under test, scaled as the user scales it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
                       "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    InitDesignState(State().Design);
    gearmod::TApplication app(argc, argv);
    CreateWindows();
    Windows().Form1->show();
    if (!QTest::qWaitForWindowExposed(Windows().Form1)) {
        return 1;
    }
    PageKeys test;
    const int failed = QTest::qExec(&test, argc, argv);
    DestroyWindows();
    return failed;
}

#include "test_page_keys.moc"
