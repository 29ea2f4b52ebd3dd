#include "cli/TablesCommand.h"

#include <cmath>
#include <exception>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/InfoReport.h"
#include "cli/LuminaireOptions.h"
#include "datasheet/DatasheetText.h"
#include "model/DecimalNumber.h"
#include "formats/FileReading.h"
#include "model/PhotometryText.h"
#include "photometric/CurveData.h"
#include "platform/InOutError.h"

namespace {

// A finite number above 0, "." as the decimal point, the whole text.
std::optional<double> PositiveNumber(const std::string& text) {
  // No sign: a "-" gives no number above 0, and the option takes no "+".
  const DecimalNumber number = ReadDecimal(text);
  if (number.sign || number.digits == 0 || number.length != text.size() || number.range != DecimalRange::Within ||
      !(number.value > 0)) {
    return std::nullopt;
  }
  return number.value;
}

// A figure with the digits a datasheet shows: whole numbers from 100 up,
// one decimal from 10, two below (three significant digits below 1).
std::string Figure(double value) {
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : 2;
  if (magnitude > 0 && magnitude < 1) decimals = std::min(6, 2 - static_cast<int>(std::floor(std::log10(magnitude))));
  return DatasheetNumber(value, decimals);
}

std::string Percent(double fraction) { return std::isfinite(fraction) ? Figure(100 * fraction) + " %" : "n/a"; }

std::string Padded(std::string text, std::size_t width) {
  // Widths count characters: "°" is two bytes and one character.
  std::size_t characters = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  if (characters < width) text.insert(0, width - characters, ' ');
  return text;
}

std::string JsonArray(const double* values, std::size_t count) {
  std::string json = "[";
  for (std::size_t i = 0; i < count; ++i) json += (i ? "," : "") + JsonNumber(values[i]);
  return json + "]";
}

std::string TwoDecimals(double value) { return std::isfinite(value) ? JsonNumber(std::round(value * 100) / 100) : "null"; }

}  // namespace

std::optional<double> MountingHeightOfOptions(const std::map<std::string, std::string>& options, std::ostream& err) {
  if (options.count("height") == 0) return kDefaultMountingHeightM;
  const std::string text = OptionValue(options, "height");
  if (const std::optional<double> height = PositiveNumber(text)) return height;
  err << "Project1: --height takes a mounting height in metres above 0 with \".\" as the decimal point, not \""
      << text << "\".\n";
  return std::nullopt;
}

