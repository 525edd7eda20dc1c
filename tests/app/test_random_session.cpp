// A long random session at the main window: random texts typed into random fields, Enter, Tab,
// clicks on other fields, the switches, scheme picks and material rows, every message box
// answered. After every step the rules that hold whatever the user does are checked: the
// program runs, a refusal keeps the focus in its field and switches nothing, the results on
// screen are those of the last finished pass, psi_d1 and fH follow their inputs, no "nan" or
// "inf" is shown, and the user is never trapped: when a box leaves the focus in a field, a
// valid text typed into that field gets it out within two attempts.
//
// The seed comes from GEARMOD_SEED, else from the clock; a failure names it, so that
//   GEARMOD_SEED=<seed> tests/test_random_session
// replays the same session. GEARMOD_STEPS sets the number of steps (default 4000). The resident
// size is logged at the start, at step 100, every 1000 steps and at the end, to see whether a
// long session keeps growing.

#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "SchemePickerSeam.h"
#include "TestMain.h"

#include "app/drawing/SvgPicture.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/NumberText.h"
#include "engine/Presentation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

using namespace gearmod;

namespace {

const QString RefusalCaption = QStringLiteral("  Error !");

// The resident size of this process as /proc/self/status gives it ("12345 kB"), or "unknown".
std::string ResidentSize() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        const auto value = line.find_first_not_of(" \t", 6);
        if (line.rfind("VmRSS:", 0) == 0 && value != std::string::npos) {
            return line.substr(value);
        }
    }
    return "unknown";
}

// The texts of the seven controls that ShowResults writes, in its order.
QStringList ShownResults() {
    return {MainLabel(6)->text(), MainLabel(10)->text(), MainLabel(14)->text(), MainEdit(6)->text(),
            MainEdit(7)->text(),  MainLabel(47)->text(), MainLabel(46)->text()};
}

// What ShowResults writes for a design state: the results as the presentation gives them (in
// the room of each place), the scheme and KHbeta as their fields write them.
QStringList Formatted(const DesignState &s) {
    const Presentation shown = Present(s);
    auto result = [&shown](Role role) { return QString::fromStdString(shown.Result(role).Text); };
    return {result(Role::ModuleFromBending),
            result(Role::ModuleFromContact),
            result(Role::Module),
            QString::fromStdString(FormatInteger(s.Scheme)),
            QString::fromStdString(FormatFixed(s.KHbeta, 5, 3)),
            result(Role::FaceWidth),
            result(Role::ConeFacewidthRatio)};
}

// Edit6 and Edit7 are also input fields: while one holds the focus it may hold the user's own
// text, so it is left out of a comparison.
QStringList WithoutUserText(QStringList texts) {
    const QWidget *focus = Windows().Form1->focusWidget();
    if (focus == MainEdit(6)) {
        texts[3].clear();
    }
    if (focus == MainEdit(7)) {
        texts[4].clear();
    }
    return texts;
}

// The results of a pass, which only a pass writes (a refusal may write Scheme and KHbeta).
std::array<double, 10> PassResults(const DesignState &s) {
    return {s.SigmaHP, s.SigmaFP, s.KF, s.u, s.mn_bend, s.d1, s.mn_cont, s.mn, s.b, s.psi_L};
}

// Answers every message box and leaves the scheme picker and the material table open, which
// the session drives itself (tests/app/ModalCatcher.h would close them too). It also notes what
// the results on screen were when a floating-point error box came up.
class BoxAnswerer : public QObject {
public:
    struct Box {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QStringList resultsShown;
    };
    QList<Box> boxes;

    BoxAnswerer() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::Poll);
        timer_.start();
    }

private:
    void Poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        boxes.append({box->windowTitle(), box->text(), box->icon(), ShownResults()});
        box->done(QMessageBox::Ok);
    }
    QTimer timer_;
};

enum class Action {
    Type,
    Enter,
    Correct,
    Tab,
    ClickField,
    Switch,
    SchemePick,
    MaterialRow,
    Scripted
};

class Session {
public:
    explicit Session(uint64_t seed) : seed_(seed), random_(seed) {}

    // Texts typed into fields and committed with Enter before the random steps, each a step of
    // its own with the same checks.
    void Script(std::initializer_list<std::pair<int, const char *>> steps) {
        for (const auto &[field, text] : steps) {
            scripted_.append({field, QString::fromLatin1(text)});
        }
    }

