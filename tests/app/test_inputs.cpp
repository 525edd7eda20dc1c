#include "MainWindowFixture.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Vypocet.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

using namespace gearmod;

namespace {

const QString Caption = QStringLiteral("  Error !");
const QString Message1a = QStringLiteral("Invalid input for the number teeth of the pinion z1.");
const QString Message1b =
    QStringLiteral("Pinion teeth number must be less (or equal) then teeth number of wheel.");
const QString Message2a = QStringLiteral("Invalid input for the number teeth of the wheel z2.");
const QString Message2b =
    QStringLiteral("Wheel teeth number must not be less then teeth number of pinion.");
const QString Message3 = QStringLiteral("Invalid input for the helix angle beta at reference "
                                        "cylinder. \rIt must be given in decimal form.");
const QString Message4a = QStringLiteral("Invalid input for the torque moment.");
const QString Message4b = QStringLiteral("Invalid input for the force in the rack.");
const QString Message5 = QStringLiteral("Invalid input for the facewidth ratio.");
const QString Message6 =
    QStringLiteral("Invalid input for the scheme number. \rUse integer number from 1 to 7.");
const QString Message7 =
    QStringLiteral("Face load distribution factor KHbeta \rmust be equal or greater then 1.");
const QString Message8 = QStringLiteral("Application factor KA \rmust be equal or greater then 1.");
const QString Message9 =
    QStringLiteral("Fatigue bending limit of pinion Sigma0Flimb must be positive.");
const QString Message10 =
    QStringLiteral("Fatigue contact limit of pinion Sigma0Hlim must be positive.");
const QString Message11 =
    QStringLiteral("Surface hardness of pinion VHV (Vickers) must be positive. ");

QLineEdit *Field(int n) {
    return MainEdits()[static_cast<std::size_t>(n - 1)];
}

// A refusal as its box says it: the field's message and, on a line of its own, the reason.
QString Refused(const QString &message, const QString &reason) {
    return message + QLatin1Char('\r') + reason;
}

// Bad texts for a field, made at random: numbers spoiled as a user spoils them, keys that spell
// no number, numbers beyond a double or beyond 32 bits, and numbers that the field's test
// refuses. Whether a text is a number at all is decided by the number syntax written out as a
// regular expression, independently of the program's reader.
class BadTexts {
public:
    explicit BadTexts(uint64_t seed) : random_(seed) {}

    // A text that field n refuses, and the message it must be refused with, in the state as
    // it stands.
    std::pair<QString, QString> Next(int n) {
        for (;;) {
            QString text;
            switch (Uniform(0, 3)) {
            case 0:
                text = Spoiled(Number(n));
                break;
            case 1:
                text = Keys();
                break;
            case 2:
                text = Beyond(n);
                break;
            default:
                text = Number(n);
                break;
            }
            const QString message = RefusalOf(n, text);
            if (!message.isEmpty()) {
                return {text, message};
            }
        }
    }

private:
    int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    template <typename T> T Pick(std::initializer_list<T> items) {
        return items.begin()[Uniform(0, static_cast<int>(items.size()) - 1)];
    }

    static bool IsNumber(int n, const QString &text) {
        static const QRegularExpression decimal(
            QStringLiteral(R"(\A *[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?\z)"));
        static const QRegularExpression integer(QStringLiteral(R"(\A *[+-]?[0-9]+\z)"));
        return (n == 6 ? integer : decimal).match(text).hasMatch();
    }

