#include "ui/label.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>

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

void Label::alignlastword(int offset) {
    auto* label = static_cast<QLabel*>(widget());
    QFont font = label->font();
    font.setWordSpacing(0);
    const QString before = label->text().left(label->text().lastIndexOf(' ') + 1);
    const double start = QFontMetricsF(font).horizontalAdvance(before);
    // The spacing widens each gap between words, however many blanks it holds.
    font.setWordSpacing(1);
    const double pergap = QFontMetricsF(font).horizontalAdvance(before) - start;
    if (pergap <= 0) return;
    font.setWordSpacing(std::max(0.0, (offset - start) / pergap));
    label->setFont(font);
}

} // namespace ui
