// The windows on a screen smaller than themselves: a 1280 × 1024 screen at a scale factor of 2
// (QT_SCALE_FACTOR=2) leaves 640 × 512 pixels, less than the main window's 694 × 496 wide and
// less than the material table and Help_4 in both; a 640 × 480 screen (GEARMOD_TEST_SCREEN=
// 640x480@1) is smaller than the main window both ways. Every window opens inside the available
// area, at its designed place where it fits and moved in where it does not; a window larger
// than the area scrolls, so that all of its content can be reached, and the control that takes
// the focus by the keys is scrolled into view; and the module values stand on the baseline of
// their symbols and units as at a scale of 1.

#include "MainControls.h"
#include "TestMain.h"
#include "TestProgram.h"
#include "app/look/ScreenPlace.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/pages/StaticPage.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace gearmod;

namespace {

QRect Available() {
    return Windows().Form1->screen()->availableGeometry();
}

// The screen under test: its size and its scale factor, from GEARMOD_TEST_SCREEN
// ("WIDTHxHEIGHT@SCALE"), 1280 × 1024 at 2 where it is not set.
struct TestScreen {
    int width = 1280;
    int height = 1024;
    int scale = 2;
};
TestScreen ScreenUnderTest() {
    TestScreen screen;
    const QString given = qEnvironmentVariable("GEARMOD_TEST_SCREEN");
    const QStringList parts = given.split(QRegularExpression(QStringLiteral("[x@]")));
    if (parts.size() == 3) {
        screen = {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    }
    return screen;
}

QString Place(const QRect &rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QScrollArea *MainScroll() {
    return Windows().Form1->findChild<QScrollArea *>(QStringLiteral("ContentScroll"));
}

// Where a widget of a scrolled content stands in the view of its scroll area.
QRect InView(const QScrollArea *scroll, const QWidget *widget, const QRect &rect) {
    return QRect(widget->mapTo(scroll->viewport(), rect.topLeft()), rect.size());
}

QWidget *SecondaryWindow(const QString &name) {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) {
            return window;
        }
    }
    qFatal("no window %s", qPrintable(name));
}

// The lowest row of ink of a label's text between two of its character positions, in the
// device pixels of the window's picture: the baseline of letters without descenders.
int InkBottom(const QImage &window, const QLabel *label, int from, int to) {
    const qreal ratio = window.devicePixelRatio();
    const QFontMetricsF metrics(label->font());
    const QPointF origin = label->mapTo(label->window(), QPointF(0, 0));
    const int left =
        qRound((origin.x() + metrics.horizontalAdvance(label->text().left(from))) * ratio);
    const int right =
        qRound((origin.x() + metrics.horizontalAdvance(label->text().left(to))) * ratio);
    const int top = qRound(origin.y() * ratio);
    const int bottom = qRound((origin.y() + label->height()) * ratio);
    const QColor face = Windows().Form1->palette().color(QPalette::Window);
    int lowest = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(window.pixel(x, y)) < qGray(face.rgb()) - 96) {
                lowest = y;
            }
        }
    }
    return lowest;
}

} // namespace

class SmallScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const TestScreen screen = ScreenUnderTest();
        QCOMPARE(Available().size(), QSize(screen.width, screen.height) / screen.scale);
        QCOMPARE(Windows().Form1->screen()->devicePixelRatio(), static_cast<qreal>(screen.scale));
    }
    // Each test starts with the main window's content at its top left.
    void init() {
        if (QScrollArea *scroll = MainScroll()) {
            scroll->horizontalScrollBar()->setValue(0);
            scroll->verticalScrollBar()->setValue(0);
        }
    }

    // The main window takes as much of its designed size as fits into the available area, at
    // the area's left or top edge on a side where it does not fit and centred on one where it
    // does; its content then scrolls on that side.
    void the_main_window_fits_into_the_available_area() {
        const QRect area = Available();
        const QSize designed = TForm1::StartFrameSize;
        QTRY_COMPARE(Windows().Form1->frameGeometry().size(), designed.boundedTo(area.size()));
        const QRect frame = Windows().Form1->frameGeometry();
        QVERIFY2(area.contains(frame),
                 qPrintable(Place(frame) + QStringLiteral(" in ") + Place(area)));
        const auto expected = [](int start, int room, int length, int designedLength) {
            return designedLength <= room ? start + (room - length) / 2 : start;
        };
        QCOMPARE(frame.left(),
                 expected(area.left(), area.width(), frame.width(), designed.width()));
        QCOMPARE(frame.top(),
                 expected(area.top(), area.height(), frame.height(), designed.height()));
        QVERIFY(area.contains(Windows().Form1->mapToGlobal(QPoint(13, 27))));
        // The content, as wide as the CONTACT panel reaches, scrolls across; up and down only
        // where it is higher than the window shows.
        QScrollArea *scroll = MainScroll();
        QVERIFY(scroll != nullptr);
        const QSize content = scroll->widget()->minimumSize();
        QVERIFY(content.width() > area.width());
        QVERIFY(scroll->horizontalScrollBar()->isVisible());
        QCOMPARE(scroll->verticalScrollBar()->isVisible(),
                 content.height() > scroll->viewport()->height());
    }

    // Tab and Shift+Tab walk every control of every view, and each is in view when it has the
    // focus: the fields, the buttons beside them and below, and the switches.
    // The window as it opens, and made smaller still by the user, so that the column of fields
    // and buttons scrolls too.
    void every_control_reached_by_tab_is_in_view_data() {
        QTest::addColumn<int>("gearing");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QSize>("size");
        // clang-format off
        //                                                   gearing  Shift    window size
        QTest::newRow("cylindrical, Tab")                 << 1 << false << QSize();
        QTest::newRow("cylindrical, Shift+Tab")           << 1 << true  << QSize();
        QTest::newRow("bevel, Tab")                       << 2 << false << QSize();
        QTest::newRow("rack, Shift+Tab")                  << 5 << true  << QSize();
        QTest::newRow("made smaller, Tab")                << 1 << false << QSize(150, 120);
        QTest::newRow("made smaller, bevel, Shift+Tab")   << 2 << true  << QSize(150, 120);
        // clang-format on
    }
    void every_control_reached_by_tab_is_in_view() {
        QFETCH(int, gearing);
        QFETCH(bool, back);
        QFETCH(QSize, size);
        const QSize opened = Windows().Form1->size();
        const auto restore = qScopeGuard([opened] { Windows().Form1->resize(opened); });
        if (size.isValid()) {
            Windows().Form1->resize(size);
            QTRY_COMPARE(Windows().Form1->size(), size);
        }
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        MainRadio(gearing)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(MainRadio(gearing), Qt::Key_Space);
        QVERIFY(MainRadio(gearing)->isChecked());
        QScrollArea *scroll = MainScroll();
        QVERIFY(scroll != nullptr);
        QSet<QString> reached;
        QStringList hidden;
        // Once round and back to where it started.
        for (int step = 0; step < 40; ++step) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QApplication::processEvents();
            const QRect seen = InView(scroll, focus, focus->rect());
            if (!scroll->viewport()->rect().contains(seen)) {
                hidden << focus->objectName() + QLatin1Char(' ') + Place(seen);
            }
            reached.insert(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            // A box would stop the walk: every field keeps its value.
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1String("; "))));
        // The eleven fields (a disabled one is passed over), the ten buttons, one switch.
        QVERIFY2(reached.size() >= 10 + 10 + 1,
                 qPrintable(QStringList(reached.values()).join(QLatin1Char(' '))));
        for (const char *name : {"Edit1", "Edit11", "Button1", "Button9", "Button10"}) {
            QVERIFY2(reached.contains(QLatin1String(name)), name);
        }
    }

    // A control that takes the focus by its accelerator is scrolled into view as well.
    void a_control_reached_by_its_accelerator_is_scrolled_into_view() {
        const QSize opened = Windows().Form1->size();
        const auto restore = qScopeGuard([opened] { Windows().Form1->resize(opened); });
        Windows().Form1->resize(150, 120);
        QTRY_COMPARE(Windows().Form1->size(), QSize(150, 120));
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        MainButton(9)->setFocus(Qt::TabFocusReason);
        QScrollArea *scroll = MainScroll();
        QVERIFY(scroll != nullptr);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        // Alt+C, "&Cylindrical", at the top left; the window shows the End button's place.
        QTest::keyClick(MainButton(9), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), MainRadio(1));
        const QRect seen = InView(scroll, MainRadio(1), MainRadio(1)->rect());
        QVERIFY2(scroll->viewport()->rect().contains(seen), qPrintable(Place(seen)));
    }

    // The contact formula of the bevel view, the widest picture, is scrolled to whole.
    void the_main_window_scrolls_to_all_of_its_content() {
        QTest::mouseClick(MainRadio(2), Qt::LeftButton);
        QScrollArea *scroll = MainScroll();
        QVERIFY(scroll != nullptr);
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
        for (const char *name : {"Image4", "Panel3", "Label11"}) {
            auto *part = Windows().Form1->findChild<QWidget *>(QLatin1String(name));
            QVERIFY(part != nullptr && part->isVisible());
            const QRect seen = InView(scroll, part, part->rect());
            QVERIFY2(scroll->viewport()->rect().contains(seen), qPrintable(name + Place(seen)));
        }
        QTest::mouseClick(MainRadio(1), Qt::LeftButton);
    }

    // The keys move the material table's current cell to its last row and its last column,
    // the fatigue bending limit, and back, and the window scrolls to keep it in view.
    void the_material_table_scrolls_to_its_current_cell_by_keys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        const QList<int> right(8, Qt::Key_Right);
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 1 << 46;
        QTest::newRow("End, Right to the last column")
            << (QList<int>{Qt::Key_End} + right) << 9 << 46;
        QTest::newRow("Page Down to the last row")
            << (right + QList<int>(4, Qt::Key_PageDown)) << 9 << 46;
        QTest::newRow("back by Home and Left")
            << (QList<int>{Qt::Key_End} + right + QList<int>{Qt::Key_Home} +
                QList<int>(9, Qt::Key_Left))
            << 0 << 1;
    }
    void the_material_table_scrolls_to_its_current_cell_by_keys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, col);
        QFETCH(int, row);
        QWidget *window = SecondaryWindow(QStringLiteral("Materialova_tabulka"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *grid = window->findChild<MaterialGrid *>();
        auto *scroll = window->findChild<QScrollArea *>();
        grid->SetRow(1);
        grid->SetFocusColumn(1);
        // The grid is the window's control with the focus.
        QCOMPARE(window->focusWidget(), grid);
        for (const int key : keys) {
            QTest::keyClick(grid, static_cast<Qt::Key>(key));
        }
        QApplication::processEvents();
        const QRect cell = grid->CellRect(grid->FocusColumn(), grid->Row());
        const QRect seen = InView(scroll, grid->viewport(), cell);
        const int across = scroll->horizontalScrollBar()->value();
        window->hide();
        QCOMPARE(grid->FocusColumn(), col);
        QCOMPARE(grid->Row(), row);
        QVERIFY(!cell.isEmpty());
        QVERIFY2(scroll->viewport()->rect().contains(seen), qPrintable(Place(seen)));
        if (col == 9) {
            // The last column lies beyond the window's right edge until the window scrolls.
            QVERIFY(across > 0);
        }
    }

    // At a scale factor that Qt cannot draw at (QT_SCALE_FACTOR=0) the window system's frame
    // margins come as INT_MIN: they count as no frame, and adding them up must not overflow.
    void frame_margins_that_no_frame_can_have_count_as_none_data() {
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QSize>("frame");
        constexpr int Least = std::numeric_limits<int>::min();
        constexpr int Most = std::numeric_limits<int>::max();
        QTest::newRow("a usual frame") << QMargins(4, 23, 4, 4) << QSize(8, 27);
        QTest::newRow("none") << QMargins() << QSize(0, 0);
        QTest::newRow("below zero") << QMargins(Least, Least, Least, Least) << QSize(0, 0);
        QTest::newRow("one side below zero") << QMargins(4, 23, -1, 4) << QSize(0, 0);
        QTest::newRow("beyond any screen") << QMargins(Most, 0, Most, 0) << QSize(0, 0);
    }

    void frame_margins_that_no_frame_can_have_count_as_none() {
        QFETCH(QMargins, margins);
        QFETCH(QSize, frame);
        QCOMPARE(FrameSize(margins), frame);
        const QRect area = Available();
        QCOMPARE(FittingClientSize(QSize(100, 100), margins, area),
                 QSize(100, 100).boundedTo(area.size() - frame));
    }

    void every_secondary_window_opens_inside_the_available_area_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("designed");
        QTest::addColumn<bool>("scrolls");
        // The scheme picker is centred on the screen: its place is that of its client area there.
        // clang-format off
        //                                                      designed place        scrolls
        QTest::newRow("Help_1")              << "Help_1"              << QPoint(288, 37)  << false;
        QTest::newRow("Pudorysne_schema")    << "Pudorysne_schema"    << QPoint()         << false;
        QTest::newRow("Help_3")              << "Help_3"              << QPoint(284, 29)  << false;
        QTest::newRow("Help_4")              << "Help_4"              << QPoint(216, 162) << true;
        QTest::newRow("Materialova_tabulka") << "Materialova_tabulka" << QPoint(25, 15)   << true;
        QTest::newRow("Tabulka_modulu")      << "Tabulka_modulu"      << QPoint(375, 26)  << false;
        // clang-format on
    }
    void every_secondary_window_opens_inside_the_available_area() {
        QFETCH(QString, name);
        QFETCH(QPoint, designed);
        QFETCH(bool, scrolls);
        QWidget *window = SecondaryWindow(name);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = Available();
        const QRect frame = window->frameGeometry();
        window->hide();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        // On each side, the designed place where the frame fits there, else as close to it as
        // fits: against the area's edge.
        if (designed.isNull()) {
            designed = window->screen()->geometry().center() - window->rect().center();
        }
        const auto expected = [](int place, int length, int start, int room) {
            return place + length <= start + room ? place : start + room - length;
        };
        QCOMPARE(frame.x(), expected(designed.x(), frame.width(), area.x(), area.width()));
        QCOMPARE(frame.y(), expected(designed.y(), frame.height(), area.y(), area.height()));
        QCOMPARE(window->findChild<QScrollArea *>() != nullptr, scrolls);
    }

    // What does not fit is scrolled to: Help_4's right-hand table, the material table's
    // fatigue limits.
    void a_window_larger_than_the_screen_scrolls_to_all_of_its_content_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Help_4") << "Help_4";
        QTest::newRow("Materialova_tabulka") << "Materialova_tabulka";
    }
    void a_window_larger_than_the_screen_scrolls_to_all_of_its_content() {
        QFETCH(QString, name);
        QWidget *window = SecondaryWindow(name);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *scroll = window->findChild<QScrollArea *>();
        QVERIFY(scroll != nullptr);
        QScrollBar *across = scroll->horizontalScrollBar();
        QVERIFY(across->isVisible());
        QVERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
        // The content's bottom right corner, or the last column's last shown cell, lies in view.
        QWidget *content = scroll->widget();
        QPoint corner(content->width() - 1, content->height() - 1);
        if (auto *grid = window->findChild<MaterialGrid *>()) {
            const QRect cell = grid->CellRect(grid->ColCount() - 1, 0);
            corner = grid->CellArea(0)->mapTo(content, cell.bottomRight());
        }
        const QPoint seen = content->mapTo(scroll->viewport(), corner);
        window->hide();
        across->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
        QVERIFY2(scroll->viewport()->rect().contains(seen),
                 qPrintable(QStringLiteral("%1,%2").arg(seen.x()).arg(seen.y())));
    }

    // "m" (with its subscript) "=", the value and "[mm]" of each module stand on one baseline, in
    // the device pixels of the scaled screen.
    void the_module_values_stand_on_the_baseline_of_their_symbol_and_unit_data() {
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("unit");
        QTest::newRow("module") << 12 << 14 << 15;
        QTest::newRow("module from bending") << 4 << 6 << 7;
        QTest::newRow("module from contact") << 8 << 10 << 11;
        QTest::newRow("face width") << 45 << 47 << 48;
    }
    void the_module_values_stand_on_the_baseline_of_their_symbol_and_unit() {
        QFETCH(int, symbol);
        QFETCH(int, value);
        QFETCH(int, unit);
        const QImage window = Windows().Form1->grab().toImage();
        QCOMPARE(window.devicePixelRatio(), static_cast<qreal>(ScreenUnderTest().scale));
        // Letters that end flat on the baseline: the symbol's first, the value's decimal point,
        // the "mm" of "[mm]". (Round letters reach a little below it.)
        const int baseline = InkBottom(window, MainLabel(symbol), 0, 1);
        const QLabel *valueLabel = MainLabel(value);
        const int point = static_cast<int>(valueLabel->text().indexOf(QLatin1Char('.')));
        QVERIFY(point >= 0);
        const int valueBaseline = InkBottom(window, valueLabel, point, point + 1);
        const int unitBaseline = InkBottom(window, MainLabel(unit), 1, 3);
        QVERIFY(baseline > 0);
        QCOMPARE(valueBaseline, baseline);
        QCOMPARE(unitBaseline, baseline);
    }
};

int main(int argc, char **argv) {
    // A screen of the offscreen platform of the size under test, scaled as the user scales it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1,
                       "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(ScreenUnderTest().width)
                       .arg(ScreenUnderTest().height)
                       .toUtf8()) < 0) {
        return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ScreenUnderTest().scale));
    InitDesignState(State().Design);
    gearmod::TApplication app(argc, argv);
    CreateWindows();
    Windows().Form1->show();
    if (!QTest::qWaitForWindowExposed(Windows().Form1)) {
        return 1;
    }
    SmallScreen test;
    const int failed = QTest::qExec(&test, argc, argv);
    DestroyWindows();
    return failed;
}

#include "test_small_screen.moc"
