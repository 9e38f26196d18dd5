#include "ui/edit.h"

#include "ui/palette.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// What the line keeps clear on either side of its text, inside its text margins.
constexpr int LINE_MARGIN = 2;
// The smallest font a fitted line narrows to, still readable.
constexpr double MIN_FIT_POINTS = 6;

// The pixels the line draws its text in at its present width.
int textroom(const QLineEdit& line) {
    QStyleOptionFrame frame;
    frame.initFrom(&line);
    frame.lineWidth = line.hasFrame()
                          ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &line)
                          : 0;
    const QMargins margins = line.textMargins();
    return line.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &line).width() -
           margins.left() - margins.right() - 2 * LINE_MARGIN;
}

} // namespace

Edit::Edit(Container& parent, const std::string& text) : Control(new QLineEdit(parent.area())) {
    settext(text);
}

QLineEdit* Edit::line() const {
    return static_cast<QLineEdit*>(widget());
}

std::string Edit::text() const {
    return line()->text().toStdString();
}

void Edit::settext(const std::string& text) {
    line()->setText(QString::fromStdString(text));
    // Long paths show their start, as a freshly written status line should.
    line()->setCursorPosition(0);
    applystate();
}

int Edit::widthfor(const std::string& text) const {
    const QFontMetricsF metrics(line()->font());
    // The text, the cursor after it, and the ink of glyphs that reaches past their advance.
    const double need = metrics.horizontalAdvance(QString::fromStdString(text)) + 1 +
                        std::max(0.0, -metrics.minLeftBearing()) +
                        std::max(0.0, -metrics.minRightBearing());
    return line()->width() - textroom(*line()) + static_cast<int>(std::ceil(need));
}

void Edit::fitfont(const std::string& text) {
    QFont font = line()->font();
    while (widthfor(text) > line()->width() && font.pointSizeF() > MIN_FIT_POINTS) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        line()->setFont(font);
    }
}

void Edit::setreadonly(bool readonly) {
    readonly_ = readonly;
    applystate();
}
bool Edit::readonly() const {
    return line()->isReadOnly();
}

void Edit::setstatusline(bool statusline) {
    statusline_ = statusline;
    line()->setFocusPolicy(statusline ? Qt::ClickFocus : Qt::StrongFocus);
    applystate();
}
bool Edit::statusline() const {
    return statusline_;
}

void Edit::applystate() {
    line()->setReadOnly(readonly_ || statusline_);
    line()->setToolTip(line()->isReadOnly() ? line()->text() : QString());
}

void Edit::setcolor(Color background) {
    setrole(*line(), QPalette::Base, background);
}
Color Edit::color() const {
    return role(*line(), QPalette::Base);
}

void Edit::setfontcolor(Color text) {
    setrole(*line(), QPalette::Text, text);
}
Color Edit::fontcolor() const {
    return role(*line(), QPalette::Text);
}

} // namespace ui
