// The model curve where its factors leave the double range: it holds the
// formula's finite value, or it is refused with a text naming the value.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "model/fresnel.h"
#include "model/reflectivity.h"
#include "model/slots.h"
#include "model/stacklimit.h"
#include "tests/model/stackcases.h"

using stackcases::entry;

namespace {

using LC = std::complex<long double>;

// The textbook Parratt recursion in long double, from the substrate up, with
// each Fresnel coefficient damped by exp(-2 sig^2 kz_lo kz_hi): the factors
// that overflow a double (e^744 and more) are far inside its range.
// c is the cosine of the angle as the curve takes it, in double.
double longparratt(const model& m, long double k, long double c) {
    const int L = m.layall;
    auto kz = [&](int j) { // stack entry j, or the ambient for j = L
        const LC n = j == L ? LC(1) : LC(m.exlay[j].n.real(), m.exlay[j].n.imag());
        return k * std::sqrt(n * n - c * c);
    };
    LC X = 0;
    for (int j = 0; j < L; ++j) {
        const LC lo = kz(j), hi = kz(j + 1);
        const long double sig = m.exlay[j].sig;
        const LC r = (hi - lo) / (hi + lo) * std::exp(-2.0L * sig * sig * lo * hi);
        X = (r + X) / (1.0L + r * X);
        if (j + 1 < L)
            X *= std::exp(LC(0, 2) * hi * static_cast<long double>(m.exlay[j + 1].thick));
    }
    return static_cast<double>(std::norm(X));
}

class ReflRange : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        nambient = 1;
        deg2rad = M_PI / 180;
    }
    data& d = datasets[0];
    model& m = models[0];
    char msg[MSG_LEN] = "";

    void expectfinitecurve() {
        ASSERT_EQ(calcrefl(0, 0, msg), 0);
        EXPECT_STREQ(msg, "--->OK");
        for (int i = 0; i < d.npt; ++i) {
            ASSERT_TRUE(std::isfinite(d.Ical[i])) << i;
            ASSERT_TRUE(std::isfinite(d.logIcal[i])) << i;
        }
    }
    void expectlongparratt(double tol) {
        expectfinitecurve();
        const long double k = 6.283185307179586L / d.lamda;
        for (int i = 0; i < d.npt; ++i) {
            const double R = longparratt(m, k, std::cos(deg2rad * d.x[i]));
            ASSERT_NEAR(d.Ical[i] / R, 1.0, tol) << "x " << d.x[i] << " sig " << m.exlay[0].sig;
        }
    }
};

// A silicon substrate 1400 A rough under a silicon layer at 1.54 A: below
// the edge the Nevot-Croce factor of the buried interface is e^744 and
// more, but between equal media the interface reflects nothing at all.
TEST_F(ReflRange, RoughInterfaceBetweenEqualMediaIsNone) {
    stackcases::setgrid(d, 0, 1.54, 0.01, 0.4, 80);
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 1400}, {7.6e-6, 1.7e-7, 100, 3}});
    expectfinitecurve();
    double layered[80];
    std::copy(d.Ical, d.Ical + 80, layered);
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 3}});
    expectfinitecurve();
    for (int i = 0; i < d.npt; ++i)
        ASSERT_NEAR(layered[i] / d.Ical[i], 1.0, 1e-10) << i;
}

// A rough buried interface between two different media, from roughnesses
// whose factor stays below e^64 at every angle to those that overflow a
// double: the curve follows the recursion computed in long double (to the
// precision of kz near the edge, which the factor's phase of up to 100
// radians and more multiplies).
TEST_F(ReflRange, RoughBuriedInterfaceFollowsTheRecursion) {
    stackcases::setgrid(d, 0, 1.54, 0.02, 0.8, 79);
    for (double sig : {150.0, 400.0, 1400.0, 2500.0}) {
        stackcases::setstack(m, {{4.7e-5, 3.7e-6, 0, sig}, {7.6e-6, 1.7e-7, 200, 3}});
        expectlongparratt(1e-8);
    }
}

// As the buried roughness grows without bound below both edges, r of the
// buried interface does too, and R tends to 1/|r|^2 of the top interface.
TEST_F(ReflRange, HugeBuriedRoughnessGivesTheLimit) {
    stackcases::setgrid(d, 0, 1.54, 0.05, 0.2, 16); // the Si edge is near 0.22 degrees
    stackcases::setstack(m, {{4.7e-5, 3.7e-6, 0, 1e300}, {7.6e-6, 1.7e-7, 200, 3}});
    expectfinitecurve();
    const double k = 6.283185307179586 / d.lamda;
    for (int i = 0; i < d.npt; ++i) {
        const double c = std::cos(deg2rad * d.x[i]);
        const Complex n = m.exlay[1].n;
        const Complex lo = k * std::sqrt(n * n - c * c), hi = k * std::sqrt(1 - c * c);
        const Complex r = (hi - lo) / (hi + lo) * std::exp(-2.0 * 3 * 3 * lo * hi);
        ASSERT_NEAR(d.Ical[i] * std::norm(r), 1.0, 1e-10) << i;
    }
}

