// Tests that read the small tables of tests/fixtures/material_maker/.
#pragma once

#include <gtest/gtest.h>

#include "material_maker/atomtable.h"
#include "material_maker/tablefiles.h"

inline const std::string FIXTURE_TABLES = TOLMO_FIXTURES "material_maker/";

class fixturetables : public ::testing::Test {
  protected:
    void SetUp() override {
        tabledir = FIXTURE_TABLES;
        ASSERT_EQ(0, readatom());
    }
};
