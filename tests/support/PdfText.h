#pragma once
// The text of a PDF file as pdftotext lays it out, for the tests that read
// a report back. Needs PROJECT1_PDFTOTEXT, the program's path, defined by
// the build.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

inline std::string PdfText(const std::string& pdfFile) {
  if (std::string(PROJECT1_PDFTOTEXT).find("NOTFOUND") != std::string::npos) {
    ADD_FAILURE() << "pdftotext not found: install poppler-utils (scripts/test does)";
    return {};
  }
  const std::string command = std::string(PROJECT1_PDFTOTEXT) + " -layout '" + pdfFile + "' -";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return text;
}
