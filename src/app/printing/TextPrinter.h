#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <QStringView>

#include <functional>

class QPainter;

namespace gearmod {

// The printer's text device: a character stream written onto pages. A tab moves the print
// position to the next tab stop, every eight average character widths of the painter's font
// counted from the left edge of the printable area, and a tab that would pass the right edge
// starts a new line. A line end starts a new line at the left edge: one line spacing of the
// font further down after a line with text, the font's height after an empty one. Text too
// long for the rest of a line continues on the next one. A page is started when the next
// line of text would not fit on the current one.
//
// The painter's coordinates start at the top-left corner of the printable area, and its
// device is that area (a QPdfWriter, or a QPrinter painted without full-page mode, is; so is an
// image).
class TextPrinter {
public:
    // `startPage` ends the current page and begins the next one; it says whether it could.
    TextPrinter(QPainter &painter, std::function<bool()> startPage);

    // Writes text; a line feed is a line end and a carriage return is ignored, so both
    // "\r\n" and "\n" end a line. Returns false once a page could not be started: the rest
    // is not written, and every later call fails too.
    bool Write(QStringView text);
    // Writes the text and a line end.
    bool WriteLine(QStringView text);

    // Where the next character goes, on the current page.
    QPointF position() const { return {x_, y_}; }
    // Pages begun so far, counting the first.
    int pages() const { return pages_; }
    qreal tabWidth() const { return tabWidth_; }

private:
    void NewLine();
    void Tab();
    bool WriteText(QStringView text);
    bool MakeRoomForLine();
    qsizetype FittingLength(QStringView text, qreal room) const;

    QPainter &painter_;
    std::function<bool()> startPage_;
    QFontMetricsF metrics_;
    QSizeF page_;
    qreal tabWidth_;
    qreal x_ = 0;
    qreal y_ = 0;
    bool lineHasText_ = false;
    bool failed_ = false;
    int pages_ = 1;
};

} // namespace gearmod
