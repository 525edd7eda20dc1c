/*
 * Drives the scheme picker window with simulated mouse, key and accessibility input and checks
 * what a pick does to the shared design state and to the main window's edits. A position or key
 * first resolves to an entry of SchemeHotAreas, counted from 1 with 0 for none, and that entry
 * then names the scheme, so the two numbers often differ. The frame round the hovered entry is
 * read back as red pixels from the offscreen bitmap that the seam exposes. The windows are made
 * once for the whole run, while the design and the beep count are reset before each test. Qt Test
 * runs the slots in the order they are declared, which the test of the first showing needs.
 */
#include "MainControls.h"
#include "SchemePickerSeam.h"
#include "TestMain.h"
#include "TestProgram.h"
#include "app/drawing/SvgPicture.h"
#include "app/tables/Schemata.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/NumberText.h"
#include "engine/Vypocet.h"

#include <QAccessible>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

using namespace gearmod;

namespace {

// Counts the paint events of a widget, that is, the calls of its paint handler.
struct PaintCounter : QObject {
    // Starts at zero with each counter, so only paints that arrive after the filter is installed
    // are counted.
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Returning false passes the event on to the widget; true would swallow it and the paint
        // handler would not run.
        return false;
    }
};

// The paint box beneath the drawing, made with the window's content.
QWidget *PaintBox1() {
    // The result is dropped on purpose: findChild finds only children that already exist and gives
    // null otherwise, so this call has to come first.
    Windows().Pudorysne_schema->Picture();
    return Windows().Pudorysne_schema->findChild<QWidget *>(QStringLiteral("PaintBox1"));
}

// Moves the mouse to a point given in the drawing's own coordinates, with no button held. The
// global position is derived from the same point so that the two agree.
void MoveOverDrawing(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, Windows().Pudorysne_schema->Picture()->mapToGlobal(at),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent calls the handler directly and returns when it is done, so a caller can check the
    // effect of the move without running the event loop.
    QApplication::sendEvent(Windows().Pudorysne_schema->Picture(), &move);
}

// Counts the pixels that are exactly opaque red. A blended or half-transparent red does not count,
// and neither do the transparent pixels that QImage::copy supplies outside the source image.
int RedPixels(const QImage &image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        }
    }
    return red;
}

// Closes the picker should a test's simulated pick not arrive, so that the test fails instead of
// waiting for ever. It lives only as long as the test that set it.
struct RejectGuard {
    // Destroyed with the guard, which stops it, so a late timeout cannot close the picker in a
    // later test.
    QTimer timer;
    RejectGuard() {
        timer.setSingleShot(true);
        // Rejecting the dialog ends a running exec() with Rejected, which the checks that follow
        // can then tell from a pick.
        QObject::connect(&timer, &QTimer::timeout, Windows().Pudorysne_schema, &QDialog::reject);
        // Started before the picker opens; the timer can still fire while exec() blocks the test,
        // because exec() runs an event loop of its own.
        timer.start(3000);
    }
};

// A QRect built from two corner points includes both of them, as the hit test does. Its width is
// therefore Right - Left + 1, one more than the plain difference, and the same goes for its
// height.
QRect AreaRect(const SchemeHotArea &area) {
    return QRect(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
}

} // namespace

