#pragma once
// The editing state of one run that is not the shared model itself
// (model/LightModel.h): the undo history, the notice the readout shows, what
// the readout last drew and where the pointer is, the drag on the polar
// diagram, the file last loaded and the luminaire the export form
// remembers, and the whole distribution being edited with its planes in
// focus. The EditorController owns one and hands it, or its parts, to
// the routines that need them; nothing else keeps any of it.

#include <optional>
#include <string>
#include <vector>

#include "edit/History.h"
#include "edit/LoadedFile.h"
#include "edit/PolarEditing.h"
#include "edit/ReadoutRefresh.h"
#include "model/LuminaireInfo.h"
#include "model/WideCurve.h"
#include "model/WindowLayout.h"

// The half above the horizontal with no light: every sample at the chart's
// floor, ln 0.001.
UpperHalf DarkUpperHalf();

struct EditorDocument {
  History history{kHistorySteps};
  // The whole distribution (every C-plane, the gamma range of its file, its
  // metadata) when there is one, with the planes in focus that
  // IntensityCurve shows: none for a drawn curve.
  WholeState whole;
  // The focus curve that the whole distribution's version stands for:
  // IntensityCurve differs from it while an edit is under way (a drag, a
  // curve on trial) and is made a new version at the edit's end.
  Curve wholeBasis{};
  // The chart's view: 0..90 degrees (IntensityCurve) or 0..180, whose half
  // above the horizontal is `upper` (natural-log candela at 91..180, the
  // chart's floor of 0.001 cd where there is no light), standing for the
  // whole distribution's as `upperBasis` does.
  ChartView view = ChartView::Lower;
  UpperHalf upper = DarkUpperHalf();
  UpperHalf upperBasis = DarkUpperHalf();
  // The 0..180 curve the readout and the chart of the 0..180 view show.
  WideCurve wideShown{};
  // The loaded file's notice as the readout shows it (edit/FileNotice.h);
  // empty for none.
  std::vector<std::string> notice;
  // The main window's readout and the pointers it follows.
  WindowReadout readout;
  // The drag on the Diagrams window's polar diagram.
  PolarDrag polarDrag;
  // The last file loaded in this run; nothing before the first Load.
  std::optional<LoadedFile> loaded;
  // The luminaire as last confirmed in the export form, or as the last Load
  // or Import set it; empty fields at the start.
  LuminaireInfo luminaire;
};
