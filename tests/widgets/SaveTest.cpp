// "Save" in the window: the dialog driven as a user would (typing a name
// into it), the file under the name rule, cancelling, and real file errors
// shown in the application's message box.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "formats/IesWriter.h"
#include "model/LightModel.h"
#include "platform/InOutError.h"
#include "shell/FileDialogs.h"
#include "shell/Unit1.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

Curve SampleCurve() {
  Curve curve{};
  for (std::size_t n = 0; n < curve.size(); ++n) curve[n] = 2.5 - 0.05 * static_cast<double>(n);
  return curve;
}

class SaveTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    IntensityCurve = SampleCurve();
  }

  // Presses "Save" with the driver answering what it opens.
  void PressSave(ModalDriver& driver) {
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(driver.dialogs, 1);
  }

  TempFolder folder;
};

TEST_F(SaveTest, ConfirmingWritesTheCurveUnderTheNameRuleAndChangesNothingElse) {
  const std::string expected = FormatIesFile(SampleCurve());
  const std::pair<const char*, const char*> names[] = {
      {"lamp", "lamp.ies"}, {"other.ies", "other.ies"}, {"caps.IES", "caps.IES.ies"}, {"lamp", "lamp.ies"}};
  const QImage before = form->Framebuffer().copy();
  for (const auto& [typed, saved] : names) {
    ModalDriver driver;
    driver.name = folder / typed;
    PressSave(driver);
    EXPECT_EQ(ReadWholeFile(folder / saved), expected) << typed;
    // The dialog keeps the name as chosen; an existing file is replaced
    // without a question.
    EXPECT_EQ(form->SaveDialog1->FileName, folder / typed);
    EXPECT_TRUE(driver.boxTexts.empty()) << driver.boxTexts.front();
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"caps.IES.ies", "lamp.ies", "other.ies"}));
  EXPECT_EQ(IntensityCurve, SampleCurve());
  EXPECT_EQ(form->Framebuffer(), before);
}

TEST_F(SaveTest, CancellingWritesNothingEvenWhenTheLastNameExists) {
  const std::string path = folder / "lamp.ies";
  WriteTestFile(path, "old");
  form->SaveDialog1->FileName = path;
  ModalDriver driver;
  driver.cancel = true;
  PressSave(driver);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"lamp.ies"});
  EXPECT_TRUE(driver.boxTexts.empty());
}

// A failed save shows its message with the full stop, keeps the old file
// and the curve, and the next save works.
TEST_F(SaveTest, FileErrorsAreShownInTheMessageBoxAndTheToolGoesOn) {
  WriteTestFile(folder / "plain", "a file, not a folder");
  WriteTestFile(folder / "kept.ies", "old");
  std::filesystem::create_symlink("missing/lamp.ies", folder / "dangling.ies");
  ASSERT_EQ(mkfifo((folder / "pipe.ies").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.ies");
  PipeWatchdog watchdog(folder / "pipe.ies", PipeWatchdog::Waiting::Writer);
  const bool root = geteuid() == 0;

  struct Case {
    std::string name;
    std::string message;
    std::string detail;
    std::function<void()> before;  // just before the dialog confirms
    std::function<void()> after;   // when the box shows
  };
  rlimit saved{};
  const std::function<void()> lowerFileSize = [&] {
    getrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit low{1000, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &low);
  };
  const std::function<void()> restoreFileSize = [&] { setrlimit(RLIMIT_FSIZE, &saved); };
  // Root may write anywhere: the save runs as the unprivileged user.
  const std::function<void()> unprivileged = [&] {
    if (root) {
      ASSERT_EQ(seteuid(65534), 0);
    } else {
      chmod(folder.Path().c_str(), 0555);
    }
  };
  const std::function<void()> privileged = [&] {
    if (root) {
      ASSERT_EQ(seteuid(0), 0);
    } else {
      chmod(folder.Path().c_str(), 0700);
    }
  };

  // Each box shows what the system said in words, and beneath it the file
  // saved.
  const Case cases[] = {
      {folder / "missing/lamp", "Invalid filename: the folder " + folder / "missing" + " does not exist.",
       "In lamp.ies.", nullptr, nullptr},
      {folder / "plain/lamp", "Invalid filename: " + folder / "plain" + " is not a folder.", "In lamp.ies.", nullptr,
       nullptr},
      {folder / "pipe", "Not a regular file.", "In pipe.ies.", nullptr, nullptr},
      {folder / "folder", "Is a folder.", "In folder.ies.", nullptr, nullptr},
      {folder / "dangling.ies", "File not found.", "In dangling.ies.", nullptr, nullptr},
      {folder / "lamp", "File access denied.", "In lamp.ies.", unprivileged, privileged},
      {folder / "kept.ies", "File too large.", "In kept.ies.", lowerFileSize, restoreFileSize},
  };
  for (const Case& c : cases) {
    ModalDriver driver;
    driver.name = c.name;
    driver.beforeConfirm = c.before;
    driver.onBox = c.after;
    PressSave(driver);
    if (c.after) c.after();  // also when no box showed
    ASSERT_EQ(driver.boxTexts.size(), 1u) << c.name;
    EXPECT_EQ(driver.boxTexts[0], c.message) << c.name;
    EXPECT_EQ(driver.boxDetails[0], c.detail) << c.name;
    EXPECT_EQ(driver.boxTitles[0].toStdString(), "Project1");
    EXPECT_EQ(ReadWholeFile(folder / "kept.ies"), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dangling.ies", "folder.ies", "kept.ies", "pipe.ies", "plain"}))
        << c.name;
    EXPECT_EQ(IntensityCurve, SampleCurve());
    EXPECT_TRUE(form->isVisible());
  }

  EXPECT_FALSE(watchdog.Stop()) << "the save waited for a reader of the named pipe";
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.ies"));

  ModalDriver driver;
  driver.name = folder / "kept";
  PressSave(driver);
  EXPECT_TRUE(driver.boxTexts.empty());
  EXPECT_EQ(ReadWholeFile(folder / "kept.ies"), FormatIesFile(SampleCurve()));
}

// Every number of the message table as the box shows it, for the errors
// that cannot be provoked here for real (a full disk, say).
TEST_F(SaveTest, EveryErrorNumberShowsItsMessageWithTheFullStop) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found."},      {3, "Invalid filename."},         {4, "Too many open files."},
      {5, "File access denied."},  {100, "Read beyond end of file."}, {101, "Disk full."},
      {106, "Invalid numeric input."}, {28, "I/O error 28."},
  };
  for (const auto& [code, message] : cases) {
    ModalDriver driver;
    QTimer::singleShot(0, form.get(), [code = code] { throw EInOutError(code); });
    for (int i = 0; i < 500 && driver.boxTexts.empty(); ++i) QTest::qWait(10);
    ASSERT_EQ(driver.boxTexts.size(), 1u) << code;
    EXPECT_EQ(driver.boxTexts[0], message);
    EXPECT_EQ(driver.boxDetails[0], "") << "an error that names no place has nothing beneath its message";
    EXPECT_TRUE(form->isVisible());
  }
}

}  // namespace
