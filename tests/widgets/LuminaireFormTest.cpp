// The luminaire form's layout when its watts are refused: the message
// appears below the fields without squeezing them or being cut itself.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "shell/LuminaireForm.h"

namespace {

std::vector<int> FieldHeights(const TLuminaireForm& form) {
  std::vector<int> heights;
  for (const QLineEdit* edit : {form.LuminaireEdit, form.ManufacturerEdit, form.LampEdit, form.WattsEdit}) {
    heights.push_back(edit->height());
  }
  return heights;
}

TEST(LuminaireForm, TheWattsErrorKeepsTheFieldsAtTheirHeightAndShowsInFull) {
  QWidget owner;
  TLuminaireForm form(&owner);
  LuminaireInfo info;
  std::vector<int> before, after;
  bool errorShown = false;
  int errorHeight = 0, errorNeeds = 0;
  QTimer::singleShot(0, &form, [&] {
    QTest::qWait(20);
    before = FieldHeights(form);
    form.WattsEdit->setText(QStringLiteral("7,5"));
    form.Buttons->button(QDialogButtonBox::Ok)->click();
    QTest::qWait(20);
    after = FieldHeights(form);
    errorShown = form.WattsError->isVisible();
    errorHeight = form.WattsError->height();
    errorNeeds = form.WattsError->heightForWidth(form.WattsError->width());
    form.reject();
  });
  EXPECT_FALSE(form.Execute(info));
  ASSERT_TRUE(errorShown);
  ASSERT_EQ(before.size(), 4u);
  for (int height : before) EXPECT_GE(height, form.LuminaireEdit->sizeHint().height());
  EXPECT_EQ(after, before);
  EXPECT_GE(errorHeight, errorNeeds) << "the message's lines all show";
}

}  // namespace
