#include "app/tables/Schemata.h"

#include "app/drawing/SvgPicture.h"
#include "app/look/CheckedAccessible.h"
#include "app/look/ScreenPlace.h"
#include "app/look/WindowLook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace gearmod {

namespace {

struct ControlPlace {
    const char *name;
    int x, y, width, height;
};

// The picture lies one pixel to the left of the paint box beneath it.
constexpr ControlPlace PaintBox1Place{"PaintBox1", 8, 8, 370, 362};
constexpr ControlPlace Image1Place{"Image1", 7, 8, 370, 362};
constexpr QSize ClientSize{390, 384};

// The picker's texts, translated where they are shown.
QString Tr(const char *text) {
    return QCoreApplication::translate("gearmod::TPudorysne_schema", text);
}

// The words of the drawing (resources/schemata/scheme.svg), for the translators: the build reads
// their translations into the drawing of each language, and the picker shows the drawing of the
// translation in effect. Each stands on a line of its own, centred on the drawing's left column
// in 11-pixel Liberation Sans: 78 pixels wide at most, between the drawing's left edge and its
// mirror image.
[[maybe_unused]] constexpr std::array<const char *, 3> DrawingWords{{
    //: Above the upper left figure of the drawing, over "Bearing": the gear overhung outside
    //: its shaft's two ball bearings. Centred, 78 pixels wide at most.
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema", "Ball"),
    //: Below the lower left figure of the drawing, over "Bearing": the same gear on roller
    //: bearings. Centred, 78 pixels wide at most.
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema", "Roller"),
    //: The second line of "Ball Bearing" and of "Roller Bearing" at the left of the drawing,
    //: beneath "Ball" or "Roller". Centred, 78 pixels wide at most.
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema", "Bearing"),
}};

// What the drawing shows in each hot area, in the order of SchemeHotAreas, for readers who do
// not see it.
constexpr std::array<const char *, SchemeHotAreas.size()> AreaDrawings{{
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "a gear overhung at the end of a shaft, outside the shaft's two ball "
                      "bearings (left, upper figure)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "the same overhung gear on roller bearings (left, lower figure)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "in a two-stage gearbox with three shafts one above the other, the lower "
                      "stage toward the right wall (upper left)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "in a two-stage gearbox with three shafts, the lower stage split into two "
                      "pairs, one toward each wall (upper middle)"),
    QT_TRANSLATE_NOOP(
        "gearmod::TPudorysne_schema",
        "in a two-stage gearbox with two shafts in line and a countershaft below them, the stage "
        "of the countershaft's pinion near the right wall (lower right)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "in the gearbox with three shafts one above the other, the upper stage "
                      "toward its left wall (upper left)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "in the gearbox with the countershaft, the stage of the left in-line shaft's "
                      "pinion near the left wall (lower right)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "a single-stage gearbox with two shafts and the gear pair midway between the "
                      "walls (upper right)"),
    QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema",
                      "the upper stage of the gearbox with the split lower stage, midway between "
                      "the walls (upper middle)"),
}};

