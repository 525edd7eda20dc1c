/*
 * Shows a picture from one of two sources: the prepared path drawing that belongs to an SVG
 * resource or, failing that, the SVG itself through QSvgRenderer. The constructor normally settles
 * only the source and the size. The content is loaded on the first call of Draw or IsValid, and
 * paintEvent draws it into a pixmap that later paints reuse.
 */
#include "SvgPicture.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

// The size that the width and height of an SVG's root element give, in whole pixels.
QSize SvgHeaderSize(const QString &resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader svg(&file);
    while (!svg.atEnd() && svg.readNext() != QXmlStreamReader::StartElement) {
    }
    if (svg.name() != QLatin1String("svg")) {
        return {};
    }
    auto length = [&](QLatin1String name) {
        QStringView value = svg.attributes().value(name);
        if (value.endsWith(QLatin1String("px"))) {
            value.chop(2);
        }
        bool ok = false;
        const double pixels = value.toDouble(&ok);
        return ok ? qRound(pixels) : 0;
    };
    return {length(QLatin1String("width")), length(QLatin1String("height"))};
}

} // namespace

// For example, ":/help/a.svg" becomes ":/drawn/help/a.drawing".
QString SvgPicture::DrawingResource(const QString &svgResource) {
    QString drawing = svgResource;
    if (drawing.startsWith(QLatin1String(":/")) && drawing.endsWith(QLatin1String(".svg"))) {
        drawing.chop(4);
        return QLatin1String(":/drawn/") + drawing.mid(2) + QLatin1String(".drawing");
    }
    return {};
}

SvgPicture::SvgPicture(const QString &resource, QWidget *parent)
    : QWidget(parent), resource_(resource) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    const QResource drawing(DrawingResource(resource));
    if (drawing.isValid()) {
        const QByteArray data = drawing.uncompressedData();
        if (const std::optional<QSize> size = PathDrawing::ReadSize(data)) {
            compiled_ = true;
            size_ = *size;
        }
    }
    if (!compiled_) {
        size_ = SvgHeaderSize(resource);
        if (size_.isEmpty()) {
            // Load looks at compiled_, so the source has to be settled before this call.
            Load();
            size_ = renderer_->defaultSize();
        }
    }
    resize(size_);
}

void SvgPicture::Load() const {
    if (loaded_) {
        return;
    }
    // Set before the reading, so a failed one is not tried again.
    loaded_ = true;
    if (compiled_) {
        drawing_ = PathDrawing::Read(QResource(DrawingResource(resource_)).uncompressedData());
    } else {
        // The widget becomes the renderer's parent and so deletes it.
        renderer_ = new QSvgRenderer(resource_, const_cast<SvgPicture *>(this));
    }
}

QSize SvgPicture::DrawingSize() const {
    return size_;
}

bool SvgPicture::IsValid() const {
    Load();
    return drawing_ ? drawing_->size == size_ : renderer_ != nullptr && renderer_->isValid();
}

QSize SvgPicture::sizeHint() const {
    return DrawingSize();
}

void SvgPicture::Draw(QPainter &painter, const QRectF &bounds) const {
    Load();
    if (drawing_) {
        drawing_->Paint(painter, bounds);
    } else if (renderer_ != nullptr) {
        renderer_->render(&painter, bounds);
    }
}

// The drawing is painted once per size and pixel density and then only copied.
void SvgPicture::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio) {
        cache_ = QPixmap(pixels);
        // Set before the painter opens, so that Draw works in widget coordinates: 100 by 40 at
        // ratio 1.5 fills 150 by 60 pixels.
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter render(&cache_);
        render.setRenderHint(QPainter::Antialiasing);
        render.setRenderHint(QPainter::TextAntialiasing);
        Draw(render, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}
