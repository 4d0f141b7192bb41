/*
 * Test helpers: a fixture that resets every module's state and installs scripted message boxes
 * around each test, default plot axes, fixture file reading, CR LF text building, and field points
 * taken from a computed model curve.
 */
#include "support/fixtures.h"

#include <QFile>

#include "modelling/forward_computation.h"
#include "modelling/modelling_state.h"
#include "sounding/sounding_record.h"

namespace tellumo::test {

void DefaultPlotAxes() {
  AB2MinDecade = -1;
  AB2MaxDecade = 4;
  RhoMinDecade = 0;
  RhoMaxDecade = 4;
  AB2MinValue = 0;
  AB2MaxValue = 10000;
  RhoMinValue = 1;
  RhoMaxValue = 10000;
}

void StateTest::SetUp() {
  ResetAllState();
  scope_ = new ScopedMessageService(&boxes);
}

void StateTest::TearDown() {
  delete scope_;
  scope_ = nullptr;
  // The scope is deleted before the check, so the count covers only boxes shown during the test
  // body.
  EXPECT_EQ(boxes.unexpected, 0) << "a message box appeared that the test did not expect";
}

QString FixturePath(const QString& name) { return QStringLiteral(TELLUMO_TEST_DATA "/") + name; }

QByteArray Fixture(const QString& name) {
  QFile f(FixturePath(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

QByteArray CrLf(std::initializer_list<const char*> lines) {
  QByteArray out;
  for (const char* l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

bool FieldPointsOnTheModelsCurve() {
  EmptyFieldData();
  // Two points, at 1 m and 1000 m, bound the spacings the curve is computed over.
  FieldData[1][kSpacing1] = 1.0f;
  FieldData[2][kSpacing1] = 1000.0f;
  PointCount = 2;
  MaxSpacing = 1;
  ModeWord = "FICHIER";
  ComputeModelCurve();
  ModeWord.clear();
  if (CurvePointCount != 37) return false;
  PointCount = 25;
  for (int i = 1; i <= 25; ++i) {
    // Field point i takes curve row i+7, so the 25 points read rows 8 to 32; column 2 is the
    // spacing and column 1 the resistivity.
    FieldData[i][kSpacing1] = static_cast<float>(ComputedCurve[i + 7][2]);
    FieldData[i][kRhoApparent] = static_cast<float>(ComputedCurve[i + 7][1]);
  }
  return true;
}

}  // namespace tellumo::test