    // The refusal of field n for a text, its message and its reason, or none when the field
    // takes it; numbers are read with from_chars, which knows no locale.
    static QString RefusalOf(int n, const QString &text) {
        static const QString syntax[] = {Message1a, Message2a, Message3, Message4a,
                                         Message5,  Message6,  Message7, Message8,
                                         Message9,  Message10, Message11};
        static_assert(std::size(syntax) == FieldCount, "a message for every field");
        const QString badSyntax = n == 4 && State().Design.ForceInput ? Message4b : syntax[n - 1];
        const auto below = [n] {
            switch (n) {
            case 1:
            case 2:
                return QStringLiteral("It must be at least 4.");
            case 3:
                return QStringLiteral("It must not be negative.");
            case 6:
            case 7:
            case 8:
                return QStringLiteral("It must be at least 1.");
            default:
                return QStringLiteral("It must be greater than 0.");
            }
        };
        if (!IsNumber(n, text)) {
            return Refused(badSyntax, NotANumber(n, text));
        }
        std::string digits = text.trimmed().toStdString();
        if (digits.front() == '+') {
            digits.erase(0, 1);
        }
        double v = 0;
        if (n == 6) {
            int32_t whole = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), whole);
            if (error != std::errc{}) {
                return Refused(badSyntax, digits.front() == '-'
                                              ? below()
                                              : QStringLiteral("It must be at most 7."));
            }
            v = whole;
        } else {
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (error == std::errc::result_out_of_range) {
                // Beyond a double, or too small for one: the C library tells, in the C locale.
                static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
                if (std::isinf(strtod_l(digits.c_str(), nullptr, c))) {
                    return Refused(badSyntax, digits.front() == '-'
                                                  ? below()
                                                  : QStringLiteral("It is too large a number."));
                }
                v = 0; // too small for a double
            }
        }
        const auto teeth = [](double count) {
            return count == std::floor(count)
                       ? QString::number(static_cast<qint64>(count))
                       : QString::number(count, 'g', QLocale::FloatingPointShortest);
        };
        switch (n) {
        case 1:
            if (v < 4) {
                return Refused(Message1a, below());
            }
            if (State().Design.z2 > 0 && v > State().Design.z2) {
                return Refused(
                    Message1b,
                    State().Design.GearingType == RackAndPinion
                        ? QStringLiteral("A rack counts as %1 teeth.").arg(teeth(State().Design.z2))
                        : QStringLiteral("The wheel has %1 teeth.").arg(teeth(State().Design.z2)));
            }
            return {};
        case 2:
            if (v < 4) {
                return Refused(Message2a, below());
            }
            return State().Design.z1 > v
                       ? Refused(Message2b, QStringLiteral("The pinion has %1 teeth.")
                                                .arg(teeth(State().Design.z1)))
                       : QString();
        case 3:
            return v < 0 ? Refused(Message3, below()) : QString();
        case 6:
            return v < 1   ? Refused(Message6, below())
                   : v > 7 ? Refused(Message6, QStringLiteral("It must be at most 7."))
                           : QString();
        case 7:
        case 8:
            return v < 1 ? Refused(syntax[n - 1], below()) : QString();
        default:
            return v <= 0 ? Refused(badSyntax, below()) : QString();
        }
    }

    // Why a text that is no number of field n is refused: nothing but blanks, a blank after a
    // number, a decimal comma, a decimal in the scheme's field, or no number at all.
    static QString NotANumber(int n, const QString &text) {
        const auto blanksOnly = [](const QString &t) {
            return std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char(' '); });
        };
        if (blanksOnly(text)) {
            return QStringLiteral("The field is empty.");
        }
        QString unblanked = text;
        while (unblanked.endsWith(QLatin1Char(' '))) {
            unblanked.chop(1);
        }
        if (unblanked.size() < text.size() && IsNumber(n, unblanked)) {
            return QStringLiteral("It must not end in a blank.");
        }
        QString pointed = text;
        pointed.replace(QLatin1Char(','), QLatin1Char('.'));
        if (n != 6 && pointed != text && IsNumber(0, pointed)) {
            while (pointed.startsWith(QLatin1Char(' '))) {
                pointed.remove(0, 1);
            }
            return QStringLiteral("Use a decimal point: %1.").arg(pointed);
        }
        if (n == 6 && (IsNumber(0, text) || IsNumber(0, pointed))) {
            return QStringLiteral("It must be a whole number.");
        }
        return QStringLiteral("'%1' is not a number.").arg(text);
    }

    // A number near the field's limits, in one of the ways a user writes it.
    QString Number(int n) {
        if (n == 6) {
            return QString::number(Pick({-3, 0, 1, 7, 8, 10, 99, -2147483647}));
        }
        const double limit = Pick({0.0, 1.0, 4.0, State().Design.z1, State().Design.z2});
        const double v = limit + std::uniform_real_distribution<double>(-5, 5)(random_);
        switch (Uniform(0, 4)) {
        case 0:
            return QString::number(v, 'f', Uniform(0, 4));
        case 1:
            return QString::number(v, 'e', Uniform(0, 3));
        case 2:
            return QStringLiteral("  ") + QString::number(v, 'g', 6);
        case 3:
            return QStringLiteral("+") + QString::number(std::abs(v), 'f', 2);
        default:
            return QStringLiteral("-") + QString::number(std::abs(v), 'f', 1);
        }
    }

    // The number spoiled: a stray key inside it, its point written as a comma, a second point,
    // an exponent left open, a blank after it.
    QString Spoiled(QString number) {
        static const QString strays = QStringLiteral("abexyzE,;:/'\"()%&*_=!?~ #½·−–٣２é");
        const int at = Uniform(0, static_cast<int>(number.size()));
        switch (Uniform(0, 5)) {
        case 0:
            return number.insert(at, strays[Uniform(0, static_cast<int>(strays.size()) - 1)]);
        case 1:
            return number.replace(QLatin1Char('.'), QLatin1Char(','));
        case 2:
            return number + QStringLiteral(".5");
        case 3:
            return number + Pick({"e", "e+", "E-", "e1.5"});
        case 4:
            return number + QLatin1Char(' ');
        default:
            return Pick({"", "   ", "inf", "nan", "-inf", "0x1A", "1_000", "--5", "+-5", ".", "-.",
                         "e5", "١٢", "１２"});
        }
    }

    // Keys at random from what a keyboard gives near the digits.
    QString Keys() {
        static const QString keys = QStringLiteral("0123456789+-.,eE xyz");
        QString text;
        const int count = Uniform(1, 12);
        for (int i = 0; i < count; ++i) {
            text += keys[Uniform(0, static_cast<int>(keys.size()) - 1)];
        }
        return text;
    }

    // Numbers beyond the range of a double (or of 32 bits, for the scheme).
    QString Beyond(int n) {
        if (n == 6) {
            return Pick({"2147483648", "-2147483649", "99999999999"});
        }
        return Pick({QStringLiteral("1e309"), QStringLiteral("-1.8e308"),
                     QString(Uniform(310, 330), QLatin1Char('9')),
                     QStringLiteral("1") + QString(Uniform(309, 320), QLatin1Char('0')) +
                         QStringLiteral(".5")});
    }

    std::mt19937_64 random_;
};

