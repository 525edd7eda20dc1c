/*
 * Composes static pages out of child labels and thin black widgets at fixed pixel places. A run of
 * glyphs becomes one label per non-blank piece, set by a pen that moves in whole pixels; fractions
 * and symbols in text gaps are built on that same placement. Measuring and placing use the same
 * advances, which keeps the centring exact. The parent widget owns what is placed. Nothing here
 * calls show() on a label or outline, so a page has to be composed before its parent is shown.
 */
#include "StaticLayout.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

QFont StaticFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void UseButtonFace(QWidget *window) {
    QPalette face = window->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window->setPalette(face);
}

namespace {

// An empty text counts as blank too; a tab or a no-break space does not.
bool IsBlank(const QString &text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

QFont GlyphFont(const Glyph &glyph) {
    return StaticFont(glyph.pixelSize, glyph.bold);
}

// Labels are named like the controls of a form, in the order they are placed.
QString NextName(QWidget *parent, const char *kind) {
    // The first label gets "Label1", the next "Label2". The new widget is already a child here but
    // still unnamed, so it does not count itself.
    int count = 0;
    for (QObject *child : parent->children()) {
        if (child->objectName().startsWith(QLatin1String(kind))) {
            ++count;
        }
    }
    return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(count + 1);
}

QLabel *MakeLabel(QWidget *parent, const QString &text, const QFont &font, qreal x, int top) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(NextName(parent, "Label"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With no margin or indent the text starts at the label's top left corner, which Baseline and
    // TextX rely on.
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setIndent(0);
    const QFontMetricsF metrics(font);
    label->setGeometry(static_cast<int>(std::lround(x)), top,
                       static_cast<int>(std::ceil(metrics.horizontalAdvance(text))),
                       static_cast<int>(std::ceil(metrics.height())));
    return label;
}

// The ink of a run above and below the line's baseline, for setting a fraction's parts close
// to its bar whatever letters they hold.
std::pair<qreal, qreal> InkExtent(const GlyphRun &run) {
    qreal above = 0;
    qreal below = 0;
    for (const Glyph &glyph : run) {
        if (IsBlank(glyph.text)) {
            continue;
        }
        const QRectF ink = QFontMetricsF(GlyphFont(glyph)).tightBoundingRect(glyph.text);
        // Ink coordinates grow downwards from the glyph's own baseline, so lower is taken off the
        // top and added to the bottom. Ink from -8 to 0 with lower 3 reaches 5 above and 3 below
        // the line's baseline.
        above = std::max(above, -ink.top() - glyph.lower);
        below = std::max(below, ink.bottom() + glyph.lower);
    }
    return {above, below};
}

// The pen moves in whole pixels, each glyph by its advance rounded up, so that the pieces of a
// symbol keep their spacing wherever the symbol is set (rounding each place on its own would
// let a subscript touch its letter at some positions).
int GlyphAdvance(const Glyph &glyph) {
    return static_cast<int>(
        std::ceil(QFontMetricsF(GlyphFont(glyph)).horizontalAdvance(glyph.text)));
}

} // namespace

qreal RunWidth(const GlyphRun &run) {
    int width = 0;
    for (const Glyph &glyph : run) {
        width += GlyphAdvance(glyph);
    }
    return width;
}

qreal PlaceRun(QWidget *parent, const GlyphRun &run, qreal x, int baseline) {
    // Rounds the start once; from there only whole advances are added, so the run is exactly
    // RunWidth wide.
    int pen = static_cast<int>(std::lround(x));
    for (const Glyph &glyph : run) {
        const QFont font = GlyphFont(glyph);
        if (!IsBlank(glyph.text)) {
            MakeLabel(parent, glyph.text, font, pen,
                      baseline + glyph.lower - QFontMetrics(font).ascent());
        }
        pen += GlyphAdvance(glyph);
    }
    return pen;
}

qreal PlaceFraction(QWidget *parent, const GlyphRun &numerator, const GlyphRun &denominator,
                    qreal x, int baseline, int letterSize) {
    const qreal numeratorWidth = RunWidth(numerator);
    const qreal denominatorWidth = RunWidth(denominator);
    const qreal overhang = 2;
    // Widths 30 and 20 give a bar of 34: the numerator then starts 2 pixels in and the denominator
    // 7.
    const qreal width = std::max(numeratorWidth, denominatorWidth) + 2 * overhang;
    const QRectF equals =
        QFontMetricsF(StaticFont(letterSize)).tightBoundingRect(QStringLiteral("="));
    // The bar's two rows straddle the middle of the "=". With baseline 100 and a middle 4 above
    // it, barTop is 95 and the rows are 95 and 96.
    const int barTop = static_cast<int>(std::lround(baseline + equals.center().y())) - 1;
    const int barBottom = barTop + 2;
    new Outline(
        parent,
        QRect(static_cast<int>(std::lround(x)), barTop, static_cast<int>(std::lround(width)), 2),
        1);

    const qreal clearance = 2;
    const auto [numeratorAbove, numeratorBelow] = InkExtent(numerator);
    Q_UNUSED(numeratorAbove);
    // Rounded down here and up for the denominator, so rounding can only widen the gap between ink
    // and bar. With barTop 95 and ink 3 below the baseline, the numerator's baseline is 90.
    const int numeratorBaseline = static_cast<int>(std::floor(barTop - clearance - numeratorBelow));
    PlaceRun(parent, numerator, x + (width - numeratorWidth) / 2, numeratorBaseline);

    const auto [denominatorAbove, denominatorBelow] = InkExtent(denominator);
    Q_UNUSED(denominatorBelow);
    const int denominatorBaseline =
        static_cast<int>(std::ceil(barBottom + clearance + denominatorAbove));
    PlaceRun(parent, denominator, x + (width - denominatorWidth) / 2, denominatorBaseline);
    return x + width;
}

QLabel *PlaceText(QWidget *parent, const QString &text, int x, int y, int pixelSize, bool bold) {
    return MakeLabel(parent, text, StaticFont(pixelSize, bold), x, y);
}

QLabel *PlaceCentredText(QWidget *parent, const QString &text, int centreX, int y) {
    const qreal width = QFontMetricsF(StaticFont(11)).horizontalAdvance(text);
    return MakeLabel(parent, text, StaticFont(11), centreX - width / 2, y);
}

int Baseline(const QLabel *line) {
    return line->y() + QFontMetrics(line->font()).ascent();
}

qreal TextX(const QLabel *line, int at) {
    return line->x() + QFontMetricsF(line->font()).horizontalAdvance(line->text().left(at));
}

std::pair<int, int> LongestBlankRun(const QString &text) {
    std::pair<int, int> longest{-1, 0};
    for (int i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && text.at(end) == QLatin1Char(' ')) {
            ++end;
        }
        // Strictly longer, so the first of equal runs wins. A text without spaces leaves {-1, 0}.
        if (end - i > longest.second) {
            longest = {i, end - i};
        }
        i = end;
    }
    return longest;
}

// The line has to hold at least one space, or there is no gap to measure. A gap from 40 to 70 and
// a symbol 20 wide start the symbol at 45.
void PlaceInGap(const QLabel *line, const GlyphRun &symbol) {
    const auto [start, length] = LongestBlankRun(line->text());
    const qreal left = TextX(line, start);
    const qreal right = TextX(line, start + length);
    PlaceRun(line->parentWidget(), symbol, (left + right - RunWidth(symbol)) / 2, Baseline(line));
}

void PlaceAfter(const QLabel *line, int chars, const GlyphRun &symbol) {
    PlaceRun(line->parentWidget(), symbol, TextX(line, chars), Baseline(line));
}

Outline::Outline(QWidget *parent, const QRect &rect, int lineWidth)
    : QWidget(parent), lineWidth_(lineWidth) {
    setObjectName(NextName(parent, "Shape"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(rect);
}

// QRect::bottom() and right() name the last row and column inside, hence the + 1: top 10, height
// 20 and line width 2 put the lower line on rows 28 and 29.
QList<QRect> Outline::Edges() const {
    const QRect r = geometry();
    const int w = lineWidth_;
    return {QRect(r.left(), r.top(), r.width(), std::min(w, r.height())),
            QRect(r.left(), r.bottom() - w + 1, r.width(), std::min(w, r.height())),
            QRect(r.left(), r.top(), std::min(w, r.width()), r.height()),
            QRect(r.right() - w + 1, r.top(), std::min(w, r.width()), r.height())};
}

void Outline::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    for (const QRect &edge : Edges()) {
        painter.fillRect(edge.translated(-pos()), Qt::black);
    }
}

// Equal y values make a horizontal line; otherwise x2 is not used and the line is vertical at x1.
// From x 10 to 30 the line covers columns 10 to 29.
Outline *PlaceLine(QWidget *parent, int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        return new Outline(parent, QRect(x1, y1, x2 - x1, 1), 1);
    }
    return new Outline(parent, QRect(x1, y1, 1, y2 - y1), 1);
}

StaticWindow::StaticWindow(QWidget *parent, const QString &name, const QString &caption,
                           QSize client, QPoint place, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(client);
    // A top-level window's position is that of its outer frame, as the designed places are.
    move(place);
    UseButtonFace(this);
    // Read again after UseButtonFace, since setting an earlier copy would undo the background
    // colour.
    QPalette text = palette();
    text.setColor(QPalette::WindowText, Qt::black);
    setPalette(text);
    setFont(StaticFont(11));
}

void StaticWindow::FormKeyPress(QChar Key) {
    if (Key == QChar(27)) {
        reject();
    }
}

void StaticWindow::keyPressEvent(QKeyEvent *event) {
    // Every key is taken here, so that none reaches the dialog's own handling of Enter.
    event->accept();
    // Esc goes by its key code, so it works even if the event carries no text; keys without text,
    // such as the arrows, are accepted and dropped.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(QChar(27));
    } else if (!event->text().isEmpty()) {
        FormKeyPress(event->text().at(0));
    }
}
