#include "SvgPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

SvgPicture::SvgPicture(const QString &resource, QWidget *parent)
    : QWidget(parent), renderer_(new QSvgRenderer(resource, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    resize(DrawingSize());
}

QSize SvgPicture::DrawingSize() const {
    return renderer_->defaultSize();
}

bool SvgPicture::IsValid() const {
    return renderer_->isValid();
}

QSize SvgPicture::sizeHint() const {
    return DrawingSize();
}

// Drawing the SVG's text outlines is the costliest part of a repaint of the main window, so the
// drawing is rendered once per size and pixel density and then only copied.
void SvgPicture::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio) {
        cache_ = QPixmap(pixels);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter render(&cache_);
        render.setRenderHint(QPainter::Antialiasing);
        render.setRenderHint(QPainter::TextAntialiasing);
        renderer_->render(&render, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}