// Types a text into the field that holds the focus, also letters that no key of a plain
// keyboard gives (as an input method sends them).
void TypeAnyInto(QLineEdit *field, const QString &text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

uint64_t Seed() {
    bool ok = false;
    const uint64_t fromEnvironment = qEnvironmentVariable("GEARMOD_SEED").toULongLong(&ok);
    return ok ? fromEnvironment
              : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// What a refusal must leave as it was: the results on screen and of the last pass, the
// switches and the views they show. (The refused number itself stands in its variable.)
QStringList Untouched(int field) {
    QStringList state;
    for (int n : {6, 10, 14, 47, 46, 23, 24, 42}) {
        state << MainLabel(n)->text();
    }
    for (int n : {6, 7}) {
        if (n != field) {
            state << Field(n)->text();
        }
    }
    for (const double v : {State().Design.mn_bend, State().Design.mn_cont, State().Design.mn,
                           State().Design.b, State().Design.d1, State().Design.psi_L}) {
        state << QString::number(v, 'g', 17);
    }
    for (int n = 1; n <= 7; ++n) {
        state << QString::number(int{MainRadio(n)->isChecked()});
    }
    state << QString::number(State().Design.GearingType)
          << QString::number(State().Design.VirtualGear);
    return state;
}

} // namespace

class InputFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void typed_texts_are_accepted_or_refused_with_their_message_data();
    void typed_texts_are_accepted_or_refused_with_their_message();
    void a_refused_field_keeps_the_focus_against_every_way_out_data();
    void a_refused_field_keeps_the_focus_against_every_way_out();
    void enter_recalculates_and_leaves_the_focus_in_the_field();
    void leaving_the_KHbeta_field_untouched_leaves_the_factor_an_estimate();
    void enter_in_the_KHbeta_field_gives_the_factor_as_shown();
    void an_accepted_scheme_makes_the_factor_an_estimate_again();
    void a_failing_recalculation_holds_the_focus_once_and_keeps_the_previous_results();
    void a_field_left_with_a_failing_value_holds_the_focus_for_that_attempt_only();
    void a_refusal_after_a_held_failure_makes_the_next_leaving_commit_again();
    void another_window_taking_the_focus_commits_nothing();
    void a_disabled_field_is_never_committed();
    void a_commit_starts_the_undo_of_its_field_afresh();
    void every_message_is_shown_in_the_one_box_of_the_window();
    void every_field_refuses_bad_texts_in_every_view_data();
    void every_field_refuses_bad_texts_in_every_view();
};