    // Runs the session; returns "" or what went wrong, with the seed and the last steps.
    QString Run(int steps) {
        SchemePickerSeam::ReplaceWarningBeep([] {});
        lastFinished_ = State().Design;
        steps += static_cast<int>(scripted_.size());
        qInfo("step 0: resident %s", ResidentSize().c_str());
        for (step_ = 1; step_ <= steps; ++step_) {
            QString problem = Step();
            if (step_ == 100 || step_ % 1000 == 0 || step_ == steps) {
                qInfo("step %d: resident %s", step_, ResidentSize().c_str());
            }
            if (problem.isEmpty()) {
                problem = CheckEscape();
            }
            if (!problem.isEmpty()) {
                return QStringLiteral(
                           "seed %1, step %2: %3\nreplay: GEARMOD_SEED=%1\nlast steps:\n%4")
                    .arg(seed_)
                    .arg(step_)
                    .arg(problem, trace_.join(QLatin1Char('\n')));
            }
        }
        return {};
    }

private:
    int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename T> T Pick(std::initializer_list<T> items) {
        return items.begin()[Uniform(0, static_cast<int>(items.size()) - 1)];
    }

    void Note(const QString &what) {
        trace_.append(QStringLiteral("  %1: %2").arg(step_).arg(what));
        if (trace_.size() > 15) {
            trace_.removeFirst();
        }
    }

