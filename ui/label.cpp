#include "ui/label.h"

#include <QLabel>

namespace ui {

Label::Label(Container& parent, const std::string& caption)
    : Control(new QLabel(QString::fromStdString(caption), parent.area())) {
    // Captions such as "GA popul <100" are plain text, never markup.
    static_cast<QLabel*>(widget())->setTextFormat(Qt::PlainText);
}

std::string Label::caption() const {
    return static_cast<QLabel*>(widget())->text().toStdString();
}

void Label::setcaption(const std::string& caption) {
    static_cast<QLabel*>(widget())->setText(QString::fromStdString(caption));
}

} // namespace ui
