#pragma once
// What the Diagrams window and the report exported from the window are of:
// the loaded file's own data while the curve is still the one Load drew
// from it (edit/LoadedFile.h), else the curve; in the units chosen in the
// window.

#include "ies/LuminaireInfo.h"
#include "report/DiagramPainting.h"
#include "report/Report.h"

DiagramSubject CurrentDiagramSubject();

// The units chosen in the Diagrams window for this run; candela at the start.
DiagramUnits& ChosenDiagramUnits();

// The diagrams' data of CurrentDiagramSubject in the chosen units. A
// loaded file's data is computed once for each file and unit, not at every
// frame.
DiagramData CurrentDiagramData();

// The report of what the window shows, describing the luminaire as `info`,
// dated today.
ReportContent CurrentReportContent(const LuminaireInfo& info);
