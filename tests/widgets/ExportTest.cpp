// The two exports in the window: the luminaire form (remembered for the
// run, watts checked), the save dialog of each export with its filter and
// name rule, the shortcuts, cancelling, and refusals shown in the error box.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "formats/EulumdatWriter.h"
#include "formats/ExportFormats.h"
#include "formats/Lm63Writer.h"
#include "model/LightModel.h"
#include "shell/Application.h"
#include "shell/EditorActions.h"
#include "shell/MenuCommands.h"
#include "shell/FileDialogs.h"
#include "shell/LuminaireForm.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

// Answers the luminaire form: notes what it shows, types `fields` into it
// and confirms (or cancels). `typed` may hold several sets, used in turn
// for each confirmation (a set rejected for its watts leaves the form open
// for the next).
class FormDriver {
 public:
  FormDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  std::vector<LuminaireInfo> shown;
  std::vector<std::vector<std::string>> typed;  // luminaire, manufacturer, lamp, watts
  bool cancel = false;
  std::vector<bool> errorShown;
  int confirmations = 0;

 private:
  void Poll() {
    auto* form = dynamic_cast<TLuminaireForm*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    if (!errorShown.empty() && !form->WattsError->isHidden()) errorShown.back() = true;
    if (cancel) {
      form->Buttons->button(QDialogButtonBox::Cancel)->click();
      return;
    }
    if (confirmations == static_cast<int>(shown.size())) {
      std::optional<double> watts;
      ParseInputWatts(form->WattsEdit->text().toStdString(), watts);
      shown.push_back({form->LuminaireEdit->text().toStdString(), form->ManufacturerEdit->text().toStdString(),
                       form->LampEdit->text().toStdString(), watts});
    }
    if (static_cast<std::size_t>(confirmations) < typed.size()) {
      const auto& fields = typed[static_cast<std::size_t>(confirmations)];
      QLineEdit* edits[] = {form->LuminaireEdit, form->ManufacturerEdit, form->LampEdit, form->WattsEdit};
      for (std::size_t i = 0; i < 4; ++i) edits[i]->setText(QString::fromStdString(fields[i]));
    }
    ++confirmations;
    errorShown.push_back(false);
    form->Buttons->button(QDialogButtonBox::Ok)->click();
  }
  QTimer timer_;
};

Curve SampleCurve() {
  Curve curve{};
  for (std::size_t n = 0; n < curve.size(); ++n) curve[n] = 4.0 - 0.06 * static_cast<double>(n);
  return curve;
}

class ExportTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    IntensityCurve = SampleCurve();
    commands = form->Commands;
    ASSERT_NE(commands, nullptr);
  }

  // Runs one export's handler as the window does.
  void Run(ExportFormat format) {
    RunHandler([this, format] {
      if (format == ExportFormat::Eulumdat) {
        commands->ExportEulumdatClick();
      } else {
        commands->ExportLm63Click();
      }
    });
    QTest::qWait(1);
  }

  TMenuCommands* commands = nullptr;
  TempFolder folder;
};

TEST_F(ExportTest, Lm63ExportAsksForTheLuminaireThenANameAndRemembersTheLuminaire) {
  const LuminaireInfo info{"Downlight", "Acme", "LED 3000 K", 7.5};
  {
    FormDriver forms;
    forms.typed = {{"Downlight", "Acme", "LED 3000 K", "7.5"}};
    ModalDriver files;
    files.name = folder / "lamp";
    Run(ExportFormat::Lm63_2002);
    EXPECT_EQ(forms.confirmations, 1);
    EXPECT_EQ(files.dialogs, 1);
    EXPECT_TRUE(files.boxTexts.empty());
  }
  EXPECT_EQ(ReadWholeFile(folder / "lamp.ies"), FormatLm63File(SampleCurve(), info, TodaysDate()));
  EXPECT_EQ(commands->Lm63Dialog->Filter, "IES LM-63-2002|*.ies");

  // The next export shows what was confirmed; the Save rule appends ".ies"
  // after a name in capitals.
  FormDriver forms;
  ModalDriver files;
  files.name = folder / "caps.IES";
  Run(ExportFormat::Lm63_2002);
  ASSERT_EQ(forms.shown.size(), 1u);
  EXPECT_EQ(forms.shown[0].luminaire, "Downlight");
  EXPECT_EQ(forms.shown[0].manufacturer, "Acme");
  EXPECT_EQ(forms.shown[0].lamp, "LED 3000 K");
  EXPECT_EQ(forms.shown[0].inputWatts, 7.5);
  EXPECT_EQ(ReadWholeFile(folder / "caps.IES.ies"), FormatLm63File(SampleCurve(), info, TodaysDate()));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"caps.IES.ies", "lamp.ies"}));
  EXPECT_EQ(IntensityCurve, SampleCurve());
}

