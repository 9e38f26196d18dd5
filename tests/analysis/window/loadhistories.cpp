/*
 * Sets up the load-history checks. Each history brings a fresh window to a known state before a
 * load. expectalike replays every history, runs the follow-up commands, and compares each result
 * against the first history of the same group. tellsafter and its helpers record, for each
 * command, either the error box it raised or the status line. Saves also record whether a name was
 * asked for and how many bytes were written. templatecopy writes the template's files with one
 * line swapped, so a load can be fed a single changed value.
 */
#include "loadhistories.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "model/slots.h"
#include "platform/paths.h"
#include "ui/testmode.h"

std::string templatecopy(const tempfolder& folder, const std::string& file, int line,
                         const std::string& text) {
    const std::string from = programdir() + "template/";
    // All five files are written so the parameter file finds its data and material files beside
    // it; only the named file gets a changed line.
    for (const char* name : {"template.par", "template.dat", "si.mf", "sio2.mf", "mo.mf"}) {
        std::istringstream in(readbytes(from + name));
        std::string bytes, l;
        // getline splits on "\n" only, so kept lines still end in "\r"; the replacement adds its
        // own "\r" to keep the CRLF endings. k starts at 1 to match the 1-based line.
        for (int k = 1; std::getline(in, l); ++k)
            bytes += (name == file && k == line ? text + "\r" : l) + "\n";
        folder.write(name, bytes);
    }
    return folder.path() + "template.par";
}

std::vector<loadhistories::history> loadhistories::histories() {
    return {
        {"a fresh window", 0, true, [] {}},
        {"the template plotted, then All Clear", 0, true,
         [this] {
             plottemplate();
             form->Button5.click();
         }},
        {"the template plotted, its slot loaded over", 0, false, [this] { plottemplate(); }},
        {"the template's file loaded and plotted, then All Clear", 0, false,
         [this] {
             loadtemplatepar();
             plotandclear();
         }},
        {"the template loaded before it", 1, false, [this] { loadtemplatepar(); }},
        {"two templates loaded and plotted, All Clear, one loaded again before it", 1, false,
         [this] {
             loadtemplatepar();
             loadtemplatepar();
             plotandclear();
             loadtemplatepar();
         }},
    };
}

void loadhistories::expectalike(const std::vector<history>& hs, const std::function<tells()>& after,
                                const std::function<void(const history&, const tells&)>& check) {
    std::map<int, tells> first;
    for (const history& h : hs) {
        SCOPED_TRACE(h.what);
        freshwindow();
        h.steps();
        const tells t = after();
        check(h, t);
        // emplace keeps only a group's first tells. Later histories of that group, such as the
        // second to sixth for group 1, are checked against it.
        const auto [at, isfirst] = first.emplace(h.group, t);
        if (!isfirst) {
            EXPECT_EQ(at->second, t);
        }
    }
}

void loadhistories::expectloadalike(
    const std::string& path, const runner& as,
    const std::function<void(const history&, const tells&)>& check) {
    expectalike(
        histories(), [&] { return tellsafterload(path, as); }, check);
}

loadhistories::tells loadhistories::tellsafter(ui::Button& button, const runner& as) {
    // Sized to TOLD_COUNT so every told_at index has a slot.
    tells t(TOLD_COUNT);
    // Only the first click goes through as; the later commands are clicked directly.
    as([&] { t[FIRST] = told(button); });
    t[COUNT] = "ndata " + std::to_string(ndata);
    t[PLOT] = told(form->Button6);
    t[FIT] = told(form->Button4);
    // Button4 is told twice, before (FIT) and after (FITLM) RGM is set to item 0.
    form->RGM.setitemindex(0);
    t[FITLM] = told(form->Button4);
    t[MULTIFIT] = told(form->Button12);
    t[SAVEDATA] = toldsave(form->Button8, "data.dat");
    t[SAVEFIT] = toldsave(form->Button15, "fit.dat");
    t[SAVEDATAFIT] = toldsave(form->Button7, "datafit.dat");
    t[SAVEPROF] = toldsave(form->Button14, "prof.dat");
    t[REPLOT] = told(form->Button6);
    t[SAVEPARAM] = toldsave(form->Button3, "param.par");
    return t;
}

loadhistories::tells loadhistories::tellsafterload(const std::string& path, const runner& as) {
    ui::testmode::answerdialog(path);
    return tellsafter(form->Button1, as);
}

std::string loadhistories::told(ui::Button& button) {
    ui::testmode::clearerrors();
    button.click();
    const auto& boxes = ui::testmode::errors();
    // The last box wins over the status line.
    return boxes.empty() ? form->Edit4.text() : "box: " + boxes.back();
}

std::string loadhistories::toldsave(ui::Button& button, const std::string& name) {
    ui::testmode::answerdialog(tmp.path() + name);
    std::string text = told(button);
    // A dialog answer still pending means the save never asked for a name.
    if (ui::testmode::pendinganswers() > 0) text += " | asked nothing";
    ui::testmode::clearanswers();
    // When nothing was written, no size is appended.
    if (!tmp.exists(name)) return text;
    text += " | wrote " + std::to_string(tmp.read(name).size()) + " bytes";
    // Removed so the next save to this name starts without it.
    std::filesystem::remove(tmp.path() + name);
    return text;
}

int loadhistories::drawn() const {
    // Counts only the first series of the profile chart, but every series of the curve chart.
    int n = form->Chart2.series(0).count();
    for (int i = 0; i < form->Chart1.seriescount(); ++i)
        n += form->Chart1.series(i).count();
    return n;
}

void loadhistories::plottemplate() {
    form->Button2.click();
    form->Button6.click();
    ASSERT_EQ("--->OK", form->Edit4.text());
}

void loadhistories::loadtemplatepar() {
    load(templatepar());
    ASSERT_EQ("--->OK", form->Edit4.text());
}

void loadhistories::plotandclear() {
    form->Button6.click();
    ASSERT_EQ("--->OK", form->Edit4.text());
    form->Button5.click();
}
