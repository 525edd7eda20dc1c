// The main window on a screen smaller than itself: a 1280 × 1024 screen at a scale factor of 2
// leaves 640 × 512 pixels, less than the window's 694 × 496 wide.

#include "app/Startup.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace gearmod;

class SmallScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_frame_starts_at_the_top_left_of_the_available_area_where_it_does_not_fit() {
        const QRect area = Form1->screen()->availableGeometry();
        QCOMPARE(area.size(), QSize(640, 512));
        QCOMPARE(Form1->screen()->devicePixelRatio(), 2.0);
        QTRY_COMPARE(Form1->frameGeometry().size(), TForm1::StartFrameSize);
        const QRect frame = Form1->frameGeometry();
        // Too wide: the left edge, and the gearing type switches beside it, on the screen.
        QCOMPARE(frame.left(), area.left());
        // High enough: centred from top to bottom.
        QCOMPARE(frame.top(), area.top() + (area.height() - frame.height()) / 2);
        QVERIFY(area.contains(Form1->mapToGlobal(QPoint(13, 27))));
    }
};

int main(int argc, char **argv) {
    // A screen of the offscreen platform of the size and scale under test.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 640,
                       "height": 512, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})") < 0) {
        return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    InitDesignState();
    QApplication app(argc, argv);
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
