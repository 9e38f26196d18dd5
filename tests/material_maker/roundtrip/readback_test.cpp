// A material file the maker writes, read back by the analysis program's reader.
#include <gtest/gtest.h>

#include "../core/tempfolder.h"
#include "material_maker/materifile.h"
#include "model/materi.h"
#include "model/slots.h"

namespace {

TEST(materireadback, AnalysisReaderTakesTheWrittenConstants) {
    tempfolder tmp;
    const std::string sources[MATERI_SOURCES] = {"10.5",   "21.0465", "10.60228", "0.21244",
                                                 "6.7546", "1.0355",  "1.5685",   "1.54"};
    ASSERT_EQ("", writematerifile(tmp.path() + "sin.mf", sources));

    initglobals();
    pardir = tmp.path();
    datasets[0].lamda = 1.54;
    layer& e = models[0].inlay[0];
    e.materi = "sin.mf";
    e.dens = 2.0;
    e.mag = 3.0;
    ASSERT_EQ(MATERI_OK, readmateri(0, 0));
    // The file holds four decimals of each value.
    EXPECT_DOUBLE_EQ(21.0465, e.aw);
    EXPECT_DOUBLE_EQ(10.6023, e.f1);
    EXPECT_DOUBLE_EQ(0.2124, e.f2);
    EXPECT_DOUBLE_EQ(6.7546, e.bc);
    EXPECT_DOUBLE_EQ(1.0355, e.sabs);
    EXPECT_EQ(0, e.mag);
}

} // namespace
