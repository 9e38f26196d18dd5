/*
 * Application constructor; the numeric locale is reset after QApplication's setup.
 */
#include "ui/application.h"

#include <clocale>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace ui
