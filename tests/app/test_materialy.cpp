#include "MainWindowFixture.h"
#include "TestMain.h"
#include "TestProgram.h"
#include "app/look/WindowLook.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/MaterialTable.h"
#include "app/tables/Materialy.h"
#include "app/window/Navrh.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace gearmod;

namespace {

MaterialGrid *Grid() {
    return Windows().Materialova_tabulka->Grid();
}

// Hides the table should a test's simulated closing not arrive, so that the test fails instead
// of waiting for ever in a modal show.
struct RejectGuard {
    QTimer timer;
    bool fired = false;
    RejectGuard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, Windows().Materialova_tabulka, [this] {
            fired = true;
            Windows().Materialova_tabulka->reject();
        });
        timer.start(3000);
    }
};

// A place of the grid: the widget that shows it (the header or the cells) and a point of it.
struct Spot {
    QWidget *area;
    QPoint at;
};
Spot CentreOf(int col, int row) {
    return {Grid()->CellArea(row), Grid()->CellRect(col, row).center()};
}
// A cell's rectangle in the grid's client coordinates, those of the header's top left corner,
// with the header's row above the materials' rows.
QRect InGrid(int col, int row) {
    const QRect cell = Grid()->CellRect(col, row);
    QWidget *area = Grid()->CellArea(row);
    const QPoint origin = Grid()->CellArea(0)->mapTo(Grid(), QPoint(0, 0));
    return cell.translated(area->mapTo(Grid(), QPoint(0, 0)) - origin);
}

// The pointer's moves, clicks and double clicks over a place of the grid, as the window system
// delivers them. A move is sent directly, since a move of the test cursor to where it already
// is would not arrive.
void MoveTo(Spot spot) {
    QMouseEvent move(QEvent::MouseMove, spot.at, spot.area->mapToGlobal(spot.at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(spot.area, &move);
}
void Click(Spot spot, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(spot.area, button, {}, spot.at);
}
void DoubleClick(Spot spot) {
    QTest::mousePress(spot.area, Qt::LeftButton, {}, spot.at);
    QTest::mouseRelease(spot.area, Qt::LeftButton, {}, spot.at);
    QTest::mouseDClick(spot.area, Qt::LeftButton, {}, spot.at);
    QTest::mouseRelease(spot.area, Qt::LeftButton, {}, spot.at);
}
// The strip below the last row, when the grid shows it.
Spot BelowTheLastRow(int col) {
    const QRect last = Grid()->CellRect(col, 46);
    return {Grid()->viewport(), QPoint(last.center().x(), last.bottom() + 3)};
}

// What a row supplies and where the main window shows it.
struct Supplied {
    double VHV, SigmaHlim0, SigmaFlim0;
    // Edit11 shows VHV, Edit10 SigmaHlim0 and Edit9 SigmaFlim0.
    QString Edit11, Edit10, Edit9;
};
Supplied Current() {
    return {State().Design.VHV,   State().Design.SigmaHlim0, State().Design.SigmaFlim0,
            MainEdit(11)->text(), MainEdit(10)->text(),      MainEdit(9)->text()};
}

// Counts the pixels with a lightness below 100 on the scale of 0 to 255. It serves to show that a
// grabbed image is not blank, since comparing two blank images would prove nothing.
int DarkPixels(const QImage &image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        }
    }
    return dark;
}

// A text as the grid's painting asked for it: where its baseline begins in the grid's client
// coordinates, its font and how far it advances.
struct DrawnText {
    QString Text;
    QPointF At;
    QFont Font;
    qreal Advance;
    // The ink of the first `count` characters (all by default) after the font's metrics. Blanks
    // in front only move it: the metrics' rectangle of a text starts at its pen position.
    QRectF Ink(qsizetype count = -1) const {
        const QString part = count < 0 ? Text : Text.left(count);
        // Trimming takes the blanks off both ends. The ones in front come back as the lead below;
        // the ones behind leave no ink and can be dropped.
        const QString ink = part.trimmed();
        const QFontMetricsF metrics(Font);
        // The width of the blanks before the first inked character. For "  e" it is the advance of
        // two blanks, and the ink is moved right by that much.
        const qreal lead = metrics.horizontalAdvance(part.left(part.indexOf(ink)));
        // The metrics give the rectangle relative to the baseline's start, with negative y above
        // it. Adding At turns it into the grid's client coordinates, where the inks of different
        // texts can be compared.
        return metrics.tightBoundingRect(ink).translated(At + QPointF(lead, 0));
    }
};

