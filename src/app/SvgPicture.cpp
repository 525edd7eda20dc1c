#include "SvgPicture.h"

#include <QPainter>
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

void SvgPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer_->render(&painter, QRectF(rect()));
}