std::optional<Room> RoomOfOption(const std::string& value, std::ostream& err) {
  std::optional<double> sizes[3];
  std::size_t from = 0;
  int count = 0;
  bool fits = true;
  while (fits) {
    const std::size_t comma = value.find(',', from);
    const std::string part = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (count == 3) {
      fits = false;
      break;
    }
    sizes[count++] = PositiveNumber(part);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  Room room;
  if (fits && count == 3 && sizes[0] && sizes[1] && sizes[2] && *sizes[2] > room.workPlaneM) {
    room.lengthM = *sizes[0];
    room.widthM = *sizes[1];
    room.heightM = *sizes[2];
    room.count = 1;
    return room;
  }
  err << "Project1: --room takes the room's length, width and height in metres, L,W,H, each above 0 with \".\" as "
         "the decimal point and the height above the work plane's "
      << DatasheetNumber(room.workPlaneM, 1) << " m, not \"" << value << "\".\n";
  return std::nullopt;
}

std::string TablesJsonLine(const std::string& fileName, const DatasheetTables& t, double heightM, double nadirLux,
                           const std::optional<Room>& room, const RoomResult& roomResult) {
  const auto percent = [](double fraction) { return JsonNumber(100 * fraction); };
  std::string json = "{\"file\":" + JsonString(fileName) + ",\"flux_lm\":" + JsonNumber(t.fluxLm) +
                     ",\"downward_flux_lm\":" + JsonNumber(t.downwardFluxLm) +
                     ",\"upward_flux_lm\":" + JsonNumber(t.upwardFluxLm) + ",\"lamp_flux_lm\":" + JsonNumber(t.lampFluxLm) +
                     ",\"input_watts\":" + JsonNumber(t.inputWatts) +
                     ",\"efficacy_lm_per_w\":" + JsonNumber(t.efficacyLmPerW) + ",\"lor\":" + percent(t.lor) +
                     ",\"dlor\":" + percent(t.dlor) + ",\"ulor\":" + percent(t.ulor) + ",\"cie_flux_code\":[";
  for (std::size_t i = 0; i < t.cieFluxCode.size(); ++i) json += (i ? "," : "") + std::to_string(t.cieFluxCode[i]);
  json += "],\"zonal_lumens\":[";
  for (std::size_t k = 0; k < t.zonalLumens.size(); ++k) {
    const ZonalLumensRow& row = t.zonalLumens[k];
    json += std::string(k ? "," : "") + "{\"from_deg\":" + JsonNumber(row.fromDeg) + ",\"to_deg\":" +
            JsonNumber(row.toDeg) + ",\"lm\":" + JsonNumber(row.lm) + ",\"cumulative_lm\":" +
            JsonNumber(row.cumulativeLm) + ",\"cumulative_percent\":" + percent(row.cumulativeShareOfLuminaire) + "}";
  }
  json += "],\"luminance_table\":";
  if (t.luminance.given) {
    json += "{\"gamma_deg\":" + JsonArray(LuminanceTable::kGammaDeg.data(), LuminanceTable::kGammaDeg.size()) +
            ",\"c0\":" + JsonArray(t.luminance.c0.data(), t.luminance.c0.size()) +
            ",\"c90\":" + JsonArray(t.luminance.c90.data(), t.luminance.c90.size()) + "}";
  } else {
    json += "null";
  }
  json += ",\"cu_table\":{\"rc\":[";
  for (std::size_t c = 0; c < CuTable::kColumns; ++c) json += (c ? "," : "") + std::to_string(CuTable::kCeilingPercent[c]);
  json += "],\"rw\":[";
  for (std::size_t c = 0; c < CuTable::kColumns; ++c) json += (c ? "," : "") + std::to_string(CuTable::kWallPercent[c]);
  json += "],\"rcr\":[";
  for (std::size_t r = 0; r < CuTable::kRows; ++r) json += (r ? "," : "") + std::to_string(r);
  json += "],\"values\":[";
  for (std::size_t r = 0; r < CuTable::kRows; ++r) {
    json += r ? ",[" : "[";
    for (std::size_t c = 0; c < CuTable::kColumns; ++c) json += (c ? "," : "") + std::to_string(t.cu.values[r][c]);
    json += "]";
  }
  json += "]},\"spacing_criterion\":{\"c0\":" + TwoDecimals(t.spacing.c0) + ",\"c90\":" + TwoDecimals(t.spacing.c90) +
          ",\"diagonal\":" + TwoDecimals(t.spacing.diagonal) + "},\"height_m\":" + JsonNumber(heightM) +
          ",\"nadir_lux\":" + JsonNumber(nadirLux);
  if (room) {
    json += ",\"room\":{\"length_m\":" + JsonNumber(room->lengthM) + ",\"width_m\":" + JsonNumber(room->widthM) +
            ",\"height_m\":" + JsonNumber(room->heightM) + ",\"work_plane_m\":" + JsonNumber(room->workPlaneM) +
            ",\"rcr\":" + JsonNumber(roomResult.rcr) + ",\"cu_percent\":" + JsonNumber(100 * roomResult.cu) +
            ",\"average_lux\":" + JsonNumber(roomResult.averageLux) + "}";
  }
  return json + "}\n";
}

std::string TablesBlock(const std::string& fileName, const DatasheetTables& t, double heightM, double nadirLux,
                        const std::optional<Room>& room, const RoomResult& roomResult) {
  std::string text = fileName + "\n";
  text += "  luminous flux      " + Figure(t.fluxLm) + " lm (downward " + Figure(t.downwardFluxLm) + " lm, upward " +
          Figure(t.upwardFluxLm) + " lm)\n";
  text += "  lamp flux          " + (std::isnan(t.lampFluxLm) ? std::string("none (absolute photometry)")
                                                              : Figure(t.lampFluxLm) + " lm") + "\n";
  text += "  efficacy           " + (std::isnan(t.efficacyLmPerW) ? std::string("not given (no watts)")
                                                                  : Figure(t.efficacyLmPerW) + " lm/W (" +
                                                                        Figure(t.inputWatts) + " W)") + "\n";
  text += "  LOR                " + Percent(t.lor) + " (DLOR " + Percent(t.dlor) + ", ULOR " + Percent(t.ulor) + ")\n";
  text += "  CIE flux code      ";
  for (std::size_t i = 0; i < t.cieFluxCode.size(); ++i) text += (i ? " " : "") + std::to_string(t.cieFluxCode[i]);
  text += "\n\n  zonal lumens\n        zone          lm    cumulative      share\n";
  for (const ZonalLumensRow& row : t.zonalLumens) {
    const std::string zone = DatasheetNumber(row.fromDeg, 0) + "-" + DatasheetNumber(row.toDeg, 0) + kDegreeSign;
    text += Padded(zone, 16) + Padded(Figure(row.lm), 12) + Padded(Figure(row.cumulativeLm), 14) +
            Padded(Percent(row.cumulativeShareOfLuminaire), 11) + "\n";
  }
  text += "\n  luminance (cd/m\u00B2)";
  if (t.luminance.given) {
    text += "\n        gamma          C0         C90\n";
    for (std::size_t i = 0; i < LuminanceTable::kGammaDeg.size(); ++i) {
      text += Padded(DatasheetNumber(LuminanceTable::kGammaDeg[i], 0) + kDegreeSign, 13) +
              Padded(Figure(t.luminance.c0[i]), 12) + Padded(Figure(t.luminance.c90[i]), 12) + "\n";
    }
  } else {
    text += "   not given (no luminous opening)\n";
  }
  text += "\n  coefficients of utilisation (%, effective floor cavity reflectance " +
          std::to_string(CuTable::kFloorPercent) + " %)\n    ceiling  ";
  for (std::size_t c = 0; c < CuTable::kColumns; ++c) text += Padded(std::to_string(CuTable::kCeilingPercent[c]), 4);
  text += "\n    walls    ";
  for (std::size_t c = 0; c < CuTable::kColumns; ++c) text += Padded(std::to_string(CuTable::kWallPercent[c]), 4);
  text += "\n";
  for (std::size_t r = 0; r < CuTable::kRows; ++r) {
    text += "    RCR " + Padded(std::to_string(r), 2) + "   ";
    for (std::size_t c = 0; c < CuTable::kColumns; ++c) text += Padded(std::to_string(t.cu.values[r][c]), 4);
    text += "\n";
  }
  const auto sc = [](double value) { return std::isfinite(value) ? DatasheetNumber(value, 2) : std::string("none"); };
  text += "\n  spacing criterion  C0 " + sc(t.spacing.c0) + ", C90 " + sc(t.spacing.c90) + ", diagonal " +
          sc(t.spacing.diagonal) + "\n";
  text += "  illuminance        " + Figure(nadirLux) + " lx at the nadir, " + Figure(heightM) + " m below\n";
  if (room) {
    text += "  room               " + Figure(room->lengthM) + " x " + Figure(room->widthM) + " x " +
            Figure(room->heightM) + " m, work plane " + Figure(room->workPlaneM) + " m, reflectances " +
            DatasheetNumber(100 * room->ceiling, 0) + "/" + DatasheetNumber(100 * room->wall, 0) + "/" +
            DatasheetNumber(100 * room->floor, 0) + " %, " + std::to_string(room->count) + " luminaire" +
            (room->count == 1 ? "" : "s") + ", maintenance factor " + DatasheetNumber(room->maintenanceFactor, 2) +
            "\n";
    text += "                     RCR " + DatasheetNumber(roomResult.rcr, 2) + ", CU " + Percent(roomResult.cu) +
            ", average illuminance " + Figure(roomResult.averageLux) + " lx\n";
  }
  return text;
}

int PrintTables(const std::vector<std::string>& files, const std::map<std::string, std::string>& options,
                std::ostream& out, std::ostream& err) {
  const std::optional<double> height = MountingHeightOfOptions(options, err);
  if (!height) return kExitMisuse;
  std::optional<Room> room;
  if (options.count("room") != 0) {
    room = RoomOfOption(OptionValue(options, "room"), err);
    if (!room) return kExitMisuse;
  }
  const bool json = options.count("json") != 0;
  bool failed = false, first = true;
  for (const std::string& file : files) {
    PhotometricData data;
    try {
      const FileReading reading = ReadFileNamed(file);
      data = reading.format == FileFormat::Table ? PhotometricDataOfCurve(reading.CurveOrThrow())
                                                 : reading.WholeOrThrow();
    } catch (const std::exception& error) {
      out.flush();
      err << file << ": " << ErrorBoxText(error.what()) << '\n';
      err.flush();
      failed = true;
      continue;
    }
    const DatasheetTables tables = ComputeDatasheetTables(data);
    const double nadirLux = IntensityAt(data, 0, 0) / (*height * *height);
    const RoomResult roomResult = room ? ComputeRoom(data, *room) : RoomResult{};
    if (json) {
      out << TablesJsonLine(file, tables, *height, nadirLux, room, roomResult);
    } else {
      if (!first) out << '\n';
      out << TablesBlock(file, tables, *height, nadirLux, room, roomResult);
    }
    first = false;
  }
  out.flush();
  if (!out) {
    err << "Project1: the tables could not be written\n";
    failed = true;
  }
  return failed ? kExitSomeFileFailed : kExitSuccess;
}
