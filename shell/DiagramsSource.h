#pragma once
// What the Diagrams window and the report exported from the window are of:
// the loaded file's own data while the curve is still the one Load drew
// from it (the controller's loaded file), else the curve; in the units
// chosen in the window.

#include <memory>
#include <optional>

#include "edit/EditorController.h"
#include "model/LuminaireInfo.h"
#include "report/DiagramPainting.h"
#include "report/Report.h"

class TDiagramsSource {
 public:
  explicit TDiagramsSource(const EditorController& controller) : controller_(controller) {}

  DiagramSubject Subject() const { return controller_.Subject(); }

  // The units chosen in the Diagrams window; candela at the start, kept
  // while the window is closed.
  DiagramUnits Units() const { return units_; }
  void SetUnits(DiagramUnits units) { units_ = units; }

  // The diagrams' data of Subject in the chosen units. A loaded file's data
  // is computed once for each file and unit, not at every frame.
  DiagramData Data();

  // The report of `subject` in the chosen units, describing the luminaire
  // as `info`, dated `date`.
  ReportContent ReportOf(const DiagramSubject& subject, const LuminaireInfo& info, const IssueDate& date) const;

 private:
  const EditorController& controller_;
  DiagramUnits units_ = DiagramUnits::Candela;
  // The last file's figures and sections, with the file and units they are of.
  std::shared_ptr<const PhotometricData> cachedFile_;
  DiagramUnits cachedUnits_ = DiagramUnits::Candela;
  std::optional<DiagramData> cached_;
};
