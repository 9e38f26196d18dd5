// The filter text of a file dialog ("description|pattern|...") as the name
// filters of Qt's file dialog ("description (pattern)").
#pragma once

#include <QStringList>
#include <string>

namespace ui {

// Several patterns of one entry are separated by ';' and become blank-separated;
// "*.*" means every file, also one without a '.'. A description without a
// pattern is dropped.
QStringList qtfilters(const std::string& filter);

} // namespace ui
