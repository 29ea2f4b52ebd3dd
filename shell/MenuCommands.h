#pragma once
// The main window's context menu as one table (Entries): each entry's
// caption, shortcut, when it is offered and what it does, in the menu's
// order. The work is the controller's; what stays here is what needs the
// window system: the dialogs, the message boxes and the windows the
// entries open.
//
// - Undo (Ctrl+Z), Redo (Ctrl+Shift+Z, Ctrl+Y), offered only when there is
//   a step; Save… (Ctrl+S), Load… (Ctrl+O) and Reset, as the buttons do.
// - "Export as IES LM-63-2002…" (Ctrl+E) and "Export as EULUMDAT…"
//   (Ctrl+Shift+E): the luminaire form (remembered for the run), a save
//   dialog of each export's own, the question before a file is replaced
//   (MayReplace), then the controller writes the curve.
// - "Values…" (Ctrl+T) opens the table window (shell/ValueTable.h);
//   "Import table…" reads a table of angle and candela chosen in a dialog
//   of its own (*.csv, *.tsv); "Scale to flux…" and "Scale to peak…" ask for
//   a number of lumens or candela (in the user's locale) and scale the curve
//   to it. Each change is one undo step.
// - "Diagrams…" (F2, in either window) opens and closes the diagrams
//   window; "Export report…" asks for the luminaire, then for a file name,
//   and has the controller write the report of what the diagrams show as
//   PDF or SVG by the name's ending (".pdf" appended to a name that ends in
//   neither) through the same atomic replacement as Save.
// - "Import EULUMDAT…": a dialog of its own ("EULUMDAT|*.ldt"; the Load
//   dialog keeps "ies|*.ies"), the file read as EULUMDAT whatever its name,
//   one undo step like Load.
// - "Room…" opens and closes the room's form (shell/RoomForm.h); "Shape…"
//   opens the Shape window (shell/ShapeWindow.h).
// - "Transform…" asks for a rotation or tilt of the whole distribution, a
//   mirror, a symmetry or a regular grid (shell/TransformForm.h) and applies
//   it as one undo step; a drawn curve is taken as one plane of 0..90.
// - "Chart 0–90° / 0–180°" (F3) switches the chart between the horizontal
//   range and the whole half circle above it too, uplight drawn and edited
//   on the same scale.
// - "Next plane" (Page Down), "Previous plane" (Page Up) and "All planes"
//   (Home), offered while a distribution of several C-planes is edited:
//   the planes in focus that the chart shows and an edit changes.
// Errors show in the error box.

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "formats/ExportFormats.h"
#include "shell/DiagramsSource.h"
#include "shell/MenuEntry.h"

class EditorController;
class QWidget;
class TDiagramsWindow;
class TEditorActions;
class TLuminaireForm;
class TOpenDialog;
class TRoomForm;
class TSaveDialog;
class TShapeWindow;
class TValueTable;

inline constexpr const char* kUndoCaption = "Undo";
inline constexpr const char* kRedoCaption = "Redo";
inline constexpr const char* kSaveCaption = "Save\u2026";
inline constexpr const char* kLoadCaption = "Load\u2026";
inline constexpr const char* kResetCaption = "Reset";
inline constexpr const char* kExportLm63Caption = "Export as IES LM-63-2002\u2026";
inline constexpr const char* kExportEulumdatCaption = "Export as EULUMDAT\u2026";
inline constexpr const char* kValuesCaption = "Values\u2026";
inline constexpr const char* kImportTableCaption = "Import table\u2026";
inline constexpr const char* kScaleFluxCaption = "Scale to flux\u2026";
inline constexpr const char* kScalePeakCaption = "Scale to peak\u2026";
inline constexpr const char* kDiagramsEntryCaption = "Diagrams\u2026";
inline constexpr const char* kExportReportCaption = "Export report\u2026";
inline constexpr const char* kImportEulumdatCaption = "Import EULUMDAT\u2026";
inline constexpr const char* kRoomEntryCaption = "Room\u2026";
inline constexpr const char* kShapeEntryCaption = "Shape\u2026";
inline constexpr const char* kTransformEntryCaption = "Transform\u2026";
inline constexpr const char* kChartViewCaption = "Chart 0\u201390\u00B0 / 0\u2013180\u00B0";
inline constexpr const char* kNextPlaneCaption = "Next plane";
inline constexpr const char* kPreviousPlaneCaption = "Previous plane";
inline constexpr const char* kAllPlanesCaption = "All planes";

inline constexpr const char* kLm63Filter = "IES LM-63-2002|*.ies";
inline constexpr const char* kEulumdatFilter = "EULUMDAT|*.ldt";
inline constexpr const char* kTableFilter = "Tables of angle and candela|*.csv *.tsv";
inline constexpr const char* kReportFilter = "PDF|*.pdf|SVG|*.svg";

class TMenuCommands : public QObject {
 public:
  // Adds Entries() to the context menu of `actions`. The dialogs and the
  // windows belong to `window`; the windows that listen to the controller
  // go with these commands, which must go before `controller`.
  TMenuCommands(QWidget* window, EditorController& controller, TEditorActions& actions);
  ~TMenuCommands() override;

  // The menu's table, in its order.
  std::vector<TMenuEntry> Entries();

  // The entries' work, to be run through RunHandler.
  void ExportLm63Click();
  void ExportEulumdatClick();
  void ValuesClick();
  void ImportTableClick();
  void ScaleFluxClick();
  void ScalePeakClick();
  void ToggleDiagrams();
  void ExportReportClick();
  void ImportEulumdatClick();
  void ToggleRoom();
  void TransformClick();
  void ShapeClick();

  // The luminaire form of the exports and the report; built when first
  // asked for.
  TLuminaireForm& Form();
  // The table window, made when it is first asked for; null before.
  TValueTable* Table() const { return table_; }

  // What the diagrams window and the report are of, and the units chosen.
  TDiagramsSource Source;
  std::unique_ptr<TSaveDialog> Lm63Dialog;
  std::unique_ptr<TSaveDialog> EulumdatDialog;
  std::unique_ptr<TOpenDialog> TableDialog;
  std::unique_ptr<TSaveDialog> ReportDialog;
  std::unique_ptr<TOpenDialog> EulumdatImportDialog;
  // The windows the entries open, each built when first opened.
  TLuminaireForm* LuminaireForm = nullptr;
  TDiagramsWindow* DiagramsWindow = nullptr;
  TRoomForm* RoomForm = nullptr;
  TShapeWindow* ShapeWindow = nullptr;

 private:
  void Export(ExportFormat format, TSaveDialog& dialog);
  // Asks for a positive number with `label`, showing `current`; nothing
  // when cancelled. Text that is no number gives NaN, which the scaling
  // refuses with its message.
  std::optional<double> AskNumber(const char* title, const char* label, double current);

  QWidget* window_;
  EditorController& controller_;
  TEditorActions& actions_;
  TValueTable* table_ = nullptr;
};
