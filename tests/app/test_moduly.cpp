#include "Global.h"
#include "MainWindowFixture.h"
#include "Moduly.h"
#include "Navrh.h"
#include "Startup.h"
#include "Vypocet.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <array>

namespace {

// The table as the standard gives it, row by row: Rank 1 rows carry the preferred modules,
// Rank 2 rows the second choice; "" where the fourth column pair has ended.
// clang-format off
const std::array<std::array<QString, 4>, 20> Standard{{
    {"0,05",  "0,5",   "5",   "50"},  {"0,055", "0,55",  "5,5", "55"},
    {"0,06",  "0,6",   "6",   "60"},  {"0,07",  "0,7",   "7",   "70"},
    {"0,08",  "0,8",   "8",   "80"},  {"0,09",  "0,9",   "9",   "90"},
    {"0,1",   "1",     "10",  "100"}, {"0,11",  "1,125", "11",  ""},
    {"0,12",  "1,25",  "12",  ""},    {"0,14",  "1,375", "14",  ""},
    {"0,15",  "1,5",   "16",  ""},    {"0,18",  "1,75",  "18",  ""},
    {"0,2",   "2",     "20",  ""},    {"0,22",  "2,25",  "22",  ""},
    {"0,25",  "2,5",   "25",  ""},    {"0,28",  "2,75",  "28",  ""},
    {"0,3",   "3",     "32",  ""},    {"0,35",  "3,5",   "36",  ""},
    {"0,4",   "4",     "40",  ""},    {"0,45",  "4,5",   "45",  ""},
}};
// clang-format on

const QString Heading = QStringLiteral(
    "Rank 1    Rank 2      Rank 1    Rank 2      Rank 1    Rank 2      Rank 1    Rank 2");

QList<QLabel *> Labels() {
    return Tabulka_modulu->findChildren<QLabel *>();
}

QLabel *OnlyLabel(const QString &text) {
    QLabel *found = nullptr;
    for (QLabel *label : Labels()) {
        if (label->text() == text) {
            if (found != nullptr) {
                return nullptr;
            }
            found = label;
        }
    }
    return found;
}

// The user's way to the table: a click on the main window's "&Modules" button.
void ClickModules() {
    QTest::mouseClick(Form1->Button10, Qt::LeftButton);
}

void PressEsc() {
    QTest::keyClick(Tabulka_modulu, Qt::Key_Escape);
}

} // namespace

