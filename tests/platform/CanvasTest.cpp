#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/WindowFont.h"
#include "support/TestCanvas.h"

namespace {

constexpr Rgb kBackground = 0xF0F0F0;

struct DrawCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  const char* expected;  // 8 columns x 5 rows, '#' painted
};

std::string Painted(const std::function<void(TCanvas&)>& draw) {
  TestSurface surface(8, 5, kBackground);
  surface.Canvas().Pen.Color = clBlack;
  surface.Canvas().Brush.Style = bsClear;
  draw(surface.Canvas());
  return surface.Art(0, 0, 8, 5, kBackground);
}

TEST(Canvas, PrimitivesPaintExactlyTheirPixels) {
  const DrawCase cases[] = {
      {"line right stops short of its end", [](TCanvas& c) { c.MoveTo(1, 1); c.LineTo(5, 1); },
       "........\n.####...\n........\n........\n........\n"},
      {"line left starts at its start", [](TCanvas& c) { c.MoveTo(5, 1); c.LineTo(1, 1); },
       "........\n..####..\n........\n........\n........\n"},
      {"line down", [](TCanvas& c) { c.MoveTo(2, 0); c.LineTo(2, 3); },
       "..#.....\n..#.....\n..#.....\n........\n........\n"},
      {"line up", [](TCanvas& c) { c.MoveTo(2, 4); c.LineTo(2, 1); },
       "........\n........\n..#.....\n..#.....\n..#.....\n"},
      {"zero-length line paints nothing", [](TCanvas& c) { c.MoveTo(3, 3); c.LineTo(3, 3); },
       "........\n........\n........\n........\n........\n"},
      {"diagonal", [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(3, 3); },
       "#.......\n.#......\n..#.....\n........\n........\n"},
      {"shallow slope rounds halves forward", [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(4, 2); },
       "#.......\n.##.....\n...#....\n........\n........\n"},
      {"steep slope", [](TCanvas& c) { c.MoveTo(1, 0); c.LineTo(3, 4); },
       ".#......\n..#.....\n..#.....\n...#....\n........\n"},
      {"line from far outside to far outside is clipped",
       [](TCanvas& c) { c.MoveTo(-1000000000, 2); c.LineTo(1000000000, 2); },
       "........\n........\n########\n........\n........\n"},
      {"far diagonal keeps its pixels",
       [](TCanvas& c) { c.MoveTo(-2000000000, -2000000000); c.LineTo(2000000000, 2000000000); },
       "#.......\n.#......\n..#.....\n...#....\n....#...\n"},
      {"column from far above to far below is clipped",
       [](TCanvas& c) { c.MoveTo(3, -2000000000); c.LineTo(3, 2000000000); },
       "...#....\n...#....\n...#....\n...#....\n...#....\n"},
      {"column upwards from the bottom edge", [](TCanvas& c) { c.MoveTo(6, 4); c.LineTo(6, -1000); },
       "......#.\n......#.\n......#.\n......#.\n......#.\n"},
      {"row leftwards from the largest column", [](TCanvas& c) { c.MoveTo(2147483647, 3); c.LineTo(4, 3); },
       "........\n........\n........\n.....###\n........\n"},
      {"line wholly outside paints nothing", [](TCanvas& c) { c.MoveTo(-5, -1); c.LineTo(20, -1); },
       "........\n........\n........\n........\n........\n"},
      {"rectangle outlines X1..X2-1 and Y1..Y2-1", [](TCanvas& c) { c.Rectangle(1, 1, 6, 4); },
       "........\n.#####..\n.#...#..\n.#####..\n........\n"},
      {"rectangle with swapped corners", [](TCanvas& c) { c.Rectangle(6, 4, 1, 1); },
       "........\n.#####..\n.#...#..\n.#####..\n........\n"},
      {"rectangle of zero width paints nothing", [](TCanvas& c) { c.Rectangle(2, 1, 2, 4); },
       "........\n........\n........\n........\n........\n"},
      {"rectangle larger than the surface", [](TCanvas& c) { c.Rectangle(-1, -1, 9, 6); },
       "........\n........\n........\n........\n........\n"},
      {"rectangle partly outside", [](TCanvas& c) { c.Rectangle(4, 2, 100, 100); },
       "........\n........\n....####\n....#...\n....#...\n"},
  };
  for (const DrawCase& drawCase : cases) {
    EXPECT_EQ(Painted(drawCase.draw), drawCase.expected) << drawCase.name;
  }
}

TEST(Canvas, LineToMovesThePen) {
  TestSurface surface(8, 5);
  TCanvas& canvas = surface.Canvas();
  canvas.MoveTo(1, 1);
  canvas.LineTo(4, 2);
  EXPECT_EQ(canvas.PenPos, (TPoint{4, 2}));
}

