/*
 * Checks the pictures drawn from path data against their SVGs, the writing and reading of that
 * data, and the program's icon. The picture tests take their rows from the SVGs found in the
 * resources. For the comparison, Render runs the SVG renderer and the drawing on equal canvases,
 * and Compare reduces the two images to the figures that the test bounds. The remaining tests
 * build a PathDrawing in memory or ask ProgramIcon for pixmaps, and need no SVG.
 */
#include "TestMain.h"
#include "app/drawing/PathDrawing.h"
#include "app/drawing/ProgramIcon.h"
#include "app/drawing/SvgPicture.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtTest>

#include <cstdlib>

using namespace gearmod;

namespace {

// Every picture's SVG among the resources.
QStringList PictureSvgs() {
    QStringList svgs;
    for (const char *folder : {":/main", ":/schemata"}) {
        QDirIterator it(QLatin1String(folder), {QStringLiteral("*.svg")}, QDir::Files);
        while (it.hasNext()) {
            svgs.append(it.next());
        }
    }
    // The iterator promises no order; sorting keeps the test rows in the same order from run to
    // run.
    svgs.sort();
    return svgs;
}

// A transparent image of the given size in device-independent pixels at a pixel ratio, with a
// painter set up as the pictures paint their cache.
struct Canvas {
    // The pixel size is rounded to the nearest whole: 188.5 x 29.6 at a ratio of 1.5 is 282.75 x
    // 44.4, so the image has 283 x 44 pixels.
    Canvas(QSizeF size, qreal ratio)
        : image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied) {
        // Must be set before a painter opens the image: it lets both renderers draw in unscaled
        // coordinates and still fill all the pixels.
        image.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised memory, which would count as ink in Compare.
        image.fill(Qt::transparent);
    }
    QImage image;
};

