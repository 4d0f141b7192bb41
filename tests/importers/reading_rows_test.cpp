// Every reader of rows of a fixed number of items, driven through its menu
// item as the user does: a reading row short of an item, one item too long,
// or with an empty item where a number is needed, as the first, a middle and
// the last row, and files that end before the count they state. The box
// names the line and the item at fault and says what is converted; the
// sounding files written hold, value by value, what a sound file of the
// rows kept gives, so no value of another row lands in a point.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "importers/import_commands.h"
#include "importers/import_frame.h"
#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "importers/res2dinv_import.h"
#include "mainwindow/program_state.h"
#include "support/fixtures.h"
#include "support/import_fixture.h"

namespace tellumo {
namespace {

enum class Fault { None, Short, Long, Empty, EndsEarly };
enum class Policy {
  Stops,      // the reading stops at the row; the rows before it are converted
  SkipsLine,  // the line is left out, named; the others are converted
  Refuses,    // nothing of the file is converted
};

const char* FaultName(Fault f) {
  switch (f) {
    case Fault::None: return "sound";
    case Fault::Short: return "short";
    case Fault::Long: return "long";
    case Fault::Empty: return "empty item";
    case Fault::EndsEarly: return "ends early";
  }
  return "";
}

// Rows of items joined by commas, the one at fault made so.
QByteArray JoinRow(QList<QByteArray> items, Fault fault, int emptyItem) {
  if (fault == Fault::Short) items.removeLast();
  if (fault == Fault::Long) items.append("7");
  if (fault == Fault::Empty) items[emptyItem - 1].clear();
  return items.join(',');
}

// A Geotrade reading laid out in its columns: voltage from 11, current from
// 22, AB right-aligned in 87-92, MN in 97-99.
QByteArray GeotradeLine(const char* v, const char* i, const char* ab, const char* mn) {
  QByteArray s = "  1 12:00 " + QByteArray(v).leftJustified(9) + "  " + QByteArray(i).leftJustified(9);
  return s.leftJustified(86, '.') + QByteArray(ab).rightJustified(6) + "    " + QByteArray(mn).rightJustified(3) +
         " end";
}

// A SAS1000 file of 27 header lines (array code 1, "Index", unit spacing 1:
// AB/2 is the fourth item) stating `stated` readings.
QByteArray Sas1000File(const QList<QByteArray>& rows, int stated) {
  QByteArray b = "ABEM\r\nproject\r\noperator\r\n";
  b += QByteArray(31, ' ') + "612345.50    4512345.25       123.4\r\n";
  b += QByteArray(43, '.') + QByteArray::number(stated) + "\r\n";
  b += "serial\r\nprotocol\r\n";
  b += QByteArray(31, '.') + "1\r\n" + QByteArray(31, '.') + "Index\r\n" + QByteArray(31, '.') + "1\r\n";
  for (int k = 11; k <= 27; ++k) b += "header\r\n";
  for (const QByteArray& r : rows) b += r + "\r\n";
  return b;
}

QByteArray OyoFile(const QList<QByteArray>& rows, int stated) {
  QByteArray b = "OYO resistivity data\r\nInstrument,R1\r\nDate,2024/05/01\r\nOperator,Field team\r\n"
                 "Mode,Resistivity\r\nSite,North\r\nLine,1\r\nUnit,m\r\nRemark,none\r\nArray,SCHLUMBERGER\r\n";
  b += "Count," + QByteArray::number(stated) + "\r\n";
  b += "No,AB/2,MN/2,I,V,SP,Rho,a,b,c,d,Flag,Note\r\n-,m,m,mA,mV,mV,ohm.m,-,-,-,-,-,-\r\n---\r\n";
  for (const QByteArray& r : rows) b += r + "\r\n";
  return b;
}

class ReadingRowsTest;

struct Format {
  const char* name;
  QString source;  // the file's name, offered in the dialog
  // Three sound rows, item by item (Geotrade and the spread sheet lay
  // theirs out themselves).
  std::vector<QList<QByteArray>> rows;
  int items = 0;
  int emptyItem = 0;  // an item the conversion needs
  QString emptyName;
  // The text of row i (from 0) with a fault or none.
  std::function<QByteArray(const Format&, int i, Fault)> line;
  // The file holding `lines` and stating `stated` readings; `ends` when
  // nothing follows the rows (a file cut short).
  std::function<QByteArray(const QList<QByteArray>& lines, int stated, bool ends)> file;
  int firstRowLine = 0;
  QString head;  // the reading error's own text
  Policy policy = Policy::Stops;
  bool statesCount = false;
  // The conversion through its menu item, on `path` in `dir`.
  std::function<void(ReadingRowsTest&, const QString& dir, const QString& path)> run;
  // What names the fault of a row at `line`; by default the count of items
  // or the empty item.
  std::function<QString(const Format&, Fault, int line)> problem;
  // Said after "the readings before it" when a model follows them.
  QString modelLeftOut;
  // The first spacing of each sound row, as the file gives it.
  std::vector<double> ab2;
};

QByteArray ItemsLine(const Format& f, int i, Fault fault) { return JoinRow(f.rows[static_cast<size_t>(i)], fault, f.emptyItem); }

QString CountProblem(const Format& f, Fault fault, int line) {
  switch (fault) {
    case Fault::Short: return RowItemsText(line, f.items - 1, f.items);
    case Fault::Long: return RowItemsText(line, f.items + 1, f.items);
    case Fault::Empty: return EmptyItemText(line, ItemLabel(f.emptyItem, f.emptyName));
    default: return {};
  }
}

class ReadingRowsTest : public test::ImportCommandTest {
 public:
  using ImportCommandTest::boxes;
  using ImportCommandTest::dialogs;

