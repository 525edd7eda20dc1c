// The windows under the desktop's palette, light or dark: every text and drawing of the program
// (labels, switches' captions, formula pictures, sketches, the painted pages, the material
// table's cells, the scheme drawing and its frame, the blinking cone ratio) stands out on the
// face it stands on, measured on the rendered pixels by the contrast ratio of the Web Content
// Accessibility Guidelines: 4.5:1 for text and drawings, the red of the warning included. The
// edges that show a control (an input field's box, a button's edge, a radio button's ring), the
// dot of a checked radio button, the focus indicator and the selected row of the material table
// stand out by 3:1, and the selected row's text on it by 4.5:1.
//
// Run plainly, the test renders under the light palette the program starts with and under a dark
// palette set while the windows are open, as a desktop that changes its theme does. Run with
// QT_QPA_PLATFORMTHEME=gtk3 and GTK_THEME=Adwaita:dark (on a display), it renders under the
// palette that Debian's GTK platform theme gives, which must then be dark.

#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "SchemePickerSeam.h"
#include "StaticWindows.h"
#include "TestMain.h"
#include "app/look/WindowLook.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"

#include <QImage>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QtTest>

#include <map>
#include <utility>

using namespace gearmod;

namespace {

constexpr double TextContrast = 4.5;
constexpr double WarningContrast = 3;
constexpr double EdgeContrast = 3;

bool ThroughDesktopTheme() {
    return qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("gtk3");
}

// A dark palette of the kind the GTK platform theme gives for Adwaita:dark.
QPalette DarkPalette() {
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x32, 0x32, 0x32)},
        {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::Base, QColor(0x24, 0x24, 0x24)},
        {QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c)},
        {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::Button, QColor(0x32, 0x32, 0x32)},
        {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::BrightText, QColor(0xff, 0xff, 0xff)},
        {QPalette::Light, QColor(0x4b, 0x4b, 0x4b)},
        {QPalette::Midlight, QColor(0x3e, 0x3e, 0x3e)},
        {QPalette::Mid, QColor(0x26, 0x26, 0x26)},
        {QPalette::Dark, QColor(0x21, 0x21, 0x21)},
        {QPalette::Shadow, QColor(0x14, 0x14, 0x14)},
        {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},
        {QPalette::HighlightedText, QColor(0xf0, 0xf0, 0xf0)},
    };
    for (const auto &[role, colour] : roles) {
        dark.setColor(role, colour);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    }
    return dark;
}

// Sets the application's palette as a desktop does when its theme changes, and lets the windows
// take it.
void UsePalette(const QPalette &palette) {
    QApplication::setPalette(palette);
    QApplication::processEvents();
}

// A text or drawing of a window: where it lies in the window and how much it must stand out.
// What an element stands on: the window's face, a table cell's own background, or the
// highlight of the selected row.
enum class On { Face, Cell, Selection };
struct Element {
    Element(QString name, QRect rect, On on = On::Face)
        : name(std::move(name)), rect(rect), on(on) {}
    QString name;
    QRect rect;
    On on;
};

// Still a red: of a red hue (green and blue equal, below red) and at least a third saturated.
bool IsRed(const QColor &colour) {
    return colour.red() > colour.green() && colour.green() == colour.blue() &&
           colour.hsvSaturationF() >= 1.0 / 3 - 1e-6;
}

// How far apart two colours are, channel by channel.
int Distance(const QColor &a, const QColor &b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The colour of a rectangle of the image that stands out most on a background.
QColor MostContrasting(const QImage &image, const QRect &rect, const QColor &background) {
    QColor best = background;
    double bestRatio = 1;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = ContrastRatio(pixel, background);
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = pixel;
            }
        }
    }
    return best;
}

// The colour that most pixels of a rectangle have: the background of a cell.
QColor MostFrequent(const QImage &image, const QRect &rect) {
    std::map<QRgb, int> counts;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int count = -1;
    for (const auto &[rgb, n] : counts) {
        if (n > count) {
            most = rgb;
            count = n;
        }
    }
    return QColor::fromRgb(most);
}

