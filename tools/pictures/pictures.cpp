// Turns the program's SVG pictures into what the program draws at run time, when the program is
// built:
//   gearmod_pictures drawing IN.svg OUT.drawing   the paths that drawing IN.svg paints, with
//                                                 its text as glyph outlines (PathDrawing.h)
//   gearmod_pictures translated IN.svg QM CONTEXT OUT.drawing OUT.words
//                                                 the drawing of IN.svg with its words in the
//                                                 language of the translations QM (a .qm file),
//                                                 each read in CONTEXT; OUT.words lists each word
//                                                 and what the drawing shows for it
//   gearmod_pictures png IN.svg SIZE OUT.png      IN.svg rendered at SIZE × SIZE pixels
// The drawing is made by Qt's own SVG renderer, so that the text takes the fonts, sizes and
// places that rendering the SVG at run time gives it. Run on the offscreen platform.

#include "app/drawing/PathDrawing.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

using namespace gearmod;

namespace {

void Fail(const QString &message) {
    std::fprintf(stderr, "gearmod_pictures: %s\n", qPrintable(message));
    std::exit(1);
}

// A paint engine that keeps every path it is given, with the painter's state, instead of
// painting it. Text reaches it as glyph outlines through QPaintEngine::drawTextItem.
class Recorder : public QPaintEngine {
public:
    explicit Recorder(PathDrawing &drawing)
        : QPaintEngine(QPaintEngine::AllFeatures), drawing_(drawing) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &) override {}

    void drawPath(const QPainterPath &path) override { Keep(path, state->brush()); }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
        if (count < 1) {
            return;
        }
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i) {
            path.lineTo(points[i]);
        }
        if (mode == PolylineMode) {
            Keep(path, Qt::NoBrush);
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Keep(path, state->brush());
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {
        Fail(QStringLiteral("the picture holds an image; only vector drawings are compiled"));
    }

private:
    void Keep(const QPainterPath &path, const QBrush &brush) {
        if (state->isClipEnabled() && state->clipOperation() != Qt::NoClip) {
            Fail(QStringLiteral("the picture clips its drawing, which is not compiled"));
        }
        if (state->compositionMode() != QPainter::CompositionMode_SourceOver) {
            Fail(QStringLiteral("the picture uses a composition mode other than source over"));
        }
        PathDrawing::Style style;
        style.hints = state->renderHints();
        style.opacity = state->opacity();
        style.pen = state->pen();
        style.brush = brush;
        // Qt's SVG renderer keeps a pen without a brush for what has no stroke.
        if (style.pen.brush().style() == Qt::NoBrush) {
            style.pen = Qt::NoPen;
        }
        if (style.pen.style() == Qt::NoPen) {
            // A fill is kept in the drawing's pixels, so that the fills of a picture's text,
            // which Qt lays out at a size of its own and scales, share one painter state.
            drawing_.Append(style, state->transform().map(path));
        } else {
            style.transform = state->transform();
            drawing_.Append(style, path);
        }
    }

    PathDrawing &drawing_;
};

// A paint device of the drawing's size at the screen's usual 96 dpi, painted by a Recorder.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(PathDrawing &drawing) : size_(drawing.size), engine_(drawing) {}
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / 96);
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    mutable Recorder engine_;
};

// The program's pictures name their fonts; a build that lacks one would bake another font's
// outlines into the program.
void CheckFonts(const QString &svgPath) {
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read %1").arg(svgPath));
    }
    QXmlStreamReader svg(&file);
    QSet<QString> families;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement &&
            svg.attributes().hasAttribute(QLatin1String("font-family"))) {
            families.insert(svg.attributes().value(QLatin1String("font-family")).toString());
        }
    }
    if (svg.hasError()) {
        Fail(QStringLiteral("%1: %2").arg(svgPath, svg.errorString()));
    }
    for (const QString &family : families) {
        if (!QFontDatabase::hasFamily(family)) {
            Fail(QStringLiteral("%1 needs the font \"%2\", which this machine lacks")
                     .arg(svgPath, family));
        }
    }
}

QSvgRenderer &Load(QSvgRenderer &renderer, const QString &svgPath) {
    if (!renderer.load(svgPath) || !renderer.isValid()) {
        Fail(QStringLiteral("cannot read the SVG %1").arg(svgPath));
    }
    return renderer;
}

QByteArray ReadFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read %1").arg(path));
    }
    return file.readAll();
}