  // The point lines of every sounding file of `dir`, by name: the first
  // line (the count) and one line per point, as written.
  std::map<QString, QList<QByteArray>> Written(const QString& dir) const {
    std::map<QString, QList<QByteArray>> out;
    for (const QString& name : QDir(dir).entryList({"*.TM3"}, QDir::Files)) {
      QFile f(dir + name);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      const QList<QByteArray> lines = f.readAll().split('\n');
      const int points = lines[0].trimmed().toDouble();
      QList<QByteArray> section;
      for (int k = 0; k <= points; ++k) section.append(lines[k].trimmed());
      // The model's lines: a stopped reading converts none of them.
      for (int k = points + 1; k <= points + 20 && k < lines.size(); ++k)
        if (lines[k].trimmed() != "0,0,0") section.append("model " + lines[k].trimmed());
      out[name] = section;
    }
    return out;
  }

  // Runs the conversion of `lines` in a folder of its own; the boxes it
  // showed.
  std::vector<ScriptedMessageService::Box> Convert(const Format& f, const QString& sub, const QList<QByteArray>& lines,
                                                   int stated, bool ends) {
    const QString dir = folder + sub + "/";
    EXPECT_TRUE(QDir().mkpath(dir));
    StartProgram();
    boxes.boxes.clear();
    boxes.expectAny();
    const QString path = dir + f.source;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(f.file(lines, stated, ends));
    file.close();
    f.run(*this, dir, path);
    return boxes.boxes;
  }
};

std::vector<Format> Formats() {
  std::vector<Format> formats;
  const auto frame = [](void (*click)()) {
    return [click](ReadingRowsTest& t, const QString&, const QString& path) {
      t.dialogs.choose(path);
      click();
    };
  };

  Format abem{"ABEM", "station.VES"};
  abem.rows = {{"1.5", "12.5", "0"}, {"3", "15.1", "0"}, {"6", "22.6", "0"}};
  abem.ab2 = {1.5, 3, 6};
  abem.items = 3;
  abem.emptyItem = 2;
  abem.emptyName = "ρa";
  abem.file = [](const QList<QByteArray>& lines, int stated, bool ends) {
    QByteArray b = "\"Station 9\"\r\n1\r\n" + QByteArray::number(stated) + "\r\n";
    for (const QByteArray& l : lines) b += l + "\r\n";
    if (!ends) b += "2\r\n10 0 2.5 0 0 0 0\r\n50 0 0 0 2.5 0 0\r\n";
    return b;
  };
  abem.firstRowLine = 4;
  abem.head = "Reading File Error ...";
  abem.statesCount = true;
  abem.run = frame(NAbem_Click);
  abem.modelLeftOut = LineBreak + ModelLeftOutText();
  formats.push_back(abem);

  Format pasi{"PASI", "pasi1.TXT"};
  pasi.rows = {{"1.5", "0.5", "0", "0.1", "0.025", "0", "0"},
               {"3", "0.5", "0", "0.1", "0.004", "0", "0"},
               {"6", "1", "0", "0.05", "0.0005", "0", "0"}};
  pasi.ab2 = {1.5, 3, 6};
  pasi.items = 7;
  pasi.emptyItem = 5;
  pasi.emptyName = "ΔV";
  pasi.file = [](const QList<QByteArray>& lines, int, bool) {
    QByteArray b = "SCHLUMBERGER\r\n12/05/2021\r\n";
    for (const QByteArray& l : lines) b += l + "\r\n";
    return b;
  };
  pasi.firstRowLine = 3;
  pasi.head = "Reading File Error ...";
  pasi.run = frame(PASI_Click);
  formats.push_back(pasi);

  Format oyo{"OYO", "line1.csv"};
  oyo.rows = {{"1", "1.5", "0.5", "100", "250", "0", "12.5", "0", "0", "0", "0", "OK", "-"},
              {"2", "3", "0.5", "50", "40", "0", "35.5", "0", "0", "0", "0", "OK", "-"},
              {"3", "6", "1", "20", "10", "0", "38.25", "0", "0", "0", "0", "OK", "-"}};
  oyo.ab2 = {1.5, 3, 6};
  oyo.items = 13;
  oyo.emptyItem = 4;
  oyo.emptyName = "I";
  oyo.file = [](const QList<QByteArray>& lines, int stated, bool) { return OyoFile(lines, stated); };
  oyo.firstRowLine = 15;
  oyo.head = "Reading File Error ...";
  oyo.statesCount = true;
  oyo.run = frame(OYO_Click);
  formats.push_back(oyo);

  Format syscal{"Syscal", "site.DAT"};
  syscal.rows = {{"A", "1", "1", "0.5", "0.1", "2", "0.5"},
                 {"A", "1", "2", "1.2", "0.1", "5", "1"},
                 {"A", "1", "3", "0.3", "0.05", "10", "1"}};
  syscal.ab2 = {2, 5, 10};
  syscal.items = 7;
  syscal.emptyItem = 5;
  syscal.emptyName = "I";
  syscal.file = [](const QList<QByteArray>& lines, int, bool) {
    QByteArray b = "Site Nord\r\n";
    for (const QByteArray& l : lines) b += l + "\r\n";
    return b;
  };
  syscal.firstRowLine = 2;
  syscal.head = "Reading File Error ...";
  syscal.run = frame(Syscal_Click);
  formats.push_back(syscal);

  Format sas{"SAS1000", "station1.amp"};
  sas.rows = {{"1", "1", "0", "2", "0", "0.1", "0.5", "100", "0"},
              {"2", "1", "0", "5", "0", "0.2", "0.25", "20", "0"},
              {"3", "1", "0", "10", "0", "0.05", "0.01", "35.5", "0"}};
  sas.ab2 = {2, 5, 10};
  sas.items = 9;
  sas.emptyItem = 6;
  sas.emptyName = "I";
  sas.file = [](const QList<QByteArray>& lines, int stated, bool) { return Sas1000File(lines, stated); };
  sas.firstRowLine = 28;
  sas.head = "Reading File Error ...";
  sas.statesCount = true;
  sas.run = frame(SAS1000_Click);
  formats.push_back(sas);

  // Astier's values stand one pair a line here; a line short of a value is
  // told by the line of pairs after it, or by the count at the end.
  Format astier{"Astier", "sev12.dat"};
  astier.rows = {{"1.5", "12.5"}, {"3", "15.1"}, {"6", "22.6"}};
  astier.ab2 = {1.5, 3, 6};
  astier.items = 2;
  astier.emptyItem = 1;
  astier.emptyName = "AB/2";
  astier.line = [](const Format& f, int i, Fault fault) {
    const QList<QByteArray>& pair = f.rows[static_cast<size_t>(i)];
    if (fault == Fault::Short) return pair[0];
    if (fault == Fault::Long) return pair.join(' ') + " 7";
    if (fault == Fault::Empty) return "," + pair[1];
    return pair.join(' ');
  };
  astier.file = [](const QList<QByteArray>& lines, int stated, bool) {
    QByteArray b = "P3\r\n12\r\n245\r\n0 0 0\r\n" + QByteArray::number(stated) + "\r\n";
    for (const QByteArray& l : lines) b += l + "\r\n";
    return b;
  };
  astier.firstRowLine = 6;
  astier.head = "Reading File Error ...";
  astier.statesCount = true;
  astier.run = frame(astier_Click);
  formats.push_back(astier);

  // Fixed columns: a line cut before its AB column, and one whose voltage
  // column is blank; a line is left out, named, and the others converted.
  Format geotrade{"Geotrade", "sounding.GTR"};
  geotrade.ab2 = {50, 100, 200};
  geotrade.line = [](const Format&, int i, Fault fault) {
    const char* ab[] = {"100", "200", "400"};
    const QByteArray sound = GeotradeLine("12.50mV", "150 mA", ab[i], "5");
    if (fault == Fault::Short) return sound.left(60);
    if (fault == Fault::Empty) return GeotradeLine("", "150 mA", ab[i], "5");
    return sound;
  };
  geotrade.file = [](const QList<QByteArray>& lines, int, bool) { return lines.join("\r\n") + "\r\n"; };
  geotrade.firstRowLine = 1;
  geotrade.policy = Policy::SkipsLine;
  geotrade.problem = [](const Format&, Fault fault, int line) {
    return fault == Fault::Short ? EmptyItemText(line, ColumnsLabel("AB", 87, 92))
                                 : EmptyItemText(line, ColumnsLabel(QString::fromUtf8("ΔV"), 11, 19));
  };
  geotrade.run = frame(Geotrade_Click);
  formats.push_back(geotrade);

  Format res2dinv{"RES2DINV", "line.dat"};
  res2dinv.rows = {{"0", "5", "10"}, {"5", "5", "12"}, {"10", "5", "14"}};
  res2dinv.items = 3;
  res2dinv.emptyItem = 2;
  res2dinv.emptyName = "a";
  res2dinv.file = [](const QList<QByteArray>& lines, int stated, bool) {
    QByteArray b = "Line 7\r\n5\r\n1\r\n" + QByteArray::number(stated) + "\r\n0\r\n0\r\n";
    for (const QByteArray& l : lines) b += l + "\r\n";
    return b;
  };
  res2dinv.firstRowLine = 7;
  res2dinv.head = ErrorDuringReadingText();
  res2dinv.policy = Policy::Refuses;
  res2dinv.statesCount = true;
  res2dinv.run = [](ReadingRowsTest& t, const QString&, const QString& path) {
    ScriptedR2diDialogService r2di;
    ScopedR2diDialogService scope(&r2di);
    r2di.type("1", "0", "0", "0", "0");
    t.dialogs.choose(path);
    RES2DINV_Click();
  };
  formats.push_back(res2dinv);

  // One sounding a line over three spacings: a line with fewer values than
  // spacings is a sounding of fewer points, one with more is told as spread
  // data missing, and an empty value (two separators) is named.
  Format sheet{"spread sheet", "sheet.txt"};
  sheet.rows = {{"S1", "10", "20", "5", "100", "120", "140"},
                {"S2", "11", "21", "6", "80", "90", "110"},
                {"S3", "12", "22", "7", "50", "60", "70"}};
  sheet.items = 7;
  sheet.emptyItem = 6;
  sheet.emptyName = "ρa";
  sheet.line = [](const Format& f, int i, Fault fault) {
    QList<QByteArray> items = f.rows[static_cast<size_t>(i)];
    if (fault == Fault::Short) items.removeLast();
    if (fault == Fault::Long) items.append("130");
    if (fault == Fault::Empty) items[5].clear();
    return items.join(' ');
  };
  sheet.file = [](const QList<QByteArray>& lines, int, bool) { return lines.join("\r\n") + "\r\n"; };
  sheet.firstRowLine = 1;
  sheet.policy = Policy::SkipsLine;
  sheet.problem = [](const Format& f, Fault fault, int line) {
    if (fault == Fault::Long) return QStringLiteral("Spread data missing for sounding S%1.TM3").arg(line);
    QString empty = CountProblem(f, fault, line);
    return empty.left(empty.size() - 1) + "; line skipped";
  };
  sheet.run = [](ReadingRowsTest& t, const QString& dir, const QString& path) {
    QFile spread(dir + "spread.txt");
    EXPECT_TRUE(spread.open(QIODevice::WriteOnly));
    spread.write("1 2 3\r\n");
    spread.close();
    t.dialogs.choose(dir + "spread.txt");
    t.dialogs.choose(path);
    Sheet_Click();
  };
  formats.push_back(sheet);

  for (Format& f : formats) {
    if (!f.line) f.line = ItemsLine;
    if (!f.problem) f.problem = CountProblem;
  }
  return formats;
}

// What a fault gives: the box that names it and the rows a sound file
// would hold to give the same sounding files.
struct Expected {
  QString box;
  bool amongOthers = false;  // a line of the batch's box
  QList<QByteArray> kept;
  int stated = 0;
  // The model the file holds is converted with the rows.
  bool model = false;
};

Expected Expect(const Format& f, Fault fault, int at) {
  Expected e;
  QList<QByteArray> sound;
  for (int i = 0; i < 3; ++i) sound.append(f.line(f, i, Fault::None));
  const int line = f.firstRowLine + at;
  const bool abem = !f.modelLeftOut.isEmpty();
  if (fault == Fault::None) {
    e.kept = sound;
    e.model = abem;
  } else if (fault == Fault::EndsEarly) {
    const QString ends = FileEndsText(f.firstRowLine + 2, 3, 5);
    e.box = f.head + LineBreak + ends + LineBreak +
            (f.policy == Policy::Refuses ? ReadingsKeptText(0) : ReadingsReadText(3));
    if (f.policy != Policy::Refuses) e.kept = sound;
  } else if (std::string(f.name) == "Astier") {
    // A pair short of a value is named by the line of pairs after it; the
    // last one by the count at the end. A value more after the last pair is
    // beyond the count stated; inside, it leaves a pair begun.
    const QString kept = ReadingsKeptText(at);
    if (fault == Fault::Empty) {
      e.box = f.head + LineBreak + CountProblem(f, fault, line) + LineBreak + kept;
    } else if (fault == Fault::Short && at == 2) {
      e.box = f.head + LineBreak + FileEndsText(line, 2, 3) + LineBreak + ReadingsReadText(2);
    } else if (fault == Fault::Long && at == 2) {
      e.box = f.head + LineBreak + BeyondStatedCountText(line, 3) + LineBreak + ReadingsKeptText(3);
    } else {
      const int items = fault == Fault::Short ? 1 : 3;
      e.box = f.head + LineBreak + RowItemsText(line, items, 2) + LineBreak +
              ReadingsKeptText(fault == Fault::Short ? at : at + 1);
    }
    const int kept2 = fault == Fault::Long ? at + 1 : at;
    e.kept = sound.mid(0, kept2);
  } else if (f.policy == Policy::Stops) {
    e.box = f.head + LineBreak + f.problem(f, fault, line) + LineBreak + ReadingsKeptText(at) + f.modelLeftOut;
    e.kept = sound.mid(0, at);
  } else if (f.policy == Policy::Refuses) {
    e.box = f.head + LineBreak + f.problem(f, fault, line) + LineBreak + ReadingsKeptText(0);
  } else {
    e.box = f.problem(f, fault, line);
    e.amongOthers = true;
    e.kept = sound;
    e.kept.removeAt(at);
    // Fewer values than spacings make a sounding of fewer points.
    if (std::string(f.name) == "spread sheet" && fault == Fault::Short) {
      e.box.clear();
      e.kept.insert(at, f.line(f, at, fault));
    }
  }
  e.stated = fault == Fault::EndsEarly ? 5 : static_cast<int>(e.kept.size());
  return e;
}

TEST_F(ReadingRowsTest, AFaultyRowIsNamedAndNoValueOfAnotherRowLandsInAPoint) {
  for (const Format& f : Formats()) {
    struct Case {
      Fault fault;
      int at;  // the row at fault, from 0
    };
    std::vector<Case> cases = {{Fault::None, 0}};
    for (const Fault fault : {Fault::Short, Fault::Long, Fault::Empty})
      for (int at = 0; at < 3; ++at) cases.push_back({fault, at});
    if (f.statesCount) cases.push_back({Fault::EndsEarly, 0});
    for (const Case& c : cases) {
      // Fixed columns have no item too many.
      if (std::string(f.name) == "Geotrade" && c.fault == Fault::Long) continue;
      SCOPED_TRACE(std::string(f.name) + ", " + FaultName(c.fault) + " row " + std::to_string(c.at + 1));
      const Expected e = Expect(f, c.fault, c.at);
      QList<QByteArray> lines;
      for (int i = 0; i < 3; ++i) lines.append(f.line(f, i, i == c.at ? c.fault : Fault::None));
      const QString sub = QString::fromLatin1(f.name) + FaultName(c.fault) + QString::number(c.at);
      const auto shown = Convert(f, sub, lines, c.fault == Fault::EndsEarly ? 5 : 3, c.fault == Fault::EndsEarly);

      // The box naming the fault, as it reads.
      if (!e.box.isEmpty()) {
        const auto named = std::find_if(shown.begin(), shown.end(), [&](const auto& b) {
          return e.amongOthers ? b.text.contains(e.box) : b.text == e.box;
        });
        EXPECT_NE(named, shown.end()) << "no box reads: " << e.box.toStdString() << "\nshown first: "
                                      << (shown.empty() ? std::string() : shown[0].text.toStdString());
      }
      if (e.box.isEmpty() && !f.head.isEmpty())
        for (const auto& b : shown) EXPECT_FALSE(b.text.startsWith(f.head)) << b.text.toStdString();

      // What is written is what the rows kept give, value by value.
      const auto written = Written(folder + sub + "/");
      std::map<QString, QList<QByteArray>> expected;
      if (!e.kept.isEmpty()) {
        Convert(f, sub + "ref", e.kept, e.stated, false);
        expected = Written(folder + sub + "ref/");
      }
      if (!e.kept.isEmpty()) EXPECT_FALSE(expected.empty()) << "the sound rows wrote nothing";
      EXPECT_EQ(written.size(), expected.size());
      if (written.size() != expected.size()) continue;
      for (auto w = written.cbegin(), x = expected.cbegin(); w != written.cend(); ++w, ++x) {
        EXPECT_EQ(w->first, x->first);
        QList<QByteArray> points = w->second, model;
        while (!points.isEmpty() && points.back().startsWith("model ")) model.prepend(points.takeLast());
        QList<QByteArray> want = x->second, wantModel;
        while (!want.isEmpty() && want.back().startsWith("model ")) wantModel.prepend(want.takeLast());
        EXPECT_EQ(points, want) << w->first.toStdString();
        // A model the file holds comes whole with the rows or not at all;
        // the batches fit their own.
        if (!f.modelLeftOut.isEmpty())
          EXPECT_EQ(model, e.model ? wantModel : QList<QByteArray>()) << w->first.toStdString();
        else
          EXPECT_EQ(model, wantModel) << w->first.toStdString();
        // Each point's first spacing is its own row's.
        if (f.policy == Policy::Stops) EXPECT_EQ(points.size() - 1, e.kept.size());
        if (!f.ab2.empty() && f.policy == Policy::Stops)
          for (qsizetype k = 1; k < points.size(); ++k)
            EXPECT_DOUBLE_EQ(points[k].split(',')[0].toDouble(), f.ab2[static_cast<size_t>(k - 1)] * 10) << k;
      }
    }
  }
}

// A row's items as the free format splits a line: a number ends at a blank
// or a comma, a text at a comma only; an empty item between commas is kept,
// and a comma ending the line ends the last item but for a text expected
// after it.
TEST(ReadingRow, SplitsALineIntoItsItems) {
  using K = ItemKind;
  struct Case {
    const char* line;
    std::initializer_list<ItemKind> kinds;
    QStringList items;
  } cases[] = {
      {"1.5 12.5 0", {}, {"1.5", "12.5", "0"}},
      {"  1.5\t12.5 , 0  ", {}, {"1.5", "12.5", "0"}},
      {"1.47,,0", {}, {"1.47", "", "0"}},
      {"1,2,", {}, {"1", "2"}},
      {",5", {}, {"", "5"}},
      {"\"1.5\" 2", {}, {"1.5", "2"}},
      {"S1 north, 4 1 0.5", {K::Text}, {"S1 north", "4", "1", "0.5"}},
      {"\"a, b\",3", {K::Text}, {"a, b", "3"}},
      {"1,OK,", {K::Number, K::Text, K::Text}, {"1", "OK", ""}},
      {"1,2,", {K::Number, K::Number, K::Number}, {"1", "2"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    const ReadingRow row = ReadingRow::Split(QString::fromUtf8(c.line), 7, c.kinds);
    EXPECT_EQ(row.items(), c.items) << c.line;
  }
}

// Each item read names what is wrong with it, with its line.
TEST(ReadingRow, NamesTheItemAtFault) {
  const ReadingRow row = ReadingRow::Split("1,,x,1e39,40000", 12);
  const auto problem = [&row](const std::function<void()>& read) {
    try {
      read();
    } catch (const RowProblem& p) {
      EXPECT_EQ(p.line, 12);
      return p.text;
    }
    return QString();
  };
  EXPECT_EQ(problem([&] { row.expectItems(4); }), "Line 12: 5 item(s) where 4 are expected.");
  EXPECT_EQ(problem([&] { row.expectItems(1, 2); }), "Line 12: 5 item(s) where 1 to 2 are expected.");
  EXPECT_EQ(problem([&] { row.expectItems(5); }), QString());
  EXPECT_EQ(row.number(1), 1.0);
  EXPECT_EQ(problem([&] { row.number(2, "I"); }), "Line 12: item 2 (I) is empty where a number is needed.");
  EXPECT_EQ(row.unused(2), 0.0);  // an item not used may be empty
  EXPECT_EQ(problem([&] { row.unused(3); }), "Line 12: \"x\" is not a number.");
  EXPECT_EQ(problem([&] { row.single(4, "ΔV"); }), QString::fromUtf8("Line 12: item 4 (ΔV) \"1e39\" is out of range."));
  EXPECT_EQ(problem([&] { row.integer(5); }), "Line 12: item 5 \"40000\" is out of range.");
  EXPECT_EQ(problem([&] { row.number(6); }), "Line 12: 5 item(s) where 6 are expected.");
}

// The files of the report, as the user reads the boxes: each names its line
// and item, and says what it converts.
TEST_F(ReadingRowsTest, TheBoxesNameTheLineAndItemAndWhatIsConverted) {
  struct Case {
    const char* name;
    void (*click)();
    const char* file;
    QByteArray bytes;
    QString box;
    int points;          // in the sounding file written (-1: none written)
    QByteArray written;  // its first lines, where they are given
  } cases[] = {
      {"ABEM, a row short of its third item", NAbem_Click, "s.VES",
       "\"Station 9\"\r\n1\r\n4\r\n1.5 12.5 0\r\n3 15.1\r\n6 22.6 0\r\n10 30.2 0\r\n2\r\n"
       "10 0 2.5 0 0 0 0\r\n50 0 0 0 2.5 0 0\r\n",
       "Reading File Error ...\nLine 5: 2 item(s) where 3 are expected.\nThe 1 reading(s) before it are converted; "
       "the rest of the file is not.\nThe layer model the file holds after the readings is not converted.",
       1, "1.5\r\n15,1250,0,0,0,0\r\n0,0,0\r\n"},
      {"ABEM, a layer row of five items", NAbem_Click, "s.VES",
       "S\r\n1\r\n2\r\n1.5 12.5 0\r\n3 15.1 0\r\n3\r\n10 0 2.5 0 0 0 0\r\n20 0 4 0 2.5\r\n50 0 0 0 6.5 0 0\r\n",
       "Reading File Error ...\nLine 8: 5 item(s) where 7 are expected.\nThe 2 reading(s) are converted; the layer "
       "model is not.",
       2, "2.5\r\n15,1250,0,0,0,0\r\n30,1510,0,0,0,0\r\n0,0,0\r\n"},
      {"ABEM, an empty resistivity", NAbem_Click, "s.VES", "S\r\n1\r\n2\r\n1.5,12.5,0\r\n3,,0\r\n0\r\n",
       "Reading File Error ...\nLine 5: item 2 (ρa) is empty where a number is needed.\nThe 1 reading(s) before it "
       "are converted; the rest of the file is not.",
       1, "1.5\r\n15,1250,0,0,0,0\r\n0,0,0\r\n"},
      {"PASI, a row of six numbers", PASI_Click, "p.TXT",
       "SCHLUMBERGER,x\r\n1.5 0.5 0 0.1 0.025 0 0\r\n3 0.5 0 1 0.001 0\r\n6 0.5 0 1 0.0005 0 0\r\n",
       "Reading File Error ...\nLine 3: 6 item(s) where 7 are expected.\nThe 1 reading(s) before it are converted; "
       "the rest of the file is not.",
       1, {}},
      {"SAS1000, two readings of the five stated", SAS1000_Click, "s.amp",
       Sas1000File({"1,1,0,2,0,0.1,0.5,100,0", "2,1,0,5,0,0.2,0.25,20,0"}, 5),
       "Reading File Error ...\nThe file ends after line 29, with 2 of the 5 readings it states.\nThe 2 reading(s) "
       "read are converted.",
       2, {}},
      {"SAS1000, an empty current", SAS1000_Click, "s.amp",
       Sas1000File({"1,1,0,2,0,0.1,0.5,100,0", "2,1,0,5,1,,0.25,20,0"}, 2),
       "Reading File Error ...\nLine 29: item 6 (I) is empty where a number is needed.\nThe 1 reading(s) before it "
       "are converted; the rest of the file is not.",
       1, {}},
      {"OYO, a row short of its last item", OYO_Click, "o.csv",
       OyoFile({"1,1.5,0.5,100,250,0,12.5,0,0,0,0,OK,-", "2,3,0.5,50,40,0,35.5,0,0,0,0,OK",
                "3,6,1,20,10,0,38.25,0,0,0,0,OK,-"},
               3),
       "Reading File Error ...\nLine 16: 12 item(s) where 13 are expected.\nThe 1 reading(s) before it are "
       "converted; the rest of the file is not.",
       1, {}},
      {"Syscal, a record of six fields on line 4", Syscal_Click, "y.DAT",
       "Site\r\nA,1,1,0.5,0.1,2,0.5\r\nA,1,2,1.2,0.1,5,1\r\nA,1,3,0.3,0.05,10\r\nA,1,4,0.3,0.05,20,1\r\n",
       "Reading File Error ...\nLine 4: 6 item(s) where 7 are expected.\nThe 2 reading(s) before it are converted; "
       "the rest of the file is not.",
       2, {}},
      {"Geotrade, a line cut before its AB and MN", Geotrade_Click, "g.GTR",
       GeotradeLine("12.50mV", "150 mA", "100", "5") + "\r\n" + GeotradeLine("0.5V", "0.15 A", "200", "5").left(60) +
           "\r\n",
       "Lines not converted:\nLine 2: AB (columns 87 to 92) is empty where a number is needed.", 1, {}},
      {"Astier, one value a line and one missing", astier_Click, "a.dat",
       "P3\r\n12\r\n245\r\n0 0 0\r\n3\r\n1.5\r\n12.5\r\n3\r\n6\r\n22.6\r\n",
       "Reading File Error ...\nThe file ends after line 10, with 2 of the 3 readings it states.\nThe values are not "
       "one pair a line, so where one is missing or one too many cannot be told: nothing was converted.",
       -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString dir = folder + c.name + "/";
    ASSERT_TRUE(QDir().mkpath(dir));
    StartProgram();
    boxes.boxes.clear();
    boxes.expectAny();
    const QString path = dir + c.file;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    dialogs.choose(path);
    c.click();
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes[0].text.toStdString(), QString(c.box).replace("\n", LineBreak).toStdString());
    const auto written = Written(dir);
    ASSERT_EQ(written.size(), c.points < 0 ? 0u : 1u);
    if (c.points < 0) continue;
    const QList<QByteArray>& points = written.begin()->second;
    EXPECT_EQ(points.size() - 1, c.points);
    if (!c.written.isEmpty()) {
      QFile tm3(dir + written.begin()->first);
      ASSERT_TRUE(tm3.open(QIODevice::ReadOnly));
      EXPECT_TRUE(tm3.readAll().startsWith(c.written)) << c.written.toStdString();
    }
  }
}

}  // namespace
}  // namespace tellumo
