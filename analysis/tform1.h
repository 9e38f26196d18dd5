// The analysis program's window: the model page with its three grids and the
// reflectivity chart, the Fourier page, and the fit-report page. The grids
// are the editing surface of the current slot; the records are the truth.
#pragma once

#include "analysis/cells.h"
#include "fourier/ftcommands.h"
#include "model/slots.h"
#include "ui/button.h"
#include "ui/chart.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/pagecontrol.h"
#include "ui/radiogroup.h"
#include "ui/writefailure.h"

#include <functional>

class TForm1 : public ui::Form {
  public:
    // Builds every control, then gives the program's globals their start
    // values before it selects the radio items, so no handler finds work.
    TForm1();

    // ---- Upper page control ------------------------------------------------
    ui::PageControl Plot{*this};
    ui::TabSheet TabSheet2{Plot, "Model Fit"};
    ui::Chart Chart1{TabSheet2, "Reflected Intensity"};
    ui::Edit Edit4{TabSheet2};
    ui::Button Button1{TabSheet2, "Load Param"};
    ui::Button Button2{TabSheet2, "Template"};
    ui::Edit Edit1{TabSheet2};
    ui::Button Button3{TabSheet2, "Save Param"};
    ui::Edit Edit3{TabSheet2};
    ui::Edit Edit2{TabSheet2};
    ui::Label Label16{TabSheet2, "δ"};
    ui::Edit Edit21{TabSheet2};
    ui::Label Label17{TabSheet2, "β"};
    ui::Edit Edit22{TabSheet2};
    ui::Label Label15{TabSheet2, "Ambient"};
    ui::Button Button23{TabSheet2, "Set"};
    ui::Grid StringGrid3{TabSheet2, 2, HEADER_ROWS, 0, 0};
    ui::Label Label2{TabSheet2, "SLAY"};
    ui::Edit Edit5{TabSheet2};
    ui::Label Label3{TabSheet2, "GLAY"};
    ui::Edit Edit6{TabSheet2};
    ui::Label Label4{TabSheet2, "LayAll"};
    ui::Edit Edit7{TabSheet2};
    ui::Label Label5{TabSheet2, "Params"};
    ui::Edit Edit8{TabSheet2};
    ui::Button Button5{TabSheet2, "All Clear"};
    ui::Label Label18{TabSheet2, "xmin           xmax"};
    ui::Edit Edit23{TabSheet2};
    ui::Edit Edit24{TabSheet2};
    ui::Button Button10{TabSheet2, "Plot All"};
    ui::Button Button11{TabSheet2, "Clear Plot"};
    ui::Button Button12{TabSheet2, "Multi Fit"};

    ui::TabSheet TabSheet7{Plot, "Fourier"};
    ui::Chart Chart3{TabSheet7, "Reflection"};
    ui::Chart Chart4{TabSheet7, "Fringe"};
    ui::Chart Chart5{TabSheet7, "Thickness"};
    ui::Edit Edit14{TabSheet7};
    ui::Button Button19{TabSheet7, "Template data"};
    ui::Button Button20{TabSheet7, "Load data"};
    ui::Edit Edit9{TabSheet7};
    ui::RadioGroup RG1{TabSheet7, "Data_X_axis", {"θ", "2θ", "q"}, 3};
    ui::RadioGroup RG0{TabSheet7, "Data_Y", {"Linear", "Log"}, 2};
    ui::Label Label6{TabSheet7, "λ(Å)"};
    ui::Edit Edit10{TabSheet7};
    ui::RadioGroup RG3{TabSheet7, " q_area", {"Auto", "Manual"}, 2};
    ui::RadioGroup RG4{TabSheet7, " q_critical", {"Fit", "Manual"}, 2};
    ui::Label Label7{TabSheet7, "q_min(1/Å)"};
    ui::Edit Edit11{TabSheet7};
    ui::Label Label8{TabSheet7, "q_max(1/Å)"};
    ui::Edit Edit12{TabSheet7};
    ui::Label Label1{TabSheet7, "q_critical"};
    ui::Edit Edit13{TabSheet7};
    ui::RadioGroup RG5{TabSheet7, "Fringe", {"R*Q^4", "(R-RF)*Q^4"}, 2};
    ui::Label Label9{TabSheet7, "d_max (A)"};
    ui::Edit Edit15{TabSheet7};
    ui::Label Label10{TabSheet7, "Bin_No"};
    ui::Edit Edit16{TabSheet7};
    ui::RadioGroup RG2{TabSheet7, "Transform", {"DFT", "Wavelet MH"}, 2};
    ui::Button Button21{TabSheet7, "FT"};
    ui::Button Button22{TabSheet7, "Save FT"};
    ui::Label Label11{TabSheet7, "dens (g)"};
    ui::Edit Edit17{TabSheet7};
    ui::Label Label12{TabSheet7, "roughness (A)"};
    ui::Edit Edit18{TabSheet7};

    // ---- Lower page control ------------------------------------------------
    ui::PageControl PageControl3{*this};
    ui::TabSheet TabSheet3{PageControl3, "Model Fit"};
    ui::Grid StringGrid1{TabSheet3, LAYER_COLS, MAX_LAY + 1};
    ui::RadioGroup RGF{TabSheet3, "Data File", {"F1", "F2", "F3", "F4", "F5", "F6"}, 6};
    ui::Label Label13{TabSheet3, "GA popul <100"};
    ui::Edit Edit19{TabSheet3};
    ui::Label Label14{TabSheet3, "max_gene"};
    ui::Edit Edit20{TabSheet3};
    ui::Grid StringGrid2{TabSheet3, DATA_COLS, MAX_FILE + 1};
    ui::CheckBox CheckBox1{TabSheet3, "R/Rf'"};
    ui::Button Button6{TabSheet3, "Plot"};
    ui::RadioGroup RGM{TabSheet3, "Method", {"LM", "GA"}, 2};
    ui::Button Button4{TabSheet3, "Fit"};
    ui::Button Button9{TabSheet3, "Recov"};

