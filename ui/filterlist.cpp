/*
 * Turns a dialog's filter text into Qt name filters by walking its '|'-separated parts two at a
 * time.
 */
#include "ui/filterlist.h"

namespace ui {

QStringList qtfilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // The i + 1 bound drops an unpaired last part: "a|*.x|b" gives only "a (*.x)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        entries << parts[i].trimmed() + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return entries;
}

} // namespace ui