using Check = std::function<bool()>;
Q_DECLARE_METATYPE(Check)

void InputFields::typed_texts_are_accepted_or_refused_with_their_message_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<Check>("afterwards");
    const Check nothing = [] { return true; };
    // clang-format off
    QTest::newRow("KA with a decimal comma") << 8 << "1,5" << Refused(Message8, "Use a decimal point: 1.5.") << nothing;
    QTest::newRow("z1 with a decimal comma") << 1 << "20,5" << Refused(Message1a, "Use a decimal point: 20.5.") << nothing;
    QTest::newRow("z1 more than the wheel's") << 1 << "70" << Refused(Message1b, "The wheel has 40 teeth.") << nothing;
    QTest::newRow("z1 of letters") << 1 << "abc" << Refused(Message1a, "'abc' is not a number.") << nothing;
    QTest::newRow("helix angle -5") << 3 << "-5" << Refused(Message3, "It must not be negative.") << nothing;
    QTest::newRow("KA copied with a comma") << 8 << "1,25" << Refused(Message8, "Use a decimal point: 1.25.") << nothing;
    QTest::newRow("KA with a point") << 8 << "1.5" << "" << Check([] { return State().Design.KA == 1.5; });
    QTest::newRow("KA 0.5") << 8 << "0.5" << Refused(Message8, "It must be at least 1.") << nothing;
    QTest::newRow("KA 1") << 8 << "1" << "" << Check([] { return State().Design.KA == 1; });
    QTest::newRow("empty z1") << 1 << "" << Refused(Message1a, "The field is empty.") << nothing;
    QTest::newRow("z1 with a trailing blank") << 1 << "20 " << Refused(Message1a, "It must not end in a blank.") << nothing;
    QTest::newRow("z1 with leading blanks") << 1 << "  25" << "" << Check([] {
        return State().Design.z1 == 25 && State().Design.psi_d1 == 15.0 / 25; });
    QTest::newRow("z1 4") << 1 << "4" << "" << Check([] { return State().Design.z1 == 4; });
    QTest::newRow("z1 3.99") << 1 << "3.99" << Refused(Message1a, "It must be at least 4.") << nothing;
    QTest::newRow("z1 20.5") << 1 << "20.5" << "" << Check([] { return State().Design.z1 == 20.5; });
    QTest::newRow("z1 equal to z2") << 1 << "40" << "" << Check([] { return State().Design.z1 == 40; });
    QTest::newRow("z1 above z2") << 1 << "41" << Refused(Message1b, "The wheel has 40 teeth.") << Check([] {
        return State().Design.z1 == 41 && State().Design.psi_d1 == 0.75; }); // stored, nothing derived
    QTest::newRow("z2 below z1") << 2 << "19" << Refused(Message2b, "The pinion has 20 teeth.") << nothing;
    QTest::newRow("helix angle 0") << 3 << "0" << "" << Check([] { return State().Design.fH == 770; });
    QTest::newRow("helix angle 9e-9") << 3 << "0.000000009" << "" << Check([] {
        return State().Design.fH == 770; });
    QTest::newRow("helix angle 1e-8") << 3 << "1e-8" << "" << Check([] { return State().Design.fH == 690; });
    QTest::newRow("helix angle 0.1") << 3 << "0.1" << "" << Check([] {
        return State().Design.fH == 690 && std::abs(State().Design.beta - 0.1 * M_PI / 180) < 1e-15; });
    QTest::newRow("helix angle 15") << 3 << "15" << "" << Check([] {
        return std::abs(State().Design.psi_d1 - 15 * std::cos(15 * M_PI / 180) / 20) < 1e-15 &&
               MainLabel(14)->text() == "5.885"; });
    QTest::newRow("negative helix angle") << 3 << "-1" << Refused(Message3, "It must not be negative.") << nothing;
    QTest::newRow("helix angle with a comma") << 3 << "15,0" << Refused(Message3, "Use a decimal point: 15.0.") << nothing;
    QTest::newRow("torque 0") << 4 << "0" << Refused(Message4a, "It must be greater than 0.") << nothing;
    QTest::newRow("torque 800") << 4 << "800" << "" << Check([] { return State().Design.T1 == 800; });
    QTest::newRow("facewidth ratio 0") << 5 << "0" << Refused(Message5, "It must be greater than 0.") << nothing;
    QTest::newRow("facewidth ratio 10") << 5 << "10" << "" << Check([] {
        return State().Design.psi_d1 == 0.5; });
    QTest::newRow("scheme 0") << 6 << "0" << Refused(Message6, "It must be at least 1.") << nothing;
    QTest::newRow("scheme 8") << 6 << "8" << Refused(Message6, "It must be at most 7.") << nothing;
    QTest::newRow("scheme 2.5") << 6 << "2.5" << Refused(Message6, "It must be a whole number.") << nothing;
    QTest::newRow("scheme 3 and a blank") << 6 << "3 " << Refused(Message6, "It must not end in a blank.") << nothing;
    QTest::newRow("scheme 7") << 6 << "7" << "" << Check([] { return State().Design.Scheme == 7; });
    QTest::newRow("scheme 03") << 6 << "03" << "" << Check([] {
        return MainEdit(6)->text() == "3"; });
    QTest::newRow("KHbeta 0.99") << 7 << "0.99" << Refused(Message7, "It must be at least 1.") << nothing;
    QTest::newRow("KHbeta 1") << 7 << "1" << "" << Check([] {
        return State().Design.KHbeta == 1 && State().Design.KHbetaGiven; });
    QTest::newRow("KHbeta 1.2") << 7 << "1.2" << "" << Check([] {
        return MainEdit(7)->text() == "1.200"; });
    QTest::newRow("bending limit 0") << 9 << "0" << Refused(Message9, "It must be greater than 0.") << nothing;
    QTest::newRow("contact limit -5") << 10 << "-5" << Refused(Message10, "It must be greater than 0.") << nothing;
    QTest::newRow("hardness x") << 11 << "x" << Refused(Message11, "'x' is not a number.") << nothing;
    QTest::newRow("hardness 400") << 11 << "400" << "" << Check([] {
        return State().Design.VHV == 400 && MainEdit(7)->text() == "1.262"; });
    // clang-format on
}

