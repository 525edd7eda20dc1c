#include "MainControls.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "TestMain.h"

#include "engine/Presentation.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <array>
#include <tuple>
#include <utility>

using namespace gearmod;

namespace {

// Each result's value label and what stands right of it: its unit label, or 0 for the edge of
// its panel (the cone facewidth ratio).
struct Place {
    Role role;
    int value;
    int unit;
};
constexpr std::array<Place, RoleCount> Places{{
    {Role::ModuleFromBending, 6, 7},
    {Role::ModuleFromContact, 10, 11},
    {Role::Module, 14, 15},
    {Role::FaceWidth, 47, 48},
    {Role::ConeFacewidthRatio, 46, 0},
}};

QRect InWindow(const QWidget *widget) {
    return {widget->mapTo(Windows().Form1, QPoint(0, 0)), widget->size()};
}

// Where the value label's text may reach, in the window: up to its unit, or to the inside of
// its panel's frame.
int RoomEnd(const Place &place) {
    if (place.unit != 0) {
        return InWindow(MainLabel(place.unit)).left();
    }
    const auto *panel = qobject_cast<const QFrame *>(MainLabel(place.value)->parentWidget());
    return InWindow(panel).right() + 1 - panel->frameWidth();
}

} // namespace

// The results' labels in the real window (offscreen, the program's fonts): every value stays in
// its place, before its unit and inside its panel, whatever the value.
class ResultFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    // The room that the presentation gives a result holds as many of the label's widest
    // characters as it says: every text it can give fits.
    void the_room_of_each_result_holds_its_widest_text() {
        for (const Place &place : Places) {
            QLabel *label = MainLabel(place.value);
            const QFontMetrics metrics(label->font());
            QChar widest = QLatin1Char('0');
            for (const QChar c : QStringLiteral("0123456789.e+-")) {
                if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) {
                    widest = c;
                }
            }
            const auto room = static_cast<qsizetype>(ResultRoom(place.role));
            label->setText(QString(room, widest));
            label->adjustSize();
            const int end = RoomEnd(place);
            const QRect shown = InWindow(label);
            qInfo("Label%d: %lld of \"%c\" take %d px of %d", place.value,
                  static_cast<long long>(room), widest.toLatin1(), shown.width(),
                  end - shown.left());
            QVERIFY2(shown.right() < end,
                     qPrintable(QStringLiteral("Label%1 reaches %2, its room ends at %3")
                                    .arg(place.value)
                                    .arg(shown.right())
                                    .arg(end)));
            // One character more would not fit: the room is not given away.
            label->setText(QString(room + 1, QLatin1Char('8')));
            label->adjustSize();
            QVERIFY2(InWindow(label).right() >= end - metrics.horizontalAdvance(QLatin1Char('8')),
                     qPrintable(QString::number(place.value)));
        }
        Windows().Form1->ShowResults();
    }

    // A torque or a facewidth ratio typed in, for the cylindrical pair and the bevel pair at the
    // back cone (which shows the cone ratio): no value label overlaps its unit or any other
    // label of the window, nor leaves its panel. (The cone ratio of a pass that finishes stays
    // below 2, where the bevel pass would divide by zero or less.)
    void no_result_overlaps_its_unit_or_neighbour_data() {
        QTest::addColumn<int>("field"); // 4 the torque, 5 the facewidth ratio
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bevel");
        // field | text | bevel
        const std::array<std::tuple<int, const char *, bool>, 10> cases{{
            {4, "500", false},
            {4, "500", true},
            {4, "1e50", false},
            {4, "1e50", true},
            {4, "1e300", false},
            {4, "1e300", true},
            {4, "1e308", false},
            {4, "1e-300", false},
            {5, "1e-300", false},
            {5, "1e-300", true},
        }};
        for (const auto &[field, text, bevel] : cases) {
            QTest::addRow("%s %s, %s", field == 4 ? "T1" : "psi_m", text,
                          bevel ? "bevel" : "cylindrical")
                << field << QString::fromLatin1(text) << bevel;
        }
    }
    void no_result_overlaps_its_unit_or_neighbour() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, bevel);
        if (bevel) {
            QTest::mouseClick(MainRadio(2), Qt::LeftButton);
            QVERIFY(MainRadio(2)->isChecked());
        }
        Enter(MainEdit(field), text);
        QVERIFY(!MainWindowSeam::PassFailed());
        QCOMPARE(field == 4 ? State().Design.T1 : State().Design.psi_m, text.toDouble());
        const QList<QWidget *> controls = Windows().Form1->findChildren<QWidget *>();
        for (const Place &place : Places) {
            const QLabel *label = MainLabel(place.value);
            if (!label->isVisibleTo(Windows().Form1)) {
                continue;
            }
            // What the label reads as is zero only where the result is.
            const double value = std::array{
                State().Design.mn_bend, State().Design.mn_cont, State().Design.mn, State().Design.b,
                State().Design.psi_L}[static_cast<std::size_t>(place.role)];
            bool read = false;
            const double reads = label->text().trimmed().toDouble(&read);
            QVERIFY2(read && (reads == 0) == (value == 0),
                     qPrintable(QStringLiteral("Label%1 \"%2\" for %3")
                                    .arg(place.value)
                                    .arg(label->text())
                                    .arg(value, 0, 'g', 17)));
            const QRect shown = InWindow(label);
            qInfo("Label%d \"%s\": %d px, room %d px", place.value, qPrintable(label->text()),
                  shown.width(), RoomEnd(place) - shown.left());
            QVERIFY2(shown.right() < RoomEnd(place),
                     qPrintable(QStringLiteral("Label%1 \"%2\" reaches %3, its room ends at %4")
                                    .arg(place.value)
                                    .arg(label->text())
                                    .arg(shown.right())
                                    .arg(RoomEnd(place))));
            for (const QWidget *other : controls) {
                if (other == label || other->isWindow() || other->window() != Windows().Form1 ||
                    !other->isVisibleTo(Windows().Form1) || other->isAncestorOf(label) ||
                    qobject_cast<const QLabel *>(other) == nullptr) {
                    continue;
                }
                QVERIFY2(!shown.intersects(InWindow(other)),
                         qPrintable(QStringLiteral("Label%1 \"%2\" overlaps %3 \"%4\"")
                                        .arg(place.value)
                                        .arg(label->text(), other->objectName(),
                                             qobject_cast<const QLabel *>(other)->text())));
            }
        }
    }
};

GEARMOD_TEST_MAIN(ResultFit)
#include "test_result_fit.moc"
