#pragma once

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
// would pass the right edge starts a new line. Tabs before the first text of a line indent it;
// tabs after its last text move on as a typewriter's do.
//
// Tables. A line with a text after the tabs that follow another text (a label, its value and
// its unit, with tabs between) is a row of a table. The rows that follow one another are one
// table; a line of a single text among them (a note on the row above) is written in its place,
// its tabs as tab stops, and the rows after it go on in the same columns. A line without text
// (an empty line) ends the table, and so does Flush. In a table a run of tabs between two texts
// leads to the next column, however many tabs it has: the first texts of the rows (the labels)
// make the first column, left-aligned, each starting where the tabs before it put it; the
// second texts (the values) the next, right-aligned, so that values with the same number of
// decimals have their points one below the other; the third and any further texts (the units)
// columns of their own, left-aligned. Each column is as wide as its widest text, without the blanks
// on the side away from its alignment (a label's trailing blanks, a value's leading ones), and
// three average character widths apart from the next. Tabs after the last text of a row lead
// nowhere. A row whose texts would carry its table past the right edge does not count for the
// widths of the columns after the labels: its texts are written one after another, each in its
// column unless the text before has passed it (then after the gap, or on the next line if the rest
// of the line cannot hold the text), and a text too long for the line goes on at its column's left
// edge. The lines of a table are held until it ends, since its last row may widen a column.
//
// The painter's coordinates start at the top-left corner of the printable area, and its
// device is that area (a QPdfWriter, or a QPrinter painted without full-page mode, is; so is an
// image).
class TextPrinter {
public:
    // `startPage` ends the current page and begins the next one; it says whether it could.
    TextPrinter(QPainter &painter, std::function<bool()> startPage);

    // Writes text. Returns false once a page could not be started: the rest is not written,
    // and every later call fails too.
    bool Write(QStringView text);
    // Writes the text and a line end.
    bool WriteLine(QStringView text);
    // Writes out what is held: the table not ended yet (which ends here) and the start of a
    // line not ended, which the text after it continues. The text is written out whole only
    // once this is called.
    bool Flush();

    // Where the next character goes, on the current page, once what is held is written out.
    QPointF position() const { return {x_, y_}; }
    // Pages begun so far, counting the first.
    int pages() const { return pages_; }
    qreal tabWidth() const { return tabWidth_; }
    // The room between two columns of a table.
    qreal gap() const { return gap_; }

private:
    // The texts of a line between its tabs, and the tabs before the first.
    struct Cells {
        int indent = 0;
        std::vector<QStringView> texts;
    };
    static Cells Split(QStringView line);

    void EndLine();
    void WriteTable();
    void WriteFitting(const Cells &row, const std::vector<qreal> &left,
                      const std::vector<qreal> &right);
    void WriteOverflowing(const Cells &row, const std::vector<qreal> &left);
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
    // The line being written, up to its end, and whether its start is written out already.
    QString line_;
    bool lineStarted_ = false;
    // The lines of the table not ended yet: its rows and the notes among them.
    std::vector<QString> table_;
};

} // namespace gearmod