void InputFields::typed_texts_are_accepted_or_refused_with_their_message() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(Check, afterwards);
    const QString resultBefore = MainLabel(14)->text();
    ModalCatcher boxes;
    Enter(Field(field), text);
    QTRY_COMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(boxes.seen[0].caption, Caption);
        QCOMPARE(boxes.seen[0].text, message);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
        QVERIFY(!State().ValueTexts.at(field - 1).has_value());
        QCOMPARE(Field(field)->text(), text); // the refused text stays
        QCOMPARE(MainLabel(14)->text(), resultBefore);
    }
    QTRY_COMPARE(QApplication::focusWidget(), Field(field));
    QVERIFY(afterwards());
}

void InputFields::a_refused_field_keeps_the_focus_against_every_way_out_data() {
    QTest::addColumn<std::function<void()>>("attempt");
    QTest::addColumn<Check>("nothingHappened");
    QTest::newRow("Tab") << std::function<void()>([] { QTest::keyClick(MainEdit(1), Qt::Key_Tab); })
                         << Check([] { return true; });
    QTest::newRow("Backtab") << std::function<void()>([] {
        QTest::keyClick(MainEdit(1), Qt::Key_Backtab);
    }) << Check([] { return true; });
    QTest::newRow("click on another field")
        << std::function<void()>([] { QTest::mouseClick(MainEdit(5), Qt::LeftButton); })
        << Check([] { return State().Design.ActiveField == 1; });
    QTest::newRow("click on a gearing type")
        << std::function<void()>([] { QTest::mouseClick(MainRadio(2), Qt::LeftButton); })
        << Check([] { return !MainRadio(2)->isChecked() && State().Design.GearingType == 1; });
    QTest::newRow("accelerator of a gearing type") << std::function<void()>([] {
        QTest::keyClick(Windows().Form1, Qt::Key_B, Qt::AltModifier);
    }) << Check([] { return !MainRadio(2)->isChecked() && State().Design.GearingType == 1; });
    QTest::newRow("click on Choose")
        << std::function<void()>([] { QTest::mouseClick(MainButton(1), Qt::LeftButton); })
        << Check([] { return true; });
    QTest::newRow("click on Print")
        << std::function<void()>([] { QTest::mouseClick(MainButton(8), Qt::LeftButton); })
        << Check([] { return true; });
    QTest::newRow("accelerator of Print") << std::function<void()>([] {
        QTest::keyClick(Windows().Form1, Qt::Key_P, Qt::AltModifier);
    }) << Check([] { return true; });
}

