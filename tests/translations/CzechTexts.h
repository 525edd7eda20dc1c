#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>
#include <QXmlStreamReader>

#include <utility>

namespace gearmod {

// The program's English texts that the Czech translation, as its .ts file holds it, renders
// otherwise: what a window, a box, a print or a reader must not show or say in Czech. A shown
// text holds one of them where the source's words stand in it as the source has them, its
// places (%1 …) standing for any words and its accelerator marks left out. A source that the
// Czech keeps in one of its translations (a symbol such as "KHbeta", a name) does not count,
// nor one with too few letters to tell English from Czech ("%1 mm").
class CzechTranslation {
public:
    explicit CzechTranslation(const QString &tsFile) {
        QFile file(tsFile);
        if (!file.open(QIODevice::ReadOnly)) {
            error_ = QStringLiteral("cannot read %1: %2").arg(tsFile, file.errorString());
            return;
        }
        QList<std::pair<QString, QStringList>> messages;
        QXmlStreamReader xml(&file);
        QString source;
        QStringList translations;
        bool gone = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"message") {
                source.clear();
                translations.clear();
                gone = false;
            } else if (xml.isStartElement() && xml.name() == u"source") {
                source = Text(xml);
            } else if (xml.isStartElement() && xml.name() == u"translation") {
                const QStringView type = xml.attributes().value(QStringLiteral("type"));
                gone = type == u"vanished" || type == u"obsolete";
                // A plural's forms stand in elements of their own.
                QStringList forms;
                const QString text = Text(xml, &forms);
                for (const QString &form : forms + QStringList{text}) {
                    if (!form.trimmed().isEmpty()) {
                        translations.append(form);
                    }
                }
            } else if (xml.isEndElement() && xml.name() == u"message" && !gone) {
                messages.append({source, translations});
            }
        }
        if (xml.hasError()) {
            error_ = QStringLiteral("%1: %2").arg(tsFile, xml.errorString());
            return;
        }
        // Every Czech text, to tell the sources that Czech keeps.
        QString czech;
        QSet<QString> kept;
        for (const auto &[english, czechTexts] : messages) {
            for (const QString &text : czechTexts) {
                czech += Plain(text) + QLatin1Char('\n');
                if (Plain(text) == Plain(english)) {
                    kept.insert(Plain(english));
                }
            }
        }
        QSet<QString> seen;
        for (const auto &[english, czechTexts] : messages) {
            const QString plain = Plain(english);
            if (czechTexts.isEmpty() || kept.contains(plain) || seen.contains(plain)) {
                continue;
            }
            seen.insert(plain);
            const QRegularExpression pattern = Pattern(plain);
            if (pattern.pattern().isEmpty() || pattern.match(czech).hasMatch()) {
                continue;
            }
            sources_.append({plain, pattern});
        }
        if (sources_.isEmpty()) {
            error_ = QStringLiteral("%1 translates none of the program's texts").arg(tsFile);
        }
    }

    // What went wrong in reading the file; empty when it was read and translates texts.
    QString Error() const { return error_; }
    // How many English texts the translation renders otherwise.
    qsizetype Count() const { return sources_.size(); }

    // The English texts of the program that a shown text holds.
    QStringList EnglishIn(const QString &shown) const {
        const QString plain = Plain(shown);
        QStringList found;
        for (const Source &source : sources_) {
            if (source.pattern.match(plain).hasMatch()) {
                found.append(source.text);
            }
        }
        return found;
    }

    // The English texts of the program that any of the shown texts holds, each named with the
    // shown text: empty when all of them are Czech.
    QStringList EnglishIn(const QStringList &shown) const {
        QStringList found;
        for (const QString &text : shown) {
            for (const QString &english : EnglishIn(text)) {
                found.append(QStringLiteral("\"%1\" in \"%2\"").arg(english, text));
            }
        }
        return found;
    }

    // A text as it is seen or heard: without the marks of accelerators, its blanks and line
    // ends single blanks.
    static QString Plain(QString text) {
        static const QRegularExpression accelerator(QStringLiteral("&(?=[^&\\s])"));
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(accelerator);
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text.simplified();
    }

