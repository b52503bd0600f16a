#pragma once
// The main design report: one A4 page with the description as a heading, the section
// and sagitta drawings with their figures, the conic-constant table and the list of the
// main window's result rows (dtDados, through the link frDBDataSet1), dated at the foot.

class TfrReport;

// Loads the template into the window's report component, which must hold no page yet;
// the recorded printer becomes current when one of that name is installed. The window's
// report-start handler fills the named memos before every preparation.
void CarregarRelatorioProjeto(TfrReport* frReport1);