void Save(const QString &path, const QByteArray &bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        Fail(QStringLiteral("cannot write %1").arg(path));
    }
}

// The drawing of the SVG that renderer holds, the size of svgPath's.
void Compile(QSvgRenderer &renderer, const QString &svgPath, const QString &outPath) {
    PathDrawing drawing;
    drawing.size = renderer.defaultSize();
    RecordingDevice device(drawing);
    {
        // The hints the program paints its pictures with.
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawing.size)));
    }
    const QByteArray bytes = drawing.Write();
    if (bytes.isEmpty()) {
        Fail(QStringLiteral("%1 draws beyond the 511 pixels a compiled drawing can hold")
                 .arg(svgPath));
    }
    Save(outPath, bytes);
}

void CompileDrawing(const QString &svgPath, const QString &outPath) {
    CheckFonts(svgPath);
    QSvgRenderer renderer;
    Load(renderer, svgPath);
    Compile(renderer, svgPath, outPath);
}

// The SVG again with the text of each text element as translator gives it in context, where it
// gives one; words lists each text and what the copy shows for it, a line each ("Ball\tKuličkové").
// Everything else of the SVG is copied as it is read.
QByteArray TranslateWords(const QString &svgPath, const QTranslator &translator,
                          const QByteArray &context, QByteArray &words) {
    const QByteArray source = ReadFile(svgPath);
    QXmlStreamReader in(source);
    QByteArray translated;
    QXmlStreamWriter out(&translated);
    int textDepth = 0;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && (textDepth > 0 || in.name() == QLatin1String("text"))) {
            ++textDepth;
        } else if (in.isEndElement() && textDepth > 0) {
            --textDepth;
        }
        if (in.isCharacters() && textDepth > 0) {
            if (textDepth > 1) {
                Fail(QStringLiteral("%1: a text element holds other elements, whose words are not "
                                    "translated")
                         .arg(svgPath));
            }
            const QString text = in.text().toString();
            QString shown = translator.translate(context.constData(), text.toUtf8().constData());
            if (shown.isEmpty()) {
                shown = text;
            }
            if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
                shown.contains(QLatin1Char('\t')) || shown.contains(QLatin1Char('\n'))) {
                Fail(QStringLiteral("%1: the text \"%2\" or its translation holds a tab or a line "
                                    "break")
                         .arg(svgPath, text));
            }
            words += text.toUtf8() + '\t' + shown.toUtf8() + '\n';
            out.writeCharacters(shown);
            continue;
        }
        out.writeCurrentToken(in);
    }
    if (in.hasError()) {
        Fail(QStringLiteral("%1: %2").arg(svgPath, in.errorString()));
    }
    return translated;
}

void CompileTranslated(const QString &svgPath, const QString &qmPath, const QString &context,
                       const QString &outPath, const QString &wordsPath) {
    CheckFonts(svgPath);
    QTranslator translator;
    if (!translator.load(qmPath)) {
        Fail(QStringLiteral("cannot read the translations %1").arg(qmPath));
    }
    QByteArray words;
    const QByteArray svg = TranslateWords(svgPath, translator, context.toUtf8(), words);
    QSvgRenderer renderer;
    if (!renderer.load(svg) || !renderer.isValid()) {
        Fail(QStringLiteral("cannot read the SVG %1 with its words translated").arg(svgPath));
    }
    Compile(renderer, svgPath, outPath);
    Save(wordsPath, words);
}

void RenderPng(const QString &svgPath, int size, const QString &outPath) {
    QSvgRenderer renderer;
    Load(renderer, svgPath);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        Fail(QStringLiteral("cannot write %1").arg(outPath));
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("drawing")) {
        CompileDrawing(args[2], args[3]);
        return 0;
    }
    if (args.size() == 7 && args[1] == QLatin1String("translated")) {
        CompileTranslated(args[2], args[3], args[4], args[5], args[6]);
        return 0;
    }
    bool sizeOk = false;
    const int size = args.size() == 5 ? args[3].toInt(&sizeOk) : 0;
    if (args.size() == 5 && args[1] == QLatin1String("png") && sizeOk && size > 0) {
        RenderPng(args[2], size, args[4]);
        return 0;
    }
    std::fputs("usage: gearmod_pictures drawing IN.svg OUT.drawing\n"
               "       gearmod_pictures translated IN.svg QM CONTEXT OUT.drawing OUT.words\n"
               "       gearmod_pictures png IN.svg SIZE OUT.png\n",
               stderr);
    return 2;
}
