#pragma once

#include "engine/Report.h"

#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

class QPainter;

namespace gearmod {

// The printer's text device: a character stream written onto pages.
//
// Lines. A line feed ends a line and a carriage return is ignored, so both "\r\n" and "\n" end
// one. A line end starts a new line at the left edge: one line spacing of the font further down
// after a line with text, the font's height after an empty one. Text too long for the rest of a
// line continues on the next one. A page is started when the next line of text would not fit
// on the current one.
//
// Tabs. A tab moves the print position to the next tab stop, every eight average character
// widths of the painter's font counted from the left edge of the printable area, and a tab that
// would pass the right edge starts a new line.
//
// Tables. WriteTable writes rows of a label, its value and its unit as a table, on lines of
// their own: the labels make the first column, left-aligned, each starting at the tab stop its
// row's indent names; the values the next, right-aligned, so that values with the same number
// of decimals have their points one below the other; the units the last, left-aligned. Each
// column is as wide as its widest text, without the blanks on the side away from its alignment
// (a label's trailing blanks, a value's leading ones), and three average character widths apart
// from the next. A row of one text among them (a heading, a note on the row above, an empty
// line) is written in its place as a line, at its indent, and the rows after it go on in the
// same columns. A row whose texts would carry its table past the right edge does not count for
// the widths of the columns after the labels: its texts are written one after another, each in
// its column unless the text before has passed it (then after the gap, or on the next line if
// the rest of the line cannot hold the text), and a text too long for the line goes on at its
// column's left edge. A row indented past the right edge has no place for its columns: it is
// written as a line, its texts a tab apart.
//
// The painter's coordinates start at the top-left corner of the printable area, and its
// device is that area (a QPdfWriter, or a QPrinter painted without full-page mode, is; so is an
// image).
class TextPrinter {
public:
    // A row of a table: its label at the tab stop `indent`, its value and its unit (empty
    // where there is none); without a value, a row of one text, its label.
    struct Row {
        int indent = 0;
        QString label;
        QString value;
        QString unit;
    };

    // `startPage` ends the current page and begins the next one; it says whether it could.
    TextPrinter(QPainter &painter, std::function<bool()> startPage);

    // Writes text. Returns false once a page could not be started: the rest is not written,
    // and every later call fails too.
    bool Write(QStringView text);
    // Writes the text and a line end.
    bool WriteLine(QStringView text);
    // Writes the rows as one table, from the start of a line (a line begun is ended first).
    bool WriteTable(const std::vector<Row> &rows);
    // Says whether everything written so far could be: the device holds nothing back.
    bool Flush() const { return !failed_; }

    // Where the next character goes, on the current page.
    QPointF position() const { return {x_, y_}; }
    // Pages begun so far, counting the first.
    int pages() const { return pages_; }
    // The room between two columns of a table.
    qreal gap() const { return gap_; }

private:
    // The texts of a row: its label, its value and its unit where it has one.
    static std::vector<QString> Texts(const Row &row);
    void WriteFitting(const Row &row, const std::vector<qreal> &left,
                      const std::vector<qreal> &right);
    void WriteOverflowing(const Row &row, const std::vector<qreal> &left);
    void Stream(QStringView text);
    void NewLine(qreal left = 0);
    void Tab();
    bool WriteText(QStringView text, qreal left = 0);
    bool MakeRoomForLine();
    qsizetype FittingLength(QStringView text, qreal room) const;
    qreal Width(QStringView text) const;

    QPainter &painter_;
    std::function<bool()> startPage_;
    QFontMetricsF metrics_;
    QSizeF page_;
    qreal tabWidth_;
    qreal gap_;
    qreal x_ = 0;
    qreal y_ = 0;
    bool lineHasText_ = false;
    bool failed_ = false;
    int pages_ = 1;
};

// Writes the report on the device, each block a table, its texts in the user's language.
bool WriteReportRows(TextPrinter &device, const Report &report,
                     const ReportTranslator &translate = {});

} // namespace gearmod