// Holds the picker's tests, which share one set of windows. Whatever a test leaves in the main
// window's edits stays there for the next one, so a test that expects an edit to keep its text
// writes that text first.
class SchemePickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        InitDesignState(State().Design);
        CreateWindows();
        // The offscreen platform has no speaker; the hook makes the warning countable.
        SchemePickerSeam::ReplaceWarningBeep([this] { ++beeps_; });
    }
    void cleanupTestCase() { DestroyWindows(); }
    // Qt Test calls this before every test function and every data row, so each row starts from
    // the initial design and from zero beeps.
    void init() {
        InitDesignState(State().Design);
        beeps_ = 0;
    }
    // Runs after a failed check too, since QVERIFY and QCOMPARE return from the test early. The
    // next test thus finds the picker hidden.
    void cleanup() { Windows().Pudorysne_schema->hide(); }

    // Runs first: the window exists hidden from the start, and its drawing is made when it is
    // shown for the first time.
    void the_drawing_is_made_at_the_first_showing() {
        QVERIFY(Windows().Pudorysne_schema->isHidden());
        QCOMPARE(Windows().Pudorysne_schema->objectName(), QStringLiteral("Pudorysne_schema"));
        QCOMPARE(Windows().Pudorysne_schema->windowTitle(),
                 QStringLiteral("Transmission scheme    (ČSN 01 4686 part 4, fig.1)"));
        // findChild only looks, so this check cannot itself cause the drawing to be made.
        QVERIFY(Windows().Pudorysne_schema->findChild<SvgPicture *>() == nullptr);
        QVERIFY(SchemePickerSeam::OffscreenBitmap().isNull());
        Windows().Pudorysne_schema->show();
        // Showing only asks for the window; the wait runs the event loop until it is really on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Pudorysne_schema));
        auto *picture =
            Windows().Pudorysne_schema->findChild<SvgPicture *>(QStringLiteral("Image1"));
        QVERIFY(picture != nullptr);
        QCOMPARE(picture, Windows().Pudorysne_schema->Picture());
        QVERIFY(picture->isVisible());
        QVERIFY(PaintBox1() != nullptr && PaintBox1()->isVisible());
        QCOMPARE(SchemePickerSeam::OffscreenBitmap().size(), QSize(370, 362));
    }

    // The entry column is the position in the table counted from 1, not the scheme number: the
    // point (200, 100) gives entry 4, whose scheme is 3.
    void hit_test_includes_the_bounds_and_the_first_entry_wins_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("entry");
        QTest::newRow("bottom-right corner of scheme 1") << 83 << 270 << 1;
        QTest::newRow("one pixel right of scheme 1") << 84 << 270 << 0;
        QTest::newRow("top-left corner of scheme 5") << 8 << 18 << 6;
        // The point lies in entry 3 (scheme 3) and also in entry 6 (scheme 5); the lower entry
        // wins, so the order of the table decides what is picked here.
        QTest::newRow("strip shared by scheme 3 and 5") << 63 << 100 << 3;
        QTest::newRow("scheme-7 pinion inside the split scheme 3") << 200 << 100 << 4;
        QTest::newRow("scheme-7 wheel") << 200 << 50 << 9;
        QTest::newRow("empty middle of the drawing") << 150 << 200 << 0;
    }
    void hit_test_includes_the_bounds_and_the_first_entry_wins() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, entry);
        QCOMPARE(SchemeHitTest(x, y), entry);
    }

    // The hot areas are the binding part: every number must sit inside an area that names it
    // and outside the areas of the other schemes.
    void every_number_of_the_drawing_lies_in_its_own_hot_area() {
        QFile file(QStringLiteral(":/schemata/scheme.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&file);
        QList<QPair<int, QRectF>> numbers;
        while (!svg.atEnd()) {
            // Everything but the start of a text element is passed over: shapes, groups, end tags
            // and white space.
            if (svg.readNext() != QXmlStreamReader::StartElement ||
                svg.name() != QLatin1String("text")) {
                continue;
            }
            const auto attributes = svg.attributes();
            QFont font(attributes.value(QLatin1String("font-family")).toString());
            // The size is set in pixels, not points, so that the measured box is in the drawing's
            // units and does not depend on the screen's resolution.
            font.setPixelSize(attributes.value(QLatin1String("font-size")).toInt());
            // SVG places text by its baseline, and tightBoundingRect is measured from the baseline
            // origin too. Shifting the box by x and y therefore puts it where the glyphs stand in
            // the drawing.
            const QPointF anchor(attributes.value(QLatin1String("x")).toDouble(),
                                 attributes.value(QLatin1String("y")).toDouble());
            // Moves the reader on to the closing tag, so the attributes have to be read before it.
            const QString text = svg.readElementText();
            bool isNumber = false;
            // toInt accepts the text only when all of it is a number, which drops any other
            // lettering of the drawing.
            const int scheme = text.toInt(&isNumber);
            if (isNumber) {
                numbers.append(
                    {scheme, QFontMetricsF(font).tightBoundingRect(text).translated(anchor)});
            }
        }
        // The loop also ends when the reader meets an error, so without this check a broken file
        // would merely look like one with fewer numbers.
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        // There are more numbers than the seven schemes because a scheme may be drawn with more
        // than one gear pair: scheme 3 has entries 3 and 4.
        QCOMPARE(numbers.size(), 9);

        for (const auto &[scheme, box] : numbers) {
            const QString where =
                QStringLiteral("number %1 at (%2, %3)").arg(scheme).arg(box.left()).arg(box.top());
            bool inOwnArea = false;
            for (const SchemeHotArea &area : SchemeHotAreas) {
                const QRectF rect = QRectF(AreaRect(area)).adjusted(0, 0, 1, 1);
                // A scheme with several areas needs only one of them to contain the number. An
                // area of any other scheme may not even touch it, since a click on the number
                // could then pick the wrong scheme.
                if (area.Scheme == scheme) {
                    inOwnArea = inOwnArea || rect.contains(box);
                } else {
                    QVERIFY2(!rect.intersects(box), qPrintable(where + " touches another area"));
                }
            }
            QVERIFY2(inOwnArea, qPrintable(where + " lies outside its areas"));
        }
        // Each of the nine areas holds the number of its own gear pair.
        for (const SchemeHotArea &area : SchemeHotAreas) {
            const QRectF rect = QRectF(AreaRect(area)).adjusted(0, 0, 1, 1);
            // Checks the other direction. The loop above would also pass if both numbers 3 lay in
            // entry 3 and entry 4 held none; counting per area catches that.
            const auto held = std::count_if(numbers.begin(), numbers.end(), [&](const auto &n) {
                return n.first == area.Scheme && rect.contains(n.second);
            });
            QVERIFY2(held == 1, qPrintable(QStringLiteral("area of scheme %1 at (%2, %3)")
                                               .arg(area.Scheme)
                                               .arg(area.Left)
                                               .arg(area.Top)));
        }
    }

    void release_of_any_button_picks_the_scheme_under_it_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("scheme");
        QTest::newRow("left, on the border of scheme 1") << Qt::LeftButton << QPoint(83, 270) << 1;
        // Scheme 3 is expected although the point is on the pinion of scheme 7: entry 4 covers it
        // and comes before entry 9.
        QTest::newRow("right, scheme-7 pinion") << Qt::RightButton << QPoint(200, 100) << 3;
        QTest::newRow("middle, scheme-7 wheel") << Qt::MiddleButton << QPoint(200, 50) << 7;
    }
    void release_of_any_button_picks_the_scheme_under_it() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(int, scheme);
        // Set to true so that the reset to false further down can only come from the pick.
        State().Design.KHbetaGiven = true;
        // The dialog keeps its last result, so an Accepted left by the row before would otherwise
        // hide a pick that did not happen.
        Windows().Pudorysne_schema->setResult(QDialog::Rejected);
        Windows().Pudorysne_schema->show();
        // Only a release is sent, with no press before it, which shows that the pick hangs on the
        // release alone.
        QTest::mouseRelease(Windows().Pudorysne_schema->Picture(), button, Qt::NoModifier, at);
        QCOMPARE(State().Design.Scheme, scheme);
        QCOMPARE(MainEdit(6)->text(), QString::number(scheme));
        QCOMPARE(State().Design.KHbetaGiven, false);
        QCOMPARE(Windows().Pudorysne_schema->result(), int(QDialog::Accepted));
        QVERIFY(!Windows().Pudorysne_schema->isVisible());
        QCOMPARE(beeps_, 0);
    }

    // A KHbeta typed in by the user is dropped even when the pick does not change the scheme:
    // the estimate is made again and shown.
    void picking_the_scheme_in_force_re_estimates_KHbeta() {
        State().Design.KHbetaGiven = true;
        State().Design.KHbeta = 1.9;
        MainEdit(7)->setText(QStringLiteral("1.900"));
        Windows().Pudorysne_schema->show();
        // Makes sure the initial design already has the scheme that the click below picks;
        // otherwise the test would exercise a change of scheme.
        QCOMPARE(State().Design.Scheme, 3);
        QTest::mouseClick(Windows().Pudorysne_schema->Picture(), Qt::LeftButton, {},
                          QPoint(100, 120));

        const double picked = State().Design.KHbeta;
        QCOMPARE(State().Design.Scheme, 3);
        QCOMPARE(State().Design.KHbetaGiven, false);
        QVERIFY(picked != 1.9);
        QCOMPARE(MainEdit(7)->text().toStdString(), FormatFixed(picked, 5, 3));
        // Estimating once more from the same design must give the same value, which shows that the
        // pick stored the estimate for this very design.
        EstimateKHbeta(State().Design);
        QCOMPARE(State().Design.KHbeta, picked);
    }

    // The paints column counts the repaints caused by the second move alone; framed tells whether
    // any red is left after it.
    void hover_repaints_only_when_the_area_changes_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("paints");
        QTest::addColumn<bool>("framed");
        QTest::newRow("within scheme 6") << QPoint(300, 50) << QPoint(360, 150) << 0 << true;
        QTest::newRow("outside to outside") << QPoint(150, 200) << QPoint(5, 5) << 0 << false;
        QTest::newRow("scheme 6 to outside") << QPoint(300, 50) << QPoint(150, 200) << 1 << false;
        QTest::newRow("outside to scheme 4") << QPoint(150, 200) << QPoint(300, 250) << 1 << true;
        // The point (63, 100) is still inside scheme 5's rectangle, but entry 3 wins there. The
        // hovered entry goes from 6 to 3, so one repaint is due.
        QTest::newRow("scheme 5 to scheme 3 across the shared strip")
            << QPoint(40, 100) << QPoint(63, 100) << 1 << true;
    }
    void hover_repaints_only_when_the_area_changes() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, paints);
        QFETCH(bool, framed);
        Windows().Pudorysne_schema->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Pudorysne_schema));
        MoveOverDrawing(from);
        // Lets the paints still pending from the showing and the first move happen now, so that
        // they are not counted below.
        QCoreApplication::processEvents();

        PaintCounter counter;
        PaintBox1()->installEventFilter(&counter);
        // The repaint must happen during the move itself, without the event loop's help.
        MoveOverDrawing(to);
        PaintBox1()->removeEventFilter(&counter);
        QCOMPARE(counter.paints, paints);
        QCOMPARE(RedPixels(SchemePickerSeam::OffscreenBitmap().toImage()) > 0, framed);
        QCOMPARE(SchemePickerSeam::HoverArea(), SchemeHitTest(to.x(), to.y()));
    }

    // The outline runs through the paint-box pixels Left..Right-1 and Top..Bottom-1 of the
    // hovered area, which puts it one window pixel right of the area the hit test uses.
    void frame_outlines_the_hovered_area() {
        Windows().Pudorysne_schema->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Pudorysne_schema));
        QCoreApplication::processEvents();
        // The point lies in entry 2, which is index 1 of the table, the area measured below.
        MoveOverDrawing(QPoint(20, 300));
        const QImage bitmap = SchemePickerSeam::OffscreenBitmap().toImage();
        const SchemeHotArea area = SchemeHotAreas[1];
        // Columns are counted between the top and bottom edges, rows between the sides.
        const auto redInColumn = [&](int x) {
            // The rows run from Top + 1 to Bottom - 2, leaving out the rows of the horizontal
            // edges. With Top 10 and Bottom 20 the edges are rows 10 and 19 and the rows counted
            // are 11 to 18, so red found here belongs to a vertical edge.
            return RedPixels(bitmap.copy(x, area.Top + 1, 1, area.Bottom - area.Top - 2));
        };
        const auto redInRow = [&](int y) {
            return RedPixels(bitmap.copy(area.Left + 1, y, area.Right - area.Left - 2, 1));
        };
        QVERIFY(redInColumn(area.Left) > 0);
        QVERIFY(redInColumn(area.Right - 1) > 0);
        QVERIFY(redInRow(area.Top) > 0);
        QVERIFY(redInRow(area.Bottom - 1) > 0);
        // Counts cannot be negative, so a sum of zero means each of the three columns is free of
        // red. One column inside the left edge and one beyond each side being clear shows that the
        // outline is one pixel wide and no larger.
        QCOMPARE(redInColumn(area.Left + 1) + redInColumn(area.Right) + redInColumn(area.Left - 1),
                 0);
        QCOMPARE(redInRow(area.Top + 1) + redInRow(area.Bottom) + redInRow(area.Top - 1), 0);
        // The bitmap is in paint-box coordinates and the hit test in those of the drawing; this
        // offset of one pixel is the whole difference between them.
        QCOMPARE(PaintBox1()->geometry().topLeft(),
                 Windows().Pudorysne_schema->Picture()->geometry().topLeft() + QPoint(1, 0));
    }

    // A release outside every area only beeps, as Enter does with no area framed; a key
    // that picks nothing does nothing, and Esc then closes the window without touching the
    // design or the main window.
    void release_outside_beeps_and_Esc_closes_with_nothing_changed() {
        // Scheme 4 and KHbeta 1.234 differ from what a reset or a new estimate would be expected
        // to leave, so an unwanted write shows up below.
        State().Design.Scheme = 4;
        State().Design.KHbetaGiven = true;
        State().Design.KHbeta = 1.234;
        MainEdit(6)->setText(QStringLiteral("4"));
        MainEdit(7)->setText(QStringLiteral("1.234"));
        bool openAfterRelease = false;
        bool openAfterKeys = false;
        // exec() blocks, so the input is queued beforehand and runs inside its event loop.
        // Capturing the locals by reference holds because exec() returns only after Escape or the
        // guard has closed the picker.
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(Windows().Pudorysne_schema->Picture(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(150, 200));
            // Only recorded here and checked after exec(): a failing QVERIFY would return from the
            // lambda alone and leave the picker open until the guard closes it.
            openAfterRelease = Windows().Pudorysne_schema->isVisible();
            QTest::keyClick(Windows().Pudorysne_schema, Qt::Key_Return);
            QTest::keyClick(Windows().Pudorysne_schema, Qt::Key_8);
            QTest::keyClick(Windows().Pudorysne_schema, Qt::Key_A);
            openAfterKeys = Windows().Pudorysne_schema->isVisible();
            QTest::keyClick(Windows().Pudorysne_schema, Qt::Key_Escape);
        });
        RejectGuard guard;
        const int result = Windows().Pudorysne_schema->exec();

        // One beep for the release and one for Return with nothing framed; the keys 8, A and
        // Escape add none.
        QCOMPARE(beeps_, 2);
        QVERIFY(openAfterRelease);
        QVERIFY(openAfterKeys);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(State().Design.Scheme, 4);
        QCOMPARE(State().Design.KHbetaGiven, true);
        QCOMPARE(State().Design.KHbeta, 1.234);
        QCOMPARE(MainEdit(6)->text(), QStringLiteral("4"));
        QCOMPARE(MainEdit(7)->text(), QStringLiteral("1.234"));
    }

    void keys_move_the_frame_round_the_areas_and_pick_as_a_click_does_data() {
        QTest::addColumn<int>("from"); // the area framed first (0: none)
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("framed"); // the area framed after them
        QTest::addColumn<int>("scheme"); // the scheme picked (0: none, the picker stays open)
        QTest::addColumn<int>("beeps");
        // clang-format off
        //                                                    from  keys                                     framed scheme beeps
        QTest::newRow("Right from no frame frames the first") << 0 << QList<int>{Qt::Key_Right}            << 1 << 0 << 0;
        QTest::newRow("Left from no frame frames the last")   << 0 << QList<int>{Qt::Key_Left}             << 9 << 0 << 0;
        // From entry 3 the frame goes to 4, to 5 and back to 4.
        QTest::newRow("Down, Down, Up")                       << 3 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 4 << 0 << 0;
        QTest::newRow("Tab goes round from the last")         << 9 << QList<int>{Qt::Key_Tab}              << 1 << 0 << 0;
        QTest::newRow("Backtab goes round from the first")    << 1 << QList<int>{Qt::Key_Backtab}          << 9 << 0 << 0;
        QTest::newRow("Enter picks the framed area")          << 0 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << 2 << 2 << 0;
        // Entry 8 belongs to scheme 6, so a pick that returned the entry number would fail here.
        QTest::newRow("Space picks the framed area")          << 8 << QList<int>{Qt::Key_Space}            << 8 << 6 << 0;
        QTest::newRow("the split stage picks scheme 3")       << 3 << QList<int>{Qt::Key_Right, Qt::Key_Enter} << 4 << 3 << 0;
        QTest::newRow("Enter with no frame beeps")            << 0 << QList<int>{Qt::Key_Return}           << 0 << 0 << 1;
        // A digit names a scheme, not an entry: 5 frames entry 6, the first in the table with
        // scheme 5, and picks it at once.
        QTest::newRow("5 picks scheme 5 at its first area")   << 0 << QList<int>{Qt::Key_5}                << 6 << 5 << 0;
        QTest::newRow("7 picks scheme 7")                     << 2 << QList<int>{Qt::Key_7}                << 9 << 7 << 0;
        QTest::newRow("1 picks scheme 1")                     << 9 << QList<int>{Qt::Key_1}                << 1 << 1 << 0;
        QTest::newRow("0, 8 and 9 are no schemes")            << 4 << QList<int>{Qt::Key_0, Qt::Key_8, Qt::Key_9} << 4 << 0 << 0;
        // clang-format on
    }
    void keys_move_the_frame_round_the_areas_and_pick_as_a_click_does() {
        QFETCH(int, from);
        QFETCH(QList<int>, keys);
        QFETCH(int, framed);
        QFETCH(int, scheme);
        QFETCH(int, beeps);
        // No row picks scheme 4, so a pick always shows as a change and a row without one must
        // leave the 4 in place.
        State().Design.Scheme = 4;
        State().Design.KHbetaGiven = true;
        MainEdit(6)->setText(QStringLiteral("4"));
        Windows().Pudorysne_schema->setResult(QDialog::Rejected);
        Windows().Pudorysne_schema->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Pudorysne_schema));
        // Entry 0 is reached by hovering the empty middle of the drawing, the others by the centre
        // of their area.
        MoveOverDrawing(
            from == 0 ? QPoint(150, 200)
                      : AreaRect(SchemeHotAreas[static_cast<std::size_t>(from - 1)]).center());
        // Areas overlap and the first entry wins, so this confirms that the centre really frames
        // the entry asked for before any key is sent.
        QCOMPARE(SchemePickerSeam::HoverArea(), from);

        for (const int key : keys) {
            QTest::keyClick(Windows().Pudorysne_schema, static_cast<Qt::Key>(key));
        }
        QCOMPARE(SchemePickerSeam::HoverArea(), framed);
        QCOMPARE(beeps_, beeps);
        if (scheme == 0) {
            QVERIFY(Windows().Pudorysne_schema->isVisible());
            QCOMPARE(State().Design.Scheme, 4);
            QCOMPARE(State().Design.KHbetaGiven, true);
            // The frame stands round the framed area, as the mouse would have put it.
            QCoreApplication::processEvents();
            const QImage bitmap = SchemePickerSeam::OffscreenBitmap().toImage();
            if (framed == 0) {
                QCOMPARE(RedPixels(bitmap), 0);
            } else {
                const QRect area = AreaRect(SchemeHotAreas[static_cast<std::size_t>(framed - 1)]);
                // The left edge alone is sampled. AreaRect's height is Bottom - Top + 1, so height
                // - 3 equals Bottom - Top - 2 and the corner rows are left out, as in the test of
                // the outline.
                QVERIFY(RedPixels(bitmap.copy(area.left(), area.top() + 1, 1, area.height() - 3)) >
                        0);
            }
        } else {
            QVERIFY(!Windows().Pudorysne_schema->isVisible());
            QCOMPARE(Windows().Pudorysne_schema->result(), int(QDialog::Accepted));
            QCOMPARE(State().Design.Scheme, scheme);
            QCOMPARE(MainEdit(6)->text(), QString::number(scheme));
            QCOMPARE(State().Design.KHbetaGiven, false);
        }
    }

    // Assistive technology reads the areas as a list of items, each named by its scheme and
    // what it shows, where the area lies; the framed one is selected, and its action picks it.
    void the_areas_read_as_a_list_of_schemes_and_pick_by_their_action() {
        Windows().Pudorysne_schema->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Pudorysne_schema));
        // Index 7 is entry 8, so among the items read below only the one with i == 7 may be
        // selected.
        MoveOverDrawing(AreaRect(SchemeHotAreas[7]).center());
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(PaintBox1());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 9);
        for (int i = 0; i < 9; ++i) {
            QAccessibleInterface *item = list->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            QVERIFY(item->text(QAccessible::Name)
                        .startsWith(QStringLiteral("Scheme %1: ").arg(SchemeHotAreas[i].Scheme)));
            const QRect area = AreaRect(SchemeHotAreas[static_cast<std::size_t>(i)]);
            // The expected place is worked out from the drawing, not from the paint box one pixel
            // to its right, so an item covers exactly the pixels where the mouse hits its area.
            QCOMPARE(item->rect(),
                     QRect(Windows().Pudorysne_schema->Picture()->mapToGlobal(area.topLeft()),
                           area.size()));
            QCOMPARE(item->state().selected, i == 7);
        }
        QCOMPARE(list->child(0)->text(QAccessible::Name),
                 QStringLiteral("Scheme 1: a gear overhung at the end of a shaft, outside the "
                                "shaft's two ball bearings (left, upper figure)"));
        QVERIFY(list->child(-1) == nullptr && list->child(9) == nullptr);
        // A point on the drawing names the area a click there picks.
        const QPoint shared = Windows().Pudorysne_schema->Picture()->mapToGlobal(QPoint(200, 100));
        // The hit test counts from 1 and the children from 0: the point gives entry 4, which is
        // child 3.
        QCOMPARE(list->childAt(shared.x(), shared.y()), list->child(SchemeHitTest(200, 100) - 1));

        // Child 4 is entry 5, with scheme 4, while entry 8 is the framed one. The action must
        // therefore pick its own item and not whatever is framed.
        QAccessibleActionInterface *pick = list->child(4)->actionInterface();
        QCOMPARE(pick->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        pick->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(State().Design.Scheme, 4);
        QVERIFY(!Windows().Pudorysne_schema->isVisible());
    }

    // The whole road from the main window: Button3 opens the picker modally, a click on the
    // drawing picks and closes it, and the next opening shows the frame of that pick first.
    void choose_button_opens_the_picker_and_a_click_picks() {
        QVERIFY2(MainButton(3) != nullptr, "the main window has no Choose button for the scheme");
        Windows().Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        // Queued before the button is clicked, because that click does not return until the modal
        // picker has closed.
        QTimer::singleShot(0, this, [] {
            QTest::mouseMove(Windows().Pudorysne_schema->Picture(), QPoint(320, 300));
            QTest::mouseClick(Windows().Pudorysne_schema->Picture(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(320, 300));
        });
        {
            // The inner block ends this guard as soon as the click returns, so its timer cannot
            // cut short the second opening below.
            RejectGuard guard;
            QTest::mouseClick(MainButton(3), Qt::LeftButton);
        }
        QCOMPARE(Windows().Pudorysne_schema->result(), int(QDialog::Accepted));
        QVERIFY(!Windows().Pudorysne_schema->isVisible());
        QCOMPARE(State().Design.Scheme, 4);
        QCOMPARE(MainEdit(6)->text(), QStringLiteral("4"));

        // Stays at -1 if the queued lambda does not run, which the check for more than zero then
        // reports.
        int redOnOpening = -1;
        QTimer::singleShot(0, this, [&] {
            // repaint() paints before it returns, unlike update(), so the bitmap is current when
            // its red pixels are counted.
            PaintBox1()->repaint();
            redOnOpening = RedPixels(SchemePickerSeam::OffscreenBitmap().toImage());
            QTest::keyClick(Windows().Pudorysne_schema, Qt::Key_Escape);
        });
        {
            RejectGuard guard;
            QTest::mouseClick(MainButton(3), Qt::LeftButton);
        }
        // No mouse move was made in this second opening: entry 5 is framed because it is the area
        // of scheme 4, now in force.
        QCOMPARE(SchemePickerSeam::HoverArea(), 5);
        QVERIFY(redOnOpening > 0);
        QCOMPARE(State().Design.Scheme, 4);
        // cleanup() hides the picker only, so the main window has to be hidden here.
        Windows().Form1->hide();
    }

    void window_has_a_fixed_client_area_with_the_drawing_on_top() {
        Windows().Pudorysne_schema->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Pudorysne_schema));
        QCOMPARE(Windows().Pudorysne_schema->size(), QSize(390, 384));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(Windows().Pudorysne_schema->minimumSize(),
                 Windows().Pudorysne_schema->maximumSize());
        QVERIFY(!(Windows().Pudorysne_schema->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(Windows().Pudorysne_schema->Picture()->IsValid());
        QCOMPARE(Windows().Pudorysne_schema->Picture()->DrawingSize(), QSize(370, 362));
        // childAt gives the topmost visible child at a point. The drawing and the paint box
        // overlap, so this fixes their stacking: the drawing lies on top and gets the mouse
        // events, while the frame is painted beneath it.
        QCOMPARE(Windows().Pudorysne_schema->childAt(QPoint(7 + 100, 8 + 120)),
                 static_cast<QWidget *>(Windows().Pudorysne_schema->Picture()));
        // With equal sizes a bitmap pixel and a paint-box pixel have the same coordinates, which
        // the checks of the frame rely on.
        QCOMPARE(SchemePickerSeam::OffscreenBitmap().size(), PaintBox1()->size());
    }

private:
    // Raised by the hook set in initTestCase() and zeroed by init(), so it holds the beeps of the
    // current test row only.
    int beeps_ = 0;
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included after it.
GEARMOD_TEST_MAIN(SchemePickerTest)
#include "test_schemata.moc"
