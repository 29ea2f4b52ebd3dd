#include "shell/DiagramsSource.h"

#include <memory>
#include <optional>

#include "edit/LoadedFile.h"
#include "ies/ExportFormats.h"
#include "model/LightModel.h"

DiagramSubject CurrentDiagramSubject() {
  DiagramSubject subject;
  subject.curve = IntensityCurve;
  const std::optional<LoadedFile>& loaded = CurrentLoadedFile();
  if (!loaded) return subject;
  subject.fileName = loaded->fileName;
  subject.edited = !LoadedCurveUnedited();
  if (!subject.edited) subject.file = loaded->data;
  return subject;
}

DiagramUnits& ChosenDiagramUnits() {
  static DiagramUnits units = DiagramUnits::Candela;
  return units;
}

DiagramData CurrentDiagramData() {
  const DiagramSubject subject = CurrentDiagramSubject();
  if (!subject.file) return DiagramDataOf(subject, ChosenDiagramUnits());
  // The file's figures and sections, kept while the file and the units are
  // the same.
  static std::shared_ptr<const PhotometricData> cachedFile;
  static DiagramUnits cachedUnits = DiagramUnits::Candela;
  static std::optional<DiagramData> cached;
  if (!cached || cachedFile != subject.file || cachedUnits != ChosenDiagramUnits() ||
      !(cached->curve == subject.curve)) {
    cached = DiagramDataOf(subject, ChosenDiagramUnits());
    cachedFile = subject.file;
    cachedUnits = ChosenDiagramUnits();
  }
  return *cached;
}

ReportContent CurrentReportContent(const LuminaireInfo& info) {
  const DiagramSubject subject = CurrentDiagramSubject();
  ReportContent content{subject.curve, info, TodaysDate()};
  content.file = subject.file;
  content.fileName = subject.fileName;
  content.edited = subject.edited;
  content.units = ChosenDiagramUnits();
  return content;
}
