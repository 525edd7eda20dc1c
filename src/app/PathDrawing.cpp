/*
 * Stores a drawing as painted paths, converts it to and from a compact binary form and paints it
 * scaled into a rectangle. Append collects items, Write encodes them behind a short head, and
 * ReadSize and Read decode that head through the same helper. Writer and readers must agree on
 * field order, integer widths and stream version. Coordinates are rounded to the stored unit, so a
 * drawing read back can differ slightly from the one written.
 */
#include "PathDrawing.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <limits>

namespace {

constexpr char Magic[4] = {'G', 'M', 'P', 'D'};
constexpr quint16 Version = 1;
// Points are whole numbers of 1/64 pixel in 16 bits: drawings up to 511 pixels a side.
constexpr qreal Unit = 64;
// Limits the number of items and the elements of each one, checked before memory is reserved, so a
// damaged count cannot demand a huge allocation.
constexpr int MostElements = 1 << 20;

// Compares everything but the geometry; two items that agree here can share one path.
bool PaintAlike(const PathDrawing::Item &a, const PathDrawing::Item &b) {
    return a.hints == b.hints && a.opacity == b.opacity && a.transform == b.transform &&
           a.pen == b.pen && a.brush == b.brush && a.path.fillRule() == b.path.fillRule();
}

// Rounds before comparing, as the writer does: 511.98 gives 32767 and fits, 512 gives 32768 and
// does not. NaN fails both comparisons.
bool FitsUnit(qreal value) {
    const qreal scaled = std::round(value * Unit);
    return scaled >= std::numeric_limits<qint16>::min() &&
           scaled <= std::numeric_limits<qint16>::max();
}

// Sets size only on success and leaves the stream at the item count, where Read goes on.
bool ReadHead(QDataStream &in, QSize &size) {
    char magic[4] = {};
    quint16 version = 0;
    qint32 width = 0;
    qint32 height = 0;
    if (in.readRawData(magic, 4) != 4 || !std::equal(magic, magic + 4, Magic)) {
        return false;
    }
    in >> version >> width >> height;
    if (in.status() != QDataStream::Ok || version != Version || width <= 0 || height <= 0) {
        return false;
    }
    size = QSize(width, height);
    return true;
}

} // namespace

void PathDrawing::Append(Item item) {
    // Only the last item is a candidate: merging with an earlier one would move the new path
    // beneath the items between them.
    if (!items.isEmpty() && PaintAlike(items.last(), item)) {
        items.last().path.addPath(item.path);
    } else {
        items.append(std::move(item));
    }
}

QByteArray PathDrawing::Write() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Transforms, pens and brushes are encoded according to the stream version, so both readers
    // set this same one.
    out.setVersion(QDataStream::Qt_6_4);
    out.writeRawData(Magic, 4);
    out << Version << qint32(size.width()) << qint32(size.height()) << quint32(items.size());
    for (const Item &item : items) {
        out << quint32(item.hints.toInt()) << double(item.opacity) << item.transform << item.pen
            << item.brush << quint8(item.path.fillRule()) << quint32(item.path.elementCount());
        for (int i = 0; i < item.path.elementCount(); ++i) {
            const QPainterPath::Element element = item.path.elementAt(i);
            // One point out of range gives up the whole drawing; the caller gets an empty array,
            // not a partial one.
            if (!FitsUnit(element.x) || !FitsUnit(element.y)) {
                return {};
            }
            out << quint8(element.type) << qint16(std::lround(element.x * Unit))
                << qint16(std::lround(element.y * Unit));
        }
    }
    return bytes;
}

std::optional<QSize> PathDrawing::ReadSize(QByteArrayView data) {
    // Wraps the caller's bytes without copying; they need to stay valid only during this call.
    const QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    QSize size;
    if (!ReadHead(in, size)) {
        return std::nullopt;
    }
    return size;
}

