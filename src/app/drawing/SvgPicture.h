#pragma once

#include "app/drawing/PathDrawing.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace gearmod {

// A picture of the program's resources, drawn at the screen's pixel density so that formulas
// stay sharp. It is transparent: only its ink is painted, in the text colour of its palette.
// Unless stretched, the widget takes the size the drawing gives.
//
// A picture is named by its SVG (":/main/Image1.svg") and drawn from the paths that the build
// made of it (":/drawn/main/Image1.drawing", see PathDrawing.h): creating the widget reads only
// the drawing's size, the first paint reads its paths. The program draws no SVG itself: an SVG
// that the build did not compile is an invalid, empty picture. A picture with words is drawn
// in the language of the translation in effect from the drawing the build made of it in that
// language (DrawingResource with a context).
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString &resource, QWidget *parent = nullptr);
    // A picture whose words are marked for translation in context, in the language in effect.
    SvgPicture(const QString &resource, const char *context, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize DrawingSize() const;
    // Whether the picture can be drawn; reads it in full if no paint has yet.
    bool IsValid() const;
    // Paints the picture stretched to bounds, as the widget shows it at any pixel density.
    void Draw(QPainter &painter, const QRectF &bounds) const;

    // The resource of the drawing that the picture is drawn from.
    QString Drawing() const;

    // The resource of the drawing that the build makes of an SVG resource.
    static QString DrawingResource(const QString &svgResource);
    // The same for an SVG whose words are marked for translation in context: the drawing that
    // the build made of it in the language of the translation in effect, the one whose every
    // word reads as QCoreApplication::translate gives it now. The English drawing where the
    // translation leaves the words as they are, or where the build made no drawing with the
    // words that it gives.
    static QString DrawingResource(const QString &svgResource, const char *context);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct FromDrawing {};
    SvgPicture(FromDrawing, const QString &drawing, QWidget *parent);
    void Load() const;

    QString drawingResource_;
    bool compiled_ = false;
    QSize size_;
    mutable bool loaded_ = false;
    mutable std::optional<PathDrawing> drawing_;
    QPixmap cache_;
    QColor cacheInk_;
};

} // namespace gearmod
