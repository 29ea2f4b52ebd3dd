#include "shell/ApplicationIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <utility>

namespace {

class PngOnDemandEngine : public QIconEngine {
 public:
  explicit PngOnDemandEngine(QString fileName) : fileName_(std::move(fileName)) {
    // The size comes from the file's header; nothing is decoded yet.
    QImageReader reader;
    Prepare(reader);
    size_ = reader.size();
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (!size_.isValid()) return {};
    if (size_.width() <= size.width() && size_.height() <= size.height()) return size_;
    return size_.scaled(size, Qt::KeepAspectRatio);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize shown = actualSize(size, mode, state);
    if (shown.isEmpty()) return {};
    QImageReader reader;
    Prepare(reader);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != shown) image = image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap shown = pixmap(rect.size(), mode, state);
    if (shown.isNull()) return;
    const QRect at(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2, (rect.height() - shown.height()) / 2),
                   shown.size());
    painter->drawPixmap(at, shown);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    if (!size_.isValid()) return {};
    return {size_};
  }

  bool isNull() override { return !size_.isValid(); }

  QIconEngine* clone() const override { return new PngOnDemandEngine(*this); }

  QString key() const override { return QStringLiteral("PngOnDemandEngine"); }

 private:
  // Read as PNG by Qt Gui's own reader: a reader left to find the format
  // would first load and ask every image format plugin (JPEG, GIF, ICO,
  // SVG and the libraries under them) whether it can read the file.
  void Prepare(QImageReader& reader) const {
    reader.setFileName(fileName_);
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
  }

  QString fileName_;
  QSize size_;
};

}  // namespace

QIcon PngIconDecodedOnDemand(const QString& fileName) { return QIcon(new PngOnDemandEngine(fileName)); }
