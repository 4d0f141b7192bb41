// Every conversion, followed by what a user does next: the converted
// sounding computed at once; its file reopened and saved without a Compute
// (the same file); reopened and computed (the file's apparent resistivities
// and K again, within the computation's rounding), then saved and reopened
// (every point kept). The files are written here from one set of readings
// of 51 points, the most a sounding holds, in each instrument's layout and
// units.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

#include "importers/import_commands.h"
#include "importers/res2dinv_import.h"
#include "mainwindow/field_data.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/program_state.h"
#include "sounding/open_save.h"
#include "sounding/settings_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/import_fixture.h"

namespace tellumo {
namespace {

// One reading as the instrument took it.
struct Reading {
  double ab2 = 0, mn2 = 0;  // m
  double rho = 0;           // ohm.m
  double dv = 0, current = 0;  // mV, mA
};

// The geometric factor of the Schlumberger array as the computation rounds
// it: hundredths below 100, units above.
double RoundedK(double ab2, double mn2) {
  const double k = 3.1416 * (ab2 - mn2) * (ab2 + mn2) / (2 * mn2);
  return k < 100 ? std::nearbyint(k * 100) / 100 : std::nearbyint(k);
}

// How far the computation's rounding may move an apparent resistivity from
// the exact quotient: half a step of its own rounding (units from 100 ohm.m
// up, tenths from 10, hundredths below), what rounding K moves it by, and
// the digits the instrument files hold (five for a Geotrade voltage, which
// has nine columns with its unit).
double Slack(double rho, double k) {
  const double a = std::abs(rho);
  const double step = a >= 100 ? 1 : a >= 10 ? 0.1 : 0.01;
  const double kShare = k > 0 ? a * (k < 100 ? 0.005 : 0.5) / k : 0;
  return step / 2 + kShare + a * 1e-5;
}

double FourDigits(double v) { return QString::number(v, 'g', 4).toDouble(); }

// A Schlumberger sounding of n readings: AB/2 from 1.239 m (a spacing finer
// than centimetres) growing by 13 % to about 560 m, MN/2 a step of a
// usual series below a quarter of AB/2, apparent resistivities with
// decimals between 40 and 160 ohm.m, and the voltages that make them.
std::vector<Reading> Readings(int n) {
  std::vector<Reading> out;
  for (int i = 1; i <= n; ++i) {
    Reading r;
    r.ab2 = FourDigits(1.239 * std::pow(1.13, i - 1));
    for (double m : {0.25, 0.5, 1.0, 2.5, 5.0, 10.0, 25.0})
      if (m <= r.ab2 / 4) r.mn2 = m;
    r.rho = std::nearbyint((100 + 60 * std::sin(i / 6.0)) * 100) / 100;
    r.current = i <= 30 ? 100 : 200;
    r.dv = r.rho * r.current / (M_PI * (r.ab2 - r.mn2) * (r.ab2 + r.mn2) / (2 * r.mn2));
    out.push_back(r);
  }
  return out;
}

QByteArray Num(double v) { return QByteArray::number(v, 'g', 7); }

QByteArray SyscalFile(const std::vector<Reading>& rs) {
  QByteArray b = "Site 51\r\n";
  for (const Reading& r : rs)
    b += "S1,1,1," + Num(r.dv / 1000) + "," + Num(r.current / 1000) + "," + Num(r.ab2) + "," + Num(r.mn2) + "\r\n";
  return b;
}

// Coordinates XYZ:1, array code 10: the electrodes at -AB/2, AB/2, -MN/2
// and MN/2; I in A, deltaV in V.
QByteArray Sas1000File(const std::vector<Reading>& rs) {
  QByteArray b = "ABEM Terrameter SAS1000 data file\r\nProject: test\r\nOperator: us\r\n";
  b += "Station coordinates X Y Z          612345.50   4512345.25       123.4\r\n";
  b += "Number of readings in this file" + QByteArray(12, ' ') + QByteArray::number(rs.size()) + "\r\n";
  b += "Instrument serial 1234\r\nProtocol SCHLUMB1\r\n";
  b += "Array code                     10\r\n";
  b += "Coordinate type                XYZ:1\r\n";
  b += "Unit spacing (m)               1\r\n";
  for (int k = 11; k <= 27; ++k) b += "Header line " + QByteArray::number(k) + "\r\n";
  int i = 0;
  for (const Reading& r : rs)
    b += QByteArray::number(++i) + " 1 " + Num(-r.ab2) + " " + Num(r.ab2) + " " + Num(-r.mn2) + " " + Num(r.mn2) + " " +
         Num(r.current / 1000) + " " + Num(r.dv / 1000) + " " + Num(r.rho) + " 0\r\n";
  return b;
}

QByteArray OyoFile(const std::vector<Reading>& rs) {
  QByteArray b =
      "OYO resistivity data\r\nInstrument,R1\r\nDate,2024/05/01\r\nOperator,us\r\nMode,Resistivity\r\nSite,North\r\n"
      "Line,1\r\nUnit,m\r\nRemark,none\r\nArray,SCHLUMBERGER\r\nCount," +
      QByteArray::number(rs.size()) + "\r\nNo,AB/2,MN/2,I,V,SP,Rho,a,b,c,d,Flag,Note\r\n-,m,m,mA,mV,mV,ohm.m,-,-,-,-,-,-\r\n---\r\n";
  int i = 0;
  for (const Reading& r : rs)
    b += QByteArray::number(++i) + "," + Num(r.ab2) + "," + Num(r.mn2) + "," + Num(r.current) + "," + Num(r.dv) + ",0," +
         Num(r.rho) + ",0,0,0,0,OK,-\r\n";
  return b;
}

QByteArray PasiFile(const std::vector<Reading>& rs) {
  QByteArray b = "SCHLUMBERGER\r\n12/05/2021\r\n";
  for (const Reading& r : rs)
    b += Num(r.ab2) + " " + Num(r.mn2) + " 0 " + Num(r.current / 1000) + " " + Num(r.dv / 1000) + " 0 0\r\n";
  return b;
}

// Fixed columns: the voltage from column 11 and the current from column 22
// (nine characters each, with their units), AB in columns 87 to 92 and MN
// in 97 to 99.
QByteArray GeotradeFile(const std::vector<Reading>& rs) {
  QByteArray b;
  for (const Reading& r : rs) {
    QByteArray line(99, ' ');
    auto put = [&line](int column, int width, const QByteArray& text) {
      EXPECT_LE(text.size(), width) << text.constData();
      line.replace(column - 1 + width - text.size(), text.size(), text);
    };
    line.replace(0, 9, "  1 12:00");
    put(11, 9, QByteArray::number(r.dv, 'g', 5) + "mV");
    put(22, 9, Num(r.current) + "mA");
    put(87, 6, Num(2 * r.ab2));
    put(97, 3, Num(2 * r.mn2));
    b += line + " end\r\n";
  }
  return b;
}

QByteArray AbemFile(const std::vector<Reading>& rs) {
  QByteArray b = "\"Station 51\"\r\n1\r\n" + QByteArray::number(rs.size()) + "\r\n";
  for (const Reading& r : rs) b += Num(r.ab2) + " " + Num(r.rho) + " 0\r\n";
  return b + "2\r\n120.5 0 4.25 0 0 0 0\r\n35 0 0 0 4.25 0 0\r\n";
}

QByteArray AstierFile(const std::vector<Reading>& rs) {
  QByteArray b = "P7\r\n12\r\n245\r\n0 0 0\r\n" + QByteArray::number(rs.size()) + "\r\n";
  for (const Reading& r : rs) b += Num(r.ab2) + " " + Num(r.rho) + "\r\n";
  return b;
}

QByteArray SpreadFile(const std::vector<Reading>& rs) {
  QByteArray b;
  for (const Reading& r : rs) b += Num(r.ab2) + "\r\n";
  return b;
}

QByteArray SheetFile(const std::vector<Reading>& rs) {
  QByteArray b = "S51 10 20 5";
  for (const Reading& r : rs) b += " " + Num(r.rho);
  return b + "\r\n";
}

// A Wenner line, u = 5 m, three levels; resistivities with decimals, so
// that the means the soundings take have more digits than a point keeps.
QByteArray Res2dinvFile() {
  QByteArray rows;
  int n = 0;
  for (int a : {5, 10, 15})
    for (int x = 0; x + 3 * a <= 100; x += 5) {
      rows += QByteArray::number(x) + " " + QByteArray::number(a) + " " + Num(50 + 0.37 * x + 1.13 * a) + "\r\n";
      ++n;
    }
  return "Line 51\r\n5\r\n1\r\n" + QByteArray::number(n) + "\r\n0\r\n0\r\n" + rows;
}

struct Case;

class ConvertedSoundingTest : public test::ImportCommandTest {
 public:
  using ImportCommandTest::boxes;
  using ImportCommandTest::dialogs;
  using ImportCommandTest::folder;
  using ImportCommandTest::Offer;
  using ImportCommandTest::Put;
  using ImportCommandTest::Read;

