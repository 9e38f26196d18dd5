/*
 * Sets a colour into one role of a copy of the widget's palette and applies it; reading takes the
 * Active group.
 */
#include "ui/palette.h"

namespace ui {

void setrole(QWidget& widget, QPalette::ColorRole role, Color color) {
    QPalette palette = widget.palette();
    palette.setColor(role, QColor(color.r, color.g, color.b));
    widget.setPalette(palette);
}

Color role(const QWidget& widget, QPalette::ColorRole role) {
    const QColor c = widget.palette().color(QPalette::Active, role);
    return Color{c.red(), c.green(), c.blue()};
}

} // namespace ui
