#include "MainWindowFixture.h"
#include "StaticWindows.h"
#include "TestMain.h"
#include "TestProgram.h"
#include "app/look/WindowLook.h"
#include "app/pages/Moduly.h"
#include "app/pages/StaticPage.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <optional>

using namespace gearmod;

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

const PageLayout &Layout() {
    return Windows().Tabulka_modulu->Page()->Layout();
}

const QList<PageRun> &Runs() {
    return Layout().Runs();
}

// The one run of a text, or none when the text stands nowhere or more than once.
std::optional<PageRun> OnlyRun(const QString &text) {
    std::optional<PageRun> found;
    for (const PageRun &run : Runs()) {
        if (run.text == text) {
            if (found) {
                return std::nullopt;
            }
            found = run;
        }
    }
    return found;
}

// The right end of a run's text.
qreal Right(const PageRun &run) {
    return run.box.left() + QFontMetricsF(run.Font()).horizontalAdvance(run.text);
}

// The user's way to the table: a click on the main window's "&Modules" button.
void ClickModules() {
    QTest::mouseClick(MainButton(10), Qt::LeftButton);
}

void PressEsc() {
    QTest::keyClick(Windows().Tabulka_modulu, Qt::Key_Escape);
}

} // namespace

class TestModuly : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { DestroyWindows(); }

    void window_is_a_fixed_reference_window_with_a_minimize_box() {
        QCOMPARE(Windows().Tabulka_modulu->windowTitle(),
                 QStringLiteral("Table of normal modules [mm] by ČSN 01 4608"));
        QCOMPARE(Windows().Tabulka_modulu->size(), QSize(412, 352));
        QCOMPARE(Windows().Tabulka_modulu->minimumSize(), Windows().Tabulka_modulu->maximumSize());
        const Qt::WindowFlags flags = Windows().Tabulka_modulu->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
        // Nothing of its page is made before it is first shown.
        QVERIFY(!HasPage(Windows().Tabulka_modulu));
    }

    void modules_button_shows_the_table_at_its_place_without_blocking() {
        QCOMPARE(MainButton(10)->text(), QStringLiteral("&Modules"));
        // Reaching the next line at all means the show did not block.
        ClickModules();
        QVERIFY(Windows().Tabulka_modulu->isVisible());
        QVERIFY(!Windows().Tabulka_modulu->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(Windows().Tabulka_modulu->frameGeometry().topLeft(), QPoint(375, 26));
        QVERIFY(HasPage(Windows().Tabulka_modulu));
        QVERIFY(Windows().Tabulka_modulu->Page()->isVisible());
        PressEsc();
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
    }

    void other_keys_leave_it_open_and_esc_leaves_the_main_window_as_it_was() {
        const QStringList before = MainWindowState();
        ClickModules();
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1}) {
            QTest::keyClick(Windows().Tabulka_modulu, key);
            QVERIFY2(Windows().Tabulka_modulu->isVisible(), qPrintable(QString::number(key)));
        }
        PressEsc();
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
        QCOMPARE(MainWindowState(), before);
        QVERIFY(Windows().Form1->isVisible());
    }

    void it_comes_back_where_it_was_hidden_by_esc_or_the_close_box() {
        ClickModules();
        Windows().Tabulka_modulu->move(123, 77);
        PressEsc();
        ClickModules();
        QCOMPARE(Windows().Tabulka_modulu->pos(), QPoint(123, 77));

        Windows().Tabulka_modulu->move(140, 90);
        QVERIFY(Windows().Tabulka_modulu->close());
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
        ClickModules();
        QCOMPARE(Windows().Tabulka_modulu->pos(), QPoint(140, 90));
        PressEsc();
    }

    void a_second_click_only_brings_it_to_the_front() {
        ClickModules();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Tabulka_modulu));
        const QRect place = Windows().Tabulka_modulu->frameGeometry();
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));

        int shows = 0;
        struct ShowCounter : QObject {
            int *count;
            explicit ShowCounter(int *c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override {
                *count += event->type() == QEvent::Show ? 1 : 0;
                return false;
            }
        } counter(&shows);
        Windows().Tabulka_modulu->installEventFilter(&counter);
        ClickModules();
        Windows().Tabulka_modulu->removeEventFilter(&counter);

        QCOMPARE(shows, 0);
        QVERIFY(QTest::qWaitForWindowActive(Windows().Tabulka_modulu));
        QCOMPARE(Windows().Tabulka_modulu->frameGeometry(), place);
        PressEsc();
    }

    void main_window_stays_usable_while_the_table_is_shown() {
        ClickModules();
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        QVERIFY(Windows().Form1->isEnabled());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // A change of the design goes its usual way while the table stands beside the window.
        const double before = State().Design.mn;
        State().Design.z1 = 25;
        Recalculate(State().Design);
        Windows().Form1->ShowResults();
        QVERIFY(State().Design.mn != before);
        QVERIFY(Windows().Tabulka_modulu->isVisible());

        QTest::keyClick(Windows().Tabulka_modulu, Qt::Key_Escape);
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
        InitDesignState(State().Design);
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
        QVERIFY(OnlyRun(Heading).has_value());
        for (const Expected &expected : texts) {
            const std::optional<PageRun> run = OnlyRun(expected.text);
            QVERIFY2(run.has_value(), qPrintable(expected.text));
            QCOMPARE(run->box.topLeft(), expected.place);
            QCOMPARE(run->pixelSize, 11);
            QVERIFY(!run->bold);
        }
        // "choice" continues the entry above it: it stands under that entry's last word.
        const PageRun second = *OnlyRun(QStringLiteral("Rank 2 - second"));
        const qreal secondWord =
            second.box.left() +
            QFontMetricsF(second.Font()).horizontalAdvance(QStringLiteral("Rank 2 - "));
        QVERIFY(qAbs(OnlyRun(QStringLiteral("choice"))->box.left() - secondWord) <= 1.5);
    }

    void every_module_stands_under_its_rank_heading_and_the_other_rank_reads_dashes() {
        const std::optional<PageRun> heading = OnlyRun(Heading);
        QVERIFY(heading.has_value());
        const QFontMetricsF metrics(heading->Font());
        // The x-extent of each "Rank n" heading word, from the heading's own text.
        std::array<std::pair<qreal, qreal>, 8> columns{};
        int from = 0;
        for (auto &column : columns) {
            from = Heading.indexOf(QLatin1String("Rank"), from);
            column.first = heading->box.left() + metrics.horizontalAdvance(Heading.left(from));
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
                for (const PageRun &run : Runs()) {
                    // An entry stands under its heading when its text lies within the
                    // heading word's extent.
                    if (run.box.top() == y && run.box.left() >= columns[column].first - 1 &&
                        Right(run) <= columns[column].second + 1) {
                        found << run.text;
                    }
                }
                const QString where =
                    QStringLiteral("row %1 column %2").arg(row + 1).arg(column + 1);
                QVERIFY2(found == (expected.isEmpty() ? QStringList() : QStringList{expected}),
                         qPrintable(where + ": " + found.join(QLatin1Char('|'))));
                if (!expected.isEmpty() && expected != QLatin1String("--")) {
                    QVERIFY2(OnlyRun(expected).has_value(), qPrintable(where));
                }
                cells += found.size();
            }
        }
        // 34 modules of Rank 1, 33 of Rank 2, each with a dash in the other rank; nothing else
        // but the heading and the three legend lines.
        QCOMPARE(cells, 2 * (34 + 33));
        QCOMPARE(Runs().size(), cells + 4);
    }

    void frames_never_cover_a_letter_and_no_two_texts_overlap() {
        // The heading is one line whose blanks the separating lines cross, so the ink is taken
        // word by word.
        QList<QRect> inks;
        QStringList words;
        for (const PageRun &run : Runs()) {
            for (const PageWord &word : Words(run)) {
                inks << word.ink;
                words << word.text;
            }
        }
        const QList<QRect> lines = Layout().Lines();
        QCOMPARE(lines.size(), 4 * 4);
        // The lines are painted black where the layout puts them.
        Windows().Tabulka_modulu->show();
        const QImage image = Windows().Tabulka_modulu->Page()->grab().toImage();
        Windows().Tabulka_modulu->hide();
        for (const QRect &line : lines) {
            for (const QPoint corner : {line.topLeft(), line.bottomRight(), line.center()}) {
                QCOMPARE(image.pixelColor(corner), QColor(Qt::black));
            }
        }
        // The 2-pixel frames of the heading band and the body, the 1-pixel ones of the pairs.
        QList<int> widths;
        for (const PageFrame &frame : Layout().Frames()) {
            widths << frame.lineWidth;
        }
        QCOMPARE(widths, (QList<int>{2, 2, 1, 1}));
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
        QVERIFY(OnlyRun(Heading).has_value());
        for (const PageRun &run : Runs()) {
            if (run.box.top() < 37 || run.box.top() > 322) {
                continue;
            }
            const int pair =
                static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), run.box.left()) -
                                 bounds.begin() - 1);
            QVERIFY(pair >= 0 && pair < 4);
            QVERIFY2(Right(run) < bounds[pair + 1], qPrintable(run.text));
        }
    }

    // The two candidates for the estimate, the standard module of each rank at or above the
    // governing module, are marked as the design changes: a ring in the text colour, on the
    // light face and on a dark one, and "candidate" read after their cells' texts. After a
    // failed pass no module is a candidate.
    void the_candidates_for_the_estimate_are_marked_as_the_design_changes() {
        // The start-up design, as its fields show it.
        InitDesignState(State().Design);
        Enter(MainEdit(1), QStringLiteral("20"));
        ClickModules();
        QCOMPARE(Candidates(), (QStringList{"7, candidate", "8, candidate"}));
        QCOMPARE(Windows().Tabulka_modulu->Page()->Marks().size(), 2);
        RingsStandOut();

        Enter(MainEdit(3), QStringLiteral("15"));
        QCOMPARE(MainLabel(14)->text(), QStringLiteral("5.885"));
        QVERIFY(Windows().Tabulka_modulu->isVisible());
        QCOMPARE(Candidates(), (QStringList{"6, candidate", "7, candidate"}));
        RingsStandOut();
        {
            ModalCatcher box;
            Enter(MainEdit(3), QStringLiteral("100"));
            QTRY_COMPARE(box.count(), 1);
        }
        QVERIFY(WaitForMainWindow());
        QCOMPARE(Candidates(), QStringList());
        QVERIFY(Windows().Tabulka_modulu->Page()->Marks().isEmpty());

        Enter(MainEdit(3), QStringLiteral("0"));
        QCOMPARE(Candidates(), (QStringList{"7, candidate", "8, candidate"}));
        // Under a dark palette the rings are as light as the letters.
        QPalette dark = Windows().Tabulka_modulu->Page()->palette();
        dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        Windows().Tabulka_modulu->Page()->setPalette(dark);
        Windows().Tabulka_modulu->Page()->setAutoFillBackground(true);
        RingsStandOut();
        Windows().Tabulka_modulu->Page()->setAutoFillBackground(false);
        Windows().Tabulka_modulu->Page()->setPalette(QPalette());
        PressEsc();
    }