QRect InWindow(const QWidget *widget, const QRect &rect) {
    return rect.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

bool Shown(const QWidget *widget) {
    return widget->isVisibleTo(widget->window()) && !widget->size().isEmpty();
}

// Every text and drawing that the program itself paints or captions in a window.
QList<Element> ElementsOf(QWidget *window) {
    QList<Element> elements;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (Shown(label) && !label->text().trimmed().isEmpty() && label->window() == window) {
            elements.append(
                {label->objectName() + QStringLiteral(" \"") + label->text() + QLatin1Char('"'),
                 InWindow(label, label->rect())});
        }
    }
    for (const QRadioButton *radio : window->findChildren<QRadioButton *>()) {
        if (Shown(radio) && radio->window() == window) {
            // The caption alone: the indicator is the style's.
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect caption =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            elements.append({radio->objectName(), InWindow(radio, caption)});
        }
    }
    for (const SvgPicture *picture : window->findChildren<SvgPicture *>()) {
        if (Shown(picture) && picture->window() == window) {
            elements.append({picture->objectName(), InWindow(picture, picture->rect())});
        }
    }
    for (const StaticPage *page : window->findChildren<StaticPage *>()) {
        if (page->window() != window) {
            continue;
        }
        for (const PageRun &run : page->Layout().Runs()) {
            elements.append({QStringLiteral("\"%1\"").arg(run.text), InWindow(page, run.box)});
        }
        for (const QRect &line : page->Layout().Lines()) {
            elements.append({QStringLiteral("a line"), InWindow(page, line)});
        }
        for (const QRect &bar : page->Layout().Bars()) {
            elements.append({QStringLiteral("a fraction bar"), InWindow(page, bar)});
        }
    }
    for (MaterialGrid *grid : window->findChildren<MaterialGrid *>()) {
        if (grid->window() != window) {
            continue;
        }
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 0; col < grid->ColCount(); ++col) {
                const QRect cell = grid->CellRect(col, row);
                if (cell.isEmpty()) {
                    continue;
                }
                const bool selected = row == grid->Row() && col >= grid->FixedCols();
                // Inside the cell's raised edge.
                elements.append({QStringLiteral("cell %1, %2").arg(col).arg(row),
                                 InWindow(grid->CellArea(row), cell.adjusted(2, 2, -2, -2)),
                                 selected ? On::Selection : On::Cell});
            }
        }
    }
    return elements;
}

// What a window shows, with the name of the view.
struct Scene {
    const char *name;
    QWidget *(*show)();
};

QWidget *MainWindowIn(int radio) {
    QTest::mouseClick(MainRadio(radio), Qt::LeftButton);
    return Windows().Form1;
}

QWidget *Opened(QWidget *window) {
    window->show();
    QApplication::processEvents();
    return window;
}

