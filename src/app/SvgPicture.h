#pragma once

#include <QPixmap>
#include <QWidget>

class QSvgRenderer;

// A picture of the program's resources, drawn from its SVG at the screen's pixel density so
// that formulas stay sharp. It is transparent: only its ink is painted. Unless stretched, the
// widget takes the size the drawing gives.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString &resource, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize DrawingSize() const;
    bool IsValid() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *renderer_;
    QPixmap cache_;
};
