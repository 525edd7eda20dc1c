#include "app/drawing/SvgPicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QResource>

namespace gearmod {

QString SvgPicture::DrawingResource(const QString &svgResource) {
    QString drawing = svgResource;
    if (drawing.startsWith(QLatin1String(":/")) && drawing.endsWith(QLatin1String(".svg"))) {
        drawing.chop(4);
        return QLatin1String(":/drawn/") + drawing.mid(2) + QLatin1String(".drawing");
    }
    return {};
}

// The build puts the drawings of each language under ":/drawn/i18n/<language>/", each with the
// words it shows beside it: for every text of the SVG a line of the text, a tab, and what the
// drawing shows for it (tools/pictures).
QString SvgPicture::DrawingResource(const QString &svgResource, const char *context) {
    QString english = DrawingResource(svgResource);
    if (english.isEmpty()) {
        return english;
    }
    const QString name = english.mid(QStringLiteral(":/drawn/").size());
    QString wordsName = name;
    wordsName.replace(wordsName.size() - QStringLiteral("drawing").size(),
                      QStringLiteral("drawing").size(), QStringLiteral("words"));
    const QDir languages(QStringLiteral(":/drawn/i18n"));
    for (const QString &language : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(languages.filePath(language));
        QFile words(folder.filePath(wordsName));
        if (!words.open(QIODevice::ReadOnly)) {
            continue;
        }
        bool translated = false;
        bool same = true;
        for (const QByteArray &line : words.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0) {
                continue;
            }
            const QByteArray text = line.left(tab);
            const QString shown = QString::fromUtf8(line.mid(tab + 1));
            translated = translated || shown != QString::fromUtf8(text);
            same = same && QCoreApplication::translate(context, text.constData()) == shown;
        }
        if (translated && same) {
            return folder.filePath(name);
        }
    }
    return english;
}

namespace {

// Assistive technology meets a picture as a graphic, named by what it shows.
QAccessibleInterface *PictureAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(SvgPicture::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

SvgPicture::SvgPicture(const QString &resource, QWidget *parent)
    : SvgPicture(FromDrawing{}, DrawingResource(resource), parent) {}

SvgPicture::SvgPicture(const QString &resource, const char *context, QWidget *parent)
    : SvgPicture(FromDrawing{}, DrawingResource(resource, context), parent) {}

SvgPicture::SvgPicture(FromDrawing, const QString &drawing, QWidget *parent)
    : QWidget(parent), drawingResource_(drawing) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PictureAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    const QResource compiled(drawingResource_);
    if (compiled.isValid()) {
        const QByteArray data = compiled.uncompressedData();
        if (const std::optional<QSize> size = PathDrawing::ReadSize(data)) {
            compiled_ = true;
            size_ = *size;
        }
    }
    resize(size_);
}

void SvgPicture::Load() const {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (compiled_) {
        drawing_ = PathDrawing::Read(QResource(drawingResource_).uncompressedData());
    }
}

QString SvgPicture::Drawing() const {
    return drawingResource_;
}

QSize SvgPicture::DrawingSize() const {
    return size_;
}

bool SvgPicture::IsValid() const {
    Load();
    return drawing_ && drawing_->size == size_;
}

QSize SvgPicture::sizeHint() const {
    return DrawingSize();
}

void SvgPicture::Draw(QPainter &painter, const QRectF &bounds) const {
    Load();
    if (drawing_) {
        drawing_->Paint(painter, bounds);
    }
}

// The drawing is painted once per size, pixel density and ink and then only copied. The
// pictures are drawn in black; in another text colour of the palette (a dark desktop's light
// text) their ink takes that colour, with the coverage of the black.
void SvgPicture::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QColor ink = palette().color(QPalette::WindowText);
    if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio || cacheInk_ != ink) {
        cache_ = QPixmap(pixels);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        cacheInk_ = ink;
        QPainter render(&cache_);
        render.setRenderHint(QPainter::Antialiasing);
        render.setRenderHint(QPainter::TextAntialiasing);
        Draw(render, QRectF(QPointF(0, 0), QSizeF(size())));
        if (ink != QColor(Qt::black)) {
            render.setCompositionMode(QPainter::CompositionMode_SourceIn);
            render.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), ink);
        }
        // The paths, and what the paint engine keeps of them, are needed again only for another
        // size, pixel density or ink.
        drawing_.reset();
        loaded_ = false;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}

} // namespace gearmod
