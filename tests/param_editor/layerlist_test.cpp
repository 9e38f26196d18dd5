// The type check and the row operations of the layer list.
#include "param_editor/layerlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editor;

// A model of n single layers named m1 .. mn.
std::unique_ptr<model> singles(int n) {
    auto m = std::make_unique<model>();
    m->nlay = n;
    for (int i = 0; i < n; ++i) {
        m->inlay[i].typ = "S";
        m->inlay[i].materi = "m" + std::to_string(i + 1);
    }
    return m;
}

// Only the first nlay entries are listed, so a comparison checks both the count and the order.
std::vector<std::string> names(const model& m) {
    std::vector<std::string> v;
    for (int i = 0; i < m.nlay; ++i)
        v.push_back(m.inlay[i].materi);
    return v;
}

using strings = std::vector<std::string>;

// Rows are 1-based. inslay a repeats entry a after itself, and a = nlay + 1 appends an empty
// entry; dellay removes entry a; copylay a b puts a copy of entry a at row b. An inserted or
// destination row beyond nlay + 1 and a deleted row beyond nlay are ignored with result 0, while a
// row below 1 or a source above nlay returns 1 with a message.
TEST(layerlist, RowOperationsOnFiveEntries) {
    enum Op { INS, DEL, COPY };
    const struct {
        Op op;
        int a, b;
        strings after;
        int result;
        const char* msg;
    } cases[] = {
        {INS, 3, 0, {"m1", "m2", "m3", "m3", "m4", "m5"}, 0, ""},
        {INS, 1, 0, {"m1", "m1", "m2", "m3", "m4", "m5"}, 0, ""},
        {INS, 6, 0, {"m1", "m2", "m3", "m4", "m5", ""}, 0, ""},
        {INS, 7, 0, {"m1", "m2", "m3", "m4", "m5"}, 0, ""},
        {INS, 0, 0, {"m1", "m2", "m3", "m4", "m5"}, 1, "--->Error: Layer No. 0 below 1"},
        {INS, -3, 0, {"m1", "m2", "m3", "m4", "m5"}, 1, "--->Error: Layer No. -3 below 1"},
        {DEL, 2, 0, {"m1", "m3", "m4", "m5"}, 0, ""},
        {DEL, 5, 0, {"m1", "m2", "m3", "m4"}, 0, ""},
        {DEL, 6, 0, {"m1", "m2", "m3", "m4", "m5"}, 0, ""},
        {DEL, 0, 0, {"m1", "m2", "m3", "m4", "m5"}, 1, "--->Error: Layer No. 0 below 1"},
        {COPY, 4, 2, {"m1", "m4", "m2", "m3", "m4", "m5"}, 0, ""},
        {COPY, 2, 4, {"m1", "m2", "m3", "m2", "m4", "m5"}, 0, ""},
        {COPY, 2, 6, {"m1", "m2", "m3", "m4", "m5", "m2"}, 0, ""},
        {COPY, 2, 7, {"m1", "m2", "m3", "m4", "m5"}, 0, ""},
        {COPY, 6, 2, {"m1", "m2", "m3", "m4", "m5"}, 1, "--->Error: Layer No. 6 above NLAY 5"},
        {COPY, 0, 2, {"m1", "m2", "m3", "m4", "m5"}, 1, "--->Error: Layer No. 0 below 1"},
        {COPY, 2, 0, {"m1", "m2", "m3", "m4", "m5"}, 1, "--->Error: Destination 0 below 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        auto m = singles(5);
        char msg[MSG_LEN] = "";
        const int r = c.op == INS   ? inslay(*m, c.a, msg)
                      : c.op == DEL ? dellay(*m, c.a, msg)
                                    : copylay(*m, c.a, c.b, msg);
        EXPECT_EQ(c.result, r);
        EXPECT_STREQ(c.msg, msg);
        EXPECT_EQ(c.after, names(*m));
        // The place freed by a deletion is empty.
        if (c.op == DEL && r == 0 && m->nlay == 4) {
            EXPECT_EQ("", m->inlay[4].materi);
        }
    }
}

// On an empty model dellay 1 is past the end and returns 0, but row 0 still errors. On a full
// model inslay at 200 or 201 and copylay are refused with 1, while inslay at 202, past nlay + 1,
// is ignored with 0 and the last entry stays m200.
TEST(layerlist, EmptyAndFullModelsRefuseWhatDoesNotFit) {
    char msg[MSG_LEN] = "";
    auto empty = singles(0);
    EXPECT_EQ(0, dellay(*empty, 1, msg));
    EXPECT_EQ(1, dellay(*empty, 0, msg));
    EXPECT_EQ(0, empty->nlay);

    auto full = singles(MAX_LAY);
    EXPECT_EQ(1, inslay(*full, 200, msg));
    EXPECT_STREQ("--->Error 201 layers, MAX_LAY is 200", msg);
    EXPECT_EQ(1, inslay(*full, 201, msg));
    EXPECT_EQ(1, copylay(*full, 1, 1, msg));
    EXPECT_EQ(0, inslay(*full, 202, msg));
    EXPECT_EQ(MAX_LAY, full->nlay);
    EXPECT_EQ("m200", full->inlay[MAX_LAY - 1].materi);
}

// Tokens typed into the grid, the group structure resetlay derives.
TEST(layerlist, ResetlayDerivesTheGroupsTheReadersSee) {
    const struct {
        strings typs;
        std::vector<int> kinds;
        int nglay;
        int result;
        const char* msg;
    } cases[] = {
        {{"S", "G1", "G1", "S"}, {0, 1, 2, 0}, 1, 0, "---> OK!"},
        {{"S", "Gw", "GW", "gw"}, {0, 1, 2, 0}, 1, 1, "--->Error: layer type S or G"},
        {{"S", "Gw", "GW"}, {0, 1, 2}, 1, 0, "---> OK!"},
        {{"S", "G1", "G2"}, {0, 1, 1}, 2, 0, "---> OK!"},
        {{"S", "G1", "S", "G1"}, {0, 1, 0, 1}, 2, 0, "---> OK!"},
        {{"S", "s1"}, {0, 0}, 0, 1, "--->Error: layer type S or G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typs.back());
        auto m = std::make_unique<model>();
        linktab lt;
        m->nlay = static_cast<int>(c.typs.size());
        for (int i = 0; i < m->nlay; ++i) {
            m->inlay[i].typ = c.typs[i];
            m->inlay[i].rept = 2;
            m->inlay[i].sigjoin = 1;
        }
        char msg[MSG_LEN];
        EXPECT_EQ(c.result, resetlay(*m, lt, m->nlay, msg));
        EXPECT_STREQ(c.msg, msg);
        EXPECT_EQ(c.nglay, m->nglay);
        for (int i = 0; i < m->nlay; ++i) {
            EXPECT_EQ(c.typs[i], m->inlay[i].typ) << "kept as typed";
            if (c.result != 0 && i == m->nlay - 1) break;
            EXPECT_EQ(c.kinds[i], m->inlay[i].kind) << i;
            EXPECT_EQ(c.kinds[i] == KIND_HEAD ? 2 : 0, m->inlay[i].rept) << i;
        }
        if (c.result != 0) {
            EXPECT_EQ(0, m->layall);
        }
    }
}

// gcnt 7 is recounted to 1 for a head with no member, and layall 5 is 1 + 3 + 1 for the first
// single, the head repeated 3 times and the last single; entry 2's dens, flagged -1, takes the
// 2.33 set on entry 0.
TEST(layerlist, ResetlayUnrollsTiesAndCountsAGroupOfOne) {
    auto m = singles(3);
    linktab lt;
    m->inlay[1].typ = "G1";
    m->inlay[1].rept = 3;
    m->inlay[1].gcnt = 7;
    m->inlay[0].dens = 2.33;
    m->inlay[2].fitflag[0] = -1;
    char msg[MSG_LEN];
    ASSERT_EQ(0, resetlay(*m, lt, 3, msg));
    EXPECT_EQ(1, m->inlay[1].gcnt);
    EXPECT_EQ(5, m->layall);
    EXPECT_EQ(2.33, m->inlay[2].dens);

    // 1 + 400 + 1 = 402 unrolled layers, past MAX_LAYALL.
    m->inlay[1].rept = 400;
    EXPECT_EQ(1, resetlay(*m, lt, 3, msg));
    EXPECT_STREQ("--->Error 402 layers unrolled, MAX_LAYALL is 400", msg);
}

// inslay at row 3 repeats the head, so resetlay sees three G1 entries in a row: the first is the
// head with gcnt 3, and the copy at index 3 becomes a member with rept 0.
TEST(layerlist, AddingAtAGroupHeadLengthensTheGroup) {
    auto m = singles(4);
    linktab lt;
    m->inlay[2].typ = "G1";
    m->inlay[3].typ = "G1";
    m->inlay[2].rept = 2;
    char msg[MSG_LEN];
    ASSERT_EQ(0, inslay(*m, 3, msg));
    ASSERT_EQ(0, resetlay(*m, lt, m->nlay, msg));
    EXPECT_EQ(1, m->nglay);
    EXPECT_EQ(3, m->inlay[2].gcnt);
    EXPECT_EQ(KIND_MEMBER, m->inlay[3].kind);
    EXPECT_EQ(0, m->inlay[3].rept);
}

} // namespace