TEST_F(ExportTest, EulumdatExportAppendsLdtUnlessTheNameEndsInIt) {
  const std::pair<const char*, const char*> names[] = {{"lamp", "lamp.ldt"}, {"CAPS.LDT", "CAPS.LDT"}};
  for (const auto& [typed, saved] : names) {
    FormDriver forms;
    ModalDriver files;
    files.name = folder / typed;
    Run(ExportFormat::Eulumdat);
    EXPECT_EQ(forms.confirmations, 1);
    EXPECT_TRUE(files.boxTexts.empty());
    EXPECT_EQ(ReadWholeFile(folder / saved),
              FormatEulumdatFile(SampleCurve(), LuminaireInfo{}, TodaysDate(), folder / saved));
  }
  EXPECT_EQ(commands->EulumdatDialog->Filter, "EULUMDAT|*.ldt");
  EXPECT_EQ(QtNameFilters(commands->EulumdatDialog->Filter), "EULUMDAT (*.ldt)");
}

// Watts with a comma keep the form open with its message; once they are
// right the export goes on with them.
TEST_F(ExportTest, WattsAreCheckedBeforeTheFormCloses) {
  FormDriver forms;
  forms.typed = {{"", "", "", "7,5"}, {"", "", "", "-1"}, {"", "", "", " 7.5 "}};
  ModalDriver files;
  files.name = folder / "lamp";
  Run(ExportFormat::Lm63_2002);
  EXPECT_EQ(forms.confirmations, 3);
  EXPECT_EQ(forms.errorShown, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(files.dialogs, 1);
  EXPECT_EQ(ReadWholeFile(folder / "lamp.ies"),
            FormatLm63File(SampleCurve(), LuminaireInfo{"", "", "", 7.5}, TodaysDate()));
  EXPECT_EQ(form->Controller().RememberedLuminaire().inputWatts, 7.5);
}

TEST_F(ExportTest, CancellingEitherStepWritesNothing) {
  {
    FormDriver forms;
    forms.cancel = true;
    ModalDriver files;
    files.name = folder / "lamp";
    Run(ExportFormat::Lm63_2002);
    EXPECT_EQ(files.dialogs, 0);
  }
  {
    FormDriver forms;
    forms.typed = {{"Kept", "", "", ""}};
    ModalDriver files;
    files.cancel = true;
    Run(ExportFormat::Eulumdat);
    EXPECT_EQ(files.dialogs, 1);
  }
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_EQ(form->Controller().RememberedLuminaire().luminaire, "Kept");  // confirmed, so remembered
}

TEST_F(ExportTest, RefusalsAndFileErrorsShowInTheErrorBox) {
  struct Case {
    std::string name;
    Curve curve;
    std::string message;
    std::string detail;
  };
  Curve dark;
  dark.fill(-20000.0);
  // A refusal of the curve names no file; a file error names it beneath its
  // message.
  const Case cases[] = {
      {folder / "dark", dark, std::string(kNoLightMessage) + ".", ""},
      {folder / "missing/lamp", SampleCurve(), "Invalid filename: the folder " + folder / "missing" + " does not exist.",
       "In lamp.ldt."},
  };
  for (const Case& c : cases) {
    IntensityCurve = c.curve;
    FormDriver forms;
    ModalDriver files;
    files.name = c.name;
    RunHandler([this] { commands->ExportEulumdatClick(); });
    for (int i = 0; i < 200 && files.boxTexts.empty(); ++i) QTest::qWait(5);
    ASSERT_EQ(files.boxTexts.size(), 1u) << c.name;
    EXPECT_EQ(files.boxTexts[0], c.message);
    EXPECT_EQ(files.boxDetails[0], c.detail) << c.name;
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_TRUE(folder.Names().empty());
}

// An export asks before it replaces a file ("No" keeps the file and writes
// nothing); a new name, or a name that is no regular file (refused by the
// write), is not asked about.
TEST_F(ExportTest, AFileThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string kept = folder.Write("lamp.ldt", "the user's file");
  const std::string expected = FormatEulumdatFile(SampleCurve(), LuminaireInfo{}, TodaysDate(), kept);
  const struct {
    std::string typed;
    QMessageBox::StandardButton answer;
    std::size_t questions;
    std::string content;
  } cases[] = {
      {"lamp", QMessageBox::No, 1, "the user's file"},
      {"lamp.ldt", QMessageBox::Yes, 1, expected},
  };
  for (const auto& c : cases) {
    FormDriver forms;
    ModalDriver files;
    files.name = folder / c.typed;
    files.answer = c.answer;
    Run(ExportFormat::Eulumdat);
    ASSERT_EQ(files.questions.size(), c.questions) << c.typed;
    EXPECT_EQ(files.questions[0], "lamp.ldt already exists. Replace it?");
    EXPECT_TRUE(files.boxTexts.empty());
    EXPECT_EQ(ReadWholeFile(kept), c.content) << c.typed;
  }
  ASSERT_EQ(mkfifo((folder / "pipe.ies").c_str(), 0600), 0);
  PipeWatchdog watchdog(folder / "pipe.ies", PipeWatchdog::Waiting::Writer);
  for (const char* typed : {"new", "pipe.ies"}) {
    FormDriver forms;
    ModalDriver files;
    files.name = folder / typed;
    Run(ExportFormat::Lm63_2002);
    EXPECT_TRUE(files.questions.empty()) << typed;
    const bool refused = typed != std::string("new");
    EXPECT_EQ(files.boxTexts, refused ? std::vector<std::string>{"Not a regular file."} : std::vector<std::string>{});
    EXPECT_EQ(files.boxDetails, refused ? std::vector<std::string>{"In pipe.ies."} : std::vector<std::string>{});
  }
  EXPECT_FALSE(watchdog.Stop()) << "the export waited for a reader of the named pipe";
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"lamp.ldt", "new.ies", "pipe.ies"}));
}