void InputFields::a_refused_field_keeps_the_focus_against_every_way_out() {
    QFETCH(std::function<void()>, attempt);
    QFETCH(Check, nothingHappened);
    ModalCatcher boxes;
    Enter(MainEdit(1), QStringLiteral("3"));
    QTRY_COMPARE(boxes.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(1));
    for (int round = 2; round <= 3; ++round) {
        attempt();
        // Accelerated buttons click after a short animation; give them the time.
        QTest::qWait(150);
        QTRY_COMPARE(boxes.count(), round);
        QCOMPARE(boxes.seen.last().text, Refused(Message1a, "It must be at least 4."));
        QTRY_COMPARE(QApplication::focusWidget(), MainEdit(1));
        QVERIFY(nothingHappened());
    }
    // Only the refusal boxes came up: no window was opened, nothing was printed.
    for (const auto &seen : boxes.seen) {
        QCOMPARE(seen.caption, Caption);
    }
}

void InputFields::enter_recalculates_and_leaves_the_focus_in_the_field() {
    Enter(MainEdit(3), QStringLiteral("15"));
    QCOMPARE(QApplication::focusWidget(), MainEdit(3));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("5.885"));
    QCOMPARE(MainLabel(47)->text(), QStringLiteral(" 88.3"));
}

// The field shows the estimate rounded to three decimals; passing over it is no input, and the
// factor stays the estimate at full precision.
void InputFields::leaving_the_KHbeta_field_untouched_leaves_the_factor_an_estimate() {
    const double estimate = State().Design.KHbeta;
    QVERIFY(estimate != 1.117);
    QTest::mouseClick(MainEdit(7), Qt::LeftButton);
    QTest::keyClick(MainEdit(7), Qt::Key_Tab);
    QVERIFY(!State().Design.KHbetaGiven);
    QCOMPARE(State().Design.KHbeta, estimate);
    QCOMPARE(QApplication::focusWidget(), MainEdit(8));
    QCOMPARE(State().Design.ActiveField, 8);
}

// Enter asks for the text shown to be taken as typed: the factor is given as it shows.
void InputFields::enter_in_the_KHbeta_field_gives_the_factor_as_shown() {
    QTest::mouseClick(MainEdit(7), Qt::LeftButton);
    QTest::keyClick(MainEdit(7), Qt::Key_Return);
    QVERIFY(State().Design.KHbetaGiven);
    QCOMPARE(State().Design.KHbeta, 1.117);
    QCOMPARE(QApplication::focusWidget(), MainEdit(7));
}

void InputFields::an_accepted_scheme_makes_the_factor_an_estimate_again() {
    Enter(MainEdit(7), QStringLiteral("1.5"));
    QVERIFY(State().Design.KHbetaGiven);
    Enter(MainEdit(6), QStringLiteral("1"));
    QVERIFY(!State().Design.KHbetaGiven);
    QCOMPARE(MainEdit(7)->text(), QStringLiteral("1.359"));
}

void InputFields::a_failing_recalculation_holds_the_focus_once_and_keeps_the_previous_results() {
    ModalCatcher boxes;
    Enter(MainEdit(3), QStringLiteral("100"));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Invalid floating point operation."));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("6.730"));
    QCOMPARE(MainEdit(3)->text(), QStringLiteral("100"));
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    // The next attempt to leave with the same text lets the focus go and commits nothing anew:
    // the click acts, and the rack's own pass fails on the same angle.
    QTest::mouseClick(MainRadio(5), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 2);
    QVERIFY(MainRadio(5)->isChecked());
    QCOMPARE(Windows().Form1->focusWidget(), MainRadio(5));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("6.730"));
    // A sound angle brings everything up to date again.
    QTest::mouseClick(MainRadio(1), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 3);
    Enter(MainEdit(3), QStringLiteral("15"));
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("5.885"));
}

