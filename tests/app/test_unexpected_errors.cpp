// An exception other than a floating-point error in the middle of a change that the user asked
// for: memory runs out at one allocation after another along the way of a commit (Enter in a
// field), a switch (a click on a gearing type) and a material row (a double click in the
// material table). Each time the application's error box says so, the design state and the
// window are as before the change (or, where the failure struck something beside the change,
// such as a paint, as after it; never anything in between), and the program goes on: the same
// change made again with memory to spare gives its results.

#include "TestMain.h"

#include "MainWindowFixture.h"
#include "ModalCatcher.h"

#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>
#include <vector>

using namespace gearmod;

namespace {

// The allocation that fails: the n-th one on the main thread after arming. Other threads of Qt
// allocate as they please.
const std::thread::id MainThread = std::this_thread::get_id();
std::atomic<bool> armed{false};
long allocations = 0; // since arming, on the main thread
long failAt = 0;      // 0: count only
bool failed = false;

} // namespace

extern "C" char __executable_start[]; // NOLINT: the linker's names of the program's code
extern "C" char etext[];              // NOLINT

void *operator new(std::size_t size) {
    const auto *caller = static_cast<const char *>(__builtin_return_address(0));
    if (armed.load(std::memory_order_relaxed) && std::this_thread::get_id() == MainThread &&
        caller >= __executable_start && caller < etext) {
        ++allocations;
        if (allocations == failAt) {
            armed = false;
            failed = true;
            throw std::bad_alloc();
        }
    }
    if (void *memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept {
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// Arms the failure when the event that makes the change reaches its control, so that every
// allocation counted is one of the program's handling of that event.
class ArmOn : public QObject {
public:
    ArmOn(QObject *target, QEvent::Type type, long n) : target_(target), type_(type), n_(n) {
        target_->installEventFilter(this);
    }
    ~ArmOn() override {
        armed = false;
        target_->removeEventFilter(this);
    }
    ArmOn(const ArmOn &) = delete;
    ArmOn &operator=(const ArmOn &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == type_ && !armed && allocations == 0) {
            failAt = n_;
            failed = false;
            armed = true;
        }
        return false;
    }

private:
    QObject *target_;
    QEvent::Type type_;
    long n_;
};

struct Case {
    const char *name;
    std::function<void()> prepare; // up to the event that makes the change
    std::function<QObject *()> target;
    QEvent::Type event;
    std::function<void()> change; // that event, and what follows it
};

// Everything that a change writes or shows: the whole design state, whether a field holds a
// refused text, the material row taken, the fields, the switches, the view and the results.
QStringList WindowState() {
    const DesignState &d = State().Design;
    QStringList state;
    for (const double v :
         {d.VHV,    d.SigmaHlim0, d.SigmaFlim0, d.SigmaFP,  d.SigmaHP, d.mn_bend, d.mn_cont,
          d.d1,     d.KA,         d.KF,         d.KH,       d.KHbeta,  d.b,       d.mn,
          d.u,      d.T1,         d.beta,       d.z1,       d.z2,      d.psi_m,   d.psi_d1,
          d.zv1,    d.dv1,        d.delta1,     d.Tv1,      d.Tvm1,    d.psi_dv1, d.psi_dvm1,
          d.psi_mm, d.mnm_bend,   d.dvm1,       d.mnm_cont, d.psi_L,   d.F2}) {
        state << QString::number(v, 'g', 17);
    }
    for (const int v :
         {d.GearingType, d.Scheme, d.fF, d.fH, int{NoRefusedText()}, d.VirtualGear,
          int{d.ActiveField}, int{State().Material.row}, int{d.KHbetaGiven}, int{d.ForceInput}}) {
        state << QString::number(v);
    }
    for (QLineEdit *edit : MainEdits()) {
        state << edit->text() << QString::number(int{edit->isEnabled()});
    }
    for (int n = 1; n <= 7; ++n) {
        state << QString::number(int{MainRadio(n)->isChecked()});
    }
    for (int n : {1, 4}) {
        state << QString::number(int{MainPanel(n)->isVisibleTo(Windows().Form1)});
    }
    for (int n = 1; n <= 15; ++n) {
        state << QString::number(int{MainImage(n)->isVisibleTo(Windows().Form1)});
    }
    for (int n : {23, 24, 42, 6, 10, 14, 47, 46}) {
        state << MainLabel(n)->text();
    }
    for (int n : {6, 10, 14}) {
        state << MainLabel(n)->toolTip();
    }
    state << (Windows().Form1->focusWidget() != nullptr
                  ? Windows().Form1->focusWidget()->objectName()
                  : "none");
    return state;
}

// Opens the material table with its button and, once it is open, double-clicks a row (none for
// a row of -1); closes the table with Esc should it still be open.
void DoubleClickMaterialRow(int row) {
    bool done = false;
    auto *timer = new QTimer(Windows().Form1);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, Windows().Form1, [timer, row, &done] {
        if (QApplication::activeModalWidget() != Windows().Materialova_tabulka) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        MaterialGrid *grid = Windows().Materialova_tabulka->Grid();
        if (row >= 0) {
            const QPoint at = grid->CellRect(5, row).center();
            QWidget *cells = grid->viewport();
            QTest::mousePress(cells, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(cells, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(cells, Qt::LeftButton, Qt::NoModifier, at);
            // The box of a failed change comes up in the table's loop; it is answered first.
            QTest::qWait(20);
        }
        if (Windows().Materialova_tabulka->isVisible()) {
            QTest::keyClick(grid, Qt::Key_Escape);
        }
        done = true;
    });
    timer->start();
    QTest::mouseClick(MainButton(6), Qt::LeftButton);
    QTRY_VERIFY(done);
    QVERIFY(WaitForMainWindow());
}

// clang-format off
const std::vector<Case> Cases = {
    {"Enter in the pinion's teeth number",
     [] { TypeInto(MainEdit(1), QStringLiteral("25")); },
     [] { return static_cast<QObject *>(MainEdit(1)); }, QEvent::KeyPress,
     [] { QTest::keyClick(MainEdit(1), Qt::Key_Return); }},
    {"a click on the bevel gearing type",
     [] { QTest::mousePress(MainRadio(2), Qt::LeftButton); },
     [] { return static_cast<QObject *>(MainRadio(2)); }, QEvent::MouseButtonRelease,
     [] { QTest::mouseRelease(MainRadio(2), Qt::LeftButton); }},
    {"a double click on a material row",
     [] { DoubleClickMaterialRow(-1); }, // the table opened and closed: the focus is on Choose
     [] { return static_cast<QObject *>(Windows().Materialova_tabulka->Grid()->viewport()); },
     QEvent::MouseButtonDblClick,
     [] { DoubleClickMaterialRow(7); }},
};
// clang-format on

// The allocations at which memory runs out: spread over all that the change makes.
std::vector<long> FailurePoints(long total) {
    constexpr long Points = 40;
    std::vector<long> points;
    for (long i = 0; i < Points; ++i) {
        const long n = 1 + i * (total - 1) / (Points - 1);
        if (points.empty() || points.back() != n) {
            points.push_back(n);
        }
    }
    return points;
}

} // namespace

class UnexpectedErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void memory_running_out_anywhere_in_a_change_is_shown_and_undoes_the_change_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Cases.size(); ++i) {
            QTest::newRow(Cases[i].name) << static_cast<int>(i);
        }
    }

    void memory_running_out_anywhere_in_a_change_is_shown_and_undoes_the_change() {
        QFETCH(int, index);
        const Case &c = Cases[static_cast<std::size_t>(index)];
        ModalCatcher boxes(ModalCatcher::Catches::MessageBoxesOnly);

        // The change with memory to spare, what it leaves and, made once more (the caches of
        // the first time warm), how many allocations it makes.
        c.prepare();
        const QStringList before = WindowState();
        c.change();
        const QStringList after = WindowState();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(after != before);
        const auto restart = [&c, &before] {
            EndProgram();
            StartProgram();
            c.prepare();
            QCOMPARE(WindowState(), before);
        };
        restart();
        long total = 0;
        {
            allocations = 0;
            const ArmOn counting(c.target(), c.event, 0);
            c.change();
            total = allocations;
        }
        QCOMPARE(WindowState(), after);
        QVERIFY(total > 0);
        restart();

        int undone = 0;
        int completed = 0;
        for (const long n : FailurePoints(total)) {
            const int seen = boxes.count();
            {
                allocations = 0;
                const ArmOn failing(c.target(), c.event, n);
                c.change();
            }
            if (!failed) {
                // The change needed fewer allocations this time, and was made.
                QCOMPARE(WindowState(), after);
                QCOMPARE(boxes.count(), seen);
                restart();
                continue;
            }
            QTRY_COMPARE(boxes.count(), seen + 1);
            QCOMPARE(boxes.seen.last().icon, QMessageBox::Critical);
            QCOMPARE(boxes.seen.last().caption, TForm1::ApplicationTitle());
            QCOMPARE(boxes.seen.last().text, QStringLiteral("Out of memory."));
            QVERIFY(WaitForMainWindow());
            const QStringList now = WindowState();
            if (now == after) {
                ++completed;
                restart();
                continue;
            }
            QCOMPARE(now, before);
            ++undone;
            c.prepare();
        }
        qInfo("%ld allocations: memory ran out at %d of them, %d changes undone, %d completed "
              "(the failure struck beside the change)",
              total, undone + completed, undone, completed);
        QVERIFY(undone > 0);

        // The program goes on: the change made again gives what it gave at first.
        c.change();
        QCOMPARE(WindowState(), after);
        QCOMPARE(boxes.count(), undone + completed);
    }
};

GEARMOD_TEST_MAIN(UnexpectedErrors)
#include "test_unexpected_errors.moc"