// The whole drawing in words: each scheme number with what its areas show.
QString DrawingDescription() {
    QString text = Tr(QT_TRANSLATE_NOOP(
        "gearmod::TPudorysne_schema",
        "Gear arrangements in plan view, each gear pair labelled with its scheme number."));
    for (int32_t scheme = 1; scheme <= 7; ++scheme) {
        QStringList shown;
        for (std::size_t i = 0; i < SchemeHotAreas.size(); ++i) {
            if (SchemeHotAreas[i].Scheme == scheme) {
                shown << Tr(AreaDrawings[i]);
            }
        }
        //: One scheme of the drawing's description: its number and what its gear pairs show.
        text += QLatin1Char(' ') +
                Tr(QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema", "Scheme %1: %2."))
                    .arg(scheme)
                    //: Joins two places of the drawing that show the same scheme.
                    .arg(shown.join(Tr(QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema", ", or "))));
    }
    return text;
}

// A hot area as an item of the list of areas: named by its scheme and what it shows, where the
// area lies on the drawing, selected when framed, and picked by its action as by a click.
class SchemeAreaAccessible : public PartAccessible<SchemeBox>, public QAccessibleActionInterface {
public:
    SchemeAreaAccessible(SchemeBox *box, int32_t area) : PartAccessible(box), area_(area) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? SchemeAreaName(area_) : QString();
    }
    QRect rect() const override {
        if (!isValid() || !owner_->DrawingToGlobal) {
            return {};
        }
        const SchemeHotArea &area = SchemeHotAreas[static_cast<std::size_t>(area_ - 1)];
        return {owner_->DrawingToGlobal(QPoint(area.Left, area.Top)),
                owner_->DrawingToGlobal(QPoint(area.Right, area.Bottom))};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !owner_->isVisible();
        state.selectable = true;
        state.focusable = true;
        state.selected = owner_->Framed && owner_->Framed() == area_;
        state.focused = state.selected && owner_->window()->isActiveWindow();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface *>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override {
        if (actionName == pressAction() && isValid() && owner_->Pick) {
            owner_->Pick(area_);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int32_t area_;
};

// The paint box as the list of the hot areas, in the order of the table.
class SchemeBoxAccessible : public QAccessibleWidget {
public:
    explicit SchemeBoxAccessible(SchemeBox *box)
        : QAccessibleWidget(box, QAccessible::List), areas_(SchemeHotAreas.size()) {}

    int childCount() const override { return areas_.Count(); }
    QAccessibleInterface *child(int index) const override {
        return areas_.At(index, [this](int made) {
            return new SchemeAreaAccessible(Box(), static_cast<int32_t>(made + 1));
        });
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return areas_.IndexOf(child);
    }
    // The first area that holds the point, as a click finds it.
    QAccessibleInterface *childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y)) {
                return child(i);
            }
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override {
        const int32_t framed = Box()->Framed ? Box()->Framed() : 0;
        return framed >= 1 && Box()->window()->isActiveWindow() ? child(framed - 1) : nullptr;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }

private:
    SchemeBox *Box() const { return static_cast<SchemeBox *>(widget()); }

    PartInterfaces areas_;
};

QAccessibleInterface *SchemeBoxAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(SchemeBox::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType()) {
        return new SchemeBoxAccessible(static_cast<SchemeBox *>(object));
    }
    return nullptr;
}

void Place(QWidget *control, const ControlPlace &place) {
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGeometry(place.x, place.y, place.width, place.height);
}

} // namespace

void SchemeBox::paintEvent(QPaintEvent *) {
    if (OnPaint) {
        QPainter canvas(this);
        OnPaint(canvas);
    }
}

QString SchemeAreaName(int32_t area) {
    if (area < 1 || area > static_cast<int32_t>(SchemeHotAreas.size())) {
        return {};
    }
    const auto entry = static_cast<std::size_t>(area - 1);
    //: A gear pair of the drawing: its scheme number and what it shows.
    return Tr(QT_TRANSLATE_NOOP("gearmod::TPudorysne_schema", "Scheme %1: %2"))
        .arg(SchemeHotAreas[entry].Scheme)
        .arg(Tr(AreaDrawings[entry]));
}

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
    setWindowTitle(tr("Transmission scheme    (ČSN 01 4686 part 4, fig.1)"));
    setFixedSize(ClientSize);
    setFont(SansFont(11));
    UseButtonFace(this);
    setAccessibleDescription(
        tr("Click a gear pair or its number on the drawing to take its scheme number, or move the "
           "red frame from gear pair to gear pair with the arrow keys or Tab and press Enter or "
           "Space, or type the scheme number from 1 to 7; Esc closes the window without a "
           "choice."));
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
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SchemeBoxAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto *box = new SchemeBox(this);
    Place(box, PaintBox1Place);
    box->setAccessibleName(tr("Gear pairs of the drawing"));
    box->OnPaint = [this](QPainter &canvas) { PaintBox1Paint(canvas); };
    box->Framed = [this] { return HoverArea; };
    box->Pick = [this](int32_t area) { PickArea(area); };
    box->DrawingToGlobal = [this](QPoint at) { return Image1->mapToGlobal(at); };
    PaintBox1 = box;
    OffscreenBitmap = QPixmap(PaintBox1->width(), PaintBox1->height());
    Image1 =
        new SvgPicture(QStringLiteral(":/schemata/scheme.svg"), "gearmod::TPudorysne_schema", this);
    Place(Image1, Image1Place);
    Image1->setAccessibleName(tr("Transmission schemes"));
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
    PickArea(SchemeHitTest(X, Y));
}

void TPudorysne_schema::PickArea(int32_t area) {
    HoverArea = area;
    if (HoverArea < 1 || HoverArea > static_cast<int32_t>(SchemeHotAreas.size())) {
        WarningBeep();
        return;
    }
    setResult(QDialog::Accepted);
    Q_EMIT SchemePicked(SchemeHotAreas[static_cast<std::size_t>(HoverArea - 1)].Scheme);
    // The pick is made even when its pass failed: the window closes as it was told to.
    accept();
}

void TPudorysne_schema::MoveFrame(int32_t step) {
    EnsureContent();
    const auto areas = static_cast<int32_t>(SchemeHotAreas.size());
    // From no frame, forward goes to the first area and back to the last.
    const int32_t from = HoverArea >= 1 && HoverArea <= areas ? HoverArea : (step > 0 ? 0 : 1);
    HoverArea = (from - 1 + step + areas) % areas + 1;
    PaintBox1->repaint();
    QAccessibleEvent moved(PaintBox1, QAccessible::Focus);
    moved.setChild(HoverArea - 1);
    QAccessible::updateAccessibility(&moved);
}

// The keys of the picker: Esc closes, and is handled here rather than by the dialog; the arrow
// keys move the frame (Tab too, through focusNextPrevChild), Enter and Space pick the framed
// area, a digit from 1 to 7 picks that scheme, at its first area. Every other key is ignored.
void TPudorysne_schema::keyPressEvent(QKeyEvent *event) {
    event->accept();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        FormKeyPress(QChar(27));
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFrame(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveFrame(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        PickArea(HoverArea);
        return;
    default:
        break;
    }
    if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_7) {
        const auto scheme = static_cast<int32_t>(event->key() - Qt::Key_0);
        for (std::size_t i = 0; i < SchemeHotAreas.size(); ++i) {
            if (SchemeHotAreas[i].Scheme == scheme) {
                PickArea(static_cast<int32_t>(i + 1));
                return;
            }
        }
    }
    if (!event->text().isEmpty()) {
        FormKeyPress(event->text().front());
    }
}

bool TPudorysne_schema::focusNextPrevChild(bool next) {
    MoveFrame(next ? 1 : -1);
    return true;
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