private:
    // The text of the element just begun, to its end, as lupdate writes it: control characters
    // (the line ends of a box's two lines) as elements of their own, <byte value="xd"/>. The
    // texts of the forms of a plural go to `forms`.
    static QString Text(QXmlStreamReader &xml, QStringList *forms = nullptr) {
        const QString element = xml.name().toString();
        QString text;
        QString *into = &text;
        QString form;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters()) {
                *into += xml.text();
            } else if (xml.isStartElement() && xml.name() == u"byte") {
                bool ok = false;
                const uint code =
                    xml.attributes().value(QStringLiteral("value")).mid(1).toUInt(&ok, 16);
                if (ok) {
                    *into += QChar(static_cast<char16_t>(code));
                }
            } else if (xml.isStartElement() && xml.name() == u"numerusform") {
                form.clear();
                into = &form;
            } else if (xml.isEndElement() && xml.name() == u"numerusform") {
                if (forms != nullptr) {
                    forms->append(form);
                }
                into = &text;
            } else if (xml.isEndElement() && xml.name() == element) {
                break;
            }
        }
        return text;
    }

    struct Source {
        QString text;
        QRegularExpression pattern;
    };

    // A source's words as a pattern: its places match any words, and where it starts or ends
    // with a letter or a digit, the words around it in a shown text must not go on it. Empty
    // where the source has no word of three letters outside its places.
    static QRegularExpression Pattern(const QString &source) {
        static const QRegularExpression place(QStringLiteral("%L?\\d"));
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        QStringList pieces = source.split(place);
        while (!pieces.isEmpty() && pieces.first().trimmed().isEmpty()) {
            pieces.removeFirst();
        }
        while (!pieces.isEmpty() && pieces.last().trimmed().isEmpty()) {
            pieces.removeLast();
        }
        if (!word.match(pieces.join(QString())).hasMatch()) {
            return QRegularExpression();
        }
        QStringList escaped;
        for (const QString &piece : pieces) {
            escaped.append(QRegularExpression::escape(piece));
        }
        const QString inner = escaped.join(QStringLiteral(".+?"));
        const auto wordy = [](QChar c) { return c.isLetterOrNumber(); };
        const QString before =
            wordy(pieces.first().front()) ? QStringLiteral("(?<![\\w])") : QString();
        const QString after = wordy(pieces.last().back()) ? QStringLiteral("(?![\\w])") : QString();
        return QRegularExpression(before + inner + after,
                                  QRegularExpression::UseUnicodePropertiesOption);
    }

    QList<Source> sources_;
    QString error_;
};

// The translation of the program into Czech, read from the tree once.
inline const CzechTranslation &Czech() {
    static const CzechTranslation translation(QStringLiteral(GEARMOD_CZECH_TS));
    return translation;
}

// Every text that a window shows or tells a reader: its title, its controls' texts, tooltips and
// What's This, rich texts as they read, and the names and descriptions that a reader is given.
inline QStringList WindowTexts(const QWidget *window) {
    QStringList texts{window->windowTitle()};
    const auto readable = [](const QString &text) {
        return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                         : text;
    };
    QList<const QWidget *> widgets{window};
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child->window() == window) { // not the windows that it owns
            widgets.append(child);
        }
    }
    for (const QWidget *widget : widgets) {
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            texts.append(readable(label->text()));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            texts.append(button->text());
        } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
            texts.append(group->title());
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            texts.append(edit->placeholderText());
        }
        texts << readable(widget->toolTip()) << readable(widget->whatsThis());
        if (QAccessibleInterface *face =
                QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget))) {
            texts << face->text(QAccessible::Name) << face->text(QAccessible::Description);
        }
    }
    texts.removeAll(QString());
    return texts;
}

// Numbers keep the decimal point in Czech: the shown texts with a number in them written with a
// decimal comma ("6,730"; "tab. 3,4,5" is a list).
inline QStringList DecimalCommas(const QStringList &shown) {
    static const QRegularExpression comma(QStringLiteral("(?<![\\d,])\\d+,\\d+(?![\\d,])"));
    QStringList found;
    for (const QString &text : shown) {
        if (comma.match(text).hasMatch()) {
            found.append(text);
        }
    }
    return found;
}

} // namespace gearmod
