#include "cli/InfoReport.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <ostream>
#include <system_error>

#include "cli/CommandLine.h"
#include "cli/FileFiguresReport.h"
#include "formats/FileReading.h"
#include "photometric/CurveData.h"
#include "photometric/FileFigures.h"
#include "model/PhotometryText.h"
#include "platform/InOutError.h"

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "null";
  return std::string(buffer, end);
}


std::string JsonString(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (byte < 0x20) {
          json += "\\u00";
          json += kHex[byte >> 4];
          json += kHex[byte & 0xF];
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

int PrintFigures(const std::vector<std::string>& files, bool json, std::ostream& out, std::ostream& err) {
  bool failed = false;
  bool first = true;
  for (const std::string& file : files) {
    FileFigures figures{};
    double curveFlux = 0;
    try {
      // One reading of the file for both: the file's data, strictly, and
      // the curve that Load draws of it.
      const FileReading reading = ReadFileNamed(file);
      if (reading.format == FileFormat::Table) {
        // A table holds the curve and nothing more.
        const Curve& curve = reading.CurveOrThrow();
        figures = ComputeFileFigures(PhotometricDataOfCurve(curve));
        curveFlux = LuminousFlux(curve);
      } else {
        figures = ComputeFileFigures(reading.WholeOrThrow());
        curveFlux = LuminousFlux(reading.CurveOrThrow());
      }
    } catch (const std::exception& error) {
      out.flush();  // what went before comes first where both streams are one
      err << file << ": " << ErrorBoxText(error.what()) << '\n';
      err.flush();
      failed = true;
      continue;
    }
    if (json) {
      out << FileFiguresJsonLine(file, figures, curveFlux);
    } else {
      if (!first) out << '\n';
      out << FileFiguresBlock(file, figures, curveFlux);
    }
    first = false;
  }
  out.flush();
  if (!out) {
    err << "Project1: the figures could not be written\n";
    failed = true;
  }
  return failed ? kExitSomeFileFailed : kExitSuccess;
}