// A paint device that draws nothing and keeps every text painted on it. Clipping is not
// applied, so a text shows all that it would cover without its cell's clip.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    // QPainter asks for the engine through this const method but needs a modifiable one, hence the
    // mutable member.
    QPaintEngine *paintEngine() const override { return &engine_; }
    const QList<DrawnText> &Texts() const { return engine_.texts; }

protected:
    // QPainter and the font code query the device here. The size is the viewport's, and the fixed
    // resolution and pixel ratio make one unit of the recorded coordinates one client pixel.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this metric as the ratio multiplied by the scale, so returning the scale
            // itself means a ratio of 1, in agreement with PdmDevicePixelRatio.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With every feature claimed, QPainter leaves transformations to the engine instead of
        // working them into the coordinates itself. That is why the engine has to follow the
        // transform.
        Engine() : QPaintEngine(AllFeatures) {}
        QList<DrawnText> texts;
        // A false here would make QPainter refuse to start, and no text would arrive.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &state) override {
            // The state carries a transform worth reading only when this flag is set. Between
            // changes the last one stays in force, so it is kept in a member.
            if (state.state() & DirtyTransform) {
                transform_ = state.transform();
            }
        }
        void drawTextItem(const QPointF &at, const QTextItem &item) override {
            // The position arrives in the painter's own coordinates and is mapped to the device's.
            // The width is stored unmapped, so position plus advance gives the text's end as long
            // as the grid's painting translates but does not scale.
            texts.append({item.text(), transform_.map(at), item.font(), item.width()});
        }
        // Only texts matter here, so pixmaps and shapes are swallowed by the empty overrides from
        // here on.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}

    private:
        QTransform transform_;
    };
    QSize size_;
    mutable Engine engine_;
};

// Every text that drawing the grid's cells draws, of all its rows, in the grid's client
// coordinates with the rows one below the other from the header down, each cell drawn as the
// grid draws it (the current row selected). A cell's texts are listed under its column and row;
// a text that begins outside the cell that drew it (its grid lines included) under -1, -1.
QMap<QPair<int, int>, QList<DrawnText>> TextsOfEveryCell() {
    QMap<QPair<int, int>, QList<DrawnText>> cells;
    MaterialGrid *grid = Grid();
    for (int row = 0; row <= 46; ++row) {
        for (int col = 0; col < 10; ++col) {
            const QRect column = InGrid(col, 0);
            const QRect cell(column.left(), row == 0 ? 0 : 63 + (row - 1) * 19, column.width(),
                             row == 0 ? 62 : 18);
            TextRecorder recorder(QSize(grid->width(), 63 + 46 * 19));
            QPainter painter(&recorder);
            PaintMaterialCell(painter, cell, col, row, row == grid->Row(), *grid);
            painter.end();
            for (const DrawnText &text : recorder.Texts()) {
                const QPoint at(qFloor(text.At.x()), qFloor(text.At.y()) - 1);
                const bool inside = cell.adjusted(0, 0, 1, 1).contains(at);
                cells[inside ? qMakePair(col, row) : qMakePair(-1, -1)].append(text);
            }
        }
    }
    return cells;
}

} // namespace

class MaterialTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { DestroyWindows(); }
    void init() { InitDesignState(State().Design); }
    void cleanup() { Windows().Materialova_tabulka->hide(); }

    // Runs first: the state of the very first opening.
    void first_opening_shows_row_one_at_its_designed_place_with_the_grid_focused() {
        QVERIFY(Windows().Materialova_tabulka->isHidden());
        // The grid is made for the first showing, not with the window at start.
        QVERIFY(Windows().Materialova_tabulka->findChild<MaterialGrid *>() == nullptr);
        Windows().Materialova_tabulka->show();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Materialova_tabulka));
        QCOMPARE(
            Windows().Materialova_tabulka->findChild<MaterialGrid *>(QStringLiteral("Stringgrid1")),
            Grid());
        QCOMPARE(Windows().Materialova_tabulka->windowTitle(),
                 QStringLiteral(
                     "Endurance numbers and material qualities    (ČSN 01 4686 part 5, tab.12)"));
        QCOMPARE(Windows().Materialova_tabulka->frameGeometry(), QRect(25, 15, 753, 463));
        const Qt::WindowFlags flags = Windows().Materialova_tabulka->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Grid()->geometry(), QRect(3, 7, 738, 424));
        QCOMPARE(Grid()->Row(), 1);
        QCOMPARE(Grid()->TopRow(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), Grid());
    }

    void each_column_stands_at_its_designed_left_edge() {
        const int lefts[10] = {0, 31, 224, 275, 419, 468, 521, 570, 619, 668};
        for (int col = 0; col < 10; ++col) {
            QCOMPARE(Grid()->CellRect(col, 1).left(), lefts[col]);
        }
        QCOMPARE(Grid()->CellRect(9, 1).right() + 2, Grid()->viewport()->width());
        QCOMPARE(Grid()->CellRect(0, 0).height(), 62);
        QCOMPARE(InGrid(0, 1), QRect(0, 63, 30, 18));
    }

    void double_clicking_a_row_applies_its_values_and_closes_the_table_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("VHV");
        QTest::addColumn<double>("SigmaHlim0");
        QTest::addColumn<double>("SigmaFlim0");
        QTest::addColumn<QString>("hardnessText");
        QTest::addColumn<QString>("contactText");
        QTest::addColumn<QString>("bendingText");
        // clang-format off
        QTest::newRow("row 1, a hardness range")   << 1  << 190.0 << 430.0  << 315.0 << "190" << "430"  << "315";
        QTest::newRow("row 24, four-digit limit")  << 24 << 600.0 << 1140.0 << 316.0 << "600" << "1140" << "316";
        QTest::newRow("row 37")                    << 37 << 615.0 << 1288.0 << 740.0 << "615" << "1288" << "740";
        QTest::newRow("row 44")                    << 44 << 650.0 << 1330.0 << 740.0 << "650" << "1330" << "740";
        QTest::newRow("row 45, a single hardness") << 45 << 350.0 << 800.0  << 650.0 << "350" << "800"  << "650";
        // clang-format on
    }
    void double_clicking_a_row_applies_its_values_and_closes_the_table() {
        QFETCH(int, row);
        QFETCH(double, VHV);
        QFETCH(double, SigmaHlim0);
        QFETCH(double, SigmaFlim0);
        QFETCH(QString, hardnessText);
        QFETCH(QString, contactText);
        QFETCH(QString, bendingText);
        Windows().Materialova_tabulka->show();
        Grid()->SetTopRow(row);
        MoveTo(CentreOf(5, row));
        DoubleClick(CentreOf(5, row));

        QVERIFY(Windows().Materialova_tabulka->isHidden());
        QCOMPARE(Windows().Materialova_tabulka->result(), int(QDialog::Accepted));
        QCOMPARE(int(State().Material.row), row);
        const Supplied now = Current();
        QCOMPARE(now.VHV, VHV);
        QCOMPARE(now.SigmaHlim0, SigmaHlim0);
        QCOMPARE(now.SigmaFlim0, SigmaFlim0);
        QCOMPARE(now.Edit11, hardnessText);
        QCOMPARE(now.Edit10, contactText);
        QCOMPARE(now.Edit9, bendingText);
        // The design was recalculated with the new material.
        DesignState expected = State().Design;
        expected.mn = expected.mn_bend = expected.mn_cont = 0;
        Recalculate<Real>(expected);
        QCOMPARE(State().Design.mn_bend, expected.mn_bend);
        QCOMPARE(State().Design.mn_cont, expected.mn_cont);
        QCOMPARE(State().Design.mn, expected.mn);
    }

    void a_double_click_on_no_material_applies_row_one_and_scrolls_to_the_top_data() {
        QTest::addColumn<bool>("onHeader");
        QTest::newRow("on the header") << true;
        QTest::newRow("below the last row") << false;
    }
    void a_double_click_on_no_material_applies_row_one_and_scrolls_to_the_top() {
        QFETCH(bool, onHeader);
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(46);
        QVERIFY(Grid()->TopRow() > 1);
        const Spot at = onHeader ? CentreOf(8, 0) : BelowTheLastRow(8);
        MoveTo(at);
        DoubleClick(at);
        QVERIFY(Windows().Materialova_tabulka->isHidden());
        QCOMPARE(Grid()->Row(), 1);
        QCOMPARE(Grid()->TopRow(), 1);
        QCOMPARE(int(State().Material.row), 1);
        QCOMPARE(State().Design.VHV, 190.0);
    }

    // The rows can move under a pointer that rests: a click then means the row now under it.
    void a_click_after_the_wheel_scrolled_selects_the_row_now_under_the_pointer() {
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        const Spot at = CentreOf(5, 3);
        MoveTo(at);
        QWidget *cells = Grid()->viewport();
        QWheelEvent wheel(at.at, cells->mapToGlobal(at.at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cells, &wheel);
        const int top = Grid()->TopRow();
        QVERIFY(top > 1);
        QCOMPARE(Grid()->Row(), 1);
        Click(at, Qt::RightButton);
        QCOMPARE(Grid()->Row(), 3 + top - 1);
    }

    void releasing_any_button_selects_the_row_under_the_pointer_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row"); // -1: the strip below the last row
        QTest::addColumn<int>("selected");
        QTest::newRow("left, in a fixed column") << int(Qt::LeftButton) << 1 << 41 << 41;
        QTest::newRow("right, in a data column") << int(Qt::RightButton) << 9 << 44 << 44;
        QTest::newRow("middle, on the header") << int(Qt::MiddleButton) << 2 << 0 << 1;
        QTest::newRow("left, below the last row") << int(Qt::LeftButton) << 4 << -1 << 1;
    }
    void releasing_any_button_selects_the_row_under_the_pointer() {
        QFETCH(int, button);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, selected);
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(30);
        QTest::keyClick(Grid(), Qt::Key_End);
        QTest::keyClick(Grid(), Qt::Key_Up);
        QCOMPARE(Grid()->TopRow(), 47 - Grid()->VisibleRowCount());
        const QRect lastRow = Grid()->CellRect(col, 46);
        QVERIFY(lastRow.bottom() + 3 < Grid()->viewport()->height());
        const Spot at = row >= 0 ? CentreOf(col, row) : BelowTheLastRow(col);
        MoveTo(at);
        Click(at, Qt::MouseButton(button));
        QCOMPARE(Grid()->Row(), selected);
        QVERIFY(Grid()->CellRect(0, selected).isValid());
        QVERIFY(Windows().Materialova_tabulka->isVisible());
    }

    void esc_and_the_close_box_close_without_changing_anything_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Esc") << false;
        QTest::newRow("close box") << true;
    }
    void esc_and_the_close_box_close_without_changing_anything() {
        QFETCH(bool, closeBox);
        const DesignState before = State().Design;
        const uint16_t rowBefore = State().Material.row;
        const Supplied shown = Current();
        Windows().Materialova_tabulka->show();
        QTest::keyClick(Grid(), Qt::Key_PageDown);
        MoveTo(CentreOf(6, 20));
        Click(CentreOf(6, 20));
        if (closeBox) {
            Windows().Materialova_tabulka->close();
        } else {
            QTest::keyClick(Grid(), Qt::Key_Escape);
        }
        QVERIFY(Windows().Materialova_tabulka->isHidden());
        QCOMPARE(Windows().Materialova_tabulka->result(), int(QDialog::Rejected));
        QCOMPARE(State().Material.row, rowBefore);
        QCOMPARE(State().Design.VHV, before.VHV);
        QCOMPARE(State().Design.SigmaHlim0, before.SigmaHlim0);
        QCOMPARE(State().Design.SigmaFlim0, before.SigmaFlim0);
        QCOMPARE(State().Design.KHbeta, before.KHbeta);
        QCOMPARE(State().Design.mn, before.mn);
        const Supplied after = Current();
        QCOMPARE(after.Edit11, shown.Edit11);
        QCOMPARE(after.Edit10, shown.Edit10);
        QCOMPARE(after.Edit9, shown.Edit9);
    }

    void enter_applies_the_row_reached_with_the_keys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("VHV");
        QTest::newRow("three down")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 4 << 150.0;
        QTest::newRow("a page down") << QList<int>{Qt::Key_PageDown} << 19 << 290.0;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 46 << 350.0;
        QTest::newRow("end, up") << QList<int>{Qt::Key_End, Qt::Key_Up} << 45 << 350.0;
        QTest::newRow("page down and back up")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 1 << 190.0;
        QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 1 << 190.0;
        QTest::newRow("up at the top stays") << QList<int>{Qt::Key_Up} << 1 << 190.0;
    }
    void enter_applies_the_row_reached_with_the_keys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(double, VHV);
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        for (int key : keys) {
            QTest::keyClick(Grid(), Qt::Key(key));
        }
        QCOMPARE(Grid()->Row(), row);
        QVERIFY(Grid()->CellRect(0, row).isValid());
        QTest::keyClick(Grid(), Qt::Key_Return);
        QVERIFY(Windows().Materialova_tabulka->isHidden());
        QCOMPARE(int(State().Material.row), row);
        QCOMPARE(State().Design.VHV, VHV);
    }

    // Held modifiers change nothing: the keys move the one selected row, the row that Enter
    // applies. Other keys neither search the rows by their first letters nor copy a cell.
    void modifiers_and_other_keys_leave_the_selected_row_the_current_one_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        // clang-format off
        QTest::newRow("Ctrl+Down")                << int(Qt::Key_Down) << int(Qt::ControlModifier) << 2;
        QTest::newRow("Shift+Down")               << int(Qt::Key_Down) << int(Qt::ShiftModifier)   << 2;
        QTest::newRow("Ctrl+End")                 << int(Qt::Key_End)  << int(Qt::ControlModifier) << 46;
        QTest::newRow("the letter of a material") << int(Qt::Key_S)    << int(Qt::NoModifier)      << 1;
        QTest::newRow("Ctrl+C")                   << int(Qt::Key_C)    << int(Qt::ControlModifier) << 1;
        // clang-format on
    }
    void modifiers_and_other_keys_leave_the_selected_row_the_current_one() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        QTest::keyClick(Grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Grid()->Row(), row);
        const QModelIndexList selected = Grid()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), row - 1);
        // (Ctrl+C copies the report from every window; never the current cell.)
        QVERIFY(QApplication::clipboard()->text() != QStringLiteral("nodular cast iron"));
        QTest::keyClick(Grid(), Qt::Key_Return);
        QVERIFY(Windows().Materialova_tabulka->isHidden());
        QCOMPARE(int(State().Material.row), row);
    }

    void a_given_khbeta_stays_and_an_estimated_one_follows_the_new_hardness_data() {
        QTest::addColumn<bool>("given");
        QTest::newRow("given") << true;
        QTest::newRow("estimated") << false;
    }
    void a_given_khbeta_stays_and_an_estimated_one_follows_the_new_hardness() {
        QFETCH(bool, given);
        State().Design.KHbetaGiven = given;
        if (given) {
            State().Design.KHbeta = 1.3;
        }
        const double before = State().Design.KHbeta;
        // Row 34 is nitrided to 800 HV, far into the hard materials' table.
        DesignState hard = State().Design;
        hard.VHV = 800;
        EstimateKHbeta<Real>(hard);
        QVERIFY(hard.KHbeta != State().Design.KHbeta);

        Windows().Materialova_tabulka->show();
        Grid()->SetRow(34);
        QTest::keyClick(Grid(), Qt::Key_Enter);
        QCOMPARE(State().Design.VHV, 800.0);
        QCOMPARE(State().Design.KHbeta, given ? before : hard.KHbeta);
        QCOMPARE(State().Design.KF, State().Design.KA * State().Design.KHbeta);
        QCOMPARE(State().Design.KH, State().Design.KF);
    }

    void the_current_row_and_scroll_position_survive_reopening() {
        Windows().Materialova_tabulka->show();
        QTest::keyClick(Grid(), Qt::Key_End);
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(Grid(), Qt::Key_Up);
        }
        const int top = Grid()->TopRow();
        QCOMPARE(Grid()->Row(), 36);
        QVERIFY(top > 1 && top < 36);
        QTest::keyClick(Grid(), Qt::Key_Escape);
        QVERIFY(Windows().Materialova_tabulka->isHidden());

        Windows().Materialova_tabulka->show();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Materialova_tabulka));
        QCOMPARE(Grid()->Row(), 36);
        QCOMPARE(Grid()->TopRow(), top);
        // The scroll bar counts the rows from the first material, at 0.
        QCOMPARE(Grid()->verticalScrollBar()->value(), top - 1);
        QTRY_COMPARE(QApplication::focusWidget(), Grid());
        QTest::keyClick(Grid(), Qt::Key_Return);
        QCOMPARE(int(State().Material.row), 36);
    }

    void dragging_the_scroll_thumb_scrolls_the_rows_under_the_fixed_header() {
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        QScrollBar *bar = Grid()->verticalScrollBar();
        QVERIFY(bar->hasTracking());
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        // The rows follow the thumb while it is dragged; the bar counts them from 0.
        QCOMPARE(Grid()->TopRow(), bar->maximum() + 1);
        bar->setSliderDown(false);
        QCOMPARE(Grid()->TopRow(), 47 - Grid()->VisibleRowCount());
        QCOMPARE(InGrid(0, 0).top(), 0);
        QCOMPARE(InGrid(0, Grid()->TopRow()).top(), 63);
        QVERIFY(Grid()->CellRect(0, 46).bottom() < Grid()->viewport()->height());
        QVERIFY(Grid()->CellRect(0, 1).isEmpty());
    }

    void the_number_header_shows_only_its_caption_after_data_rows_were_painted() {
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        const QRect header = Grid()->CellRect(0, 0);
        QWidget *area = Grid()->CellArea(0);
        const QImage first = area->grab(header).toImage();
        QVERIFY(DarkPixels(first) > 0);
        QTest::keyClick(Grid(), Qt::Key_End);
        Grid()->viewport()->repaint();
        area->repaint();
        QCOMPARE(area->grab(header).toImage(), first);
        Windows().Materialova_tabulka->hide();
        Windows().Materialova_tabulka->show();
        QCOMPARE(area->grab(header).toImage(), first);
    }

    void only_the_non_fixed_cells_of_the_current_row_are_highlighted() {
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(5);
        const QImage image = Grid()->viewport()->grab().toImage();
        const QPalette &pal = Grid()->palette();
        // A point of each cell where no text stands: the right end of the cell's lower half.
        auto colourAt = [&](int col, int row) {
            const QRect cell = Grid()->CellRect(col, row);
            return image.pixelColor(cell.right() - 2, cell.bottom() - 2);
        };
        for (int col = 0; col < 4; ++col) {
            QCOMPARE(colourAt(col, 5), pal.color(QPalette::Active, QPalette::Button));
        }
        // The desktop's highlight, darkened until its text reads on it.
        const QColor selection =
            SelectionColours(pal.color(QPalette::Active, QPalette::Highlight),
                             pal.color(QPalette::Active, QPalette::HighlightedText),
                             pal.color(QPalette::Active, QPalette::Base))
                .background;
        QVERIFY(ContrastRatio(selection, pal.color(QPalette::Active, QPalette::HighlightedText)) >=
                4.5);
        for (int col = 4; col < 10; ++col) {
            QCOMPARE(colourAt(col, 5), selection);
            QCOMPARE(colourAt(col, 6), pal.color(QPalette::Active, QPalette::Base));
        }
    }

    // The cells are kept as pictures once drawn; a new palette shows at once, in the header and
    // in the rows.
    void a_new_palette_shows_in_cells_drawn_before() {
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        const auto colourAt = [](int col, int row) {
            const QRect cell = Grid()->CellRect(col, row);
            return Grid()->CellArea(row)->grab().toImage().pixelColor(cell.right() - 2,
                                                                      cell.bottom() - 2);
        };
        QCOMPARE(colourAt(5, 3), Grid()->palette().color(QPalette::Active, QPalette::Base));
        QCOMPARE(colourAt(5, 0), Grid()->palette().color(QPalette::Active, QPalette::Button));
        QPalette changed = Grid()->palette();
        changed.setColor(QPalette::Base, QColor(10, 20, 30));
        changed.setColor(QPalette::Button, QColor(200, 190, 180));
        Grid()->setPalette(changed);
        const QColor base = colourAt(5, 3);
        const QColor face = colourAt(5, 0);
        Grid()->setPalette(QPalette());
        QCOMPARE(base, QColor(10, 20, 30));
        QCOMPARE(face, QColor(200, 190, 180));
    }

    // Where a logical pixel is two pixels of the screen, each grid line covers both, in its
    // own colour over the whole side of the cell, in the fixed and in the other cells alike.
    void the_grid_lines_cover_whole_pixels_at_twice_the_scale() {
        if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2")) {
            QSKIP("runs as test_materialy_scale_2, under QT_SCALE_FACTOR=2");
        }
        Windows().Materialova_tabulka->show();
        Grid()->SetRow(1);
        const QPalette &pal = Grid()->palette();
        for (const int row : {0, 2, 3}) {
            QWidget *area = Grid()->CellArea(row);
            const QImage image = area->grab().toImage();
            QCOMPARE(image.devicePixelRatio(), 2.0);
            for (const int col : {1, 2, 5, 8}) {
                const bool fixed = col < FixedMaterialColumns || row == 0;
                const QColor line = fixed ? pal.color(QPalette::Active, QPalette::WindowText)
                                          : pal.color(QPalette::Active, QPalette::Midlight);
                const QRect cell = Grid()->CellRect(col, row);
                const int right = 2 * (cell.right() + 1);
                const int bottom = 2 * (cell.bottom() + 1);
                const auto onLine = [&](const char *side, int x, int y) {
                    return image.pixel(x, y) == line.rgb()
                               ? QString()
                               : QStringLiteral(
                                     "column %1, row %2: %3 line at (%4, %5) is %6 not %7")
                                     .arg(col)
                                     .arg(row)
                                     .arg(QLatin1String(side))
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(x, y).name(), line.name());
                };
                for (int y = 2 * cell.top() + 2; y < bottom; ++y) {
                    for (const int x : {right, right + 1}) {
                        const QString fault = onLine("right", x, y);
                        QVERIFY2(fault.isEmpty(), qPrintable(fault));
                    }
                }
                for (int x = 2 * cell.left() + 2; x < right; ++x) {
                    for (const int y : {bottom, bottom + 1}) {
                        const QString fault = onLine("bottom", x, y);
                        QVERIFY2(fault.isEmpty(), qPrintable(fault));
                    }
                }
            }
        }
    }

    void a_smaller_window_scrolls_its_content() {
        Windows().Materialova_tabulka->show();
        const QSize size = Windows().Materialova_tabulka->size();
        auto *area = Windows().Materialova_tabulka->findChild<QScrollArea *>();
        if (area == nullptr) {
            QFAIL("the window has no scroll area");
        }
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        Windows().Materialova_tabulka->resize(400, 250);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        Windows().Materialova_tabulka->resize(size);
    }

    // The sans that stands in for the designed one is wider; every text must still end inside
    // its cell, left of the cell's last pixel, where a fixed cell has its dark edge.
    void every_text_ends_inside_its_cell() {
        Windows().Materialova_tabulka->show();
        const auto cells = TextsOfEveryCell();
        QStringList crossing;
        for (int row = 0; row <= 46; ++row) {
            for (int col = 0; col < 10; ++col) {
                const QList<DrawnText> texts = cells.value({col, row});
                QVERIFY2(!texts.isEmpty(),
                         qPrintable(
                             QStringLiteral("column %1, row %2 shows no text").arg(col).arg(row)));
                const int right = InGrid(col, 0).right();
                for (const DrawnText &text : texts) {
                    const qreal end = text.At.x() + text.Advance;
                    if (end > right) {
                        crossing.append(QStringLiteral("column %1, row %2: \"%3\" from %4 to %5")
                                            .arg(col)
                                            .arg(row)
                                            .arg(text.Text)
                                            .arg(text.At.x())
                                            .arg(end));
                    }
                }
            }
        }
        crossing.removeDuplicates();
        QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join(QStringLiteral("; "))));
        QVERIFY(!cells.contains({-1, -1}));
    }

    // The index e of R_e stands between its line and the next, clear of the R of R_p0,2 right
    // below it: the inks keep apart also with the pixel around each glyph's edge that smoothing
    // may colour.
    void the_index_of_the_yield_point_keeps_clear_of_the_symbol_below() {
        Windows().Materialova_tabulka->show();
        const QList<DrawnText> header = TextsOfEveryCell().value({5, 0});
        const auto find = [&](QLatin1String text) {
            return std::find_if(header.begin(), header.end(),
                                [&](const DrawnText &t) { return t.Text.trimmed() == text; });
        };
        const auto index = find(QLatin1String("e"));
        const auto below = find(QLatin1String("R"));
        const auto beside = find(QLatin1String("R      or"));
        QVERIFY(index != header.end());
        QVERIFY(below != header.end());
        QVERIFY(beside != header.end());
        const QRectF indexInk = index->Ink();
        const QRectF belowInk = below->Ink();
        const QRectF besideInk = beside->Ink(2);
        QVERIFY(indexInk.isValid() && belowInk.isValid() && besideInk.isValid());
        const QMarginsF smoothing(1, 1, 1, 1);
        QVERIFY2(
            !(indexInk + smoothing).intersects(belowInk + smoothing),
            qPrintable(QStringLiteral("e from (%1, %2) to (%3, %4), R from (%5, %6) to (%7, %8)")
                           .arg(indexInk.left())
                           .arg(indexInk.top())
                           .arg(indexInk.right())
                           .arg(indexInk.bottom())
                           .arg(belowInk.left())
                           .arg(belowInk.top())
                           .arg(belowInk.right())
                           .arg(belowInk.bottom())));
        // It is still the index of the R beside it: right of that R and lower than its
        // baseline.
        QVERIFY(indexInk.left() >= besideInk.right());
        QVERIFY(index->At.y() > beside->At.y());
    }

    void the_choose_button_opens_the_table_modally_until_esc() {
        RejectGuard guard;
        QWidget *modal = nullptr;
        QWidget *focus = nullptr;
        QTimer::singleShot(50, Windows().Materialova_tabulka, [&] {
            modal = QApplication::activeModalWidget();
            (void)QTest::qWaitFor([] { return QApplication::focusWidget() == Grid(); }, 1000);
            focus = QApplication::focusWidget();
            QTest::keyClick(Grid(), Qt::Key_Escape);
        });
        // The user presses the button in the main window, the active one.
        QVERIFY(MainButton(1) != nullptr);
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        QTest::mouseClick(MainButton(1), Qt::LeftButton);
        QVERIFY(!guard.fired);
        QCOMPARE(modal, Windows().Materialova_tabulka);
        QCOMPARE(focus, Grid());
        QVERIFY(Windows().Materialova_tabulka->isHidden());
        QCOMPARE(State().Design.VHV, 200.0);
    }
};

GEARMOD_TEST_MAIN(MaterialTableTest)
#include "test_materialy.moc"
