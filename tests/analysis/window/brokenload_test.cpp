// A parameter file whose layer part stops at an entry, loaded into a window
// that held the template before and into a fresh one: what Plot, Fit, Multi
// Fit and the curve exports tell must not depend on the earlier model.
#include <filesystem>
#include <functional>
#include <sstream>

#include "fitwindowfixture.h"
#include "model/slots.h"
#include "platform/paths.h"
#include "ui/testmode.h"

namespace {

// A copy of the template's files with one line of one of them replaced.
struct brokencopy {
    const char* what;
    const char* file; // "template.par" or one of its material files
    int line;         // 1-based
    const char* text; // the line in its place, without its CR LF
};

const brokencopy brokencopies[] = {
    {"a material file that does not exist", "template.par", 23,
     "G1  moo.mf   10   1                        ; group, name, rept, sigjoin"},
    {"the substrate's material file missing", "template.par", 13,
     "S  sii.mf                                 ; layer, name --->(Substrate) "},
    {"the top layer's material file missing", "template.par", 33,
     "S  sio3.mf                                 ; layer, name "},
    {"a density that does not convert", "template.par", 24,
     "1.02O000e+01    0  9.000000e+00  1.030000e+01    ; rho(g/cm3), fit, min, max "},
    {"a fit flag that does not convert", "template.par", 30,
     "4.400000e+01    1.0  3.800000e+01  5.000000e+01    ; t(A), fit, min, max "},
    {"a thickness line without its bounds", "template.par", 25,
     "2.600000e+01    1    ; t(A), fit, min, max "},
    {"a layer type neither S nor G", "template.par", 23,
     "X1  mo.mf   10   1                        ; group, name, rept, sigjoin"},
    {"a material file with a blank line", "mo.mf", 3, ""},
    {"a material value that does not convert", "mo.mf", 2, "95.94OO    ; Aw[g] "},
};

// Writes the template's files into folder, the broken line in its place,
// and returns the path of the parameter file.
std::string writebroken(const tempfolder& folder, const brokencopy& b) {
    const std::string from = programdir() + "template/";
    for (const char* name : {"template.par", "template.dat", "si.mf", "sio2.mf", "mo.mf"}) {
        std::istringstream in(readbytes(from + name));
        std::string text, line;
        for (int k = 1; std::getline(in, line); ++k)
            text +=
                (name == std::string(b.file) && k == b.line ? std::string(b.text) + "\r" : line) +
                "\n";
        folder.write(name, text);
    }
    return folder.path() + "template.par";
}

} // namespace

class brokenload : public fitwindow {
  protected:
    // What a click tells the user: the error box it raised, or else the
    // status line (a box leaves the status line as it was before).
    std::string told(ui::Button& button) {
        ui::testmode::clearerrors();
        button.click();
        const auto& boxes = ui::testmode::errors();
        return boxes.empty() ? form->Edit4.text() : "box: " + boxes.back();
    }
    // The same for a curve export answered with name, and whether it wrote.
    std::string toldsave(ui::Button& button, const std::string& name) {
        ui::testmode::answerdialog(tmp.path() + name);
        const std::string text = told(button);
        ui::testmode::clearanswers();
        if (!tmp.exists(name)) return text;
        std::filesystem::remove(tmp.path() + name);
        return text + " | wrote " + name;
    }
    // Points on the charts of the curves and of the profile.
    int drawn() const {
        int n = form->Chart2.series(0).count();
        for (int i = 0; i < form->Chart1.seriescount(); ++i)
            n += form->Chart1.series(i).count();
        return n;
    }
    // The broken copy loaded, then every command that computes or writes
    // the model curve of its slot: Plot, Fit by GA and by LM, Multi Fit, Save
    // Fit, Save data/fit, Plot once more.
    std::vector<std::string> tellsafter(const std::string& path) {
        ui::testmode::answerdialog(path);
        std::vector<std::string> t{told(form->Button1), "ndata " + std::to_string(ndata)};
        t.push_back(told(form->Button6));
        t.push_back(told(form->Button4));
        form->RGM.setitemindex(0);
        t.push_back(told(form->Button4));
        t.push_back(told(form->Button12));
        t.push_back(toldsave(form->Button15, "fit.dat"));
        t.push_back(toldsave(form->Button7, "datafit.dat"));
        t.push_back(told(form->Button6));
        return t;
    }
    void plottemplate() {
        form->Button2.click();
        form->Button6.click();
        ASSERT_EQ("--->OK", form->Edit4.text());
    }
    void loadtemplatepar() {
        load(templatepar());
        ASSERT_EQ("--->OK", form->Edit4.text());
    }
    void plotandclear() {
        form->Button6.click();
        ASSERT_EQ("--->OK", form->Edit4.text());
        form->Button5.click();
    }
};

TEST_F(brokenload, TheEarlierModelLeavesNothingForPlotFitAndTheExports) {
    // How the window came to the broken load. The first history of each
    // group held no model in the slot the broken file goes to (slot 0, or
    // slot 1 beside a loaded template); the others held the template there,
    // plotted.
    struct history {
        const char* what;
        int group;
        bool cleancharts; // the charts are empty before the load
        std::function<void()> steps;
    };
    const history histories[] = {
        {"a fresh window", 0, true, [] {}},
        {"the template plotted, then All Clear", 0, true,
         [this] {
             plottemplate();
             form->Button5.click();
         }},
        {"the template plotted, its slot loaded over", 0, false, [this] { plottemplate(); }},
        {"the template loaded before it", 1, false, [this] { loadtemplatepar(); }},
        {"two templates loaded and plotted, All Clear, one loaded again before it", 1, false,
         [this] {
             loadtemplatepar();
             loadtemplatepar();
             plotandclear();
             loadtemplatepar();
         }},
    };
    for (const brokencopy& b : brokencopies) {
        SCOPED_TRACE(b.what);
        const tempfolder folder;
        const std::string path = writebroken(folder, b);
        std::vector<std::string> fresh[2];
        for (const history& h : histories) {
            SCOPED_TRACE(h.what);
            TearDown();
            SetUp();
            h.steps();
            const std::vector<std::string> t = tellsafter(path);
            // No curve or profile drawn (a load abandoned on a number leaves
            // the charts as they were, so only empty ones can tell).
            if (h.cleancharts) {
                EXPECT_EQ(0, drawn());
            }
            for (size_t k = 2; k < t.size(); ++k) {
                EXPECT_EQ(std::string::npos, t[k].find("OK")) << t[k];
                EXPECT_EQ(std::string::npos, t[k].find("wrote")) << t[k];
            }
            if (fresh[h.group].empty())
                fresh[h.group] = t;
            else
                EXPECT_EQ(fresh[h.group], t);
        }
    }
}
