#include "ui/testmode.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Before the application object exists, or Qt picks the desktop's platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::testmode::start();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
