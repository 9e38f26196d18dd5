// Whether a control's texts read dark on their light background.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

// Pixels of area in widget clearly darker than a light background: the strokes of text.
inline int darkpixels(QWidget& widget, const QRect& area) {
    QApplication::processEvents();
    const QImage image = widget.grab(area).toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 110) ++n;
    return n;
}
