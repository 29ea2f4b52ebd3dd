#include "shell/DiagramsSource.h"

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

ReportContent TDiagramsSource::ReportOf(const DiagramSubject& subject, const LuminaireInfo& info,
                                       const IssueDate& date) const {
  ReportContent content{subject.curve, info, date};
  content.file = subject.file;
  content.fileName = subject.fileName;
  content.edited = subject.edited;
  content.units = units_;
  return content;
}
