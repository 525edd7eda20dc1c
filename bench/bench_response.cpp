// How fast the main window answers, through the real windows on the offscreen platform: from
// the Enter key in a field, a click on a gearing type button or a double click on a material
// row until the results are repainted; and the first and a later opening of the material table
// until its first paint. Each iteration changes the results, so every result label is repainted.

#include "MainControls.h"
#include "ModalCatcher.h"
#include "TestProgram.h"
#include "app/Application.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

using namespace gearmod;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Hands each iteration's time to the benchmark and keeps it, so that the report also gives the
// median and the slowest of the single responses (the benchmark's own figure is their mean).
class IterationTimes {
public:
    explicit IterationTimes(benchmark::State &state) : state_(state) {}
    IterationTimes(const IterationTimes &) = delete;
    IterationTimes &operator=(const IterationTimes &) = delete;
    void Add(double seconds) {
        state_.SetIterationTime(seconds);
        seconds_.push_back(seconds);
    }
    ~IterationTimes() {
        if (seconds_.empty()) {
            return;
        }
        std::sort(seconds_.begin(), seconds_.end());
        state_.counters["median_us"] = seconds_[seconds_.size() / 2] * 1e6;
        state_.counters["max_us"] = seconds_.back() * 1e6;
    }

private:
    benchmark::State &state_;
    std::vector<double> seconds_;
};

// Counts the paints of a widget, to make sure that an iteration ended with the results drawn.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Handles whatever the action left posted, such as the repaint of a line edit whose text was
// set, so that an iteration ends with nothing left to draw.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The face width, the last result label that every gearing type shows.
QLabel *FaceWidth() {
    return MainLabel(47);
}

// Ends the benchmark with an error when the iteration did not repaint the results or a
// message box came up.
bool Failed(benchmark::State &state, const PaintCounter &counter, int before,
            const ModalCatcher &catcher) {
    if (catcher.count() > 0) {
        state.SkipWithError(("a message box came up: " + catcher.lastText()).toStdString().c_str());
        return true;
    }
    if (counter.paints == before) {
        state.SkipWithError("the results were not repainted");
        return true;
    }
    return false;
}

// Takes the time to the end of a window's first paint. The paint of any widget of the window
// counts (a window covered by its children gets none of its own); a paint reaches the filter
// before the widget draws, and a zero timer fires once the whole update has been handled.
class FirstPaintOf : public QObject {
public:
    explicit FirstPaintOf(QDialog *window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    Clock::time_point painted{};
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !seen && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == window_) {
            seen = true;
            QTimer::singleShot(0, this, [this] {
                painted = Clock::now();
                window_->reject();
            });
        }
        return false;
    }

private:
    QDialog *window_;
};

// From the Choose button to the end of the material table's first paint of that opening, each
// iteration. The button's own click, not the mouse's: the mouse click's commit of the field
// being left is the Enter case's business.
void TimeOpeningOfMaterialTable(benchmark::State &state) {
    IterationTimes times(state);
    for ([[maybe_unused]] auto _ : state) {
        FirstPaintOf watch(Windows().Materialova_tabulka);
        const auto start = Clock::now();
        MainButton(1)->click();
        if (!watch.seen) {
            state.SkipWithError("the material table was not painted");
            break;
        }
        times.Add(Seconds(start, watch.painted));
    }
}

// Only the first opening in a process counts, so this runs first and once; bench/measure.sh
// starts it in several processes.
void FirstOpeningOfMaterialTable(benchmark::State &state) {
    TimeOpeningOfMaterialTable(state);
}

// A later opening: the table has been painted before, so what its cells show was made once
// already.
void LaterOpeningOfMaterialTable(benchmark::State &state) {
    TimeOpeningOfMaterialTable(state);
}

void EnterInField(benchmark::State &state) {
    IterationTimes times(state);
    ModalCatcher catcher;
    PaintCounter counter(FaceWidth());
    QLineEdit *field = MainEdit(4); // the load: every result follows it
    QTest::mouseClick(field, Qt::LeftButton);
    bool second = false;
    for ([[maybe_unused]] auto _ : state) {
        field->setText(second ? QStringLiteral("750") : QStringLiteral("500"));
        second = !second;
        Settle();
        const int before = counter.paints;
        const auto start = Clock::now();
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
        times.Add(Seconds(start, Clock::now()));
        if (Failed(state, counter, before, catcher)) {
            break;
        }
    }
}

void GearingTypeSwitch(benchmark::State &state) {
    IterationTimes times(state);
    ModalCatcher catcher;
    PaintCounter counter(FaceWidth());
    bool rack = true;
    for ([[maybe_unused]] auto _ : state) {
        QRadioButton *button = rack ? MainRadio(5) : MainRadio(1);
        rack = !rack;
        Settle();
        const int before = counter.paints;
        const auto start = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        times.Add(Seconds(start, Clock::now()));
        if (Failed(state, counter, before, catcher)) {
            break;
        }
    }
    QTest::mouseClick(MainRadio(1), Qt::LeftButton);
}

void ApplyingMaterialRow(benchmark::State &state) {
    IterationTimes times(state);
    ModalCatcher catcher;
    PaintCounter counter(FaceWidth());
    MaterialGrid *grid = Windows().Materialova_tabulka->Grid();
    bool second = false;
    for ([[maybe_unused]] auto _ : state) {
        // Rows 1 and 12 differ in all three values.
        const int row = second ? 12 : 1;
        second = !second;
        Windows().Materialova_tabulka->show();
        grid->SetTopRow(grid->FixedRows());
        Settle();
        const QPoint cell = grid->CellRect(5, row).center();
        const int before = counter.paints;
        const auto start = Clock::now();
        // A double click as the window system delivers it: press, release, the second press
        // as a double click, release.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
        Settle();
        times.Add(Seconds(start, Clock::now()));
        if (Failed(state, counter, before, catcher)) {
            break;
        }
        if (State().Material.row != row || Windows().Materialova_tabulka->isVisible()) {
            state.SkipWithError("the double click did not apply the row and close the table");
            break;
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InitDesignState(State().Design);
    TApplication app(argc, argv);
    CreateWindows();
    Windows().Form1->show();
    Windows().Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Windows().Form1)) {
        return 1;
    }
    // In this order: the first opening of the material table must come before any other.
    benchmark::RegisterBenchmark("FirstOpeningOfMaterialTable", FirstOpeningOfMaterialTable)
        ->Iterations(1)
        ->Repetitions(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LaterOpeningOfMaterialTable", LaterOpeningOfMaterialTable)
        ->Iterations(25)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EnterInField", EnterInField)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GearingTypeSwitch", GearingTypeSwitch)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ApplyingMaterialRow", ApplyingMaterialRow)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    return 0;
}