 protected:
  void Clear() {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + name);
  }

  // A case ends at its first failed assertion; the next case runs.
  void ConvertReopenAndCompute(const Case& c);
};

// A conversion through its menu item, and the sounding files it writes.
struct Case {
  const char* name;
  // Puts the files and runs the conversion; every box is answered by its
  // default (Yes, OK, the name offered).
  std::function<void(ConvertedSoundingTest&)> run;
  QStringList files;   // the last one is current afterwards
  const char* array;   // the array the sounding is computed under
  int points;
  bool readings;       // deltaV and I are in the file
  bool statesK;        // K is in the file
  // The readings in file order; empty where the file's values are means of
  // readings (RES2DINV).
  std::vector<Reading> instrument;
};

// The sounding in memory, point by point: apparent resistivity and K.
struct Values {
  std::vector<double> rho, k;
};

Values Take(int points) {
  Values v;
  for (int i = 1; i <= points; ++i) {
    v.rho.push_back(FieldData[i][kRhoApparent].value());
    v.k.push_back(FieldData[i][kKFactor].value());
  }
  return v;
}

void SelectArray(const char* code) {
  SelectArrayOption(QString::fromLatin1(code));
  ArrayCode = QString::fromLatin1(code);
}

// Computes the data tab's grid and compares every point with the values
// the sounding held before (`held`), with the instrument's readings, and
// with K of the instrument's spacings.
void ExpectComputedAsHeld(const Case& c, const Values& held, const std::string& when) {
  SelectArray(c.array);
  Computation_Click();
  ASSERT_EQ(PointCount, c.points) << when;
  for (int i = 1; i <= c.points; ++i) {
    SCOPED_TRACE(when + ", point " + std::to_string(i));
    const size_t p = static_cast<size_t>(i - 1);
    const double rho = FieldData[i][kRhoApparent].value();
    double k = 0;
    if (c.readings) {
      const Reading& r = c.instrument[p];
      k = FieldData[i][kKFactor].value();
      EXPECT_FLOAT_EQ(k, RoundedK(r.ab2, r.mn2));
      if (c.statesK) EXPECT_FLOAT_EQ(k, held.k[p]);
    }
    // The file's apparent resistivity where it states one, the
    // instrument's where it does not.
    const double stated = held.rho[p];
    const double expected = stated != 0 ? stated : c.instrument.at(p).rho;
    EXPECT_NEAR(rho, expected, Slack(expected, k));
    if (stated != 0 && !c.instrument.empty()) EXPECT_NEAR(stated, c.instrument[p].rho, Slack(c.instrument[p].rho, k));
  }
}

void ConvertedSoundingTest::ConvertReopenAndCompute(const Case& c) {
  StartProgram();
  Clear();
  boxes.expectAny();
  c.run(*this);

  // Converted, then computed at once.
  ASSERT_EQ(FilePath, folder + c.files.back());
  ASSERT_EQ(PointCount, c.points);
  ExpectComputedAsHeld(c, Take(c.points), "computed after the conversion");

  for (const QString& name : c.files) {
    SCOPED_TRACE(name.toStdString());
    const QString path = folder + name;
    const QByteArray converted = Read(name);
    ASSERT_FALSE(converted.isEmpty());

    // Reopened and saved without a Compute: the same file.
    SelectArray(c.array);
    ASSERT_TRUE(OpenSoundingFileAt(path));
    ASSERT_EQ(PointCount, c.points);
    ASSERT_TRUE(NRecord_Click());
    EXPECT_EQ(Read(name), converted);

    // Reopened and computed: the file's values; saved, every point kept.
    ASSERT_TRUE(OpenSoundingFileAt(path));
    ExpectComputedAsHeld(c, Take(c.points), "computed after reopening");
    const Values computed = Take(c.points);
    ASSERT_TRUE(NRecord_Click());
    ASSERT_TRUE(OpenSoundingFileAt(path));
    ASSERT_EQ(PointCount, c.points);
    EXPECT_FLOAT_EQ(FieldData[c.points][kRhoApparent].value(), computed.rho.back());
    EXPECT_FLOAT_EQ(FieldData[c.points][kKFactor].value(), computed.k.back());
    if (c.readings) EXPECT_GT(FieldData[c.points][kKFactor].value(), 0.0);
  }
}

TEST_F(ConvertedSoundingTest, EveryConversionReopenedComputesTheFilesValuesAndKeepsAll51Points) {
  const std::vector<Reading> rs = Readings(51);
  const std::vector<Case> cases = {
      {"Syscal", [&](ConvertedSoundingTest& t) {
         t.Offer(SyscalFile(rs), "field.DAT");
         Syscal_Click();
       },
       {"S1.TM3"}, "0", 51, true, true, rs},
      {"SAS1000", [&](ConvertedSoundingTest& t) {
         t.Offer(Sas1000File(rs), "station.amp");
         SAS1000_Click();
       },
       {"station.TM3"}, "0", 51, true, false, rs},
      {"OYO", [&](ConvertedSoundingTest& t) {
         t.Offer(OyoFile(rs), "north.csv");
         OYO_Click();
       },
       {"north.TM3"}, "0", 51, true, false, rs},
      {"PASI", [&](ConvertedSoundingTest& t) {
         t.Offer(PasiFile(rs), "pasi.TXT");
         PASI_Click();
       },
       {"pasi.TM3"}, "0", 51, true, false, rs},
      {"Geotrade", [&](ConvertedSoundingTest& t) {
         t.Offer(GeotradeFile(rs), "g.GTR");
         Geotrade_Click();
       },
       {"g.TM3"}, "0", 51, true, false, rs},
      {"ABEM", [&](ConvertedSoundingTest& t) {
         t.Offer(AbemFile(rs), "station.VES");
         NAbem_Click();
       },
       {"station.TM3"}, "0", 51, false, false, rs},
      {"Astier", [&](ConvertedSoundingTest& t) {
         t.Offer(AstierFile(rs), "p7.dat");
         astier_Click();
       },
       {"p7.TM3"}, "0", 51, false, false, rs},
      {"spread sheet", [&](ConvertedSoundingTest& t) {
         t.Offer(SpreadFile(rs), "spread.txt");
         t.Offer(SheetFile(rs), "sheet.txt");
         Sheet_Click();
       },
       {"S51.TM3"}, "0", 51, false, false, rs},
      {"RES2DINV", [&](ConvertedSoundingTest& t) {
         ScriptedR2diDialogService r2di;
         ScopedR2diDialogService scope(&r2di);
         r2di.type("2", "0", "0", "0", "0");
         t.Offer(Res2dinvFile(), "line.dat");
         RES2DINV_Click();
       },
       {"line_ 1.TM3", "line_ 2.TM3"}, "2", 3, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvertReopenAndCompute(c);
  }
}

}  // namespace
}  // namespace tellumo
