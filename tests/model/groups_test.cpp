/*
 * Checks how a model's layer stack is built. setgroupkind reads type tokens into singles, group
 * heads and members. unrolllayers expands groups into exlay, with an optional roughness ramp.
 * setlink applies ties between entries, and setlayall runs ties, unrolling and index computation
 * in one call and reports errors in msg. The add helper appends an entry to inlay and raises nlay,
 * so entries keep the order in which they were added; each test starts from fresh globals.
 */
#include "model/groups.h"
#include "model/slots.h"
#include "model/stack.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

class Groups : public ::testing::Test {
  protected:
    void SetUp() override { initglobals(); }
    void TearDown() override { freeglobals(); }

    // Appends a single layer or a group member with the given roughness.
    layer& add(int kind, double sig, int rept = 0, int gcnt = 0, int sigjoin = 0) {
        layer& e = m.inlay[m.nlay++];
        e.kind = kind;
        e.sig = sig;
        e.rept = rept;
        e.gcnt = gcnt;
        e.sigjoin = sigjoin;
        return e;
    }

    model& m = models[0];
    char msg[MSG_LEN] = "";
};

TEST_F(Groups, GroupStructureFromTypeTokens) {
    // Consecutive equal G tokens form one group; a different G token starts a new group, even
    // right after another group.
    const char* typ[] = {"S", "G1", "G1", "G2", "S", "G1", "G1", "G1"};
    const int kind[] = {KIND_SINGLE, KIND_HEAD, KIND_MEMBER, KIND_HEAD,
                        KIND_SINGLE, KIND_HEAD, KIND_MEMBER, KIND_MEMBER};
    // A head's gcnt becomes its group's size, while each member's gcnt holds its 1-based position
    // in the group, as entries 6 and 7 show with 2 and 3.
    const int gcnt[] = {0, 2, 2, 1, 0, 3, 2, 3};
    std::string prev;
    int head = 0;
    for (int i = 0; i < 8; ++i) {
        // rept starts at 7 so that its reset to 0 on singles and members shows.
        layer& e = add(KIND_SINGLE, 0, 7, 0, 7);
        e.typ = typ[i];
        EXPECT_EQ(setgroupkind(m, i, prev, head), kind[i]) << i;
        prev = e.typ;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m.inlay[i].kind, kind[i]) << i;
        EXPECT_EQ(m.inlay[i].gcnt, gcnt[i]) << i;
        EXPECT_EQ(m.inlay[i].rept, kind[i] == KIND_HEAD ? 7 : 0) << i; // a head's is read later
    }
    EXPECT_EQ(m.nglay, 3);
    // An unknown letter, an empty token and a lower-case s are refused with -1, leaving the entry
    // and the group count unchanged.
    for (const char* bad : {"X1", "", "s"}) {
        layer& e = add(KIND_MEMBER, 0, 7);
        e.typ = bad;
        EXPECT_EQ(setgroupkind(m, m.nlay - 1, prev, head), -1);
        EXPECT_EQ(e.kind, KIND_MEMBER);
        EXPECT_EQ(e.rept, 7);
    }
    EXPECT_EQ(m.nglay, 3);
}

TEST_F(Groups, SingleLayersUnrollAsTheyAre) {
    for (int i = 0; i < 3; ++i)
        add(KIND_SINGLE, i + 1).thick = 10 * i;
    m.inlay[1].materi = "W.mf";
    m.inlay[1].n = Complex(0.99, 0.01);
    ASSERT_EQ(unrolllayers(m), 0);
    ASSERT_EQ(m.layall, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.exlay[i].sig, i + 1);
        EXPECT_EQ(m.exlay[i].thick, 10 * i);
    }
    EXPECT_EQ(m.exlay[1].materi, "W.mf");
    EXPECT_EQ(m.exlay[1].n, Complex(0.99, 0.01));
}

