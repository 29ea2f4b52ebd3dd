#include "shell/DiagramsSource.h"

#include "edit/LoadedFile.h"
#include "formats/ExportFormats.h"
#include "model/LightModel.h"

DiagramSubject TDiagramsSource::Subject() const {
  DiagramSubject subject;
  subject.curve = IntensityCurve;
  const std::optional<LoadedFile>& loaded = controller_.Document().loaded;
  if (!loaded) return subject;
  subject.fileName = loaded->fileName;
  subject.edited = !controller_.LoadedCurveUnedited();
  if (!subject.edited) subject.file = loaded->data;
  return subject;
}

DiagramData TDiagramsSource::Data() {
  const DiagramSubject subject = Subject();
  if (!subject.file) return DiagramDataOf(subject, units_);
  // The file's figures and sections, kept while the file and the units are
  // the same.
  if (!cached_ || cachedFile_ != subject.file || cachedUnits_ != units_ || !(cached_->curve == subject.curve)) {
    cached_ = DiagramDataOf(subject, units_);
    cachedFile_ = subject.file;
    cachedUnits_ = units_;
  }
  return *cached_;
}

ReportContent TDiagramsSource::ReportOf(const LuminaireInfo& info) const {
  const DiagramSubject subject = Subject();
  ReportContent content{subject.curve, info, TodaysDate()};
  content.file = subject.file;
  content.fileName = subject.fileName;
  content.edited = subject.edited;
  content.units = units_;
  return content;
}