// The scheme picker with the frame of a hovered gear pair.
QWidget *PickerWithFrame() {
    Opened(Windows().Pudorysne_schema);
    const SchemeHotArea &area = SchemeHotAreas[7];
    const QPoint at((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
    QMouseEvent move(QEvent::MouseMove, at, Windows().Pudorysne_schema->Picture()->mapToGlobal(at),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Windows().Pudorysne_schema->Picture(), &move);
    return Windows().Pudorysne_schema;
}

// The first scenes, the views of the main window.
constexpr int MainWindowScenes = 4;
const Scene Scenes[] = {
    {"main window, cylindrical", [] { return MainWindowIn(1); }},
    {"main window, bevel at the back cone",
     [] {
         MainWindowIn(2);
         return MainWindowIn(3);
     }},
    {"main window, bevel at the midst of the width", [] { return MainWindowIn(4); }},
    {"main window, rack", [] { return MainWindowIn(5); }},
    {"Help_1", [] { return Opened(Windows().Help_1); }},
    {"Help_3", [] { return Opened(Windows().Help_3); }},
    {"Help_4", [] { return Opened(Windows().Help_4); }},
    {"module table", [] { return Opened(Windows().Tabulka_modulu); }},
    {"material table", [] { return Opened(Windows().Materialova_tabulka); }},
    {"scheme picker", PickerWithFrame},
};

QColor FaceOf(const QWidget *window) {
    return window->palette().color(QPalette::Window);
}

// The least contrast of the scene's elements, and the elements short of theirs.
struct Measured {
    double least = 21;
    double leastSelection = 21;
    QStringList failures;
    int count = 0;
};

// The least contrast of the texts and drawings on the face and on the cells, and the elements
// short of 4.5:1. The selected row of a table stands out on the other cells by 3:1 and its
// texts on it by 4.5:1, as any text.
Measured Measure(QWidget *window) {
    const QImage image = window->grab().toImage();
    const QColor face = FaceOf(window);
    const QPalette &palette = window->palette();
    Measured measured;
    for (const Element &element : ElementsOf(window)) {
        const QColor background = element.on == On::Face ? face : MostFrequent(image, element.rect);
        const QColor ink = MostContrasting(image, element.rect, background);
        const double ratio = ContrastRatio(ink, background);
        const QString where = QStringLiteral("%1 at %2,%3: %4 on %5, %6:1")
                                  .arg(element.name)
                                  .arg(element.rect.x())
                                  .arg(element.rect.y())
                                  .arg(ink.name(), background.name())
                                  .arg(ratio, 0, 'f', 2);
        ++measured.count;
        if (element.on == On::Selection) {
            const QColor cells = palette.color(QPalette::Base);
            const double onCells = ContrastRatio(background, cells);
            measured.leastSelection = std::min(measured.leastSelection, onCells);
            if (onCells < EdgeContrast) {
                measured.failures << where + QStringLiteral(", the row on the cells %1:1")
                                                 .arg(onCells, 0, 'f', 2);
            }
        }
        measured.least = std::min(measured.least, ratio);
        if (ratio < TextContrast) {
            measured.failures << where;
        }
    }
    return measured;
}

// Bands along the four sides of a rectangle, `depth` pixels deep from its edge inwards, each over
// the middle of its side (where a rounded corner or a circle does not turn away from it).
QList<std::pair<QString, QRect>> SideBands(const QRect &rect, int depth, int share) {
    const int w = rect.width() / share;
    const int h = rect.height() / share;
    const int x = rect.center().x() - w / 2;
    const int y = rect.center().y() - h / 2;
    return {{QStringLiteral("top"), QRect(x, rect.top(), w, depth)},
            {QStringLiteral("bottom"), QRect(x, rect.bottom() - depth + 1, w, depth)},
            {QStringLiteral("left"), QRect(rect.left(), y, depth, h)},
            {QStringLiteral("right"), QRect(rect.right() - depth + 1, y, depth, h)}};
}

// A control whose edge shows where it is, and the rectangle that edge runs round in the window:
// the ring of a radio button, the box of a field, the edge of a button.
struct Edged {
    QWidget *control;
    QRect edge;
    bool round;
};

QRect IndicatorOf(const QRadioButton *radio) {
    QStyleOptionButton option;
    option.initFrom(radio);
    return InWindow(
        radio, radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio));
}

QList<Edged> EdgedControls(QWidget *window) {
    QList<Edged> controls;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // A disabled control is not one to be used; it may stand back.
        if (!Shown(control) || control->window() != window || !control->isEnabled()) {
            continue;
        }
        if (auto *radio = qobject_cast<QRadioButton *>(control)) {
            controls.append({radio, IndicatorOf(radio), true});
        } else if (qobject_cast<QLineEdit *>(control) != nullptr ||
                   qobject_cast<QPushButton *>(control) != nullptr) {
            controls.append({control, InWindow(control, control->rect()), false});
        }
    }
    return controls;
}

