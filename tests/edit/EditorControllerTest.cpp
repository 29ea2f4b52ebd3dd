// The window's sequences without a window: a view that records what the
// controller asks of it, the main window's canvas on a test surface, and
// listeners that count their calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "edit/CurveEditing.h"
#include "edit/EditorController.h"
#include "edit/FileNotice.h"
#include "edit/ReadoutRefresh.h"
#include "edit/History.h"
#include "edit/LoadedFile.h"
#include "formats/ExportFormats.h"
#include "formats/IesReader.h"
#include "formats/IesWriter.h"
#include "model/LightModel.h"
#include "model/WindowLayout.h"
#include "platform/InOutError.h"
#include "platform/MainWindow.h"
#include "support/EditorFixture.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"

namespace {

// The number at the head of `text`, read with "." as the point whatever
// the locale.
double ParseFigure(const std::string& text) {
  double value = std::nan("");
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

const std::string kShapedIes =
    "IESNA:\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 45 90\r\n0\r\n5000 300 2\r\n";

Curve Sloped() {
  Curve curve{};
  for (int i = 0; i < kCurveSamples; ++i) curve[i] = 3.0 - i / 20.0;
  return curve;
}

class ControllerTest : public testing::Test, protected ControllerOnTestWindow {
 protected:
  void SetUp() override { listener = controller.AddCurveListener([this] { ++calls; }); }
  const std::vector<std::string>& Notice() const { return controller.Document().notice; }
  std::size_t UndoCount() const { return controller.Document().history.UndoCount(); }

  // A drag with the left button: press, one tick at each position, release.
  void Drag(const std::vector<TPoint>& at) {
    controller.LeftButtonDown();
    for (const TPoint& p : at) {
      controller.PointerMoved(p.x, p.y);
      controller.Tick();
    }
    controller.LeftButtonUp();
  }

  int listener = 0;
  int calls = 0;
  TempFolder folder;
};

TEST_F(ControllerTest, ADragCallsTheListenersForEachTickThatChangedSomethingAndAtTheRelease) {
  controller.PointerMoved(160, 465);  // the third slider's row, 40 left of its centre
  controller.LeftButtonDown();
  EXPECT_TRUE(controller.Dragging());
  EXPECT_TRUE(view.ticking);
  EXPECT_EQ(calls, 0) << "the press changes nothing";
  controller.Tick();
  EXPECT_EQ(ViewParams, (ViewParamArray{0, 0, -40}));
  EXPECT_EQ(calls, 1);
  controller.Tick();  // the knob is already there
  EXPECT_EQ(calls, 1);
  controller.PointerMoved(190, 200);  // the chart
  controller.Tick();
  EXPECT_NE(IntensityCurve, Curve{});
  EXPECT_EQ(calls, 2);
  controller.PointerMoved(600, 200);  // the preview: no tick acts there
  controller.Tick();
  EXPECT_EQ(calls, 2);
  controller.LeftButtonUp();
  EXPECT_FALSE(controller.Dragging());
  EXPECT_FALSE(view.ticking);
  EXPECT_EQ(calls, 3) << "the release of a drag that changed something";
  EXPECT_EQ(view.repaints, 0) << "a drag repaints nothing in full";

  // A drag that changed nothing, and ticks with the button up, call nothing.
  Drag({{600, 200}, {100, 480}});
  controller.PointerMoved(190, 250);
  controller.Tick();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(view.ticking);
}

TEST_F(ControllerTest, EachDragIsOneUndoStepAlsoWhenItsReleaseWasLost) {
  Drag({{190, 200}, {100, 150}});
  const Curve first = IntensityCurve;
  controller.LeftButtonDown();
  controller.PointerMoved(300, 100);
  controller.Tick();
  DragActive = false;  // the release went to an error box
  const Curve second = IntensityCurve;
  Drag({{50, 250}});
  ASSERT_NE(second, first);
  ASSERT_NE(IntensityCurve, second);
  for (const Curve& expected : {second, first, Curve{}}) {
    EXPECT_TRUE(controller.Undo());
    EXPECT_EQ(IntensityCurve, expected);
  }
  EXPECT_FALSE(controller.CanUndo());
}

// Every action that replaces the state at once: whether it repaints, makes
// an undo step and calls the listeners, on a state it changes and on one it
// leaves as it was.
TEST_F(ControllerTest, ActionsRepaintAtOnceAndCallTheListenersOnlyWhenTheyChangedSomething) {
  const std::string shaped = folder.Write("shaped.ies", kShapedIes);
  const struct Case {
    const char* name;
    Curve before;
    std::function<void()> action;
    Curve after;
    bool step;
  } cases[] = {
      {"Reset", Sloped(), [this] { controller.Reset(); }, Curve{}, true},
      {"Reset of a flat curve", Curve{}, [this] { controller.Reset(); }, Curve{}, false},
      {"Load", Curve{}, [&] { controller.LoadFile(shaped); }, ParseIesCurve(kShapedIes), true},
      // The curve stays, but the file's whole data come with it: a step.
      {"Load of the curve shown", ParseIesCurve(kShapedIes), [&] { controller.LoadFile(shaped); },
       ParseIesCurve(kShapedIes), true},
      {"ReplaceCurve", Curve{}, [this] { controller.ReplaceCurve(Sloped()); }, Sloped(), true},
      {"ReplaceCurve with the same", Sloped(), [this] { controller.ReplaceCurve(Sloped()); }, Sloped(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntensityCurve = c.before;
    const std::size_t steps = UndoCount();
    view.repaints = calls = 0;
    c.action();
    EXPECT_EQ(IntensityCurve, c.after);
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(calls, c.step ? 1 : 0);
    EXPECT_EQ(UndoCount(), steps + (c.step ? 1 : 0));
    if (!c.step) continue;
    // One step: one undo brings back the state before it, one redo the
    // state after it, each repainting and calling the listeners.
    EXPECT_TRUE(controller.Undo());
    EXPECT_EQ(IntensityCurve, c.before);
    EXPECT_TRUE(controller.Redo());
    EXPECT_EQ(IntensityCurve, c.after);
    EXPECT_EQ(view.repaints, 3);
    EXPECT_EQ(calls, 3);
  }
}

TEST_F(ControllerTest, UndoAndRedoWithNothingToDoOrDuringADragChangeAndDrawNothing) {
  EXPECT_FALSE(controller.Undo());
  EXPECT_FALSE(controller.Redo());
  controller.ReplaceCurve(Sloped());
  controller.LeftButtonDown();
  EXPECT_FALSE(controller.Undo());
  controller.LeftButtonUp();
  EXPECT_EQ(IntensityCurve, Sloped());
  EXPECT_TRUE(controller.Undo());
  controller.LeftButtonDown();
  EXPECT_FALSE(controller.Redo());
  controller.LeftButtonUp();
  EXPECT_EQ(IntensityCurve, Curve{});
  EXPECT_EQ(view.repaints, 2);  // the replacement and the one undo
  EXPECT_EQ(calls, 2);
}

TEST_F(ControllerTest, AFileThatCannotBeReadChangesNothing) {
  controller.ReplaceCurve(Sloped());
  view.repaints = calls = 0;
  const std::string bad = folder.Write("bad.ies", "IESNA:\r\n1 2 3\r\n");
  EXPECT_THROW(controller.LoadFile(bad), EInOutError);
  EXPECT_THROW(controller.LoadFile(folder / "missing.ies"), EInOutError);
  EXPECT_EQ(IntensityCurve, Sloped());
  EXPECT_EQ(view.repaints, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(UndoCount(), 1u);
}

// A refused Load names the file and, for a fault in its content that the
// message leaves unplaced, the line of the strict reader's finding of the
// same reading; nothing changes.
TEST_F(ControllerTest, ARefusedLoadNamesTheFileAndTheStrictReadersLine) {
  const std::string header = "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n";
  const struct {
    std::string name;
    std::string bytes;
    bool eulumdat;  // through "Import EULUMDAT..."
    std::string message;
    std::string detail;
  } cases[] = {
      {"cut.ies", header + "0 45 90 0 250 100\r\n", false, "The file ends before its data are complete",
       "cut.ies, line 5"},
      {"comma.ies", header + "0 45 90 0 250,5 100 10\r\n", false, "Invalid numeric input", "comma.ies, line 5"},
      // A table's message names its line itself.
      {"bad.csv", "0;1\n5;x\n", false, "Line 2: \"x\" is not a number", "bad.csv"},
      // Imported as EULUMDAT, the LM-63 file is refused on its second line.
      {"lm63.txt", header + "0 45 90 0 250 100 10\r\n", true,
       "EULUMDAT line 2 (type indicator): \"TILT=NONE\" is not a number", "lm63.txt"},
  };
  controller.ReplaceCurve(Sloped());
  view.repaints = calls = 0;
  for (const auto& c : cases) {
    const std::string path = folder.Write(c.name, c.bytes);
    try {
      if (c.eulumdat) {
        controller.ImportEulumdatFile(path);
      } else {
        controller.LoadFile(path);
      }
      ADD_FAILURE() << c.name << " was loaded";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.what(), c.message) << c.name;
      EXPECT_EQ(error.Detail, c.detail) << c.name;
    }
  }
  EXPECT_EQ(IntensityCurve, Sloped());
  EXPECT_EQ(view.repaints, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(UndoCount(), 1u);

  // Refused by the strict reader alone: loaded by position, and the notice
  // says what the strict reader found.
  controller.LoadFile(folder.Write("damaged.ies",
                                   "IESNA:LM-63-2002\r\n[TEST] t\r\n[TESTLAB] l\r\n[ISSUEDATE] 2024-01-01\r\n"
                                   "[MANUFAC] m\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 90 45\r\n0\r\n"
                                   "500 300 100\r\n"));
  ASSERT_FALSE(Notice().empty());
  EXPECT_EQ(Notice()[0], "damaged file: line 9: vertical angles: 45 does not increase on 90; read by position");
  ASSERT_TRUE(controller.Document().loaded.has_value());
  EXPECT_EQ(controller.Document().loaded->data, nullptr);
  EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(ControllerTest, AFailingTickEndsTheDragAndPassesTheErrorOn) {
  ViewParams[vpAreaOfEditing] = 51;  // beyond the reach's range: the edit throws
  controller.PointerMoved(190, 200);
  controller.LeftButtonDown();
  EXPECT_THROW(controller.Tick(), std::out_of_range);
  EXPECT_FALSE(controller.Dragging());
  EXPECT_FALSE(view.ticking);
  EXPECT_EQ(IntensityCurve, Curve{});
  EXPECT_EQ(calls, 0);
}

TEST_F(ControllerTest, RemovedListenersAreNotCalledAlsoWhenRemovedByAnother) {
  int second = 0;
  int third = 0;
  int thirdId = 0;
  const int secondId = controller.AddCurveListener([&] {
    ++second;
    controller.RemoveCurveListener(thirdId);  // before the third's turn
  });
  thirdId = controller.AddCurveListener([&] { ++third; });
  controller.ReplaceCurve(Sloped());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 0);
  controller.RemoveCurveListener(secondId);
  controller.RemoveCurveListener(listener);
  controller.RemoveCurveListener(12345);
  controller.Reset();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(ControllerTest, SaveAndExportsWriteThroughTheDialogsNamesAndChangeNothing) {
  IntensityCurve = Sloped();
  view.answer = folder / "saved";
  controller.Save();
  EXPECT_EQ(ReadWholeFile(folder / "saved.ies"), FormatIesFile(Sloped()));
  controller.SaveFile(folder / "direct.ies");
  EXPECT_EQ(ReadWholeFile(folder / "direct.ies"), FormatIesFile(Sloped()));
  const LuminaireInfo info{"Downlight", "Acme", "LED", 7.5};
  controller.ExportFile(ExportFormat::Eulumdat, folder / "lamp", info);
  EXPECT_EQ(ReadWholeFile(folder / "lamp.ldt"),
            FormatCurveFile(ExportFormat::Eulumdat, Sloped(), info, TodaysDate(), folder / "lamp.ldt"));
  view.answer.reset();
  controller.Save();
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"direct.ies", "lamp.ldt", "saved.ies"}));
  EXPECT_EQ(IntensityCurve, Sloped());
  EXPECT_EQ(view.repaints, 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(ControllerTest, LoadTakesTheFileTheViewChose) {
  view.answer = folder.Write("chosen.ies", kShapedIes);
  controller.Load();
  EXPECT_EQ(IntensityCurve, ParseIesCurve(kShapedIes));
  view.answer.reset();
  controller.Load();  // cancelled
  EXPECT_EQ(view.repaints, 1);
  EXPECT_EQ(calls, 1);
}

// A loaded file that holds more than the curve shows says so in the
// readout's last line while the pointer is over no sample, until the next
// drag, Reset, Undo or Load.
TEST_F(ControllerTest, ALoadedUplightSaysWhatTheCurveLeavesOut) {
  const std::string uplight = folder.Write(
      "uplight.ies", "IESNA:LM-63-2002\r\n[TEST] u\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n0 90 180\r\n0\r\n100 100 100\r\n");
  const std::string plain = folder.Write("plain.ies", kShapedIes);
  const auto shownLine = [this](std::optional<TPoint> pointer) {
    return ReadoutTextNow(window.Canvas(), IntensityCurve, pointer, Notice()).sample;
  };

  controller.LoadFile(uplight);
  ASSERT_FALSE(Notice().empty());
  EXPECT_EQ(Notice().front(), "50 % of this file's light is above 90\u00B0: not in the curve");
  const std::string line = shownLine(std::nullopt);
  EXPECT_NE(std::find(Notice().begin(), Notice().end(), line), Notice().end()) << line;
  EXPECT_LE(window.Canvas().TextWidth(line), kStripRight - kStripLeft);
  EXPECT_EQ(shownLine(TPoint{kChartLeft + 1, kChartTop + 1}).find("above"), std::string::npos) << "a sample goes first";
  controller.PointerMoved(kChartLeft + 1, kChartTop + 1);
  controller.PointerMoved(600, 100);
  EXPECT_EQ(shownLine(TPoint{600, 100}), line) << "the pointer off the chart shows the notice again";

  controller.Reset();
  EXPECT_TRUE(Notice().empty());
  EXPECT_EQ(shownLine(std::nullopt), "I(0\u00B0) 1.00 cd, peak/nadir 1.00");

  controller.LoadFile(uplight);
  EXPECT_TRUE(controller.Undo());
  EXPECT_TRUE(Notice().empty());

  controller.LoadFile(uplight);
  controller.LeftButtonDown();
  EXPECT_TRUE(Notice().empty());
  controller.LeftButtonUp();

  controller.LoadFile(uplight);
  controller.LoadFile(plain);
  EXPECT_TRUE(Notice().empty()) << "a file the curve shows whole";
}

// EULUMDAT imported whatever the file's name, as one undo step.
TEST_F(ControllerTest, ImportReadsEulumdatAsOneUndoStep) {
  std::string ldt;
  for (const char* line : {"Maker", "1", "1", "1", "0", "3", "45", "R", "L", "N", "f", "d", "0", "0", "0", "0",
                           "0", "0", "0", "0", "0", "100", "100", "1", "0", "1", "1", "LED", "1000", "", "", "10"}) {
    ldt += std::string(line) + "\r\n";
  }
  for (int k = 0; k < 10; ++k) ldt += "0\r\n";
  ldt += "0\r\n0\r\n45\r\n90\r\n500\r\n300\r\n100\r\n";
  const std::string path = folder.Write("luminaire.txt", ldt);
  const Curve before = IntensityCurve;
  controller.ImportEulumdatFile(path);
  EXPECT_NEAR(IntensityCurve[0], std::log(500.0), 1e-12);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(controller.Undo());
  EXPECT_EQ(IntensityCurve, before);
  EXPECT_THROW(controller.ImportEulumdatFile(folder.Write("cut.ldt", ldt.substr(0, ldt.size() - 6))), EInOutError);
  EXPECT_EQ(IntensityCurve, before);
}

// Load and Import put the file's own luminaire fields into the export
// form's memory (and clear them for a file without any); what is typed
// afterwards stays until the next Load. The file's data is kept while the
// curve is the loaded one.
TEST_F(ControllerTest, LoadReplacesTheRememberedLuminaireAndKeepsTheFileUntilEdited) {
  controller.RememberedLuminaire() = {"Typed before", "Someone", "Bulb", 40.0};
  const std::string named = folder.Write(
      "named.ies",
      "IESNA:LM-63-2002\r\n[TEST] R-12\r\n[TESTLAB] Lab A\r\n[ISSUEDATE] 2024-07-10\r\n[MANUFAC] Maker B\r\n"
      "[LUMINAIRE] Wall 7\r\n[LAMP] LED 3000 K\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 8\r\n0 90 180\r\n0\r\n"
      "100 50 25\r\n");
  controller.LoadFile(named);
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "Wall 7");
  EXPECT_EQ(controller.RememberedLuminaire().manufacturer, "Maker B");
  EXPECT_EQ(controller.RememberedLuminaire().lamp, "LED 3000 K");
  EXPECT_EQ(controller.RememberedLuminaire().inputWatts, 8.0);
  ASSERT_TRUE(controller.Document().loaded.has_value());
  ASSERT_NE(controller.Document().loaded->data, nullptr);
  EXPECT_EQ(controller.Document().loaded->data->vertical.back(), 180.0);  // the whole file, not the curve
  EXPECT_TRUE(controller.LoadedCurveUnedited());

  // Typed into the form afterwards: kept, an edit changes nothing of it.
  controller.RememberedLuminaire().luminaire = "Typed after";
  Drag({{kChartLeft + 40, kChartTop + 60}, {kChartLeft + 80, kChartTop + 60}});
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "Typed after");
  EXPECT_FALSE(controller.LoadedCurveUnedited());
  EXPECT_TRUE(controller.Undo());
  EXPECT_TRUE(controller.LoadedCurveUnedited());  // the loaded curve again

  // A file without keywords clears the texts (its 20 W stand); Import of
  // an EULUMDAT file takes its header's.
  controller.LoadFile(folder.Write("plain.ies", kShapedIes));
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "");
  EXPECT_EQ(controller.RememberedLuminaire().manufacturer, "");
  EXPECT_EQ(controller.RememberedLuminaire().lamp, "");
  EXPECT_EQ(controller.RememberedLuminaire().inputWatts, 20.0);
  // A table has none at all.
  controller.LoadFile(folder.Write("table.csv", "0,100\n90,10\n"));
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "");
  EXPECT_EQ(controller.RememberedLuminaire().inputWatts, std::nullopt);
  EXPECT_EQ(controller.Document().loaded->data, nullptr);
  controller.RememberedLuminaire() = {"Typed", "Typed", "Typed", 1.0};
  std::string ldt;
  for (const char* line : {"Maker E", "1", "1", "1", "0", "3", "45", "R", "Name E", "N-7", "f", "d", "0", "0", "0",
                           "0", "0", "0", "0", "0", "0", "100", "100", "1", "0", "1", "1", "LED E", "1000", "", "",
                           "10"}) {
    ldt += std::string(line) + "\r\n";
  }
  for (int k = 0; k < 10; ++k) ldt += "0\r\n";
  ldt += "0\r\n0\r\n45\r\n90\r\n500\r\n300\r\n100\r\n";
  controller.ImportEulumdatFile(folder.Write("luminaire.txt", ldt));
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "Name E");
  EXPECT_EQ(controller.RememberedLuminaire().manufacturer, "Maker E");
  EXPECT_EQ(controller.RememberedLuminaire().lamp, "LED E");
  EXPECT_EQ(controller.RememberedLuminaire().inputWatts, 10.0);
}

}  // namespace

