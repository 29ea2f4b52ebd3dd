// The application's icon, decoded from its PNG whenever a window asks for it.

#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "shell/ApplicationIcon.h"
#include "support/TempFolder.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// A 4 x 2 picture: its left half red, its right half blue, both opaque.
struct TwoColourPng {
  TempFolder folder;
  QString fileName = QString::fromStdString(folder / "icon.png");
  TwoColourPng() {
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) image.setPixel(x, y, x < 2 ? kRed : kBlue);
    if (!image.save(fileName, "png")) throw std::runtime_error("the test picture could not be written");
  }
};

QRgb PixelOf(const QPixmap& pixmap, int x, int y) { return pixmap.toImage().pixel(x, y); }

TEST(ApplicationIcon, ShowsThePictureAtItsOwnSizeAndSmallerNeverLarger) {
  const TwoColourPng png;
  const QIcon icon = PngIconDecodedOnDemand(png.fileName);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(4, 2)});
  // Asked for more room than the picture needs: the picture as it is.
  EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(4, 2));
  const QPixmap whole = icon.pixmap(QSize(16, 16));
  ASSERT_EQ(whole.size(), QSize(4, 2));
  EXPECT_EQ(PixelOf(whole, 0, 0), kRed);
  EXPECT_EQ(PixelOf(whole, 1, 1), kRed);
  EXPECT_EQ(PixelOf(whole, 2, 0), kBlue);
  EXPECT_EQ(PixelOf(whole, 3, 1), kBlue);
  // Into 2 x 2 at its aspect, 2 : 1: each 2 x 2 block of one colour
  // becomes one pixel of that colour.
  EXPECT_EQ(icon.actualSize(QSize(2, 2)), QSize(2, 1));
  const QPixmap half = icon.pixmap(QSize(2, 2));
  ASSERT_EQ(half.size(), QSize(2, 1));
  EXPECT_EQ(PixelOf(half, 0, 0), kRed);
  EXPECT_EQ(PixelOf(half, 1, 0), kBlue);
  // A disabled or selected window shows the same picture.
  EXPECT_EQ(PixelOf(icon.pixmap(QSize(4, 2), QIcon::Disabled), 3, 0), kBlue);
}

TEST(ApplicationIcon, KeepsNoDecodedPictureBetweenRequests) {
  const TwoColourPng png;
  const QIcon icon = PngIconDecodedOnDemand(png.fileName);
  const QPixmap first = icon.pixmap(QSize(4, 2));
  const QPixmap second = icon.pixmap(QSize(4, 2));
  // Two decodings, not one picture held and handed out twice.
  EXPECT_NE(first.cacheKey(), second.cacheKey());
  EXPECT_EQ(first.toImage(), second.toImage());
}

TEST(ApplicationIcon, AFileThatCannotBeReadGivesANullIcon) {
  const TempFolder folder;
  for (const std::string& name : {std::string("absent.png"), std::string("not-a-picture.png")}) {
    if (name == "not-a-picture.png") {
      std::ofstream(folder / name) << "no picture here";
    }
    const QIcon icon = PngIconDecodedOnDemand(QString::fromStdString(folder / name));
    EXPECT_TRUE(icon.isNull()) << name;
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull()) << name;
    EXPECT_TRUE(icon.availableSizes().isEmpty()) << name;
  }
}

}  // namespace
