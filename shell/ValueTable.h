#pragma once
// The "Values" window: the curve as a table of its 91 samples, the angle
// (read-only) and the intensity in candela (editable), beside the main
// window, which stays as it is.
//
// It follows the curve: a change of the curve (a drag's ticks included)
// marks it out of date, and it refreshes its rows on a timer of its own at
// most every kRefreshMs. A value typed and committed (Enter, or leaving the
// cell) replaces the curve through the controller as one undo step, as a
// Load does; text that is not a positive finite number is refused with a
// message below the table, and nothing changes. Numbers are shown and
// typed in the user's locale: "1500", "1.5e3", and "1,5" where the decimal
// separator is a comma.
//
// Ctrl+V pastes from the clipboard: a column of numbers fills the rows from
// the current row on; rows of angle and candela (a tab, ";", "," or blanks
// between) replace the curve by the reading rules of tables
// (formats/TableFile.h); one undo step either way. Ctrl+C copies the selected
// rows as "angle<tab>candela" lines, the candela value in full precision.
// A paste of more than one line (or of a line with a tab) while a cell is
// being edited closes the cell's editor, its text dropped, and pastes rows
// as above; clicking the selected row does not open an editor (a double
// click, F2 or typing does). A column with a line that is no number is
// refused with the line and its text ('Line 3: "12O" is not a number').
// The message below the table goes with the next change of the curve.
//
// Above the grid, the intensity straight down and the peak against it:
// "I(0°) 100 cd, peak/nadir 2.00".
//
// With the whole distribution of a loaded file (EditorController::WholeNow)
// the window shows its grid instead: a row for each of the data's gamma
// angles, the angle first (read-only), then a column for each C-plane
// headed "C 45°". The column of the plane in focus is marked, its header
// bold after a "▸ " and its cells on a light background; a click on a
// plane's header puts that plane in focus, one on the angle column's header
// all planes. A typed value (0 allowed: a plane may be dark), Ctrl+V and
// Ctrl+C work on cells (edit/WholeTableEditing.h): a pasted grid with its
// header of C angles replaces the angles and values, a block of numbers
// fills the cells from the current one on; Ctrl+C copies the selected
// rectangle as a grid with its header of C angles. Each change is one undo
// step of the whole distribution (EditorController::ChangeWhole). The rows
// and columns follow the data's angles; the figures line follows the curve
// in focus.

#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "edit/PlaneFocus.h"
#include "edit/WholeTableEditing.h"

class EditorController;
struct PhotometricData;
class QAction;
class QLabel;
class QPushButton;

inline constexpr const char* kValueTableCaption = "Values";
inline constexpr int kRefreshMs = 16;

// The grid of the window: Copy and Paste go to the window's handlers.
class TValueGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  std::function<void()> OnCopy;
  std::function<void()> OnPaste;

  // Takes a paste of rows from an open cell editor (installed on each
  // editor as it is made).
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TValueTable : public QWidget {
 public:
  // A window of its own, owned by `owner` (the main window) and placed
  // beside it when first shown. `shared` are actions of the main window
  // whose shortcuts work here too.
  TValueTable(QWidget* owner, EditorController& controller, const QList<QAction*>& shared);
  ~TValueTable() override;

  // Shows the window beside its owner, up to date, and raises it.
  void ShowBeside();

  // The handlers behind the keys, for the tests as for the keys.
  void CopySelectedRows();
  void PasteClipboard();

  // The text the table shows for an intensity (cd) and reads from a cell,
  // in the user's locale; the number a cell's text stands for, nothing
  // where it is not a number.
  static QString CandelaCellText(double candela);
  static std::optional<double> CellNumber(const QString& text);

  // The heading of a C-plane's column: "C 22.5°".
  static QString PlaneHeading(double angle);

  TValueGrid* Grid;
  QLabel* Message;  // the last refusal, empty when there is none
  QPushButton* ShapeButton;  // "Shape…": opens the Shape window
  QLabel* Figures;  // I(0°) and the peak-to-nadir ratio

 private:
  void MarkOutOfDate();
  void RefreshRows();
  // The rows and columns of the drawn curve (91 samples) or of `whole`'s
  // grid, made anew when what is shown changes shape.
  void ShapeForCurve();
  void ShapeForWhole(const PhotometricData& whole);
  void RefreshWhole(const PhotometricData& whole);
  void MarkFocus(const PhotometricData& whole);
  void HeaderClicked(int section);
  void CellChanged(QTableWidgetItem* item);
  // The whole distribution's copy and paste.
  void CopyWholeCells(const PhotometricData& whole);
  void PasteWholeCells(const PhotometricData& whole, const std::string& text);
  // An edit of the whole grid applied as one undo step, or its refusal shown.
  void ApplyWholeEdit(const WholeTableEdit& edit);
  // Shows `problem` below the table and the rows as the curve has them.
  void Refuse(const std::string& problem);

  EditorController& controller_;
  QTimer refresh_;
  bool refreshing_ = false;
  bool placed_ = false;
  // What the grid shows of a whole distribution: its angles, the values
  // last shown (cells are set only where they changed) and the focus
  // marked; no angles while it shows the drawn curve.
  bool showsWhole_ = false;
  std::vector<double> shownHorizontal_, shownVertical_, shownCandela_;
  std::optional<PlaneFocus> markedFocus_;
};
