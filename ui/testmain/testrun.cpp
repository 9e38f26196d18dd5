#include "ui/testmain/testrun.h"

#include "ui/application.h"
#include "ui/testmode.h"

#include <gtest/gtest.h>

int runwindowtests(int argc, char** argv) {
    // Before the application object exists, or Qt picks the desktop's platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application application(argc, argv);
    ui::testmode::start();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
