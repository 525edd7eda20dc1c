#include "app/tables/Schemata.h"

#include "app/drawing/SvgPicture.h"
#include "app/look/ScreenPlace.h"
#include "app/look/WindowLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace gearmod {

TPudorysne_schema *Pudorysne_schema = nullptr;

namespace {

// A plain drawing surface whose picture is supplied by its owner, as the window system's paint
// box does: it paints nothing by itself.
class PaintBox : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *) override {
        if (OnPaint) {
            QPainter canvas(this);
            OnPaint(canvas);
        }
    }
};

struct ControlPlace {
    const char *name;
    int x, y, width, height;
};

// The picture lies one pixel to the left of the paint box beneath it.
constexpr ControlPlace PaintBox1Place{"PaintBox1", 8, 8, 370, 362};
constexpr ControlPlace Image1Place{"Image1", 7, 8, 370, 362};
constexpr QSize ClientSize{390, 384};

// What the drawing shows at each scheme number, for readers who do not see it.
constexpr std::array<const char *, 7> SchemeDrawings{{
    "a gear overhung at the end of a shaft, outside the shaft's two ball bearings (left, upper "
    "figure)",
    "the same overhung gear on roller bearings (left, lower figure)",
    "in a two-stage gearbox with three shafts one above the other, the lower stage toward the "
    "right wall (upper left), or the lower stage split into two pairs, one toward each wall "
    "(upper middle)",
    "in a two-stage gearbox with two shafts in line and a countershaft below them, the stage of "
    "the countershaft's pinion near the right wall (lower right)",
    "a stage toward a wall: the upper stage of the gearbox with three shafts one above the "
    "other, toward its left wall (upper left), or the stage of the left in-line shaft's pinion "
    "near the left wall of the gearbox with the countershaft (lower right)",
    "a single-stage gearbox with two shafts and the gear pair midway between the walls (upper "
    "right)",
    "the upper stage of the gearbox with the split lower stage, midway between the walls (upper "
    "middle)",
}};

QString DrawingDescription() {
    QString text = QStringLiteral(
        "Gear arrangements in plan view, each gear pair labelled with its scheme number.");
    for (std::size_t i = 0; i < SchemeDrawings.size(); ++i) {
        text +=
            QStringLiteral(" Scheme %1: %2.").arg(i + 1).arg(QString::fromUtf8(SchemeDrawings[i]));
    }
    return text;
}

void Place(QWidget *control, const ControlPlace &place) {
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGeometry(place.x, place.y, place.width, place.height);
}

} // namespace

int32_t SchemeHitTest(int32_t X, int32_t Y) {
    for (std::size_t i = 0; i < SchemeHotAreas.size(); ++i) {
        const SchemeHotArea &area = SchemeHotAreas[i];
        if (area.Left <= X && X <= area.Right && area.Top <= Y && Y <= area.Bottom) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

TPudorysne_schema::TPudorysne_schema(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Pudorysne_schema"));
    setWindowTitle(QStringLiteral("Transmission scheme    (ČSN 01 4686 part 4, fig.1)"));
    setFixedSize(ClientSize);
    setFont(SansFont(11));
    UseButtonFace(this);
    setAccessibleDescription(
        QStringLiteral("Click a gear pair or its number on the drawing to take its scheme "
                       "number; Esc closes the window without a choice."));
    WarningBeep = [] { QApplication::beep(); };
    FormCreate();
}

SvgPicture *TPudorysne_schema::Picture() {
    EnsureContent();
    return Image1;
}

void TPudorysne_schema::FormCreate() {
    HoverArea = 0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

// Centred on the screen, and inside its available area where the screen is small.
void TPudorysne_schema::showEvent(QShowEvent *event) {
    LazyDialog::showEvent(event);
    if (!placed_) {
        placed_ = true;
        OpenInside(this, pos());
    }
}

void TPudorysne_schema::BuildContent() {
    // The picture is created after the paint box so that it lies above it and receives every
    // mouse event over the drawing.
    auto *box = new PaintBox(this);
    Place(box, PaintBox1Place);
    box->OnPaint = [this](QPainter &canvas) { PaintBox1Paint(canvas); };
    PaintBox1 = box;
    OffscreenBitmap = QPixmap(PaintBox1->width(), PaintBox1->height());
    Image1 = new SvgPicture(QStringLiteral(":/schemata/scheme.svg"), this);
    Place(Image1, Image1Place);
    Image1->setAccessibleName(QStringLiteral("Transmission schemes"));
    Image1->setAccessibleDescription(DrawingDescription());
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
}

void TPudorysne_schema::FormKeyPress(QChar Key) {
    if (Key == QChar(27)) {
        close();
    }
}

void TPudorysne_schema::Image1MouseMove(int32_t X, int32_t Y) {
    const int32_t old = HoverArea;
    HoverArea = SchemeHitTest(X, Y);
    // Only a change of the hovered area costs a repaint; it is done at once so that the frame
    // follows the mouse without waiting for the event loop.
    if (HoverArea != old) {
        PaintBox1->repaint();
    }
}

void TPudorysne_schema::PaintBox1Paint(QPainter &Canvas) {
    QPainter bitmap(&OffscreenBitmap);
    const QColor face = palette().color(QPalette::Button);
    bitmap.fillRect(OffscreenBitmap.rect(), face);
    bitmap.setBrush(Qt::NoBrush);
    // Pure red on the light face; on a dark one a red that stands out as well.
    bitmap.setPen(QPen(WarningRed(face), 1, Qt::DashDotLine));
    if (HoverArea >= 1 && HoverArea <= static_cast<int32_t>(SchemeHotAreas.size())) {
        const SchemeHotArea &area = SchemeHotAreas[static_cast<std::size_t>(HoverArea - 1)];
        // The window system's rectangle leaves out its right and bottom bounds, so the outline
        // runs through the pixels Left..Right-1 and Top..Bottom-1. A stroked QRect covers one
        // pixel more than its size, hence the size one short of the span.
        bitmap.drawRect(
            QRect(area.Left, area.Top, area.Right - area.Left - 1, area.Bottom - area.Top - 1));
    }
    bitmap.end();
    Canvas.drawPixmap(0, 0, OffscreenBitmap);
}

void TPudorysne_schema::Image1MouseUp(int32_t X, int32_t Y) {
    HoverArea = SchemeHitTest(X, Y);
    if (HoverArea < 1 || HoverArea > static_cast<int32_t>(SchemeHotAreas.size())) {
        WarningBeep();
        return;
    }
    setResult(QDialog::Accepted);
    Q_EMIT SchemePicked(SchemeHotAreas[static_cast<std::size_t>(HoverArea - 1)].Scheme);
    // The pick is made even when its pass failed: the window closes as it was told to.
    accept();
}

void TPudorysne_schema::keyPressEvent(QKeyEvent *event) {
    // Esc is handled here rather than by the dialog, and no other key (Enter included) has any
    // effect on the picker.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(QChar(27));
    } else if (!event->text().isEmpty()) {
        FormKeyPress(event->text().front());
    }
    event->accept();
}

bool TPudorysne_schema::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Image1) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            Image1MouseMove(at.x(), at.y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            Image1MouseUp(at.x(), at.y());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gearmod
