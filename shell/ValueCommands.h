#pragma once
// The context menu's entries for precise values: "Values…" (Ctrl+T) opens
// the table window (shell/ValueTable.h); "Import table…" reads a table of
// angle and candela chosen in a dialog of its own (*.csv, *.tsv) as one
// undo step; "Scale to flux…" and "Scale to peak…" ask for a number of
// lumens or candela (in the user's locale) and multiply the curve to it
// (model/Scaling.h), one undo step. Refusals show in the error box.

#include <QObject>
#include <memory>
#include <optional>

class EditorController;
class QAction;
class QWidget;
class TEditorActions;
class TOpenDialog;
class TValueTable;

inline constexpr const char* kValuesCaption = "Values\u2026";
inline constexpr const char* kImportTableCaption = "Import table\u2026";
inline constexpr const char* kScaleFluxCaption = "Scale to flux\u2026";
inline constexpr const char* kScalePeakCaption = "Scale to peak\u2026";
inline constexpr const char* kTableFilter = "Tables of angle and candela|*.csv *.tsv";

class TValueCommands : public QObject {
 public:
  // Adds the entries to the end of the context menu of `actions`; the
  // table window and the dialog belong to `window`.
  TValueCommands(QWidget* window, EditorController& controller, TEditorActions& actions);
  ~TValueCommands() override;

  // The handlers, to be run through RunHandler.
  void ValuesClick();
  void ImportTableClick();
  void ScaleFluxClick();
  void ScalePeakClick();

  // The table window, made when it is first asked for; nullptr before.
  TValueTable* Table() const { return table_; }

  std::unique_ptr<TOpenDialog> ImportDialog;
  QAction* ValuesAction;  // Ctrl+T
  QAction* ImportAction;
  QAction* ScaleFluxAction;
  QAction* ScalePeakAction;

 private:
  // Asks for a positive number with `label`, showing `current`; nothing
  // when cancelled. Text that is no number gives NaN, which the scaling
  // refuses with its message.
  std::optional<double> AskNumber(const char* title, const char* label, double current);

  QWidget* window_;
  EditorController& controller_;
  TValueTable* table_ = nullptr;
};
