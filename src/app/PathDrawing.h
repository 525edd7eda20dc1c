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

// A picture kept as the paths that drawing its SVG paints, text included as the outlines of its
// glyphs. The build turns every SVG of the program into one (tools/pictures), so that showing
// a picture costs its filling and stroking and nothing of parsing SVG or of laying out and
// loading glyphs.
//
// The data: "GMPD", the format's version, the drawing's size, then the items in painting order;
// each item holds its painter state (render hints, opacity, transform, pen, brush) and a path
// whose points are stored in 1/64 of a pixel.
struct PathDrawing {
    struct Item {
        QPainter::RenderHints hints;
        qreal opacity = 1;
        QTransform transform;
        QPen pen;
        QBrush brush;
        QPainterPath path;
    };

    QSize size;
    QList<Item> items;

    // Appends an item, joined to the last one when both paint alike.
    void Append(Item item);

    QByteArray Write() const;
    // Only the drawing's size, read from the head of the data without reading the items.
    static std::optional<QSize> ReadSize(QByteArrayView data);
    static std::optional<PathDrawing> Read(QByteArrayView data);

    // Paints the drawing stretched to bounds, as QSvgRenderer::render does.
    void Paint(QPainter &painter, const QRectF &bounds) const;
};