TEST_F(Groups, RoughnessRamp) {
    struct Case {
        int members, rept, sigjoin;
        std::vector<double> sig;
    };
    // Head 3 and member 5 ramped over 6 layers: the k-th unrolled layer gets its own base plus
    // 0.4·k, where 0.4 = (5 − 3)/5. Without sigjoin the pair repeats unchanged, a one-member group
    // gets no rise, and a count of 0 or below drops the group.
    const Case cases[] = {
        {2, 3, 1, {3, 5.4, 3.8, 6.2, 4.6, 7.0}},
        {2, 3, 0, {3, 5, 3, 5, 3, 5}},
        {1, 3, 1, {3, 3, 3}},
        {1, 1, 1, {3}},
        {2, 0, 1, {}},
        {2, -4, 1, {}},
        {2, INT_MIN, 1, {}},
    };
    for (const auto& c : cases) {
        initglobals();
        add(KIND_SINGLE, 1);
        add(KIND_HEAD, 3, c.rept, c.members, c.sigjoin);
        if (c.members == 2) add(KIND_MEMBER, 5, 0, 2);
        add(KIND_SINGLE, 9);
        ASSERT_EQ(unrolllayers(m), 0);
        ASSERT_EQ(m.layall, static_cast<int>(c.sig.size()) + 2);
        EXPECT_EQ(m.exlay[0].sig, 1);
        for (size_t k = 0; k < c.sig.size(); ++k)
            EXPECT_NEAR(m.exlay[k + 1].sig, c.sig[k], 1e-12) << c.rept << " " << k;
        EXPECT_EQ(m.exlay[m.layall - 1].sig, 9);
        EXPECT_EQ(m.inlay[2].sig, c.members == 2 ? 5 : 9); // inputs keep their values
    }
}

// A ramp between roughnesses near the double limit whose rise leaves the
// range is refused by name, never unrolled into NaN or inf.
TEST_F(Groups, RampBeyondTheDoubleRangeIsRefused) {
    for (int rept : {1, 3}) {
        initglobals();
        add(KIND_SINGLE, 1);
        // The rise from -1e308 to 1e308 is 2e308, beyond the double range, whether there is one
        // repetition or three.
        add(KIND_HEAD, -1e308, rept, 2, 1);
        add(KIND_MEMBER, 1e308, 0, 2);
        EXPECT_EQ(unrolllayers(m, msg), 1);
        EXPECT_STREQ(msg, "--->Error sig ramp out of range in the group at layer 1");
        // A refused unroll leaves an empty stack.
        EXPECT_EQ(m.layall, 0);
    }
}

TEST_F(Groups, StackBeyondCapacityIsRefused) {
    add(KIND_SINGLE, 0);
    add(KIND_HEAD, 0, (MAX_LAYALL - 1) / 2, 2);
    add(KIND_MEMBER, 0, 0, 2);
    add(KIND_SINGLE, 0); // 1 + 398 + 1 = 400
    EXPECT_EQ(unrolllayers(m, msg), 0);
    EXPECT_EQ(m.layall, MAX_LAYALL);
    // One more repetition gives 1 + 400 + 1 = 402 layers, which is refused with the count in msg.
    m.inlay[1].rept += 1;
    EXPECT_EQ(unrolllayers(m, msg), 1);
    EXPECT_EQ(m.layall, 0);
    EXPECT_STREQ(msg, "--->Error 402 layers unrolled, MAX_LAYALL is 400");
    // A count of INT_MAX is refused too.
    m.inlay[1].rept = INT_MAX;
    EXPECT_EQ(unrolllayers(m), 1);
}

TEST_F(Groups, GroupCannotReachPastTheLastEntry) {
    for (int i = 0; i < MAX_LAY - 1; ++i)
        add(KIND_SINGLE, 0);
    add(KIND_HEAD, 7, 1, 5); // claims members beyond the table
    // The head is unrolled alone, because the table ends right after it.
    ASSERT_EQ(unrolllayers(m), 0);
    EXPECT_EQ(m.layall, MAX_LAY);
    EXPECT_EQ(m.exlay[MAX_LAY - 1].sig, 7);
}

