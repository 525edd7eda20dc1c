/*
 * Turns a list of styled paths into compact bytes and back, and paints it. Append builds the
 * drawing and keeps each style once, with items referring to it by index. Write and Read carry it
 * through a QDataStream and must agree on the stream version and on the order of the fields;
 * ReadSize shares the head check with Read but stops there. Read hands out a drawing only when its
 * counts, style indices and paths have passed their checks, so Paint uses the indices directly.
 */
#include "app/drawing/PathDrawing.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gearmod {

namespace {

constexpr char Magic[4] = {'G', 'M', 'P', 'D'};
constexpr quint16 Version = 1;
// Points are whole numbers of 1/64 pixel in 16 bits: drawings up to 511 pixels a side.
constexpr qreal Unit = 64;
// An element of a path: its type in one byte, then x and y in two bytes each, big-endian.
constexpr qsizetype ElementBytes = 5;
constexpr quint32 MostItems = 1 << 20;

// The range is that of a qint16: 511.98 becomes 32767 and fits, 512 becomes 32768 and does not.
// NaN fails the comparisons, so it is refused too.
bool FitsUnit(qreal value) {
    const qreal scaled = std::round(value * Unit);
    return scaled >= std::numeric_limits<qint16>::min() &&
           scaled <= std::numeric_limits<qint16>::max();
}

// Leaves size untouched unless the whole head is good; data of a version other than Version is
// refused.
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

// Reads count elements from bytes into path; false when they do not make a path.
bool ReadElements(const uchar *bytes, quint32 count, QPainterPath &path) {
    path.reserve(static_cast<int>(count));
    // A curve is its first control point followed by two data points.
    QPointF curve[3];
    int curvePoints = 0;
    for (quint32 i = 0; i < count; ++i, bytes += ElementBytes) {
        const quint8 type = bytes[0];
        const QPointF point(qFromBigEndian<qint16>(bytes + 1) / Unit,
                            qFromBigEndian<qint16>(bytes + 3) / Unit);
        // An open curve accepts nothing but its data points. The types curve, data, data take
        // curvePoints from 1 to 3, where cubicTo runs and the count returns to 0.
        if (curvePoints > 0) {
            if (type != QPainterPath::CurveToDataElement) {
                return false;
            }
            curve[curvePoints++] = point;
            if (curvePoints == 3) {
                path.cubicTo(curve[0], curve[1], curve[2]);
                curvePoints = 0;
            }
            continue;
        }
        switch (type) {
        case QPainterPath::MoveToElement:
            path.moveTo(point);
            break;
        case QPainterPath::LineToElement:
            path.lineTo(point);
            break;
        case QPainterPath::CurveToElement:
            curve[0] = point;
            curvePoints = 1;
            break;
        default:
            return false;
        }
    }
    return curvePoints == 0;
}

} // namespace

// Appending in styles A, B, A leaves two styles and items numbered 0, 1, 0; the painting order
// stays that of the calls.
void PathDrawing::Append(const Style &style, const QPainterPath &path) {
    auto found = std::find(styles.cbegin(), styles.cend(), style);
    if (found == styles.cend()) {
        styles.append(style);
        found = styles.cend() - 1;
    }
    items.append({found - styles.cbegin(), path});
}

QByteArray PathDrawing::Write() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out.writeRawData(Magic, 4);
    out << Version << qint32(size.width()) << qint32(size.height());
    out << quint32(styles.size());
    for (const Style &style : styles) {
        out << quint32(style.hints.toInt()) << double(style.opacity) << style.transform << style.pen
            << style.brush;
    }
    out << quint32(items.size());
    for (const Item &item : items) {
        out << quint32(item.style) << quint8(item.path.fillRule())
            << quint32(item.path.elementCount());
        for (int i = 0; i < item.path.elementCount(); ++i) {
            const QPainterPath::Element element = item.path.elementAt(i);
            // One point out of range gives up the whole drawing, so no partial data is returned.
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
    // Wraps the caller's memory without copying, so data has to stay alive during the call.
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
    if (!ReadHead(in, drawing.size)) {
        return std::nullopt;
    }
    quint32 count = 0;
    in >> count;
    // Checked before resize, so that a damaged count cannot ask for a huge list.
    if (in.status() != QDataStream::Ok || count > MostItems) {
        return std::nullopt;
    }
    drawing.styles.resize(count);
    for (Style &style : drawing.styles) {
        quint32 hints = 0;
        double opacity = 1;
        in >> hints >> opacity >> style.transform >> style.pen >> style.brush;
        style.hints = QPainter::RenderHints::fromInt(static_cast<int>(hints));
        style.opacity = opacity;
    }
    in >> count;
    // A failed read stays in the stream's status, so this also catches styles cut short.
    if (in.status() != QDataStream::Ok || count > MostItems) {
        return std::nullopt;
    }
    drawing.items.resize(count);
    for (Item &item : drawing.items) {
        quint32 style = 0;
        quint8 fillRule = 0;
        quint32 elements = 0;
        in >> style >> fillRule >> elements;
        const qint64 at = in.device()->pos();
        // The division keeps elements within the bytes left, as ReadElements does no bounds check
        // of its own: 23 bytes left allow 4 elements.
        if (in.status() != QDataStream::Ok || style >= drawing.styles.size() || fillRule > 1 ||
            elements > (bytes.size() - at) / ElementBytes) {
            return std::nullopt;
        }
        item.style = style;
        item.path.setFillRule(static_cast<Qt::FillRule>(fillRule));
        if (!ReadElements(reinterpret_cast<const uchar *>(bytes.constData() + at), elements,
                          item.path)) {
            return std::nullopt;
        }
        // ReadElements took the points straight from memory, so the stream still stands before
        // them.
        in.skipRawData(static_cast<int>(elements * ElementBytes));
    }
    return drawing;
}

void PathDrawing::Paint(QPainter &painter, const QRectF &bounds) const {
    if (size.isEmpty()) {
        return;
    }
    painter.save();
    painter.translate(bounds.topLeft());
    // A 200 by 100 drawing in bounds of 400 by 300 is scaled by 2 and 3.
    painter.scale(bounds.width() / size.width(), bounds.height() / size.height());
    const QTransform base = painter.transform();
    const qreal opacity = painter.opacity();
    const QPainter::RenderHints allHints = QPainter::RenderHints::fromInt(~0);
    qsizetype current = -1;
    for (const Item &item : items) {
        if (item.style != current) {
            current = item.style;
            const Style &style = styles.at(current);
            // Cleared first, so that hints of the caller or of the previous style do not linger.
            painter.setRenderHints(allHints, false);
            painter.setRenderHints(style.hints, true);
            painter.setOpacity(opacity * style.opacity);
            // A point goes through the style's transform first, then through base. Starting from
            // base each time keeps the transforms of successive styles from adding up.
            painter.setTransform(style.transform * base);
            painter.setPen(style.pen);
            painter.setBrush(style.brush);
        }
        painter.drawPath(item.path);
    }
    painter.restore();
}

} // namespace gearmod
