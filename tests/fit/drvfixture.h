// The fixture of the driver tests.
#pragma once

#include "drvfilm.h"

#include <gtest/gtest.h>

// Every test starts from fresh globals.
class drvfixture : public ::testing::Test {
  protected:
    void SetUp() override { freshglobals(); }
};
