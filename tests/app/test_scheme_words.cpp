#include "TestMain.h"
#include "TestProgram.h"
#include "app/drawing/PathDrawing.h"
#include "app/drawing/SvgPicture.h"
#include "app/tables/Schemata.h"
#include "engine/Global.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <optional>

using namespace gearmod;

namespace {

const QString SchemeSvg = QStringLiteral(":/schemata/scheme.svg");
const char *const Context = "gearmod::TPudorysne_schema";
const QString EnglishDrawing = QStringLiteral(":/drawn/schemata/scheme.drawing");
const QString CzechDrawing = QStringLiteral(":/drawn/i18n/cs/schemata/scheme.drawing");

// A translation of the picker's texts that gives the words it is told and nothing else.
class WordsTranslator : public QTranslator {
public:
    explicit WordsTranslator(QHash<QByteArray, QString> words) : words_(std::move(words)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override {
        return QByteArray(context) == Context ? words_.value(QByteArray(source)) : QString();
    }

private:
    QHash<QByteArray, QString> words_;
};

// The translation of a row: none, the program's own Czech as the build embeds it, or words.
std::unique_ptr<QTranslator> Translation(const QString &kind) {
    if (kind == QLatin1String("English")) {
        return nullptr;
    }
    if (kind == QLatin1String("the program's Czech")) {
        auto czech = std::make_unique<QTranslator>();
        return czech->load(QStringLiteral(":/i18n/gearmod_cs.qm")) ? std::move(czech) : nullptr;
    }
    QHash<QByteArray, QString> words;
    for (const QString &pair : kind.split(QLatin1Char(','))) {
        const QStringList both = pair.split(QLatin1Char('='));
        words.insert(both.first().trimmed().toUtf8(), both.last().trimmed());
    }
    return std::make_unique<WordsTranslator>(words);
}

// The scheme's SVG with each of its words as the translation in effect gives it.
QByteArray SvgInEffect() {
    QFile file(SchemeSvg);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray svg = file.readAll();
    for (const char *word : {"Ball", "Roller", "Bearing"}) {
        const QByteArray text = '>' + QByteArray(word) + "</text>";
        svg.replace(text, '>' + QCoreApplication::translate(Context, word).toUtf8() + "</text>");
    }
    return svg;
}

template <typename Draw> QImage Render(QSize size, Draw draw) {
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// The largest difference of the alpha of one pixel of two images, 0..255.
int LargestDifference(const QImage &a, const QImage &b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(largest, std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
        }
    }
    return largest;
}

// Every drawing the build made of the scheme: the English one and one for each language.
QStringList SchemeDrawings() {
    QStringList drawings{EnglishDrawing};
    const QDir languages(QStringLiteral(":/drawn/i18n"));
    for (const QString &language : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        drawings << languages.filePath(language + QStringLiteral("/schemata/scheme.drawing"));
    }
    return drawings;
}

} // namespace

// The words of the scheme drawing are in the language of the translation in effect: the
// picker shows the drawing that the build made with the words that the translation gives, and
// the English one where it gives them no other text or where the build made none with its words.
class SchemeWordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QResource(CzechDrawing).isValid()); }
    void init() { InitDesignState(State().Design); }
    void cleanup() {
        DestroyWindows();
        if (translator_) {
            QCoreApplication::removeTranslator(translator_.get());
            translator_.reset();
        }
    }

    void the_picker_draws_the_words_of_the_translation_data() {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QStringList>("words"); // what the drawing reads, by its lines
        QTest::newRow("English") << QStringLiteral("English") << EnglishDrawing
                                 << QStringList{QStringLiteral("Ball"), QStringLiteral("Bearing"),
                                                QStringLiteral("Roller"),
                                                QStringLiteral("Bearing")};
        QTest::newRow("Czech") << QStringLiteral("the program's Czech") << CzechDrawing
                               << QStringList{
                                      QStringLiteral("Kuličkové"), QStringLiteral("ložisko"),
                                      QStringLiteral("Válečkové"), QStringLiteral("ložisko")};
    }
    // The window as the user opens it: its drawing is made at the first showing.
    void the_picker_draws_the_words_of_the_translation() {
        QFETCH(QString, translation);
        QFETCH(QString, drawing);
        QFETCH(QStringList, words);
        QVERIFY(Translate(translation));
        const QStringList sources{QStringLiteral("Ball"), QStringLiteral("Bearing"),
                                  QStringLiteral("Roller"), QStringLiteral("Bearing")};
        for (qsizetype i = 0; i < words.size(); ++i) {
            QCOMPARE(QCoreApplication::translate(Context, sources[i].toUtf8().constData()),
                     words[i]);
        }
        CreateWindows();
        TPudorysne_schema *picker = Windows().Pudorysne_schema;
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        auto *picture = picker->findChild<SvgPicture *>(QStringLiteral("Image1"));
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->Drawing(), drawing);
        QVERIFY(picture->IsValid());

        // What it draws is what the SVG renderer draws of the SVG with those words.
        QSvgRenderer renderer(SvgInEffect());
        QVERIFY(renderer.isValid());
        QCOMPARE(picture->DrawingSize(), renderer.defaultSize());
        const QSize size = picture->DrawingSize();
        const QImage shown = Render(size, [&](QPainter &p, QRectF at) { picture->Draw(p, at); });
        const QImage svg = Render(size, [&](QPainter &p, QRectF at) { renderer.render(&p, at); });
        QVERIFY2(LargestDifference(shown, svg) <= 64,
                 qPrintable(QString::number(LargestDifference(shown, svg))));
        // And the widget shows it: its pixels differ from the English drawing's where the
        // words differ, and only there.
        const QImage english =
            Render(size, [&](QPainter &p, QRectF at) { SvgPicture(SchemeSvg).Draw(p, at); });
        const int apart = LargestDifference(shown, english);
        QVERIFY2(drawing == EnglishDrawing ? apart == 0 : apart > 128,
                 qPrintable(QString::number(apart)));
    }

    // The drawing is chosen by its words: the one whose every word reads as the translation
    // gives it, whichever translation that is.
    void the_drawing_is_the_one_with_the_words_of_the_translation_data() {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("drawing");
        // clang-format off
        QTest::newRow("none") << QStringLiteral("English") << EnglishDrawing;
        QTest::newRow("the program's Czech") << QStringLiteral("the program's Czech") << CzechDrawing;
        QTest::newRow("the same words, from elsewhere")
            << QStringLiteral("Ball=Kuličkové, Roller=Válečkové, Bearing=ložisko") << CzechDrawing;
        QTest::newRow("one word left English")
            << QStringLiteral("Ball=Kuličkové, Roller=Válečkové") << EnglishDrawing;
        QTest::newRow("one word other")
            << QStringLiteral("Ball=Kuličkové, Roller=Válcové, Bearing=ložisko") << EnglishDrawing;
        QTest::newRow("words no drawing has")
            << QStringLiteral("Ball=Kugel, Roller=Rolle, Bearing=Lager") << EnglishDrawing;
        QTest::newRow("a number translated")
            << QStringLiteral("Ball=Kuličkové, Roller=Válečkové, Bearing=ložisko, 1=I")
            << EnglishDrawing;
        // clang-format on
    }
    void the_drawing_is_the_one_with_the_words_of_the_translation() {
        QFETCH(QString, translation);
        QFETCH(QString, drawing);
        QVERIFY(Translate(translation));
        QCOMPARE(SvgPicture::DrawingResource(SchemeSvg, Context), drawing);
        QCOMPARE(SvgPicture(SchemeSvg, Context).Drawing(), drawing);
        // A picture without words takes no translation.
        QCOMPARE(SvgPicture(SchemeSvg).Drawing(), EnglishDrawing);
    }

    // In every language the words stand inside the drawing and clear of its lines by at least
    // a pixel: the glyphs, filled, share no pixel with the lines stroked a pixel wider on each
    // side.
    void the_words_stand_clear_of_the_lines_data() {
        QTest::addColumn<QString>("drawing");
        for (const QString &drawing : SchemeDrawings()) {
            QTest::newRow(qPrintable(drawing)) << drawing;
        }
    }
    void the_words_stand_clear_of_the_lines() {
        QFETCH(QString, drawing);
        const std::optional<PathDrawing> read =
            PathDrawing::Read(QResource(drawing).uncompressedData());
        QVERIFY(read.has_value());
        PathDrawing glyphs;
        PathDrawing lines;
        glyphs.size = lines.size = read->size;
        QRectF inked;
        for (const PathDrawing::Item &item : read->items) {
            PathDrawing::Style style = read->styles[item.style];
            if (style.pen.style() == Qt::NoPen) {
                glyphs.Append(style, item.path);
                inked |= style.transform.map(item.path).boundingRect();
            } else {
                style.pen.setWidthF(style.pen.widthF() + 2);
                style.pen.setStyle(Qt::SolidLine);
                lines.Append(style, item.path);
            }
        }
        QVERIFY(!glyphs.items.isEmpty() && !lines.items.isEmpty());
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(read->size)).contains(inked),
                 qPrintable(QStringLiteral("the words' ink spans %1,%2 to %3,%4")
                                .arg(inked.left())
                                .arg(inked.top())
                                .arg(inked.right())
                                .arg(inked.bottom())));
        const QImage a = Render(read->size, [&](QPainter &p, QRectF at) { glyphs.Paint(p, at); });
        const QImage b = Render(read->size, [&](QPainter &p, QRectF at) { lines.Paint(p, at); });
        QStringList touching;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (qAlpha(a.pixel(x, y)) > 0 && qAlpha(b.pixel(x, y)) > 0) {
                    touching << QStringLiteral("%1,%2").arg(x / 2.0).arg(y / 2.0);
                }
            }
        }
        QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QLatin1Char(' '))));
    }

private:
    // Puts the translation of a row in effect; false where it cannot be had.
    bool Translate(const QString &kind) {
        translator_ = Translation(kind);
        if (kind == QLatin1String("English")) {
            return true;
        }
        return translator_ != nullptr && QCoreApplication::installTranslator(translator_.get());
    }

    std::unique_ptr<QTranslator> translator_;
};

GEARMOD_TEST_MAIN(SchemeWordsTest)
#include "test_scheme_words.moc"