// The least contrast of a control's edge with the face, side by side: on each side the pixel
// that stands out most. Where `before` is given, only the pixels that differ from it count: what
// the focus changed.
double LeastSide(const QImage &image, const Edged &edged, const QColor &face, QString &where,
                 const QImage *before = nullptr, int outside = 0) {
    double least = 21;
    const QRect around = edged.edge.adjusted(-outside, -outside, outside, outside);
    for (const auto &[side, band] : SideBands(around, 3 + outside, edged.round ? 3 : 2)) {
        double best = 1;
        QColor bestColour = face;
        const QRect inside = band.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (before != nullptr && before->pixel(x, y) == image.pixel(x, y)) {
                    continue;
                }
                if (const double ratio = ContrastRatio(pixel, face); ratio > best) {
                    best = ratio;
                    bestColour = pixel;
                }
            }
        }
        if (best < least) {
            least = best;
            where = QStringLiteral("%1 %2 side: %3 on %4, %5:1")
                        .arg(edged.control->objectName(), side, bestColour.name(), face.name())
                        .arg(best, 0, 'f', 2);
        }
    }
    return least;
}

// The cone ratio's label in the phase of its blinking asked for, red or the text colour, by the
// ticks of the window's timer; the colour of its letters.
QColor RatioInPhase(bool red) {
    State().Design.psi_L = 0.671;
    MainWindowSeam::Timer1Timer();
    if (MainWindowSeam::Blinking() != red) {
        MainWindowSeam::Timer1Timer();
    }
    QLabel *ratio = MainLabel(46);
    const QImage image = Windows().Form1->grab().toImage();
    return MostContrasting(image, InWindow(ratio, ratio->rect()), FaceOf(Windows().Form1));
}

} // namespace