TEST_F(ExportTest, ShortcutsOpenTheExports) {
  EXPECT_EQ(form->EditorActions->Entry(kExportLm63Caption)->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
  EXPECT_EQ(form->EditorActions->Entry(kExportEulumdatCaption)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
  // Both are entries of the context menu, after the editor's own.
  const QList<QAction*> entries = form->EditorActions->ContextMenu().actions();
  EXPECT_TRUE(entries.contains(form->EditorActions->Entry(kExportLm63Caption)));
  EXPECT_TRUE(entries.contains(form->EditorActions->Entry(kExportEulumdatCaption)));
  EXPECT_EQ(form->EditorActions->Entry(kExportLm63Caption)->text().toStdString(), "Export as IES LM-63-2002\u2026");
  EXPECT_EQ(form->EditorActions->Entry(kExportEulumdatCaption)->text().toStdString(), "Export as EULUMDAT\u2026");
  const std::pair<const char*, const char*> keys[] = {{"Ctrl+Shift+E", "a.ldt"}, {"Ctrl+E", "a.ies"}};
  for (const auto& [sequence, saved] : keys) {
    // Shortcuts go to the window that has the focus: the window gets it back
    // (asynchronously) once the dialogs of an export have closed.
    form->activateWindow();
    for (int i = 0; i < 200 && QGuiApplication::focusWindow() != form->windowHandle(); ++i) QTest::qWait(5);
    FormDriver forms;
    ModalDriver files;
    files.name = folder / "a";
    QTest::keySequence(form.get(), QKeySequence(QString::fromLatin1(sequence)));
    QTest::qWait(1);
    EXPECT_EQ(forms.confirmations, 1) << saved;
    EXPECT_TRUE(std::filesystem::exists(folder / saved)) << saved;
  }
}

}  // namespace
