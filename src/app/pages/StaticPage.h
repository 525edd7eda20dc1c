#pragma once

#include "app/pages/PageLayout.h"

#include <QWidget>

class QPainter;

namespace gearmod {

// The painted page of a static window: one widget that draws the runs of text, the frames and
// the fraction bars of its layout with QPainter at the device's pixel ratio. Assistive
// technology reads it through an accessible interface of its own: a pane of the page's parts
// as they are read (PageLayout::Reading), each block of lines a static text with a text
// interface whose letters stand where they are drawn, each table a table of cells.
//
// A page with tables takes the focus, and the keyboard moves through them: Tab goes from the page
// to each table in reading order and back to the page, the arrow keys move the current cell of
// the table, Home and End to the first and last cell of its row, Page Up and Page Down to the
// first and last of its column, Ctrl+Home and Ctrl+End to the first and last cell of the table;
// a click on a cell makes it the current one.
// The current cell is the focused and selected cell of its table for assistive technology, and
// a frame in the palette's highlight marks the table and the cell while the page has the focus;
// on a page that scrolls, both are kept in view. Every other key goes to the window.
class StaticPage : public QWidget {
    Q_OBJECT
public:
    StaticPage(QWidget *window, PageLayout layout);
    const PageLayout &Layout() const { return layout_; }

    // The table the keyboard is in (its index among the layout's tables; -1: none, the page as
    // a whole) and its current cell.
    int CurrentTable() const { return table_; }
    int CurrentRow() const { return row_; }
    int CurrentColumn() const { return column_; }
    // Where a cell of a table, and a table, stand on the page; a cell with nothing in it stands
    // where its row and column cross.
    QRect CellBox(int table, int row, int column) const;
    QRect TableBox(int table) const;
    // The frames that mark the current table and its cell while the page has the focus.
    static constexpr int TableMarkWidth = 2;
    // How far the marks stand out on the page's face, as every focus indicator does: the
    // palette's highlight, or the colour nearest to it that stands out by as much.
    static constexpr double FocusContrast = 3;
    QRect TableMark() const;
    QRect CellMark() const;
    // A cell of a table of the page marked out: a ring in the text colour around its text, and
    // a word that a reader hears after the cell's text ("8, candidate").
    struct MarkedCell {
        int table = 0;
        int row = 0;
        int column = 0;
        QString word;
        bool operator==(const MarkedCell &) const = default;
    };
    // The cells marked; those whose mark comes or goes are painted anew and their names told
    // to assistive technology as changed.
    void SetMarks(const QList<MarkedCell> &marks);
    const QList<MarkedCell> &Marks() const { return marks_; }
    // The word of a marked cell, or an empty text.
    QString MarkOf(int table, int row, int column) const;
    // Where the ring of a mark is painted, in the page's coordinates.
    QRect MarkRing(const MarkedCell &mark) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Makes a cell current (table -1: the page), keeps it in view and tells assistive
    // technology.
    void MoveTo(int table, int row, int column);
    void ShowCurrent();
    void TellCurrent();
    void PaintRuns(QPainter &painter, const QRect &dirty) const;
    void TellNameChanged(const MarkedCell &mark);

    PageLayout layout_;
    int table_ = -1;
    int row_ = 0;
    int column_ = 0;
    QList<MarkedCell> marks_;
};

} // namespace gearmod
