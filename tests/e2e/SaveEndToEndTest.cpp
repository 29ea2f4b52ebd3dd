// "Save" in the real program: the Qt file dialog driven from the keyboard,
// the file checked byte for byte in the program's work folder.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/EndToEndFixture.h"
#include "formats/IesWriter.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveEndToEnd : public EndToEnd {};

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
