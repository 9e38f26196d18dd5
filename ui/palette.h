// Colour roles of a widget, in every colour group, so that a disabled or
// inactive control keeps the colour its window gave it.
#pragma once

#include "ui/color.h"

#include <QPalette>
#include <QWidget>

namespace ui {

void setrole(QWidget& widget, QPalette::ColorRole role, Color color);
Color role(const QWidget& widget, QPalette::ColorRole role);

} // namespace ui