namespace {

// The figure after `word` ("click", "hold") in a readout line, as printed.
double FigureAfter(const std::string& line, const std::string& word) {
  const std::size_t at = line.find(word + " ");
  if (at != std::string::npos) return ParseFigure(line.substr(at + word.size() + 1));
  // The shortest form: "<angle>: <now> > <click> > <hold> cd".
  const std::size_t first = line.find(" > ");
  const std::size_t second = line.find(" > ", first + 3);
  if (first == std::string::npos || second == std::string::npos) return std::nan("");
  return ParseFigure(line.substr((word == "click" ? first : second) + 3));
}

// The editing state is each controller's own: a second controller shares
// the curve (the one model of the run) but not the first one's steps, file,
// notice or luminaire; Start gives a controller a fresh document.
TEST_F(ControllerTest, EachControllerKeepsItsOwnDocumentAndStartRenewsIt) {
  const std::string uplight = folder.Write(
      "uplight.ies", "IESNA:LM-63-2002\r\n[TEST] u\r\n[LUMINAIRE] Up 1\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n"
                     "0 90 180\r\n0\r\n100 100 100\r\n");
  controller.LoadFile(uplight);
  ASSERT_TRUE(controller.CanUndo());
  ASSERT_FALSE(Notice().empty());
  ASSERT_EQ(controller.RememberedLuminaire().luminaire, "Up 1");

  RecordingView otherView;
  EditorController other{otherView};  // not started: Start would flatten the shared curve
  EXPECT_FALSE(other.CanUndo());
  EXPECT_FALSE(other.Document().loaded.has_value());
  EXPECT_TRUE(other.Document().notice.empty());
  EXPECT_EQ(other.RememberedLuminaire().luminaire, "");
  other.ReplaceCurve(Sloped());  // a step of the other's alone
  EXPECT_TRUE(other.CanUndo());
  EXPECT_EQ(UndoCount(), 1u);
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "Up 1");