// Clipping must keep exactly the pixels the unclipped line has on the
// surface: compare with a line drawn on a surface large enough to hold it.
TEST(Canvas, ClippedLinesMatchUnclippedOnes) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-60, 100);
  for (int round = 0; round < 2000; ++round) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    TestSurface big(200, 200, kBackground);
    big.Canvas().MoveTo(x0 + 60, y0 + 60);
    big.Canvas().LineTo(x1 + 60, y1 + 60);
    TestSurface small(40, 30, kBackground);
    small.Canvas().MoveTo(x0, y0);
    small.Canvas().LineTo(x1, y1);
    ASSERT_EQ(small.Art(0, 0, 40, 30, kBackground), big.Art(60, 60, 100, 90, kBackground))
        << "line (" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")";
  }
}

// The dirty rectangle is the bounding box of the pixels a primitive painted.
TEST(Canvas, DirtyRectangleBoundsWhatWasPainted) {
  std::mt19937 random(777);
  std::uniform_int_distribution<int> coordinate(-20, 60);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int round = 0; round < 1000; ++round) {
    TestSurface surface(40, 30, kBackground);
    TCanvas& canvas = surface.Canvas();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = bsClear;
    const int x0 = coordinate(random), y0 = coordinate(random);
    int x1 = coordinate(random), y1 = coordinate(random);
    const int shape = kind(random);
    if (shape == 0) x1 = x0;  // a column
    if (shape == 1) y1 = y0;  // a row
    if (shape == 3) {
      canvas.TextOut(x0, y0, "Wg1E+0");
    } else if (round % 2 == 0) {
      canvas.MoveTo(x0, y0);
      canvas.LineTo(x1, y1);
    } else {
      canvas.Rectangle(x0, y0, x1, y1);
    }
    TRect painted{40, 30, 0, 0};
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        if (surface.At(x, y) != kBackground) {
          painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x + 1),
                     std::max(painted.bottom, y + 1)};
        }
    const TRect dirty = canvas.TakeDirtyRect();
    if (painted.Empty()) {
      ASSERT_TRUE(dirty.Empty()) << round;
    } else {
      ASSERT_EQ(dirty, painted) << "shape " << shape << " (" << x0 << "," << y0 << ")-(" << x1 << "," << y1
                                << ")";
    }
  }
}

TEST(Canvas, SolidBrushFillsTheInsideOfARectangle) {
  TestSurface surface(8, 5, kBackground);
  TCanvas& canvas = surface.Canvas();
  canvas.Pen.Color = clBlack;
  canvas.Brush.Color = clRed;
  canvas.Brush.Style = bsSolid;
  canvas.Rectangle(1, 1, 6, 4);
  EXPECT_EQ(surface.At(2, 2), 0xFF0000u);
  EXPECT_EQ(surface.At(4, 2), 0xFF0000u);
  EXPECT_EQ(surface.At(1, 2), 0x000000u);
  EXPECT_EQ(surface.At(5, 2), 0x000000u);
  EXPECT_EQ(surface.At(6, 2), kBackground);
  EXPECT_EQ(surface.Count(0xFF0000u), 3);
}

TEST(Canvas, SolidTextFillsItsWholeCellTrailingSpacesIncluded) {
  TestSurface surface(120, 30, kBackground);
  TCanvas& canvas = surface.Canvas();
  canvas.Brush.Color = clRed;
  canvas.Brush.Style = bsSolid;
  canvas.Font.Color = clBlack;
  const int width = canvas.TextWidth("Ab   ");
  const int height = canvas.TextHeight("Ab   ");
  EXPECT_GT(width, canvas.TextWidth("Ab"));
  EXPECT_GE(height, 11);
  canvas.TextOut(3, 4, "Ab   ");
  const int red = surface.Count(0xFF0000u, 3, 4, 3 + width, 4 + height);
  const int black = surface.Count(0x000000u, 3, 4, 3 + width, 4 + height);
  EXPECT_GT(black, 10);
  EXPECT_EQ(red + black, width * height) << "every pixel of the cell is brush or glyph";
  EXPECT_EQ(surface.Count(0xFF0000u), red) << "nothing outside the cell is filled";
  EXPECT_EQ(canvas.PenPos, (TPoint{3 + width, 4}));
}

TEST(Canvas, ClearTextPaintsOnlyTheGlyphs) {
  TestSurface solid(120, 30, kBackground);
  solid.Canvas().Brush.Style = bsSolid;
  solid.Canvas().Brush.Color = clRed;
  solid.Canvas().Font.Color = clBlack;
  solid.Canvas().TextOut(3, 4, "1E+12");
  TestSurface clear(120, 30, kBackground);
  clear.Canvas().Brush.Style = bsClear;
  clear.Canvas().Font.Color = clBlack;
  clear.Canvas().TextOut(3, 4, "1E+12");
  EXPECT_EQ(clear.Count(0xFF0000u), 0);
  EXPECT_EQ(clear.Count(0x000000u), solid.Count(0x000000u));
  EXPECT_EQ(clear.Count(0x000000u) + clear.Count(kBackground), 120 * 30);
}