std::optional<PathDrawing> PathDrawing::Read(QByteArrayView data) {
    const QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    PathDrawing drawing;
    quint32 count = 0;
    if (!ReadHead(in, drawing.size)) {
        return std::nullopt;
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > MostElements) {
        return std::nullopt;
    }
    drawing.items.reserve(count);
    for (quint32 n = 0; n < count; ++n) {
        Item item;
        quint32 hints = 0;
        double opacity = 1;
        quint8 fillRule = 0;
        quint32 elements = 0;
        in >> hints >> opacity >> item.transform >> item.pen >> item.brush >> fillRule >> elements;
        // Fill rules are 0 or 1, so a larger value is rejected before the cast to the enum.
        if (in.status() != QDataStream::Ok || elements > MostElements || fillRule > 1) {
            return std::nullopt;
        }
        item.hints = QPainter::RenderHints::fromInt(static_cast<int>(hints));
        item.opacity = opacity;
        item.path.setFillRule(static_cast<Qt::FillRule>(fillRule));
        item.path.reserve(static_cast<int>(elements));
        // A curve is its first control point followed by two data points.
        QPointF curve[3];
        int curvePoints = 0;
        // Past the end of the data the stream yields zeros, and the status test after the loop
        // rejects the result.
        for (quint32 i = 0; i < elements; ++i) {
            quint8 type = 0;
            qint16 x = 0;
            qint16 y = 0;
            in >> type >> x >> y;
            const QPointF point(x / Unit, y / Unit);
            // Inside a curve only data points may follow: curvePoints goes from 1 to 2 to 3, then
            // the curve is added and the count returns to 0.
            if (curvePoints > 0) {
                if (type != QPainterPath::CurveToDataElement) {
                    return std::nullopt;
                }
                curve[curvePoints++] = point;
                if (curvePoints == 3) {
                    item.path.cubicTo(curve[0], curve[1], curve[2]);
                    curvePoints = 0;
                }
                continue;
            }
            switch (type) {
            case QPainterPath::MoveToElement:
                item.path.moveTo(point);
                break;
            case QPainterPath::LineToElement:
                item.path.lineTo(point);
                break;
            case QPainterPath::CurveToElement:
                curve[0] = point;
                curvePoints = 1;
                break;
            // Also reached by a data point that no curve start precedes.
            default:
                return std::nullopt;
            }
        }
        // A count other than 0 means that the elements ended in the middle of a curve.
        if (in.status() != QDataStream::Ok || curvePoints != 0) {
            return std::nullopt;
        }
        drawing.items.append(std::move(item));
    }
    return drawing;
}

void PathDrawing::Paint(QPainter &painter, const QRectF &bounds) const {
    // Also keeps the scale below from dividing by zero.
    if (size.isEmpty()) {
        return;
    }
    painter.save();
    painter.translate(bounds.topLeft());
    // Each axis has its own factor: a 100 by 50 drawing in bounds of 200 by 50 is stretched by 2
    // across and 1 down.
    painter.scale(bounds.width() / size.width(), bounds.height() / size.height());
    // Holds the caller's transform together with the fit to the bounds. Each item starts from it
    // afresh, so one item's transform does not carry over to the next.
    const QTransform base = painter.transform();
    const qreal opacity = painter.opacity();
    const QPainter::RenderHints allHints = QPainter::RenderHints::fromInt(~0);
    for (const Item &item : items) {
        // setRenderHints only adds or removes the given flags, so the previous item's hints are
        // cleared first.
        painter.setRenderHints(allHints, false);
        painter.setRenderHints(item.hints, true);
        // Multiplies with the caller's opacity: 0.5 outside and 0.5 in the item paint at 0.25.
        painter.setOpacity(opacity * item.opacity);
        painter.setTransform(item.transform * base);
        painter.setPen(item.pen);
        painter.setBrush(item.brush);
        painter.drawPath(item.path);
    }
    painter.restore();
}