// Leaving a field commits it; when that commit's pass fails, the focus stays for this attempt,
// and goes with the next one.
void InputFields::a_field_left_with_a_failing_value_holds_the_focus_for_that_attempt_only() {
    ModalCatcher boxes;
    TypeInto(MainEdit(3), QStringLiteral("100"));
    QTest::keyClick(MainEdit(3), Qt::Key_Tab);
    QTRY_COMPARE(boxes.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    QTest::keyClick(MainEdit(3), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(4));
    QCOMPARE(boxes.count(), 1);
    // Another failing text is held once again. (The load field, left untouched on the way,
    // commits nothing.)
    TypeInto(MainEdit(3), QStringLiteral("120"));
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    const int before = boxes.count();
    QTest::keyClick(MainEdit(3), Qt::Key_Backtab);
    QTRY_COMPARE(boxes.count(), before + 1);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    QTest::keyClick(MainEdit(3), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(2));
}

// A refusal in between puts the refused number into the state: the failing text typed again
// is then committed anew when the field is left, rather than letting the refused number stand;
// the user has seen this failure already, so the focus goes.
void InputFields::a_refusal_after_a_held_failure_makes_the_next_leaving_commit_again() {
    ModalCatcher boxes;
    Enter(MainEdit(3), QStringLiteral("100"));
    QTRY_COMPARE(boxes.count(), 1);
    Enter(MainEdit(3), QStringLiteral("x"));
    QTRY_COMPARE(boxes.count(), 2);
    QCOMPARE(boxes.seen[1].text, Refused(Message3, "'x' is not a number."));
    QCOMPARE(State().Design.beta, 0.0);
    TypeInto(MainEdit(3), QStringLiteral("100"));
    QTest::keyClick(MainEdit(3), Qt::Key_Tab);
    QTRY_COMPARE(boxes.count(), 3);
    QCOMPARE(boxes.seen[2].icon, QMessageBox::Critical);
    QCOMPARE(State().Design.beta, 100 * M_PI / 180);
    QVERIFY(NoRefusedText());
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(4));
}

