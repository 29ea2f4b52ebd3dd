// --tables run as a process with no display: the tables of an isotropic
// source, whose values follow in closed form, as JSON and as text, a table
// file as one plane, and the exit statuses of bad files and bad options.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/TablesCommand.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// 100 cd in every direction (0..180 by 5 degrees), 2000 lamp lumens, 20 W,
// a flat luminous opening 0.6 m wide and 1.2 m long.
std::string SphereFile() {
  std::string text = "IESNA:LM-63-2002\n[TEST] t\n[TESTLAB] l\n[ISSUEDATE] 2026\n[MANUFAC] m\nTILT=NONE\n"
                     "1 2000 1 37 1 1 2 0.6 1.2 0\n1 1 20\n";
  for (int g = 0; g <= 180; g += 5) text += std::to_string(g) + " ";
  text += "\n0\n";
  for (int g = 0; g <= 180; g += 5) text += "100 ";
  return text + "\n";
}

constexpr double kPi = std::numbers::pi;

TEST(TablesCommand, JsonOfAnIsotropicSource) {
  TempFolder dir;
  const std::string file = dir.Write("sphere.ies", SphereFile());
  const ProcessRun run = RunProgram({"--tables", "--json", "--room", "6,4,2.8", "--height", "2", file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
  QJsonParseError error{};
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
  for (const char* key : {"efficacy_lm_per_w", "lor", "dlor", "ulor", "cie_flux_code", "zonal_lumens",
                          "luminance_table", "cu_table", "spacing_criterion"})
    EXPECT_TRUE(json.contains(QString::fromLatin1(key))) << key;

  const double flux = 4 * kPi * 100;
  EXPECT_NEAR(json["efficacy_lm_per_w"].toDouble(), flux / 20, 1e-9);
  EXPECT_NEAR(json["lor"].toDouble(), 100 * flux / 2000, 1e-9);
  EXPECT_NEAR(json["dlor"].toDouble(), 50 * flux / 2000, 1e-9);
  EXPECT_NEAR(json["ulor"].toDouble(), 50 * flux / 2000, 1e-9);
  EXPECT_EQ(json["cie_flux_code"].toArray(), QJsonArray({25, 50, 75, 50, 63}));
  const QJsonArray zones = json["zonal_lumens"].toArray();
  ASSERT_EQ(zones.size(), 18);
  EXPECT_NEAR(zones[0].toObject()["lm"].toDouble(), 2 * kPi * 100 * (1 - std::cos(kPi / 18)), 1e-9);
  EXPECT_NEAR(zones[17].toObject()["cumulative_percent"].toDouble(), 100, 1e-9);

  // 100 cd through 0.72 m2 seen at gamma: 100 / (0.72 cos gamma).
  const QJsonObject luminance = json["luminance_table"].toObject();
  EXPECT_EQ(luminance["gamma_deg"].toArray(), QJsonArray({45, 55, 65, 75, 85}));
  EXPECT_NEAR(luminance["c0"].toArray()[0].toDouble(), 100 / (0.72 * std::cos(kPi / 4)), 1e-9);
  EXPECT_NEAR(luminance["c90"].toArray()[4].toDouble(), 100 / (0.72 * std::cos(85 * kPi / 180)), 1e-9);

  const QJsonObject cu = json["cu_table"].toObject();
  EXPECT_EQ(cu["rc"].toArray(), QJsonArray({80, 80, 80, 80, 70, 70, 70, 70, 50, 50, 50, 30, 30, 30, 10, 10, 10, 0}));
  EXPECT_EQ(cu["rw"].toArray(), QJsonArray({70, 50, 30, 10, 70, 50, 30, 10, 50, 30, 10, 50, 30, 10, 50, 30, 10, 0}));
  EXPECT_EQ(cu["rcr"].toArray(), QJsonArray({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const QJsonArray values = cu["values"].toArray();
  ASSERT_EQ(values.size(), 11);
  for (const auto& row : values) EXPECT_EQ(row.toArray().size(), 18);
  // RCR 0: (D + ceiling U) / (1 - 0.2 ceiling), D = U = 31.4 % of the lamps.
  EXPECT_EQ(values[0].toArray(), QJsonArray({67, 67, 67, 67, 62, 62, 62, 62, 52, 52, 52, 43, 43, 43, 35, 35, 35, 31}));

  // 2 cos^3 = 1 along the axes, 4 cos^3 = 1 at the centre of four.
  const QJsonObject sc = json["spacing_criterion"].toObject();
  EXPECT_EQ(sc["c0"].toDouble(), 1.53);
  EXPECT_EQ(sc["c90"].toDouble(), 1.53);
  EXPECT_EQ(sc["diagonal"].toDouble(), 1.74);

  EXPECT_EQ(json["height_m"].toDouble(), 2);
  EXPECT_EQ(json["nadir_lux"].toDouble(), 25);
  const QJsonObject room = json["room"].toObject();
  EXPECT_NEAR(room["rcr"].toDouble(), 5 * 2.0 * 10 / 24, 1e-12);
  EXPECT_EQ(room["work_plane_m"].toDouble(), 0.8);
  EXPECT_GT(room["average_lux"].toDouble(), 0);
}

TEST(TablesCommand, TextAsADatasheetPrintsIt) {
  TempFolder dir;
  const std::string file = dir.Write("sphere.ies", SphereFile());
  // A table of angle and candela is a file of one plane, 0..90 degrees.
  const std::string table = dir.Write("flat.csv", "angle,candela\n0,10\n90,10\n");
  const ProcessRun run = RunProgram({"--tables", file, table, "--room", "6,4,2.8"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find(file + "\n  luminous flux      1 257 lm (downward 628 lm, upward 628 lm)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  efficacy           62.8 lm/W (20.0 W)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  CIE flux code      25 50 75 50 63\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    RCR  0     67  67  67  67  62  62  62  62  52  52  52  43  43  43  35  35  35  31\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  spacing criterion  C0 1.53, C90 1.53, diagonal 1.74\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  illuminance        16.0 lx at the nadir, 2.50 m below\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n\n" + table + "\n  luminous flux      62.8 lm"), std::string::npos) << out;
  EXPECT_NE(out.find("  luminance (cd/m\u00B2)   not given (no luminous opening)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("                     RCR 4.17, CU "), std::string::npos) << out;
  // Numbers as a datasheet prints them: no exponent, no decimal comma.
  EXPECT_EQ(out.find("E+"), std::string::npos);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 1; i + 1 < out.size(); ++i)
    EXPECT_FALSE(out[i] == ',' && digit(out[i - 1]) && digit(out[i + 1])) << out.substr(i - 10, 20);
}

TEST(TablesCommand, BadFilesFailAndBadOptionsAreUsageErrors) {
  TempFolder dir;
  const std::string file = dir.Write("sphere.ies", SphereFile());
  const std::string missing = dir / "missing.ies";
  const ProcessRun partly = RunProgram({"--tables", "--json", missing, file});
  EXPECT_EQ(partly.status, 1);
  EXPECT_EQ(partly.err, missing + ": File not found.\n");
  EXPECT_EQ(std::count(partly.out.begin(), partly.out.end(), '\n'), 1);

  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } misuses[] = {
      {{"--tables"}, "--tables needs a FILE."},
      {{"--tables", file, "--height", "0"}, "--height takes a mounting height"},
      {{"--tables", file, "--height", "2,5"}, "--height takes a mounting height"},
      {{"--tables", file, "--room", "6,4"}, "--room takes the room's length, width and height"},
      {{"--tables", file, "--room", "6,4,0.5"}, "--room takes the room's length, width and height"},
      {{"--tables", file, "--room", "6,4,3,1"}, "--room takes the room's length, width and height"},
      {{"--info", file, "--room", "6,4,3"}, "--room goes only with --tables."},
      {{"--convert", file, dir / "x.ldt", "--height", "3"}, "--height goes only with --report or --tables."},
      {{"--report", file, dir / "x.pdf", "--height", "-1"}, "--height takes a mounting height"},
  };
  for (const auto& m : misuses) {
    const ProcessRun run = RunProgram(m.arguments);
    EXPECT_EQ(run.status, 2) << m.message;
    EXPECT_NE(run.err.find(m.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << m.message;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

}  // namespace

namespace {

// The number of --height, and of each of --room's sizes, against the rules
// its help gives: a finite number above 0, "." as the point, the whole text;
// no sign (a "+" is not taken either), no blanks, nothing below the smallest
// double.
TEST(TablesCommand, TheHeightOptionsNumbers) {
  struct Case {
    std::string text;
    std::optional<double> height;
  };
  const Case cases[] = {
      {"2", 2.0},
      {"2.5", 2.5},
      {".5", 0.5},
      {"3.", 3.0},
      {"25e-1", 2.5},
      {"0.1", 0.1},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"3e-324", std::numeric_limits<double>::denorm_min()},
      {"+2", std::nullopt},
      {"-2", std::nullopt},
      {"-0", std::nullopt},
      {"0", std::nullopt},
      {"0e5", std::nullopt},
      {"2,5", std::nullopt},
      {" 2", std::nullopt},
      {"2 ", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"2e", std::nullopt},
      {"1D2", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"1e-400", std::nullopt},
      {"2e-324", std::nullopt},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    const std::optional<double> height = MountingHeightOfOptions({{"height", c.text}}, err);
    EXPECT_EQ(height, c.height) << '"' << c.text << '"';
    EXPECT_EQ(err.str().empty(), c.height.has_value()) << '"' << c.text << '"';
    // Each of the room's sizes is read alike (its height above the work plane of 0.8 m).
    const std::optional<Room> room = RoomOfOption(c.text + ",4,3", err);
    EXPECT_EQ(room ? std::optional<double>(room->lengthM) : std::nullopt, c.height) << '"' << c.text << '"';
  }
}

}  // namespace
