// "Save" in the real program: the Qt file dialog driven from the keyboard,
// the file checked byte for byte in the program's work folder.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/EndToEndFixture.h"
#include "ies/IesWriter.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveEndToEnd : public EndToEnd {
 protected:
  // Clicks "Save", waits for the file dialog and gives it the keyboard.
  void OpenSaveDialog() {
    session->Xdotool("mousemove " + At(8 + 37, 488 + 12) + " click 1");
    unsigned long dialog = 0;
    for (int i = 0; i < 100 && dialog == 0; ++i) {
      const CommandResult found = session->Xdotool("search --onlyvisible --name '^Save As$'");
      if (found.status == 0 && !found.output.empty()) dialog = std::stoul(found.output);
      else Settle(100);
    }
    ASSERT_NE(dialog, 0u) << "the save dialog did not appear";
    session->Xdotool("windowfocus --sync " + std::to_string(dialog));
    Settle();
  }

  // Waits for a file of `size` bytes to appear.
  static bool WaitForFile(const std::string& path, std::uintmax_t size) {
    for (int i = 0; i < 100; ++i) {
      std::error_code ignored;
      if (std::filesystem::file_size(path, ignored) == size) return true;
      Settle(100);
    }
    return false;
  }
};

TEST_F(SaveEndToEnd, TypingANameInTheDialogSavesTheCurveUnderThatNameWithTheExtension) {
  const std::string first = workDir + "/first-save.ies";
  const std::string second = workDir + "/second-save.ies";
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  const std::string flat = FormatIesFile(Curve{});

  // A name without extension gets ".ies".
  OpenSaveDialog();
  session->Xdotool("type --delay 30 first-save");
  session->Xdotool("key Return");
  ASSERT_TRUE(WaitForFile(first, kIesFileSize)) << first;
  Client(ArtifactsDir() + "/after-save.png");
  EXPECT_EQ(ReadBytes(first), flat);

  // The dialog opens on the last name, the saved file selected; the name
  // typed over it wins, and the first file stays as it is.
  OpenSaveDialog();
  session->Xdotool("key ctrl+a");
  session->Xdotool("type --delay 30 second-save.ies");
  session->Xdotool("key Return");
  ASSERT_TRUE(WaitForFile(second, kIesFileSize)) << second;
  EXPECT_EQ(ReadBytes(second), flat);
  EXPECT_EQ(ReadBytes(first), flat);

  // Nothing else was left in the folder (no temporary file), and the tool
  // goes on and ends normally.
  for (const auto& entry : std::filesystem::directory_iterator(workDir)) {
    const std::string name = entry.path().filename();
    EXPECT_EQ(name.find(".Project1-save-"), std::string::npos) << name;
  }
  EXPECT_TRUE(session->AppRunning());
  session->RequestClose(window);
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
