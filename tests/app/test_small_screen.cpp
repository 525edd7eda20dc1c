// The windows on a screen smaller than themselves: a 1280 × 1024 screen at a scale factor of 2
// (QT_SCALE_FACTOR=2) leaves 640 × 512 pixels, less than the main window's 694 × 496 wide and
// less than the material table and Help_4 in both. Every window opens inside the available
// area, at its designed place where it fits and moved in where it does not; a window larger
// than the area scrolls, so that all of its content can be reached; and the module values stand
// on the baseline of their symbols and units as at a scale of 1.

#include "MainControls.h"
#include "TestMain.h"
#include "app/Startup.h"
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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace gearmod;

namespace {

QRect Available() {
    return Form1->screen()->availableGeometry();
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
    const QColor face = Form1->palette().color(QPalette::Window);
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
        QCOMPARE(Available().size(), QSize(640, 512));
        QCOMPARE(Form1->screen()->devicePixelRatio(), 2.0);
    }

    void the_frame_starts_at_the_top_left_of_the_available_area_where_it_does_not_fit() {
        const QRect area = Available();
        QTRY_COMPARE(Form1->frameGeometry().size(), TForm1::StartFrameSize);
        const QRect frame = Form1->frameGeometry();
        // Too wide: the left edge, and the gearing type switches beside it, on the screen.
        QCOMPARE(frame.left(), area.left());
        // High enough: centred from top to bottom.
        QCOMPARE(frame.top(), area.top() + (area.height() - frame.height()) / 2);
        QVERIFY(area.contains(Form1->mapToGlobal(QPoint(13, 27))));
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
        // The scheme picker is centred on the screen.
        // clang-format off
        //                                                      designed place        scrolls
        QTest::newRow("Help_1")              << "Help_1"              << QPoint(288, 37)  << false;
        QTest::newRow("Pudorysne_schema")    << "Pudorysne_schema"    << QPoint(125, 64)  << false;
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
            corner = grid->viewport()->mapTo(content, cell.bottomRight());
        }
        const QPoint seen = content->mapTo(scroll->viewport(), corner);
        window->hide();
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
        const QImage window = Form1->grab().toImage();
        QCOMPARE(window.devicePixelRatio(), 2.0);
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
        file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
                       "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    InitDesignState();
    gearmod::TApplication app(argc, argv);
    CreateWindows();
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        return 1;
    }
    SmallScreen test;
    const int failed = QTest::qExec(&test, argc, argv);
    DestroyWindows();
    return failed;
}

#include "test_small_screen.moc"