template <typename Draw> QImage Render(QSizeF size, qreal ratio, Draw draw) {
    Canvas canvas(size, ratio);
    QPainter painter(&canvas.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    // Painting ends before the image is copied out, so the caller gets finished pixels with no
    // painter active on them.
    painter.end();
    return canvas.image;
}

struct Difference {
    int largest = 0; // the largest difference of a channel of one pixel, 0..255
    // 64 bits, because an int would overflow after about 8.4 million opaque pixels of 255 each.
    qint64 inkA = 0; // the sum of the alpha of each image
    qint64 inkB = 0;
};

// Both images must have the same size and 32 bits per pixel, since b is read by the width and
// height of a. Render gives both when called with the same size and ratio.
Difference Compare(const QImage &a, const QImage &b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            // Alpha has to be among the channels: black ink on a transparent ground differs in
            // nothing else. Opaque black against black of alpha 200 gives 55.
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            d.largest = std::max(d.largest, most);
            d.inkA += qAlpha(p);
            d.inkB += qAlpha(q);
        }
    }
    return d;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void every_picture_has_a_drawing_of_its_svgs_size_data() {
        QTest::addColumn<QString>("svg");
        const QStringList svgs = PictureSvgs();
        // One known picture from each folder must turn up, so that a folder lost from the
        // resources fails here instead of silently dropping its rows.
        QVERIFY(svgs.contains(QStringLiteral(":/main/Image1.svg")));
        QVERIFY(svgs.contains(QStringLiteral(":/schemata/scheme.svg")));
        for (const QString &svg : svgs) {
            QTest::newRow(qPrintable(svg)) << svg;
        }
    }
    void every_picture_has_a_drawing_of_its_svgs_size() {
        QFETCH(QString, svg);
        QVERIFY(QResource(SvgPicture::DrawingResource(svg)).isValid());
        const SvgPicture picture(svg);
        QVERIFY(picture.IsValid());
        QCOMPARE(picture.DrawingSize(), QSvgRenderer(svg).defaultSize());
        QCOMPARE(picture.size(), picture.DrawingSize());
        QCOMPARE(picture.sizeHint(), picture.DrawingSize());
    }

    // The drawing shows what the SVG renderer draws of the SVG, text and all, at the pixel
    // densities of usual screens and stretched: the two differ by antialiasing only.
    void the_drawing_paints_what_the_svg_renderer_paints_data() {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSizeF>("stretch");
        for (const QString &svg : PictureSvgs()) {
            // The ratio is written 1.0 because QTest checks each value against its column's type,
            // and an int does not match qreal.
            QTest::newRow(qPrintable(svg + QStringLiteral(" at 1"))) << svg << 1.0 << QSizeF(1, 1);
            QTest::newRow(qPrintable(svg + QStringLiteral(" at 2"))) << svg << 2.0 << QSizeF(1, 1);
            // Unequal factors at a fractional ratio bring out errors along one axis that equal
            // scaling could hide.
            QTest::newRow(qPrintable(svg + QStringLiteral(" at 1.5, stretched")))
                << svg << 1.5 << QSizeF(1.3, 0.8);
        }
    }
    void the_drawing_paints_what_the_svg_renderer_paints() {
        QFETCH(QString, svg);
        QFETCH(qreal, ratio);
        QFETCH(QSizeF, stretch);
        const SvgPicture picture(svg);
        QSvgRenderer renderer(svg);
        const QSizeF size(picture.DrawingSize().width() * stretch.width(),
                          picture.DrawingSize().height() * stretch.height());
        const QRectF bounds(QPointF(0, 0), size);
        const QImage old = Render(size, ratio, [&](QPainter &p) { renderer.render(&p, bounds); });
        const QImage drawn = Render(size, ratio, [&](QPainter &p) { picture.Draw(p, bounds); });

        const Difference d = Compare(old, drawn);
        // Without this, two blank images would pass both checks below, with a difference of 0 and
        // ink of 0 against 0.
        QVERIFY2(d.inkA > 0, "the SVG renderer drew nothing");
        const QString figures = QStringLiteral("largest difference %1, ink %2 against %3")
                                    .arg(d.largest)
                                    .arg(d.inkB)
                                    .arg(d.inkA);
        // Antialiasing differs by some 40 at most; a glyph or a line missing, or moved by half
        // a pixel, differs by more than half of full ink.
        QVERIFY2(d.largest <= 64, qPrintable(figures));
        // Catches many small deviations in the same direction, each within the limit of 64. An ink
        // of 250000 allows a total deviation of 2500.
        QVERIFY2(std::abs(d.inkA - d.inkB) <= d.inkA / 100, qPrintable(figures));
    }

    void the_size_is_read_from_the_head_of_the_data() {
        PathDrawing drawing;
        drawing.size = QSize(145, 37);
        QPainterPath path(QPointF(1.5, 2.25));
        // The coordinates are multiples of 1/64, the finest being 20.015625 = 20 + 1/64, so the
        // round trip must preserve at least that step.
        path.cubicTo(QPointF(10, 3), QPointF(20.015625, 30), QPointF(144.5, 36.5));
        path.lineTo(QPointF(0.5, 36.5));
        PathDrawing::Style stroke;
        stroke.pen = QPen(Qt::black, 0.9);
        PathDrawing::Style fill;
        fill.brush = QBrush(Qt::black);
        drawing.Append(stroke, path);
        drawing.Append(fill, path.translated(1, 0));
        drawing.Append(stroke, path.translated(0, -1));
        // The first and third items have equal styles, which Append must store once: three items,
        // two styles.
        QCOMPARE(drawing.styles.size(), 2);

        const QByteArray data = drawing.Write();
        QVERIFY(!data.isEmpty());
        const std::optional<PathDrawing> read = PathDrawing::Read(data);
        QVERIFY(read.has_value());
        QCOMPARE(read->size, drawing.size);
        QCOMPARE(read->styles, drawing.styles);
        // A wrong count ends the test here, before the loop indexes the items.
        QCOMPARE(read->items.size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(read->items[i].style, drawing.items[i].style);
            QCOMPARE(read->items[i].path, drawing.items[i].path);
        }

        // Cut short after the head: the size is there, the drawing is not.
        const QByteArray head = data.left(14);
        QCOMPARE(PathDrawing::ReadSize(head), std::optional<QSize>(QSize(145, 37)));
        QVERIFY(!PathDrawing::Read(head).has_value());
        // Even a single missing byte at the end must be refused, rather than yield a partial
        // drawing.
        QVERIFY(!PathDrawing::Read(data.left(data.size() - 1)).has_value());
        QByteArray otherFormat = data;
        otherFormat[0] = 'X';
        QVERIFY(!PathDrawing::ReadSize(otherFormat).has_value());
    }

    // Each size the window is offered is a PNG of that very size, the small ones hand-drawn;
    // a size between them takes the largest that fits.
    void the_icon_is_the_pixels_made_for_each_size_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("drawnFor");
        // Each pair is the size asked for and the size expected: 24 gets 22 because 32 would not
        // fit, and 256 gets 128, the largest there is.
        const int rows[][2] = {{16, 16},   {22, 22}, {32, 32}, {48, 48},  {64, 64},
                               {128, 128}, {24, 22}, {40, 32}, {256, 128}};
        for (const auto &[asked, drawnFor] : rows) {
            QTest::addRow("%d", asked) << asked << drawnFor;
        }
    }
    void the_icon_is_the_pixels_made_for_each_size() {
        QFETCH(int, asked);
        QFETCH(int, drawnFor);
        const QIcon icon = ProgramIcon();
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{{16, 16}, {22, 22}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        const QImage expected(QStringLiteral(":/drawn/icons/gearmod-%1.png").arg(drawnFor));
        // An image that failed to load has size 0 x 0 and is caught here, before it serves as the
        // reference.
        QCOMPARE(expected.size(), QSize(drawnFor, drawnFor));
        QCOMPARE(icon.actualSize(QSize(asked, asked)), expected.size());
        const QImage shown = icon.pixmap(QSize(asked, asked)).toImage();
        // Images of different formats compare unequal even when they look the same, so both are
        // brought to one format first.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }

    void points_beyond_what_the_data_holds_are_refused() {
        PathDrawing drawing;
        drawing.size = QSize(600, 10);
        // The point lies within the picture, 512 of 600 across, so Write has to refuse it for its
        // coordinate, and does so by returning empty data.
        drawing.Append({}, QPainterPath(QPointF(512, 1)));
        QVERIFY(drawing.Write().isEmpty());
    }
};

GEARMOD_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
