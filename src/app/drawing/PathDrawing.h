#pragma once

#include <QBrush>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSize>
#include <QTransform>

#include <optional>

namespace gearmod {

// A picture kept as the paths that drawing its SVG paints, text included as the outlines of its
// glyphs. The build turns every SVG of the program into one (tools/pictures), so that showing
// a picture costs its filling and stroking and nothing of parsing SVG or of laying out and
// loading glyphs.
//
// The data: "GMPD", the format's version, the drawing's size; the painter states that the items
// use (render hints, opacity, transform, pen, brush), each once; then the items in painting
// order, each a state's number and a path whose points are stored in 1/64 of a pixel.
struct PathDrawing {
    struct Style {
        QPainter::RenderHints hints;
        qreal opacity = 1;
        QTransform transform;
        QPen pen;
        QBrush brush;
        bool operator==(const Style &) const = default;
    };
    struct Item {
        qsizetype style = 0;
        QPainterPath path;
    };

    QSize size;
    QList<Style> styles;
    QList<Item> items;

    // Appends a path painted in style.
    void Append(const Style &style, const QPainterPath &path);

    // Empty when a point lies beyond what the data can hold (511 pixels from the origin).
    QByteArray Write() const;
    // Only the drawing's size, read from the head of the data without reading the items.
    static std::optional<QSize> ReadSize(QByteArrayView data);
    static std::optional<PathDrawing> Read(QByteArrayView data);

    // Paints the drawing stretched to bounds, as QSvgRenderer::render does.
    void Paint(QPainter &painter, const QRectF &bounds) const;
};

} // namespace gearmod