TEST(Canvas, TextFarOutsideIsClippedAndNonAsciiIsDrawnAsQuestionMark) {
  TestSurface surface(40, 20, kBackground);
  TCanvas& canvas = surface.Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clRed;
  canvas.TextOut(2000000000, 2000000000, "far away");
  canvas.TextOut(-2000000000, 5, "far left");
  EXPECT_EQ(surface.Count(kBackground), 40 * 20);
  EXPECT_EQ(canvas.TextWidth("\xE9"), canvas.TextWidth("?"));
}

TEST(Canvas, DrawCopiesABitmapClippedAndRaisesOnChange) {
  TBitmap bitmap;
  bitmap.SetWidth(4);
  bitmap.SetHeight(3);
  for (int y = 0; y < 3; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < 4; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x);           // blue
      row[3 * x + 1] = static_cast<std::uint8_t>(y);       // green
      row[3 * x + 2] = 200;                                 // red
    }
  }
  TestSurface surface(8, 5, kBackground);
  int changes = 0;
  surface.Canvas().OnChange = [&] { ++changes; };
  surface.Canvas().Draw(6, -1, bitmap);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(surface.At(6, 0), 0xC80100u);  // bitmap (0, 1)
  EXPECT_EQ(surface.At(7, 1), 0xC80201u);  // bitmap (1, 2)
  EXPECT_EQ(surface.At(7, 2), kBackground);
  EXPECT_EQ(surface.At(5, 0), kBackground);
  EXPECT_EQ(surface.Canvas().TakeDirtyRect(), (TRect{6, 0, 8, 2}));
  EXPECT_TRUE(surface.Canvas().TakeDirtyRect().Empty());
}

TEST(Canvas, BitmapCanvasWritesBlueGreenRedBytes) {
  TBitmap bitmap;
  bitmap.SetWidth(400);
  bitmap.SetHeight(500);
  bitmap.Canvas().Pen.Color = clLime;
  bitmap.Canvas().MoveTo(0, 70);
  bitmap.Canvas().LineTo(400, 70);
  const std::uint8_t* row = bitmap.ScanLine(70);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[1], 255);
  EXPECT_EQ(row[2], 0);
  EXPECT_EQ(row[3 * 399 + 1], 255);
  EXPECT_EQ(bitmap.ScanLine(69)[1], 0);
  EXPECT_THROW(bitmap.ScanLine(500), std::out_of_range);
  EXPECT_THROW(bitmap.ScanLine(-1), std::out_of_range);
}

// A run of three-byte pixels (the bitmaps' and the window's layout) is
// filled by copying its first pixel onward in doubling steps: runs of every
// length up to past a few doublings, clipped ones and an empty one.
TEST(Canvas, ThreeBytePixelRunsFillEachPixelOfTheRunAndNoOther) {
  struct Case {
    int left;
    int right;
  };
  const TColor colour = 0x123456;  // a colour word: red 0x56, green 0x34, blue 0x12
  for (const Case& run : {Case{0, 1}, Case{0, 2}, Case{0, 3}, Case{1, 5}, Case{2, 9}, Case{0, 9}, Case{-4, 3},
                          Case{7, 100}, Case{5, 5}}) {
    TBitmap bitmap;
    bitmap.SetWidth(9);
    bitmap.SetHeight(3);
    bitmap.Canvas().Brush.Color = colour;
    bitmap.Canvas().Brush.Style = bsSolid;
    bitmap.Canvas().FillRect({run.left, 1, run.right, 2});
    for (int y = 0; y < 3; ++y) {
      const std::uint8_t* row = bitmap.ScanLine(y);
      for (int x = 0; x < 9; ++x) {
        const bool inside = y == 1 && x >= run.left && x < run.right;
        EXPECT_EQ(row[3 * x], inside ? 0x12 : 0) << run.left << ".." << run.right << " at " << x << "," << y;
        EXPECT_EQ(row[3 * x + 1], inside ? 0x34 : 0) << run.left << ".." << run.right << " at " << x << "," << y;
        EXPECT_EQ(row[3 * x + 2], inside ? 0x56 : 0) << run.left << ".." << run.right << " at " << x << "," << y;
      }
    }
  }
}

TEST(Colors, WordsHoldRedInTheLowByteAndSystemColoursResolveWhenDrawn) {
  EXPECT_EQ(ResolveColor(clRed), 0xFF0000u);
  EXPECT_EQ(ResolveColor(0x123456u), 0x563412u);
  EXPECT_EQ(RgbToColor(0x563412u), 0x123456u);
  SetSystemColor(clBtnFace, 0xABCDEF);
  EXPECT_EQ(ResolveColor(clBtnFace), 0xABCDEFu);
  SetSystemColor(clBtnFace, 0xF0F0F0);
  EXPECT_EQ(ResolveColor(clSystemColor | 0x999u), 0u);
}

}  // namespace