class Palettes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        StartProgram();
        // The blinking goes tick by tick, as each test asks for it.
        MainTimer()->stop();
        light_ = QApplication::palette();
        if (ThroughDesktopTheme()) {
            // The GTK theme gave the desktop's dark palette: light text on a dark face.
            QVERIFY2(RelativeLuminance(light_.color(QPalette::Window)) <
                         RelativeLuminance(light_.color(QPalette::WindowText)),
                     qPrintable(light_.color(QPalette::Window).name()));
        }
    }
    void cleanupTestCase() { EndProgram(); }

    void contrast_ratios_follow_the_guidelines_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // clang-format off
        //                                         a                        b                        ratio
        QTest::newRow("black on white")         << QColor(0, 0, 0)         << QColor(255, 255, 255) << 21.0;
        QTest::newRow("the same colour")        << QColor(50, 50, 50)      << QColor(50, 50, 50)    << 1.0;
        QTest::newRow("pure red on white")      << QColor(255, 0, 0)       << QColor(255, 255, 255) << 3.998;
        QTest::newRow("grey 118 on white")      << QColor(118, 118, 118)   << QColor(255, 255, 255) << 4.542;
        QTest::newRow("black on dark grey 50")  << QColor(0, 0, 0)         << QColor(50, 50, 50)    << 1.638;
        // clang-format on
    }
    void contrast_ratios_follow_the_guidelines() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.001,
                 qPrintable(QString::number(ContrastRatio(a, b), 'f', 4)));
        QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
    }

    void the_warning_red_stands_out_on_every_face_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<double>("least");
        QTest::addColumn<bool>("pure");
        // clang-format off
        //                                        face                       least   pure red
        QTest::newRow("the light face")        << QColor(0xef, 0xef, 0xef) << 3.0 << true;
        QTest::newRow("white")                 << QColor(255, 255, 255)    << 3.0 << true;
        QTest::newRow("a light grey 190")      << QColor(190, 190, 190)    << 3.0 << false;
        QTest::newRow("Adwaita's dark face")   << QColor(0x32, 0x32, 0x32) << 4.5 << false;
        QTest::newRow("black")                 << QColor(0, 0, 0)          << 4.5 << true;
        QTest::newRow("a grey as dark as red") << QColor(118, 118, 118)    << 3.0 << false;
        // clang-format on
    }
    void the_warning_red_stands_out_on_every_face() {
        QFETCH(QColor, face);
        QFETCH(double, least);
        QFETCH(bool, pure);
        const QColor red = WarningRed(face);
        QVERIFY2(ContrastRatio(red, face) >= least, qPrintable(red.name()));
        QCOMPARE(red == QColor(255, 0, 0), pure);
        QVERIFY(IsRed(red));
    }
    // The red of the blinking value reads as text: darker than pure red on the light face,
    // lighter on a dark one.
    void the_red_of_a_warning_value_reads_as_text_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<bool>("darker");
        // clang-format off
        //                                        face                       darker than pure red
        QTest::newRow("the light face")        << QColor(0xef, 0xef, 0xef) << true;
        QTest::newRow("white")                 << QColor(255, 255, 255)    << true;
        QTest::newRow("Adwaita's dark face")   << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("black")                 << QColor(0, 0, 0)          << false;
        // clang-format on
    }
    void the_red_of_a_warning_value_reads_as_text() {
        QFETCH(QColor, face);
        QFETCH(bool, darker);
        const QColor red = WarningTextRed(face);
        QVERIFY2(ContrastRatio(red, face) >= TextContrast, qPrintable(red.name()));
        QVERIFY2(IsRed(red) && red.red() >= red.green() + 80, qPrintable(red.name()));
        QCOMPARE(red.red() < 255, darker);
    }
    // On every grey the red stands out at least as a drawing does, and as text where any red
    // can.
    void the_red_of_a_warning_value_stands_out_on_every_grey() {
        for (int grey = 0; grey <= 255; ++grey) {
            const QColor face(grey, grey, grey);
            const QColor red = WarningTextRed(face);
            const bool canRead = ContrastRatio(QColor(255, 170, 170), face) >= TextContrast ||
                                 ContrastRatio(QColor(80, 0, 0), face) >= TextContrast;
            QVERIFY2(ContrastRatio(red, face) >= (canRead ? TextContrast : WarningContrast) &&
                         IsRed(red),
                     qPrintable(face.name() + QLatin1Char(' ') + red.name()));
        }
    }
    void the_warning_red_is_a_red_that_stands_out_on_every_grey() {
        for (int grey = 0; grey <= 255; ++grey) {
            const QColor face(grey, grey, grey);
            const QColor red = WarningRed(face);
            QVERIFY2(ContrastRatio(red, face) >= WarningContrast && IsRed(red),
                     qPrintable(face.name() + QLatin1Char(' ') + red.name()));
        }
    }

    // Light, then dark while the windows are open, then light again, as a desktop switches its
    // theme: the third pass must show every window as the first did.
    void every_text_and_drawing_stands_out_on_its_face_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("scene");
        for (const QString &palette : PaletteNames()) {
            for (int scene = 0; scene < static_cast<int>(std::size(Scenes)); ++scene) {
                QTest::newRow(
                    qPrintable(palette + QStringLiteral(": ") + QLatin1String(Scenes[scene].name)))
                    << palette << scene;
            }
        }
    }
    void every_text_and_drawing_stands_out_on_its_face() {
        QFETCH(QString, palette);
        QFETCH(int, scene);
        Use(palette);
        QWidget *window = Scenes[scene].show();
        // The value of the cone ratio in the text colour; its red phase is tested below.
        RatioInPhase(false);
        const Measured measured = Measure(window);
        const QImage shown = window->grab().toImage();
        qInfo("%s: %d texts and drawings, the least contrast %.2f:1 on the face %s",
              Scenes[scene].name, measured.count, measured.least,
              qPrintable(FaceOf(window).name()));
        if (measured.leastSelection < 21) {
            qInfo("the selected row on the other cells: %.2f:1", measured.leastSelection);
        }
        if (window != Windows().Form1) {
            window->hide();
        }
        QVERIFY(measured.count > 0);
        QVERIFY2(measured.failures.isEmpty(),
                 qPrintable(measured.failures.join(QLatin1String("; "))));
        if (palette == QLatin1String("light")) {
            firstLight_[scene] = shown;
        } else if (palette == QLatin1String("light again")) {
            QVERIFY(firstLight_.count(scene) == 1);
            QCOMPARE(shown, firstLight_[scene]);
        }
    }

    // The box of every field, the edge of every button and the ring of every radio button, in
    // each view of the main window (the other windows have none of them).
    void every_control_edge_stands_out_on_the_face_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("scene");
        for (const QString &palette : PaletteNames()) {
            for (int scene = 0; scene < MainWindowScenes; ++scene) {
                QTest::newRow(
                    qPrintable(palette + QStringLiteral(": ") + QLatin1String(Scenes[scene].name)))
                    << palette << scene;
            }
        }
    }
    void every_control_edge_stands_out_on_the_face() {
        QFETCH(QString, palette);
        QFETCH(int, scene);
        Use(palette);
        QWidget *window = Scenes[scene].show();
        const QImage image = window->grab().toImage();
        const QColor face = FaceOf(window);
        QStringList failures;
        double least = 21;
        const QList<Edged> controls = EdgedControls(window);
        for (const Edged &edged : controls) {
            QString where;
            const double ratio = LeastSide(image, edged, face, where);
            least = std::min(least, ratio);
            if (ratio < EdgeContrast) {
                failures << where;
            }
        }
        qInfo("%s: %lld edges, the least contrast %.2f:1", Scenes[scene].name,
              static_cast<long long>(controls.size()), least);
        // The fields, the buttons and the gearing types at least (a field may be disabled).
        QVERIFY(controls.size() >= 10 + 10 + 3);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
    }

    // The dot of a checked radio button stands out on the middle of an unchecked one, in each
    // set of switches.
    void a_checked_radio_button_stands_out_from_an_unchecked_one_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("unchecked");
        for (const QString &palette : PaletteNames()) {
            QTest::newRow(qPrintable(palette + QStringLiteral(": gearing type")))
                << palette << 0 << 1 << 2;
            QTest::newRow(qPrintable(palette + QStringLiteral(": virtual gear")))
                << palette << 1 << 3 << 4;
            QTest::newRow(qPrintable(palette + QStringLiteral(": load input")))
                << palette << 3 << 6 << 7;
        }
    }
    void a_checked_radio_button_stands_out_from_an_unchecked_one() {
        QFETCH(QString, palette);
        QFETCH(int, scene);
        QFETCH(int, checked);
        QFETCH(int, unchecked);
        Use(palette);
        Scenes[scene].show();
        // Away from the switches, so that neither shows the focus.
        MainButton(10)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QVERIFY(MainRadio(checked)->isChecked());
        QVERIFY(!MainRadio(unchecked)->isChecked());
        const QImage image = Windows().Form1->grab().toImage();
        const auto middle = [](const QRect &indicator) {
            const int third = indicator.width() / 3;
            return indicator.adjusted(third, third, -third, -third);
        };
        const QColor empty = MostFrequent(image, middle(IndicatorOf(MainRadio(unchecked))));
        const QColor dot = MostContrasting(image, middle(IndicatorOf(MainRadio(checked))), empty);
        const double ratio = ContrastRatio(dot, empty);
        qInfo("the dot %s on %s, %.2f:1", qPrintable(dot.name()), qPrintable(empty.name()), ratio);
        QVERIFY2(ratio >= EdgeContrast, qPrintable(dot.name() + QLatin1Char(' ') + empty.name()));
    }

    // A control reached by the keyboard shows the focus on every side of its edge, in colours
    // that stand out on the face: a field, a button, a radio button.
    void the_focus_indicator_stands_out_on_the_face_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("control");
        for (const QString &palette : PaletteNames()) {
            // clang-format off
            //                                                        from          Shift  reaches
            QTest::newRow(qPrintable(palette + QStringLiteral(": a field")))
                << palette << QStringLiteral("Edit3")   << false << QStringLiteral("Edit4");
            QTest::newRow(qPrintable(palette + QStringLiteral(": a button")))
                << palette << QStringLiteral("Edit11")  << false << QStringLiteral("Button2");
            QTest::newRow(qPrintable(palette + QStringLiteral(": a radio button")))
                << palette << QStringLiteral("Edit1")   << true  << QStringLiteral("RadioButton1");
            // clang-format on
        }
    }
    void the_focus_indicator_stands_out_on_the_face() {
        QFETCH(QString, palette);
        QFETCH(QString, from);
        QFETCH(bool, back);
        QFETCH(QString, control);
        Use(palette);
        MainWindowIn(1);
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        auto *start = Windows().Form1->findChild<QWidget *>(from);
        auto *target = Windows().Form1->findChild<QWidget *>(control);
        QVERIFY(start != nullptr && target != nullptr);
        start->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const QImage before = Windows().Form1->grab().toImage();
        QTest::keyClick(start, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), target);
        const QImage after = Windows().Form1->grab().toImage();
        auto *radio = qobject_cast<QRadioButton *>(target);
        const Edged edged{target,
                          radio != nullptr ? IndicatorOf(radio) : InWindow(target, target->rect()),
                          radio != nullptr};
        QString where;
        const double ratio = LeastSide(after, edged, FaceOf(Windows().Form1), where, &before, 2);
        qInfo("%s", qPrintable(where));
        QVERIFY2(ratio >= EdgeContrast, qPrintable(where));
    }

    void the_scheme_frame_is_a_red_that_stands_out_on_the_face_data() { PaletteRows(); }
    void the_scheme_frame_is_a_red_that_stands_out_on_the_face() {
        QFETCH(QString, palette);
        Use(palette);
        PickerWithFrame();
        const SchemeHotArea &area = SchemeHotAreas[7];
        // The frame's top edge: the colours of its dashes.
        const auto *box =
            Windows().Pudorysne_schema->findChild<QWidget *>(QStringLiteral("PaintBox1"));
        const QImage image = Windows().Pudorysne_schema->grab().toImage();
        const QColor face = FaceOf(Windows().Pudorysne_schema);
        QList<QColor> dashes;
        for (int x = area.Left; x < area.Right; ++x) {
            const QColor pixel =
                image.pixelColor(box->mapTo(Windows().Pudorysne_schema, QPoint(x, area.Top)));
            if (pixel.red() > pixel.green() + 40) {
                dashes.append(pixel);
            }
        }
        Windows().Pudorysne_schema->hide();
        QVERIFY(dashes.size() > 10);
        for (const QColor &dash : dashes) {
            QVERIFY2(ContrastRatio(dash, face) >= WarningContrast, qPrintable(dash.name()));
        }
        qInfo("the scheme frame: %s at %.2f:1 on %s", qPrintable(dashes.first().name()),
              ContrastRatio(dashes.first(), face), qPrintable(face.name()));
    }

    void the_cone_ratio_blinks_between_a_red_and_the_text_colour_data() { PaletteRows(); }
    void the_cone_ratio_blinks_between_a_red_and_the_text_colour() {
        QFETCH(QString, palette);
        Use(palette);
        MainWindowIn(2);
        MainWindowIn(3);
        const QColor face = FaceOf(Windows().Form1);
        const QColor red = RatioInPhase(true);
        const QColor text = RatioInPhase(false);
        // The letters' colour where they cover a whole pixel, give or take the smoothing of
        // their edges.
        const QColor windowText = QApplication::palette().color(QPalette::WindowText);
        QVERIFY2(IsRed(red) && red.red() >= red.green() + 80, qPrintable(red.name()));
        QVERIFY2(ContrastRatio(red, face) >= TextContrast, qPrintable(red.name()));
        QVERIFY2(Distance(text, windowText) <= 8, qPrintable(text.name()));
        QVERIFY2(ContrastRatio(text, face) >= TextContrast, qPrintable(text.name()));
        qInfo("the cone ratio: red %s at %.2f:1, text %s at %.2f:1 on %s", qPrintable(red.name()),
              ContrastRatio(red, face), qPrintable(text.name()), ContrastRatio(text, face),
              qPrintable(face.name()));
    }

private:
    static QStringList PaletteNames() {
        if (ThroughDesktopTheme()) {
            return {QStringLiteral("desktop")};
        }
        return {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("light again")};
    }
    static void PaletteRows() {
        QTest::addColumn<QString>("palette");
        for (const QString &palette : PaletteNames()) {
            QTest::newRow(qPrintable(palette)) << palette;
        }
    }
    void Use(const QString &palette) {
        if (palette != QLatin1String("desktop")) {
            UsePalette(palette == QLatin1String("dark") ? DarkPalette() : light_);
        }
    }

    QPalette light_;
    std::map<int, QImage> firstLight_;
};

int main(int argc, char **argv) {
    gearmod::TApplication app(argc, argv);
    Palettes test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_palette.moc"