    static int FieldNumber(const QWidget *w) {
        const auto edits = MainEdits();
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (edits[i] == w) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    QLineEdit *RandomField() {
        QList<QLineEdit *> usable;
        for (QLineEdit *e : MainEdits()) {
            if (e->isEnabled() && e->isVisible()) {
                usable.append(e);
            }
        }
        return usable[Uniform(0, static_cast<int>(usable.size()) - 1)];
    }

    // A number that the field may well accept, written in one of the ways a user writes it.
    QString PlausibleNumber(int field) {
        struct Range {
            double low;
            double high;
        };
        // clang-format off
        static constexpr Range ranges[] = {
            {4, 60}, {4, 150}, {0, 40}, {1, 100000}, {1, 60}, {1, 7}, {1, 2}, {1, 3},
            {100, 900}, {300, 1600}, {100, 700}};
        // clang-format on
        auto [low, high] = ranges[field - 1];
        if (field == 6) {
            return QString::number(Uniform(1, 7));
        }
        // Mostly teeth numbers that fit the other one, so that the pinion has no more teeth
        // than the wheel.
        if (field == 1 && State().Design.z2 >= low && State().Design.z2 < high && Chance(0.7)) {
            high = State().Design.z2;
        }
        if (field == 2 && State().Design.z1 > low && State().Design.z1 < high && Chance(0.7)) {
            low = State().Design.z1;
        }
        const double v = std::uniform_real_distribution<double>(low, high)(random_);
        switch (Uniform(0, 4)) {
        case 0:
            return QString::number(std::round(v), 'f', 0);
        case 1:
            return QString::number(v, 'f', Uniform(1, 4));
        case 2:
            return QString::number(v, 'e', Uniform(0, 3));
        case 3:
            return QStringLiteral("  ") + QString::number(v, 'f', 2);
        default:
            return QStringLiteral("+") + QString::number(v, 'f', 1);
        }
    }

    // Texts at the edges: the values that make a pass fail, limits, numbers beyond a double.
    QString EdgeText() {
        switch (Uniform(0, 6)) {
        case 0:
            return Pick({"100", "95", "90", "180", "270", "1e-8", "0.000000009"});
        case 1:
            return Pick({"0", "-1", "3.99", "4", "10", "50", "14.142135623730951"});
        case 2:
            return Pick({"1e308", "1e306", "1.7976931348623157e308", "1e-400", "2"});
        case 3:
            return QString(Uniform(305, 330), QLatin1Char('9'));
        case 4:
            return QStringLiteral("0.") + QString(Uniform(300, 400), QLatin1Char('0')) + "1";
        case 5:
            return QString(Uniform(20, 40), QLatin1Char('7'));
        default:
            return Pick({"2147483648", "-2147483649", "007", "3.", ".5", "5e", "+"});
        }
    }

    // Anything a keyboard gives: digits, signs, points, commas, exponents, blanks, letters.
    // The letters cannot spell "nan" or "inf", which must never be seen among the results.
    QString Junk() {
        static const QString keys = QStringLiteral("0123456789+-.,eE  xyzabcdw");
        QString text;
        const int n = Uniform(0, 10);
        for (int i = 0; i < n; ++i) {
            text += keys[Uniform(0, static_cast<int>(keys.size()) - 1)];
        }
        return text;
    }

    QString RandomText(int field) {
        const int kind = Uniform(0, 9);
        if (kind < 5) {
            return PlausibleNumber(field);
        }
        if (kind < 7) {
            return EdgeText();
        }
        return Junk();
    }

    // A text that the field accepts whatever the other inputs hold: in its range, and a pinion
    // with no more teeth than the wheel.
    QString ValidNumber(int field) {
        if (field == 1 && State().Design.z2 < 60) {
            return QString::number(State().Design.z2, 'g', 17);
        }
        if (field == 2 && State().Design.z1 > 4) {
            return QString::number(State().Design.z1, 'g', 17);
        }
        QString text = PlausibleNumber(field);
        if (field == 1 || field == 2) {
            text = QString::number(std::round(text.trimmed().toDouble()), 'f', 0);
            if (field == 1 && text.toDouble() > State().Design.z2) {
                text = QString::number(State().Design.z2, 'g', 17);
            }
        }
        return text;
    }

    // After a step whose box left the focus in a field, the user types a valid text into that
    // field and presses Tab; should the focus stay, he presses Tab again. A third attempt
    // means that he is trapped.
    QString CheckEscape() {
        const int held = FieldNumber(Windows().Form1->focusWidget());
        if (answerer_.boxes.isEmpty() || held == 0 || held != fieldBefore_) {
            escapeAttempts_ = 0;
            return {};
        }
        if (escapeAttempts_ >= 2) {
            return QStringLiteral("trapped in Edit%1: the focus stayed after %2 attempts to leave "
                                  "it with a valid text; last box: %3")
                .arg(held)
                .arg(escapeAttempts_)
                .arg(QString(answerer_.boxes.last().text).replace(QLatin1Char('\r'), ' '));
        }
        ++escapeAttempts_;
        return {};
    }

    // One step of the session and the checks after it.
    QString Step() {
        QWidget *focusBefore = Windows().Form1->focusWidget();
        const int fieldBefore = FieldNumber(focusBefore);
        fieldBefore_ = fieldBefore;
        const auto radios = Radios();
        std::array<bool, 7> checkedBefore{};
        for (std::size_t i = 0; i < radios.size(); ++i) {
            checkedBefore[i] = radios[i]->isChecked();
        }
        answerer_.boxes.clear();
        const Before before{ShownResults(), PassResults(State().Design)};
        const bool givenBefore = State().Design.KHbetaGiven;

        Action action =
            Pick({Action::Type, Action::Type, Action::Type, Action::Enter, Action::Enter,
                  Action::Tab, Action::ClickField, Action::ClickField, Action::Switch,
                  Action::Switch, Action::SchemePick, Action::MaterialRow});
        // After a message box that left the focus in a field the user puts a valid number into
        // that field and leaves it, as the box asks; or, the second time, just leaves it.
        if (escapeAttempts_ > 0 && fieldBefore != 0) {
            action = escapeAttempts_ == 1 ? Action::Correct : Action::Tab;
        }
        if (!scripted_.isEmpty()) {
            action = Action::Scripted;
        }
        if (action != Action::Tab && action != Action::ClickField && action != Action::Switch &&
            action != Action::SchemePick && action != Action::MaterialRow &&
            action != Action::Scripted && fieldBefore == 0) {
            action = Action::ClickField; // keys go where the focus is; first get into a field
        }
        // Whether the step runs at most one pass. A click on a control other than a field first
        // commits the field being left, and a switch may run several passes of its own.
        bool onePass = true;
        switch (action) {
        case Action::Type: {
            const QString text = RandomText(fieldBefore);
            Note(QStringLiteral("type \"%1\" into Edit%2").arg(Shortened(text)).arg(fieldBefore));
            QTest::keyClick(focusBefore, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty()) {
                QTest::keyClick(focusBefore, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(focusBefore, text);
            }
            break;
        }
        case Action::Enter:
            Note(QStringLiteral("Enter in Edit%1").arg(fieldBefore));
            QTest::keyClick(focusBefore, Qt::Key_Return);
            break;
        case Action::Correct: {
            const QString text = ValidNumber(fieldBefore);
            Note(QStringLiteral("type \"%1\" into Edit%2, Tab").arg(text).arg(fieldBefore));
            QTest::keyClick(focusBefore, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focusBefore, text);
            QTest::keyClick(focusBefore, Qt::Key_Tab);
            break;
        }
        case Action::Scripted: {
            const auto [field, text] = scripted_.takeFirst();
            QLineEdit *target = MainEdits()[static_cast<std::size_t>(field - 1)];
            Note(QStringLiteral("click Edit%1, type \"%2\", Enter").arg(field).arg(text));
            if (target != focusBefore) {
                QTest::mouseClick(target, Qt::LeftButton);
                WaitForMainWindow();
            }
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, text);
            QTest::keyClick(target, Qt::Key_Return);
            break;
        }
        case Action::Tab: {
            const bool back = Chance(0.3);
            Note(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"));
            QTest::keyClick(focusBefore != nullptr ? focusBefore : Windows().Form1, Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case Action::ClickField: {
            QLineEdit *field = RandomField();
            Note(QStringLiteral("click %1").arg(field->objectName()));
            QTest::mouseClick(field, Qt::LeftButton);
            break;
        }
        case Action::Switch: {
            QList<QRadioButton *> visible;
            for (QRadioButton *r : radios) {
                if (r->isVisible()) {
                    visible.append(r);
                }
            }
            QRadioButton *r = visible[Uniform(0, static_cast<int>(visible.size()) - 1)];
            Note(QStringLiteral("click %1").arg(r->objectName()));
            onePass = false;
            QTest::mouseClick(r, Qt::LeftButton);
            break;
        }
        case Action::SchemePick:
            onePass = fieldBefore == 0;
            SchemePick();
            break;
        case Action::MaterialRow:
            onePass = fieldBefore == 0;
            MaterialRow();
            break;
        }
        QString problem = Check(before, focusBefore, fieldBefore, checkedBefore, onePass);
        if (problem.isEmpty()) {
            problem = CheckUntouchedLeft(action, fieldBefore, before, givenBefore);
        }
        return problem;
    }

    static QString Shortened(const QString &text) {
        return text.size() <= 24 ? text : text.left(10) + QStringLiteral("…(%1)").arg(text.size());
    }

    static std::array<QRadioButton *, 7> Radios() {
        return {MainRadio(1), MainRadio(2), MainRadio(3), MainRadio(4),
                MainRadio(5), MainRadio(6), MainRadio(7)};
    }

    // Runs `drive` once `dialog` is the modal window of this step. The click that opens it may
    // first bring up a box of the field being left, whose event loop runs timers too, and the
    // dialog may still open after that box; so wait for the dialog instead of acting at the
    // first turn of the event loop. A timer left from an earlier step removes itself.
    void WhenShown(QWidget *dialog, int step, const std::function<void()> &drive) {
        auto *timer = new QTimer(dialog);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, dialog, [this, timer, dialog, step, drive] {
            if (step != step_) {
                timer->deleteLater();
                return;
            }
            if (!dialog->isVisible() || QApplication::activeModalWidget() != dialog) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            drive();
        });
        timer->start();
    }

    // Opens the picker with its button; once it is open, releases the mouse at random places of
    // the drawing (a hot area picks and closes it, elsewhere it beeps) and closes it with Esc if
    // it is still open. A refused field keeps the picker from opening at all.
    void SchemePick() {
        const int releases = Uniform(1, 3);
        QStringList &where = inDialog_;
        where.clear();
        const int step = step_;
        WhenShown(Windows().Pudorysne_schema, step, [this, step, releases, &where] {
            if (step == step_ && Windows().Pudorysne_schema->isVisible()) {
                ++tally.pickerOpened;
            }
            for (int i = 0;
                 i < releases && step == step_ && Windows().Pudorysne_schema->isVisible(); ++i) {
                const QPoint at(Uniform(0, 369), Uniform(0, 361));
                const Qt::MouseButton button = Chance(0.8) ? Qt::LeftButton : Qt::RightButton;
                where.append(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()));
                QTest::mouseMove(Windows().Pudorysne_schema->Picture(), at);
                QTest::mouseClick(Windows().Pudorysne_schema->Picture(), button, Qt::NoModifier,
                                  at);
            }
            if (step == step_ && Windows().Pudorysne_schema->isVisible()) {
                where.append(QStringLiteral("Esc"));
                QTest::keyClick(Windows().Pudorysne_schema, Qt::Key_Escape);
            }
        });
        QTest::mouseClick(MainButton(3), Qt::LeftButton);
        Note(QStringLiteral("Button3, scheme picker: %1").arg(where.join(QLatin1Char(' '))));
    }

    // Opens the material table with one of its three buttons; once it is open, applies a row by
    // a double click or by keys and Enter, or selects and closes, or closes with Esc.
    void MaterialRow() {
        QPushButton *button = Pick({MainButton(1), MainButton(6), MainButton(7)});
        QStringList &what = inDialog_;
        what.clear();
        const int step = step_;
        WhenShown(Windows().Materialova_tabulka, step, [this, step, &what] {
            if (step != step_ || !Windows().Materialova_tabulka->isVisible()) {
                return;
            }
            ++tally.tableOpened;
            MaterialGrid *grid = Windows().Materialova_tabulka->Grid();
            QWidget *cells = grid->viewport();
            const int choice = Uniform(0, 3);
            if (choice <= 1) {
                const int row = grid->TopRow() + Uniform(0, grid->VisibleRowCount() - 1);
                const int col = Uniform(0, grid->ColCount() - 1);
                const QPoint at = grid->CellRect(col, row).center();
                what.append(QStringLiteral("double click on row %1 column %2").arg(row).arg(col));
                QTest::mousePress(cells, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(cells, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(cells, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(cells, Qt::LeftButton, Qt::NoModifier, at);
            } else if (choice == 2) {
                const int presses = Uniform(1, 6);
                for (int i = 0; i < presses; ++i) {
                    QTest::keyClick(grid,
                                    Pick({Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown,
                                          Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}));
                }
                what.append(
                    QStringLiteral("%1 keys to row %2, Enter").arg(presses).arg(grid->Row()));
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                what.append(QStringLiteral("Esc"));
            }
            // A failed pass leaves the table open, as does Esc not yet pressed.
            if (Windows().Materialova_tabulka->isVisible()) {
                what.append(QStringLiteral("Esc"));
                QTest::keyClick(grid, Qt::Key_Escape);
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        Note(QStringLiteral("%1, material table: %2")
                 .arg(button->objectName(), what.join(QStringLiteral(", "))));
    }

    struct Before {
        QStringList shown;
        std::array<double, 10> passResults;
    };

    // A field that the session has not typed into since its text was last taken without a box
    // (or ever) shows a value of the design state: leaving it by Tab or a click is no input, and
    // shows no box and changes no result. A typed text stays the user's until a step that
    // commits or leaves the field ends without a box; a box may have refused or failed it.
    QString CheckUntouchedLeft(Action action, int fieldBefore, const Before &before,
                               bool givenBefore) {
        const bool boxes = !answerer_.boxes.isEmpty();
        const auto typed = [this](int field) -> bool & {
            return typed_.at(static_cast<std::size_t>(field - 1));
        };
        if (fieldBefore == 0) {
            return {};
        }
        const bool leaving = action == Action::Tab || action == Action::ClickField;
        if (leaving && !typed(fieldBefore) && !boxes &&
            (PassResults(State().Design) != before.passResults ||
             State().Design.KHbetaGiven != givenBefore)) {
            return QStringLiteral("leaving Edit%1 untouched changed the results").arg(fieldBefore);
        }
        if (leaving && !typed(fieldBefore) && boxes) {
            return QStringLiteral("leaving Edit%1 untouched showed a box").arg(fieldBefore);
        }
        if (action == Action::Type) {
            typed(fieldBefore) = true;
        } else if (boxes) {
            typed(fieldBefore) = true;
        } else if (action != Action::ClickField ||
                   Windows().Form1->focusWidget() !=
                       MainEdits()[static_cast<std::size_t>(fieldBefore - 1)]) {
            typed(fieldBefore) = false;
        }
        return {};
    }

    QString Check(const Before &before, QWidget *focusBefore, int fieldBefore,
                  const std::array<bool, 7> &checkedBefore, bool onePass) {
        if (Windows().Form1 == nullptr || !Windows().Form1->isVisible()) {
            return QStringLiteral("the main window is gone");
        }
        if (Windows().Pudorysne_schema->isVisible() || Windows().Materialova_tabulka->isVisible() ||
            QApplication::activeModalWidget() != nullptr) {
            return QStringLiteral("a window was left open");
        }
        if (!WaitForMainWindow()) {
            return QStringLiteral("the main window did not become active again");
        }
        const QList<BoxAnswerer::Box> &boxes = answerer_.boxes;
        const BoxAnswerer::Box *firstError = nullptr;
        const BoxAnswerer::Box *lastError = nullptr; // a step may fail twice: a commit, a pick
        bool refused = false;
        for (const BoxAnswerer::Box &box : boxes) {
            Note(QStringLiteral("  box \"%1\": %2").arg(box.caption, box.text));
            if (box.caption == RefusalCaption) {
                refused = true;
                ++tally.refusals;
                if (box.icon != QMessageBox::NoIcon) {
                    return QStringLiteral("a refusal box with an icon");
                }
            } else if (box.caption == TForm1::ApplicationTitle() &&
                       box.icon == QMessageBox::Critical && box.text.endsWith(QLatin1Char('.'))) {
                if (firstError == nullptr) {
                    firstError = &box;
                }
                lastError = &box;
                ++tally.errors;
            } else {
                return QStringLiteral("an unexpected box \"%1\": %2").arg(box.caption, box.text);
            }
        }

        const auto radios = Radios();
        for (std::size_t i = 0; i < radios.size(); ++i) {
            if (radios[i]->isChecked() != checkedBefore[i] && radios[i]->isChecked()) {
                ++tally.switches;
            }
        }
        if (refused) {
            if (fieldBefore == 0) {
                return QStringLiteral("a refusal although no field was being left");
            }
            if (Windows().Form1->focusWidget() != focusBefore) {
                return QStringLiteral("after the refusal of Edit%1 the focus is in %2")
                    .arg(fieldBefore)
                    .arg(Windows().Form1->focusWidget() != nullptr
                             ? Windows().Form1->focusWidget()->objectName()
                             : QStringLiteral("no widget"));
            }
            for (std::size_t i = 0; i < radios.size(); ++i) {
                if (radios[i]->isChecked() != checkedBefore[i]) {
                    return QStringLiteral("the refusal of Edit%1 switched %2")
                        .arg(fieldBefore)
                        .arg(radios[i]->objectName());
                }
            }
        }

        const QStringList shown = WithoutUserText(ShownResults());
        for (const QString &text : shown) {
            if (text.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
                text.contains(QLatin1String("inf"), Qt::CaseInsensitive)) {
                return QStringLiteral("shown: %1").arg(shown.join(QLatin1Char('|')));
            }
        }
        if (firstError == nullptr || !MainWindowSeam::PassFailed()) {
            // Every pass of the step finished, or the last one did (a commit whose pass failed
            // for another input's sake lets the user go on, and the switch he clicked then
            // succeeded), and the screen shows the design state; or the step ran no pass, and
            // the screen is as it was.
            const QStringList expected = WithoutUserText(Formatted(State().Design));
            if (shown == expected) {
                if (PassResults(State().Design) != before.passResults) {
                    ++tally.accepted;
                }
                lastFinished_ = State().Design;
                lastFinishedKnown_ = true;
            } else if (PassResults(State().Design) != before.passResults ||
                       shown != WithoutUserText(before.shown)) {
                return QStringLiteral("shown %1, the design state is %2")
                    .arg(shown.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
            }
        } else {
            // The failed pass changed nothing on screen ...
            if (shown != WithoutUserText(lastError->resultsShown)) {
                return QStringLiteral("after the error box the screen changed from %1 to %2")
                    .arg(lastError->resultsShown.join(QLatin1Char('|')),
                         shown.join(QLatin1Char('|')));
            }
            // ... which shows the last finished pass; a scheme pick has already written its
            // number into Edit6. Where the step may have finished a pass before the failing
            // one, that pass is not known here.
            // An accepted KHbeta whose pass failed also stays as typed in Edit7.
            QStringList previous = WithoutUserText(Formatted(lastFinished_));
            QStringList now = shown;
            previous[3].clear();
            now[3].clear();
            previous[4].clear();
            now[4].clear();
            if (onePass && lastFinishedKnown_ && now != previous) {
                return QStringLiteral("after the error box shown %1, the last finished pass %2")
                    .arg(now.join(QLatin1Char('|')), previous.join(QLatin1Char('|')));
            }
            lastFinishedKnown_ = lastFinishedKnown_ && now == previous;
        }

        // A refused value stays in its variable, with nothing derived from it, until its field
        // is committed again; the derived values hold once the last commit was accepted, also
        // for an angle too large to convert (then both are not a number).
        if (NoRefusedText()) {
            const double psi_d1 =
                std::cos(State().Design.beta) * State().Design.psi_m / State().Design.z1;
            if (State().Design.psi_d1 != psi_d1 &&
                !(std::isnan(State().Design.psi_d1) && std::isnan(psi_d1))) {
                return QStringLiteral("psi_d1 %1 with psi_m %2, beta %3, z1 %4")
                    .arg(State().Design.psi_d1, 0, 'g', 17)
                    .arg(State().Design.psi_m, 0, 'g', 17)
                    .arg(State().Design.beta, 0, 'g', 17)
                    .arg(State().Design.z1, 0, 'g', 17);
            }
            // The bound of 1e-8 degrees, in radians; right at it the rounding of the conversion
            // decides, so a hair's breadth below it is left alone.
            const double bound = 1e-8 * std::numbers::pi / 180;
            const bool spur = State().Design.beta < bound * (1 - 1e-12);
            const bool helical = State().Design.beta >= bound;
            if ((spur && State().Design.fH != 770) || (helical && State().Design.fH != 690)) {
                return QStringLiteral("fH %1 with beta %2 rad")
                    .arg(State().Design.fH)
                    .arg(State().Design.beta, 0, 'g', 17);
            }
        }
        return {};
    }

    uint64_t seed_;
    std::mt19937_64 random_;
    int step_ = 0;
    QStringList trace_;
    BoxAnswerer answerer_;
    // What was done in the picker or the material table while it was open.
    QStringList inDialog_;
    // Attempts so far to leave the field that a box left the focus in.
    int escapeAttempts_ = 0;
    int fieldBefore_ = 0; // the field that held the focus when the last step began
    // The fields typed into since their texts were last taken without a box.
    std::array<bool, FieldCount> typed_{};
    QList<std::pair<int, QString>> scripted_;

public:
    // What the session went through, to see that it reaches every road.
    struct Tally {
        int refusals = 0;
        int errors = 0;
        int switches = 0;
        int pickerOpened = 0;
        int tableOpened = 0;
        int accepted = 0;
    } tally;
    DesignState lastFinished_;
    bool lastFinishedKnown_ = true;
};

uint64_t SessionSeed() {
    bool ok = false;
    const uint64_t fromEnvironment = qEnvironmentVariable("GEARMOD_SEED").toULongLong(&ok);
    if (ok) {
        return fromEnvironment;
    }
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

class RandomSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void every_rule_holds_after_every_step_of_a_long_random_session() { RunSession({}, 4000); }

    // A given KHbeta and a facewidth ratio so large that every estimate overflows: committing
    // any scheme makes the factor an estimate again, and no scheme can mend the failure, which
    // only a sound psi_m puts right.
    void a_failure_that_the_field_cannot_mend_does_not_trap_the_session() {
        RunSession({{7, "1.2"}, {5, "1e300"}, {6, "3"}}, 200);
    }

private:
    static void RunSession(std::initializer_list<std::pair<int, const char *>> script,
                           int defaultSteps) {
        const uint64_t seed = SessionSeed();
        bool ok = false;
        int steps = qEnvironmentVariable("GEARMOD_STEPS").toInt(&ok);
        if (!ok || steps <= 0) {
            steps = defaultSteps;
        }
        qInfo("seed %llu, %d steps (replay with GEARMOD_SEED=%llu)",
              static_cast<unsigned long long>(seed), steps, static_cast<unsigned long long>(seed));
        Session session(seed);
        session.Script(script);
        const QString problem = session.Run(steps);
        const Session::Tally &t = session.tally;
        qInfo("%d refusals, %d error boxes, %d steps with new results, %d switches, the picker "
              "opened %d times, the material table %d times",
              t.refusals, t.errors, t.accepted, t.switches, t.pickerOpened, t.tableOpened);
        if (!problem.isEmpty()) {
            QFAIL(qPrintable(problem));
        }
    }
};

GEARMOD_TEST_MAIN(RandomSession)
#include "test_random_session.moc"