void InputFields::another_window_taking_the_focus_commits_nothing() {
    ModalCatcher boxes;
    TypeInto(MainEdit(1), QStringLiteral("3"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(boxes.count(), 0);
    Windows().Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(State().Design.z1, 20.0);
    QCOMPARE(QApplication::focusWidget(), MainEdit(1));
    // The field is still the one being edited: leaving it now commits and refuses.
    QTest::keyClick(MainEdit(1), Qt::Key_Tab);
    QTRY_COMPARE(boxes.count(), 1);
}

// In the rack view z2 shows "oo" disabled: Tab passes over it, and leaving the fields around it
// never commits it.
void InputFields::a_disabled_field_is_never_committed() {
    QTest::mouseClick(MainRadio(5), Qt::LeftButton);
    QVERIFY(!MainEdit(2)->isEnabled());
    ModalCatcher boxes;
    QTest::mouseClick(MainEdit(1), Qt::LeftButton);
    QTest::keyClick(MainEdit(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(3));
    QTest::keyClick(MainEdit(3), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(1));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(State().Design.z2, 100000.0);
    QCOMPARE(MainEdit(2)->text(), QStringLiteral("oo"));
}

// Qt would keep every edit of a field for its undo, without bound, while the field is typed
// into all day. A committed text (accepted or refused) is where the field's undo ends; the
// cursor stays where it was.
void InputFields::a_commit_starts_the_undo_of_its_field_afresh() {
    ModalCatcher boxes;
    for (const char *committed : {"25", "x"}) {
        TypeInto(MainEdit(1), QString::fromLatin1(committed));
        QTest::keyClick(MainEdit(1), Qt::Key_Left);
        const int cursor = MainEdit(1)->cursorPosition();
        QTest::keyClick(MainEdit(1), Qt::Key_Return);
        QVERIFY(WaitForMainWindow());
        QCOMPARE(MainEdit(1)->cursorPosition(), cursor);
        QTest::keyClick(MainEdit(1), Qt::Key_End);
        QTest::keyClicks(MainEdit(1), QStringLiteral("7"));
        for (int undo = 0; undo < 3; ++undo) {
            QTest::keyClick(MainEdit(1), Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(MainEdit(1)->text(), QString::fromLatin1(committed));
    }
    QCOMPARE(boxes.count(), 1);
}

// A box made anew for every message would leave the pictures that the style draws for it, and
// their keys, in Qt's pixmap cache for good. Refusals and error boxes, each with its own icon,
// caption and text, are all shown in the one box of the main window.
void InputFields::every_message_is_shown_in_the_one_box_of_the_window() {
    ModalCatcher boxes;
    for (const char *text : {"x", "100", "-1", "120"}) {
        const int before = boxes.count();
        Enter(MainEdit(3), QString::fromLatin1(text));
        QTRY_COMPARE(boxes.count(), before + 1);
        QVERIFY(WaitForMainWindow());
        QCOMPARE(Windows().Form1->findChildren<QMessageBox *>().size(), 1);
    }
    QCOMPARE(boxes.seen[0].caption, Caption);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.seen[1].caption, TForm1::ApplicationTitle());
    QCOMPARE(boxes.seen[1].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[2].text, Refused(Message3, "It must not be negative."));
    QCOMPARE(boxes.seen[2].icon, QMessageBox::NoIcon);
}

void InputFields::every_field_refuses_bad_texts_in_every_view_data() {
    QTest::addColumn<QList<int>>("switches"); // the radio buttons clicked to reach the view
    QTest::newRow("cylindrical") << QList<int>{};
    QTest::newRow("bevel at the back cone") << QList<int>{2};
    QTest::newRow("bevel at the midst of the width") << QList<int>{2, 4};
    QTest::newRow("rack with the torque") << QList<int>{5};
    QTest::newRow("rack with the force") << QList<int>{5, 7};
}

// Bad texts typed into every field that the view enables, each committed with Enter: each is
// refused with its field's message, the focus stays, and nothing else changes. GEARMOD_BAD_TEXTS
// sets how many texts each field gets (default 6), GEARMOD_SEED the seed (default the clock).
void InputFields::every_field_refuses_bad_texts_in_every_view() {
    QFETCH(QList<int>, switches);
    for (const int radio : switches) {
        QTest::mouseClick(MainRadio(radio), Qt::LeftButton);
    }
    int count = qEnvironmentVariableIntValue("GEARMOD_BAD_TEXTS");
    if (count <= 0) {
        count = 6;
    }
    const uint64_t seed = Seed();
    BadTexts texts(seed);
    ModalCatcher boxes;
    int refused = 0;
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        QLineEdit *field = Field(n);
        if (!field->isEnabled()) {
            continue;
        }
        const QString sound = field->text();
        QTest::mouseClick(field, Qt::LeftButton);
        const QStringList before = Untouched(n);
        for (int i = 0; i < count; ++i) {
            const auto [text, message] = texts.Next(n);
            const QString what =
                QStringLiteral("Edit%1, \"%2\" (seed %3)").arg(n).arg(text).arg(seed);
            const int seen = boxes.count();
            TypeAnyInto(field, text);
            QVERIFY2(field->text() == text, qPrintable(what));
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_COMPARE(boxes.count(), seen + 1);
            QVERIFY2(boxes.seen.last().caption == Caption && boxes.seen.last().text == message,
                     qPrintable(what + QStringLiteral(": ") + boxes.seen.last().text));
            QVERIFY(WaitForMainWindow());
            QVERIFY2(QApplication::focusWidget() == field, qPrintable(what));
            QVERIFY2(Untouched(n) == before, qPrintable(what));
            QVERIFY(!State().ValueTexts.at(n - 1).has_value());
            ++refused;
        }
        Enter(field, sound);
        QCOMPARE(boxes.count(), refused);
    }
    qInfo("%d bad texts refused (seed %llu)", refused, static_cast<unsigned long long>(seed));
}

GEARMOD_TEST_MAIN(InputFields)
#include "test_inputs.moc"