private:
    // The texts of the module table's marked cells, as a reader reads them, in reading order.
    static QStringList Candidates() {
        QStringList marked;
        QAccessibleInterface *page =
            QAccessible::queryAccessibleInterface(Windows().Tabulka_modulu->Page());
        for (int i = 0; i < page->childCount(); ++i) {
            QAccessibleTableInterface *table = page->child(i)->tableInterface();
            for (int r = 0; table != nullptr && r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QString name = table->cellAt(r, c)->text(QAccessible::Name);
                    if (name.contains(QStringLiteral("candidate"))) {
                        marked << name;
                    }
                }
            }
        }
        return marked;
    }

    // Each marked cell's ring is drawn in the letters' colour, at 3:1 or more against the face,
    // and no ring stands where no cell is marked.
    static void RingsStandOut() {
        StaticPage *page = Windows().Tabulka_modulu->Page();
        const QImage image = page->grab().toImage();
        const QColor face = page->palette().color(QPalette::Window);
        const QColor ink = page->palette().color(QPalette::WindowText);
        const auto edge = [&image](const QRect &ring) {
            return image.pixelColor(ring.left(), ring.center().y());
        };
        for (const StaticPage::MarkedCell &mark : page->Marks()) {
            const QRect ring = page->MarkRing(mark);
            QVERIFY(!ring.isEmpty());
            QVERIFY2(ContrastRatio(edge(ring), face) >= 3 && ContrastRatio(edge(ring), ink) < 1.5,
                     qPrintable(edge(ring).name()));
        }
        // The cell below the first candidate holds no mark: its place shows the face.
        StaticPage::MarkedCell unmarked = page->Marks().first();
        unmarked.row += 1;
        QCOMPARE(edge(page->MarkRing(unmarked)), face);
    }
};

GEARMOD_TEST_MAIN(TestModuly)
#include "test_moduly.moc"