// A layer whose index has a negative real part and absorbs has gain: the
// phase factor of its thickness leaves the double range.
TEST_F(ReflRange, GainLayerFollowsTheRecursion) {
    stackcases::setgrid(d, 0, 1.54, 0.05, 3.0, 60);
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 3}, {1.5, 0.1, 1000, 3}});
    expectlongparratt(1e-9);
}

// The careful path is the same recursion: on ordinary stacks, where the
// kernel keeps its fast loop, both agree angle by angle.
TEST_F(ReflRange, CarefulPathEqualsTheKernelOnOrdinaryStacks) {
    for (bool neutron : {false, true}) {
        if (neutron)
            stackcases::neutronmultilayer(m, 10);
        else
            stackcases::multilayer(m, 12);
        const double lamda = neutron ? 4.75 : 1.5406;
        stackcases::setgrid(d, 0, lamda, 0.0, neutron ? 3.0 : 4.0, 300);
        for (double pol : {0.0, 1.0}) {
            d.pol = pol;
            ASSERT_EQ(calcrefl(0, 0, msg), 0);
            Complex n[MAX_LAYALL];
            double thick[MAX_LAYALL], sig[MAX_LAYALL];
            for (int j = 0; j < m.layall; ++j) {
                n[j] = m.exlay[j].n - pol * m.exlay[j].nmag;
                thick[j] = m.exlay[j].thick;
                sig[j] = m.exlay[j].sig;
            }
            for (int i = 0; i < d.npt; ++i) {
                const double c = std::cos(deg2rad * std::max(d.x[i], 1e-5));
                const double R =
                    stackreflone(m.layall, n, thick, sig, nambient, 6.283185307179586 / lamda, c);
                ASSERT_NEAR(R / d.Ical[i], 1.0, 1e-9) << neutron << " " << pol << " " << i;
            }
        }
    }
}

// An index far beyond any material's: the kernel's squares overflow, the
// careful path gives total reflection without roughness and none with it.
TEST_F(ReflRange, HugeIndexReflectsTotally) {
    stackcases::setgrid(d, 0, 1.54, 0.1, 2.0, 20);
    stackcases::setstack(m, {{1e190, 0, 0, 0}});
    expectfinitecurve();
    for (int i = 0; i < d.npt; ++i)
        ASSERT_DOUBLE_EQ(d.Ical[i], 1.0) << i;
    m.exlay[0].sig = 3;
    expectfinitecurve();
    for (int i = 0; i < d.npt; ++i)
        ASSERT_DOUBLE_EQ(d.Ical[i], 1e-20) << i;
}

struct refusal {
    const char* name;
    void (*set)(data&, model&);
    const char* msg;
};

void PrintTo(const refusal& c, std::ostream* os) {
    *os << c.name;
}

const refusal REFUSALS[] = {
    {"logI0_above_308", [](data& d, model&) { d.logI0 = 309; }, "--->Error logI0=309 out of range"},
    {"logI0_below_303", [](data& d, model&) { d.logI0 = -400; },
     "--->Error logI0=-400 out of range"},
    {"angle_infinite",
     [](data& d, model&) {
         d.x[3] = 1e308;
         d.x0sift = -1e308;
     },
     "--->Error angle out of range at x = 1e+308"},
    {"intensity_beyond_double",
     [](data& d, model&) {
         d.logI0 = 308;
         d.BG = 1e308;
     },
     "--->Error intensity beyond 1E308 at x = 0.1"},
    // an absorbing layer of negative real index and huge modulus amplifies
    // beyond any double
    {"reflectivity_beyond_double",
     [](data&, model& m) {
         m.exlay[1] = stackcases::makelayer({1e100, 1e99, 100, 3});
     },
     "--->Error reflectivity beyond 1E308 at x = 0.1"},
};

class ReflRefusal : public ReflRange, public ::testing::WithParamInterface<refusal> {};

// A value out of range is named, the result is -1, and the curve is left as
// it was.
TEST_P(ReflRefusal, NamesTheValueAndKeepsTheCurve) {
    stackcases::setgrid(d, 0, 1.54, 0.1, 2.0, 20);
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 3}, {4.7e-5, 3.7e-6, 200, 3}});
    for (int i = 0; i < d.npt; ++i)
        d.Ical[i] = d.logIcal[i] = d.IRF[i] = d.logIRF[i] = 0.5;
    GetParam().set(d, m);
    EXPECT_EQ(calcrefl(0, 0, msg), -1);
    EXPECT_STREQ(msg, GetParam().msg);
    for (int i = 0; i < d.npt; ++i)
        ASSERT_TRUE(d.Ical[i] == 0.5 && d.logIcal[i] == 0.5) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReflRefusal, ::testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference curve goes through the same checks.
TEST_F(ReflRange, FresnelReferenceNamesTheValueToo) {
    stackcases::setgrid(d, 0, 1.54, 0.1, 2.0, 20);
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 3}});
    d.logI0 = 1000;
    EXPECT_EQ(calcRF(0, msg), -1);
    EXPECT_STREQ(msg, "--->Error logI0=1000 out of range");
}

} // namespace