class TestModuly : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { DestroyWindows(); }

    void window_is_a_fixed_reference_window_with_a_minimize_box() {
        QCOMPARE(Tabulka_modulu->windowTitle(),
                 QStringLiteral("Table of normal modules [mm] by ČSN 01 4608"));
        QCOMPARE(Tabulka_modulu->size(), QSize(412, 352));
        QCOMPARE(Tabulka_modulu->minimumSize(), Tabulka_modulu->maximumSize());
        const Qt::WindowFlags flags = Tabulka_modulu->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!Tabulka_modulu->isVisible());
    }

    void modules_button_shows_the_table_at_its_place_without_blocking() {
        QCOMPARE(Form1->Button10->text(), QStringLiteral("&Modules"));
        // Reaching the next line at all means the show did not block.
        ClickModules();
        QVERIFY(Tabulka_modulu->isVisible());
        QVERIFY(!Tabulka_modulu->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(Tabulka_modulu->frameGeometry().topLeft(), QPoint(375, 26));
        PressEsc();
        QVERIFY(!Tabulka_modulu->isVisible());
    }

    void other_keys_leave_it_open_and_esc_leaves_the_main_window_as_it_was() {
        const QStringList before = MainWindowState();
        ClickModules();
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1}) {
            QTest::keyClick(Tabulka_modulu, key);
            QVERIFY2(Tabulka_modulu->isVisible(), qPrintable(QString::number(key)));
        }
        PressEsc();
        QVERIFY(!Tabulka_modulu->isVisible());
        QCOMPARE(MainWindowState(), before);
        QVERIFY(Form1->isVisible());
    }

    void it_comes_back_where_it_was_hidden_by_esc_or_the_close_box() {
        ClickModules();
        Tabulka_modulu->move(123, 77);
        PressEsc();
        ClickModules();
        QCOMPARE(Tabulka_modulu->pos(), QPoint(123, 77));

        Tabulka_modulu->move(140, 90);
        QVERIFY(Tabulka_modulu->close());
        QVERIFY(!Tabulka_modulu->isVisible());
        ClickModules();
        QCOMPARE(Tabulka_modulu->pos(), QPoint(140, 90));
        PressEsc();
    }

    void a_second_click_only_brings_it_to_the_front() {
        ClickModules();
        QVERIFY(QTest::qWaitForWindowActive(Tabulka_modulu));
        const QRect place = Tabulka_modulu->frameGeometry();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));

        int shows = 0;
        struct ShowCounter : QObject {
            int *count;
            explicit ShowCounter(int *c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override {
                *count += event->type() == QEvent::Show ? 1 : 0;
                return false;
            }
        } counter(&shows);
        Tabulka_modulu->installEventFilter(&counter);
        ClickModules();
        Tabulka_modulu->removeEventFilter(&counter);

        QCOMPARE(shows, 0);
        QVERIFY(QTest::qWaitForWindowActive(Tabulka_modulu));
        QCOMPARE(Tabulka_modulu->frameGeometry(), place);
        PressEsc();
    }

    void main_window_stays_usable_while_the_table_is_shown() {
        ClickModules();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QVERIFY(Form1->isEnabled());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // A change of the design goes its usual way while the table stands beside the window.
        const double before = Design.mn;
        Design.z1 = 25;
        Recalculate();
        Form1->ShowResults();
        QVERIFY(Design.mn != before);
        QVERIFY(Tabulka_modulu->isVisible());

        QTest::keyClick(Tabulka_modulu, Qt::Key_Escape);
        QVERIFY(!Tabulka_modulu->isVisible());
        InitDesignState();
    }

    void heading_and_legend_are_there_once_at_their_places() {
        struct Expected {
            QString text;
            QPoint place;
        };
        const Expected texts[] = {
            {QStringLiteral("Rank 1 - preferred"), {311, 187}},
            {QStringLiteral("Rank 2 - second"), {311, 211}},
            {QStringLiteral("choice"), {355, 225}},
        };
        QVERIFY(OnlyLabel(Heading) != nullptr);
        for (const Expected &expected : texts) {
            QLabel *label = OnlyLabel(expected.text);
            QVERIFY2(label != nullptr, qPrintable(expected.text));
            QCOMPARE(label->pos(), expected.place);
        }
        // "choice" continues the entry above it: it stands under that entry's last word.
        QLabel *second = OnlyLabel(QStringLiteral("Rank 2 - second"));
        const qreal secondWord =
            second->x() +
            QFontMetricsF(second->font()).horizontalAdvance(QStringLiteral("Rank 2 - "));
        QVERIFY(qAbs(OnlyLabel(QStringLiteral("choice"))->x() - secondWord) <= 1.5);
    }

    void every_module_stands_under_its_rank_heading_and_the_other_rank_reads_dashes() {
        QLabel *heading = OnlyLabel(Heading);
        QVERIFY(heading != nullptr);
        const QFontMetricsF metrics(heading->font());
        // The x-extent of each "Rank n" heading word, from the heading's own text.
        std::array<std::pair<qreal, qreal>, 8> columns{};
        int from = 0;
        for (auto &column : columns) {
            from = Heading.indexOf(QLatin1String("Rank"), from);
            column.first = heading->x() + metrics.horizontalAdvance(Heading.left(from));
            column.second = column.first + metrics.horizontalAdvance(QStringLiteral("Rank 1"));
            ++from;
        }

        int cells = 0;
        for (int row = 0; row < 20; ++row) {
            const int y = 37 + 15 * row;
            for (int column = 0; column < 8; ++column) {
                const QString value = Standard[row][column / 2];
                const bool rank1Row = row % 2 == 0;
                const bool rank1Column = column % 2 == 0;
                const QString expected =
                    value.isEmpty() ? QString() : (rank1Row == rank1Column ? value : "--");
                QStringList found;
                for (QLabel *label : Labels()) {
                    // An entry stands under its heading when its text lies within the
                    // heading word's extent.
                    const qreal right =
                        label->x() + QFontMetricsF(label->font()).horizontalAdvance(label->text());
                    if (label->y() == y && label->x() >= columns[column].first - 1 &&
                        right <= columns[column].second + 1) {
                        found << label->text();
                    }
                }
                const QString where =
                    QStringLiteral("row %1 column %2").arg(row + 1).arg(column + 1);
                QVERIFY2(found == (expected.isEmpty() ? QStringList() : QStringList{expected}),
                         qPrintable(where + ": " + found.join(QLatin1Char('|'))));
                if (!expected.isEmpty() && expected != QLatin1String("--")) {
                    QVERIFY2(OnlyLabel(expected) != nullptr, qPrintable(where));
                }
                cells += found.size();
            }
        }
        // 34 modules of Rank 1, 33 of Rank 2, each with a dash in the other rank; nothing else
        // but the heading and the three legend lines.
        QCOMPARE(cells, 2 * (34 + 33));
        QCOMPARE(Labels().size(), cells + 4);
    }

    void frames_never_cover_a_letter_and_no_two_texts_overlap() {
        // The heading is one line whose blanks the separating lines cross, so the ink is taken
        // word by word.
        QList<QRect> inks;
        QStringList words;
        for (QLabel *label : Labels()) {
            const QFontMetrics metrics(label->font());
            const QString text = label->text();
            static const QRegularExpression word(QStringLiteral("[^ ]+"));
            for (const QRegularExpressionMatch &match : word.globalMatch(text)) {
                inks << metrics.tightBoundingRect(match.captured())
                            .translated(label->x() + metrics.horizontalAdvance(
                                                         text.left(match.capturedStart())),
                                        label->y() + metrics.ascent());
                words << match.captured();
            }
        }
        QList<QRect> lines;
        for (Outline *frame : Tabulka_modulu->findChildren<Outline *>()) {
            lines << frame->Edges();
        }
        QCOMPARE(lines.size(), 4 * 4);
        for (int i = 0; i < inks.size(); ++i) {
            for (const QRect &line : lines) {
                QVERIFY2(!inks[i].intersects(line), qPrintable(words[i]));
            }
            for (int j = i + 1; j < inks.size(); ++j) {
                QVERIFY2(!inks[i].intersects(inks[j]), qPrintable(words[i] + " / " + words[j]));
            }
        }
    }

    void each_column_pair_stands_between_its_separating_lines() {
        // The body's inner edges and the thin frames' lines at x 105, 210 and 305 bound the
        // four column pairs; the entries of a pair begin at its heading words.
        const std::array<int, 5> bounds{11, 106, 210, 306, 401};
        QLabel *heading = OnlyLabel(Heading);
        QVERIFY(heading != nullptr);
        for (QLabel *label : Labels()) {
            if (label->y() < 37 || label->y() > 322) {
                continue;
            }
            const QFontMetrics metrics(label->font());
            const int pair = static_cast<int>(
                std::upper_bound(bounds.begin(), bounds.end(), label->x()) - bounds.begin() - 1);
            QVERIFY(pair >= 0 && pair < 4);
            QVERIFY2(label->x() + metrics.horizontalAdvance(label->text()) < bounds[pair + 1],
                     qPrintable(label->text()));
        }
    }
};

QTEST_MAIN(TestModuly)
#include "test_moduly.moc"
