#include "Unit1.h"

TForm1* Form1 = nullptr;

namespace {

const vcl::TPublished& PublishedByTForm1() {
    static const vcl::TPublished table = {
        {vcl::Field("Memo1", &TForm1::Memo1), vcl::Field("Button1", &TForm1::Button1),
         vcl::Field("CheckBox1", &TForm1::CheckBox1), vcl::Field("Label1", &TForm1::Label1)},
        {vcl::Method("Button1Click", &TForm1::Button1Click)},
    };
    return table;
}

}  // namespace

TForm1::TForm1() : vcl::TForm("TForm1", PublishedByTForm1()) {}

void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
    vcl::TStringList lines;
    vcl::TMemoUpdate update(*Memo1);  // the memo changes once, when the report is whole
    Memo1->Clear();
    Memo1->SetScrollBars(vcl::ssBoth);
    GatherWindowLines(CheckBox1->Checked(), lines);
    Memo1->Lines.AddStrings(lines);
    update.End();
}
