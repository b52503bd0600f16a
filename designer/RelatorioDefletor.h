#pragma once
// The baffle report: the section drawing of the baffle tube with its figures, the tube
// inputs, the baffle criteria and the table of glare stops (RxMemoryData1, through the
// link frDBDataSet1), which runs on over further pages when it is long; dated at the
// foot of every page.

class TfrReport;

// Loads the template into the window's report component, which must hold no page yet;
// the recorded printer becomes current when one of that name is installed. The window's
// report-start handler fills the named memos before every preparation.
void CarregarRelatorioDefletor(TfrReport* frReport1);