  controller.Start();
  EXPECT_FALSE(controller.CanUndo());
  EXPECT_FALSE(controller.Document().loaded.has_value());
  EXPECT_TRUE(Notice().empty());
  EXPECT_EQ(controller.RememberedLuminaire().luminaire, "");
  EXPECT_FALSE(controller.LoadedCurveUnedited());
}

}  // namespace

// The readout's forecast against a click and a hold driven through the
// controller: a press, the ticks a 150 ms press gets at the timer's 1 ms
// (or a second's worth), the release; the sample lands within 1 % of the
// figure the line printed before the press.
TEST_F(ControllerTest, AClickAndAHoldLandOnTheReadoutsFigures) {
  struct Case {
    TPoint at;
    std::int32_t reach;
  };
  for (const Case& x : {Case{{210, 120}, 0}, Case{{12, 40}, 0}, Case{{366, 300}, 50}, Case{{150, 360}, -50},
                        Case{{250, 15}, 25}}) {
    for (const auto& [word, ticks] : {std::pair<std::string, int>{"click", 150}, {"hold", 1000}}) {
      IntensityCurve = Sloped();
      ViewParams[vpAreaOfEditing] = x.reach;
      controller.PointerMoved(x.at.x, x.at.y);
      const std::string line = ReadoutTextNow(window.Canvas(), IntensityCurve, x.at).sample;
      const double figure = FigureAfter(line, word);
      ASSERT_TRUE(std::isfinite(figure)) << line;
      controller.LeftButtonDown();
      for (int n = 0; n < ticks; ++n) controller.Tick();
      controller.LeftButtonUp();
      const int k = EditedSample(x.at.x);
      const double landed = std::exp(IntensityCurve[k]);
      EXPECT_NEAR(landed, figure, 0.01 * figure) << word << " at " << x.at.x << "," << x.at.y << ": " << line;
    }
  }
}

// I(0°) and the peak-to-nadir ratio, by hand: 0° at e^3 cd, the peak there.
TEST_F(ControllerTest, WithNoSampleTheLastLineIsTheNadirAndThePeakAgainstIt) {
  Curve batwing{};
  for (int k = 0; k < kCurveSamples; ++k) batwing[k] = k <= 30 ? std::log(100.0 + 100.0 * k / 30.0) : std::log(1.0);
  controller.ReplaceCurve(batwing);
  EXPECT_EQ(ReadoutTextNow(window.Canvas(), IntensityCurve, std::nullopt).sample, "I(0\u00B0) 100 cd, peak/nadir 2.00");
  controller.PointerMoved(300, 450);
  EXPECT_EQ(ReadoutTextNow(window.Canvas(), IntensityCurve, TPoint{300, 450}).sample,
            "I(0\u00B0) 100 cd, peak/nadir 2.00");
}