    ui::TabSheet TabSheet1{PageControl3, "Fit info and utilities"};
    ui::Chart Chart2{TabSheet1};
    ui::Chart Chart6{TabSheet1};
    ui::Memo Memo1{TabSheet1};
    ui::Button Button17{TabSheet1, "Rdata/Fit"};
    ui::Button Button13{TabSheet1, "Print Graph"};
    ui::Button Button16{TabSheet1, "Print Profiles"};
    ui::Button Button18{TabSheet1, "Reserve"};
    ui::Button Button7{TabSheet1, "Save data/fit"};
    ui::Button Button8{TabSheet1, "Save data"};
    ui::Button Button15{TabSheet1, "Save Fit"};
    ui::Button Button14{TabSheet1, "Save Profiles"};

    ui::OpenDialog OpenDialog1{*this};
    ui::SaveDialog SaveDialog1{*this};
    ui::SaveDialog SaveDialog2{*this};
    ui::SaveDialog SaveDialog3{*this};
    ui::OpenDialog OpenDialog2{*this};
    ui::SaveDialog SaveDialog4{*this};

    // ---- Commands: slots and parameter files --------------------------------
    void Button1Click(); // "Load Param"
    void Button2Click(); // "Template"
    void Button3Click(); // "Save Param"
    void Button5Click(); // "All Clear"
    void RGFClick();     // "Data File"

    // ---- Simulate and plot ----------------------------------------------------
    void Button6Click(); // "Plot"

    // ---- Fits ---------------------------------------------------------------
    void Button4Click();  // "Fit"
    void Button12Click(); // "Multi Fit"
    void Button9Click();  // "Recov"

    // ---- Plots of all slots and exports -------------------------------------
    void Button10Click(); // "Plot All"
    void Button11Click(); // "Clear Plot"
    void Button7Click();  // "Save data/fit"
    void Button8Click();  // "Save data"
    void Button15Click(); // "Save Fit"
    void Button14Click(); // "Save Profiles"

    // ---- Printing -----------------------------------------------------------
    void Button13Click(); // "Print Graph"
    void Button16Click(); // "Print Profiles"

    // ---- Small commands -----------------------------------------------------
    void Button23Click();  // "Set"
    void CheckBox1Click(); // "R/Rf'"
    void Button17Click();  // "Rdata/Fit"
    void Button18Click();  // "Reserve"

    // ---- Fourier page -------------------------------------------------------
    void Button19Click(); // "Template data"
    void Button20Click(); // "Load data"
    void Button21Click(); // "FT"
    void Button22Click(); // "Save FT"
    void RG0Click();
    void RG1Click();
    void RG2Click();
    void RG3Click();
    void RG4Click();
    void RG5Click();

    // ---- Window procedures shared by the commands (s is a slot, 0 to 5) ------
    // StringGrid1 rows 1-200 in columns 1-18 and StringGrid3's values emptied.
    void clearmodelgrids();
    // StringGrid1 rows 1 .. nlay, StringGrid3's values and Edit5-Edit7 of slot s.
    void showmodel(int s);
    // StringGrid2 row s + 1 from datasets[s].
    void showdatarow(int s);
    // StringGrid2 row s + 1 into datasets[s], value by value: a cell that is
    // not a number throws EConvertError with the cells before it stored.
    void readdatarow(int s);
    // StringGrid1 rows 1 .. nlay, columns 3-18, into the input entries of
    // slot s, value by value as readdatarow.
    void readlayrows(int s);
    void readgrids(int s);
    // Edit23/Edit24 applied to the x window of slot s by its asymmetric rule,
    // then shown again.
    void setxwin(int s);
    // The cells of the tied entries of slot s show their sources' values.
    void showlinks(int s);
    // Measured curve of slot s on Chart1's series m, model curve on series c,
    // over the x window or over every point; in the "R/Rf'" view as ratios.
    void plotdata(int s, int m, int c, bool window);
    // The density profile of slot s on Chart2; nprof takes its count.
    void plotprof(int s);
    // Chart1's twelve series emptied.
    void clearchart1();
    // What Edit4 shows of a failed Save Param or export, for the next
    // successful one to take back.
    ui::WriteFailure writefailure{Edit4};

  private:
    // The lower pages first: their grids set how much wider than its
    // design the window must be, which the upper pages then share.
    int placelowerpages();
    void placemodelpage(int extra);
    void placefourierpage(int extra);
    void makecharts();
    void setdialogs();
    void connect();
    void writeheaders();
    // What a load shows of slot s: its files, window, grids and plots.
    void showloaded(int s);
    // The Fourier page's views: every series of its charts emptied; ftfile read
    // at lamda with the status and, once read, the window edits; a load step
    // run on cleared charts, after which the page shows the record's curve
    // (Chart3) and file (Edit9), however the step ended; what an FT run shows;
    // its background, fringe and thickness plots.
    void clearftcharts();
    void readftfile(double lamda);
    void loadft(const std::function<void()>& load);
    void showftrecord();
    void showft(const ftshown& shown);
    void plotft();
    // Edit1-Edit8: the slot's files, the status line and the counts.
    void clearslotedits();
};
