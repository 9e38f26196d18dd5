// A command run after several histories, each in a window of its own: what
// the commands that follow tell and write must not depend on what the
// window held before.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fitwindowfixture.h"

// Writes the template's files into folder, line (1-based) of file replaced
// by text, and returns the path of the parameter file.
std::string templatecopy(const tempfolder& folder, const std::string& file, int line,
                         const std::string& text);

class loadhistories : public fitwindow {
  protected:
    // How the window came to the load.
    struct history {
        const char* what;
        int group;        // the histories of a group load into the same slot
        bool cleancharts; // the charts are empty before the load
        std::function<void()> steps;
    };
    // The first history of each group held no model in the slot the load
    // goes to (slot 0, or slot 1 beside a loaded template); the others held
    // the template there, plotted or not.
    std::vector<history> histories();

    // For each history in a fresh window: its steps, then after, then check
    // with what after told. A history must tell what the first of its group
    // told.
    using tells = std::vector<std::string>;
    void expectalike(const std::vector<history>& hs, const std::function<tells()>& after,
                     const std::function<void(const history&, const tells&)>& check);

    // Runs a click: as it is, or as a user whom a file's mode shuts out.
    using runner = std::function<void(const std::function<void()>&)>;
    static void asitis(const std::function<void()>& click) { click(); }

    // expectalike over histories(), each followed by the load of path,
    // clicked through as, and the commands of tellsafter.
    void expectloadalike(const std::string& path, const runner& as,
                         const std::function<void(const history&, const tells&)>& check);

    // Where tellsafter puts what each command told.
    enum told_at {
        FIRST,
        COUNT,
        PLOT,
        FIT,
        FITLM,
        MULTIFIT,
        SAVEDATA,
        SAVEFIT,
        SAVEDATAFIT,
        SAVEPROF,
        REPLOT,
        SAVEPARAM,
        TOLD_COUNT
    };
    // What button tells, clicked through as, the slot count, then every
    // command that uses the current slot's points or model, and Save Param.
    tells tellsafter(ui::Button& button, const runner& as = asitis);
    // The same for a load answered with path.
    tells tellsafterload(const std::string& path, const runner& as = asitis);

    // What a click tells the user: the error box it raised, or else the
    // status line (a box leaves the status line as it was before).
    std::string told(ui::Button& button);
    // The same for a save answered with name: whether it asked for the name,
    // and the size of what it wrote.
    std::string toldsave(ui::Button& button, const std::string& name);
    // Points on the charts of the curves and of the profile.
    int drawn() const;

    void plottemplate();
    void loadtemplatepar();
    void plotandclear();
};
