// Brenu's window: choose the first file of a detector series, set the dead
// time and the data format, and join the series into one data file.
#pragma once

#include "joiner/dataformat.h"
#include "joiner/series.h"
#include "ui/button.h"
#include "ui/chart.h"
#include "ui/edit.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/radiobutton.h"

class TForm1 : public ui::Form {
  public:
    TForm1();

    ui::Label Label1{*this, "Join Data "};
    ui::Label Label4{*this, "with dead time correction"};
    ui::Label Label2{*this, "dead time"};
    ui::RadioButton RadioButton1{*this, "YAP", true};
    ui::RadioButton RadioButton2{*this, "NaI"};
    ui::RadioButton RadioButton3{*this, "Other"};
    ui::Label Label5{*this, "(μsec)"};
    ui::Label Label7{*this, "0.45"};
    ui::Label Label8{*this, "2.25"};
    ui::Edit Edit5{*this};
    ui::Button Button1{*this, "Load File"};
    ui::Edit Edit1{*this};
    ui::Edit Edit2{*this};
    ui::Label Label6{*this, "Data format (can be modified)"};
    ui::Grid StringGrid1{*this, 2, 6};
    ui::Label Label3{*this, "Points"};
    ui::Edit Edit4{*this};
    ui::Button Button2{*this, "Convert"};
    ui::Edit Edit3{*this};
    ui::Chart Chart1{*this, "Joined data"};
    ui::Memo Memo1{*this};
    ui::OpenDialog OpenDialog1{*this};

    // "Load File": choose the first file of a series and preview it.
    void Button1Click();
    // "Convert": join the series into its data file and show it.
    void Button2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

    // What the commands keep between them.
    series files;
    dataformat format;
    double tau = 0; // dead time, s
};