TEST_F(Groups, TiesCopyValuesAndChainsResolve) {
    for (int i = 0; i < 4; ++i) {
        layer& e = add(KIND_SINGLE, i);
        e.thick = 100 + i;
        e.dens = i;
        e.dens_max = 50 + i;
    }
    // A fitflag of -k ties that slot to entry k-1: here slot 1 of entry 3 takes entry 0's thick,
    // and slot 0 carries dens.
    m.inlay[3].fitflag[1] = -1;
    m.inlay[2].fitflag[0] = -2;
    m.inlay[3].fitflag[0] = -3; // chain 3 -> 2 -> 1
    m.inlay[3].fitflag[2] = -4; // itself: ignored
    m.inlay[2].fitflag[3] = -4; // a later entry: ignored
    linktab& lt = links[0];
    ASSERT_EQ(setlink(0), 0);
    EXPECT_EQ(m.inlay[3].thick, 100);
    EXPECT_EQ(m.inlay[2].dens, 1);
    EXPECT_EQ(m.inlay[3].dens, 1);
    EXPECT_EQ(m.inlay[3].dens_max, 53); // bounds stay the entry's own
    EXPECT_EQ(m.inlay[3].sig, 3);
    ASSERT_EQ(lt.nlink, 3);
    // Each row holds the slot, the source and the target, ordered by target. The chain resolves
    // because entry 2 takes its value before entry 3 copies from it.
    const int rows[3][3] = {{0, 1, 2}, {0, 2, 3}, {1, 0, 3}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(lt.ltyp[r], rows[r][0]);
        EXPECT_EQ(lt.lfrom[r], rows[r][1]);
        EXPECT_EQ(lt.lto[r], rows[r][2]);
    }
    // An INT_MIN flag names no valid entry and does not make setlink fail.
    m.inlay[1].fitflag[0] = INT_MIN;
    EXPECT_EQ(setlink(0), 0);
}

TEST_F(Groups, MoreTiesThanTheTableHolds) {
    for (int i = 0; i < 14; ++i) {
        layer& e = add(KIND_SINGLE, 0);
        e.thick = i;
        e.aw = 1;
        for (int q = 0; q < 4; ++q)
            e.fitflag[q] = i > 0 ? -1 : 0; // 13 entries x 4 = 52 ties
    }
    // 52 ties exceed MAX_PAR, so the table fills to 50, the stack is not built and setlayall
    // returns 1.
    EXPECT_EQ(setlayall(0, msg), 1);
    EXPECT_STREQ(msg, "--->Error 52 ties, MAX_PAR is 50");
    EXPECT_EQ(links[0].nlink, MAX_PAR);
    EXPECT_EQ(m.layall, 0);
    // Dropping two ties leaves exactly 50, which is accepted.
    m.inlay[13].fitflag[3] = 0;
    m.inlay[13].fitflag[2] = 0;
    EXPECT_EQ(setlayall(0, msg), 0);
    EXPECT_EQ(links[0].nlink, MAX_PAR);
    EXPECT_EQ(m.layall, 14);
}

// A tied density must enter the index of its own entry in the same call,
// or the first curve after a load and every fit trial use a stale index.
TEST_F(Groups, TiesApplyBeforeTheIndices) {
    data& d = datasets[0];
    d.lamda = 1.54;
    for (int i = 0; i < 2; ++i) {
        layer& e = add(KIND_SINGLE, 0);
        // aw, f1 and f2 are set so that both entries get a defined index at this wavelength.
        e.aw = 28;
        e.f1 = 14;
        e.f2 = 0.3;
        e.dens = 1 + i;
    }
    m.inlay[1].fitflag[0] = -1;
    ASSERT_EQ(setlayall(0), 0);
    EXPECT_EQ(m.inlay[1].dens, 1);
    EXPECT_EQ(m.inlay[1].n, m.inlay[0].n);
    EXPECT_EQ(m.exlay[1].n, m.inlay[0].n);

    // A fit trial changes the source: the tied entry follows at once.
    m.inlay[0].dens = 2.5;
    setlayall(0);
    EXPECT_EQ(m.exlay[1].n, m.exlay[0].n);
    // The index is not the dens-0 value of 1, so the equality above is not between two defaults.
    EXPECT_NE(m.exlay[1].n, Complex(1, 0));
}

TEST_F(Groups, UndefinedIndexIsReportedButTheStackBuilt) {
    add(KIND_SINGLE, 0).aw = 28;
    add(KIND_SINGLE, 0);
    datasets[0].lamda = 1.54;
    EXPECT_EQ(setlayall(0, msg), 1);
    // The second entry has Aw 0: its 0-based row 1 is reported as layer 2, the stack still holds
    // both layers, and the undefined index is 0.
    EXPECT_STREQ(msg, "--->Error Aw=0 in materi of layer 2");
    EXPECT_EQ(m.layall, 2);
    EXPECT_EQ(m.exlay[1].n, Complex(0, 0));
}

} // namespace
