// Number texts of any length on every road that reads a number from a text:
// a sounding file whose location Z is such a text, opened by every opening
// road and then read as a number by the layer table and the report; the
// boxes (the location Z, the water resistivity, the four axis limits, the
// profile tab's scales, resistivities and colours, the slices, the RES2DINV
// dialog); the profile and the slices of such files; the sheet and the
// readers of instrument files. No text crashes or hangs a road; a text
// longer than any number is refused there as "abc" is; 255 digits are read
// as a number.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "importers/abem_import.h"
#include "importers/astier_import.h"
#include "importers/batch_import.h"
#include "importers/import_commands.h"
#include "importers/oyo_import.h"
#include "importers/pasi_import.h"
#include "importers/res2dinv_import.h"
#include "importers/sas1000_import.h"
#include "importers/spread_import.h"
#include "importers/syscal_import.h"
#include "mainwindow/data_tab.h"
#include "mainwindow/field_data.h"
#include "mainwindow/grid_editing.h"
#include "mainwindow/main_controls_state.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/options_panel.h"
#include "mainwindow/options_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/startup_exit.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/layer_table.h"
#include "modelling/model_window_commands.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "platform/language.h"
#include "platform/page_document.h"
#include "printing/print_services.h"
#include "printing/print_state.h"
#include "printing/report.h"
#include "profiles/colour_scale.h"
#include "profiles/horizontal_slices.h"
#include "profiles/profile_list.h"
#include "profiles/profile_loading.h"
#include "profiles/profile_services.h"
#include "profiles/profile_state.h"
#include "profiles/profile_test_files.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/long_number_texts.h"
#include "support/saving_fixture.h"

namespace tellumo {
namespace {

using test::LongestNumberText;
using test::LongNumberTexts;
using test::Selection;
using test::SoundingBytes;

// What a road leaves the user with, the text it was given written «T»
// wherever it shows (as it is, or quoted short), so that a road given a long
// text and the same road given "abc" can be compared.
class Seen {
 public:
  explicit Seen(const QString& text) : text_(text), quoted_(ShortQuote(text)) {}
  Seen& operator<<(const QString& s) {
    QString t = s;
    t.replace(text_, QStringLiteral("«T»"));
    t.replace(quoted_, QStringLiteral("«T»"));
    out_ += t.toStdString() + '\n';
    return *this;
  }
  Seen& operator<<(const char* s) { return *this << QString::fromUtf8(s); }
  Seen& operator<<(double v) { return *this << QString::number(v, 'g', 17); }
  std::string str() const { return out_; }

 private:
  QString text_, quoted_;
  std::string out_;
};

// Reader bytes with the first `old` of line `line` (from 1) replaced.
QByteArray WithText(const QByteArray& bytes, int line, const QByteArray& old, const QByteArray& text) {
  QList<QByteArray> lines = bytes.split('\n');
  QByteArray& l = lines[line - 1];
  const qsizetype at = l.indexOf(old);
  if (at >= 0) l.replace(at, old.size(), text);
  else ADD_FAILURE() << "line " << line << " holds no " << old.toStdString();
  return lines.join('\n');
}

// Where two outcomes part: the first line that differs in each.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t line = 0, i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i])
    if (a[i++] == '\n') ++line;
  auto rest = [i](const std::string& s) {
    const size_t from = s.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    return s.substr(start, std::min<size_t>(s.find('\n', i) - start, 160));
  };
  return "line " + std::to_string(line + 1) + ": \"" + rest(a) + "\" where \"" + rest(b) + "\"";
}

std::string Outcome(ImportResult::Outcome o) {
  return o == ImportResult::Outcome::Read ? "read" : o == ImportResult::Outcome::ReadingError ? "reading error" : "refused";
}

// What a reader of an instrument file leaves: its outcome, where and why it
// stopped, its messages and the points it kept.
std::string ReaderSeen(const ImportResult& r, const QString& t) {
  Seen s(t);
  s << Outcome(r.outcome).c_str() << static_cast<double>(r.line) << r.problem << r.messages.join('\n')
    << static_cast<double>(r.sounding.points.size());
  return s.str();
}

class LongNumberTextRoads : public test::SavingTest {
 protected:
  void SetUp() override {
    SavingTest::SetUp();
    boxes.expectAny();
  }
  void TearDown() override {
    ModelWindowLoader = nullptr;
    ModelWindowUi() = ModelWindowHooks();
    ResetModelWindowState();
    SavingTest::TearDown();
  }

  // The program as it starts, the model window shown with the plot.
  void Restart() {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + name);
    StartProgram();
    ModelWindowLoader = LoadModelWindow;
    Ui().showModelWindow = [] { ShowModelWindow(); };
    Text13.Text = QStringLiteral("1000");
    Text14.Text = QStringLiteral("250");
    boxes.boxes.clear();
  }

  // A sounding of four points and two layers at X, Y, Z, written as `name`.
  QString WriteSounding(const QString& name, const QString& x, const QString& y, const QString& z) {
    test::WriteTestFile(folder + name, SoundingBytes(x, y, z, {10, 20, 50, 100}, {{10000, 200, 0}, {2000, 0, 200}}));
    return folder + name;
  }

  void Messages(Seen& s) const {
    for (const auto& b : boxes.boxes) s << b.text << static_cast<double>(b.icon);
  }
  // The layer table's altitudes and depths.
  static void LayerTable(Seen& s) {
    for (int r = 1; r <= 3; ++r) s << Grid1.TextMatrix(r, 2) << Grid1.TextMatrix(r, 3);
  }
  // Every text of the report, as one text, but the location line, which
  // prints the text given whole, wrapped and cut where the page's width ends
  // and carried over as many pages as it takes: its pieces are followed in
  // the order printed and said printed whole, and the heading lines and the
  // footer that each page repeats are left out.
  static void Report(Seen& s) {
    const PageDocument& doc = ReportPreview();
    const QString location = QStringLiteral("Location   X = ") + SoundingX + QStringLiteral("    Y = ") + SoundingY +
                             QStringLiteral("    Z = ") + SoundingZ;
    const QStringList repeated = {ReportTitle, GraphTitle, QStringLiteral("Verdanta / Tellumo 6.4")};
    qsizetype printed = 0;
    QStringList texts;
    for (const PageContent& page : doc.Pages())
      for (const PageOp& op : page.ops) {
        if (op.kind != PageOp::Kind::Text || repeated.contains(op.text)) continue;
        // A line broken at blanks leaves them out.
        qsizetype at = printed;
        while (at < location.size() && location[at] == QLatin1Char(' ')) ++at;
        if (!op.text.isEmpty() && location.mid(at, op.text.size()) == op.text) {
          printed = at + op.text.size();
          continue;
        }
        texts << op.text;
      }
    s << texts.join(QChar(' ')).simplified()
      << (printed == location.size() ? "location printed whole" : "location not printed whole");
  }
  void Profile(Seen& s) const {
    for (int r = 1; r < SEV_Grid().Rows(); ++r)
      for (int c = 0; c < SEV_Grid().Cols(); ++c) s << SEV_Grid().TextMatrix(r, c);
    s << Text5.Text << Text6.Text << Text11.Text << Text12.Text << HorzTwipsPerMetre << VertTwipsPerMetre
      << LowestAltitude << PlotTopAltitude;
    for (int k = kFirstColourBox; k <= kLastColourBox; ++k)
      s << ColourBox(k).Text << static_cast<double>(ColourBox(k).BackColor);
  }
  QStringList Written() const {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }
  QString Written(const QString& name) const {
    QFile f(folder + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(not written)");
  }
};

struct Road {
  std::string name;
  std::function<std::string(const QString&)> run;  // what the road leaves, given the text
  bool commaSeparates = false;  // a comma ends a field on this road
  // The road does not take a text this long as it comes (a line of the
  // sheet beyond its limit), and says so in its own words.
  size_t longest = std::string::npos;
  // A text of 255 characters that is a number the road takes.
  QString number = LongestNumberText();
};

// 312 written in 255 characters: 10^255 is a number, but no ground altitude,
// and a file's Z that is none is read as "abc" is.
QString LongestAltitudeText() { return QStringLiteral("312.") + QString(251, QChar('0')); }

TEST_F(LongNumberTextRoads, EveryRoadRefusesALongTextAsItRefusesAbc) {
  std::vector<Road> roads;

  // --- A sounding file whose Z is the text, opened by each road, then its
  // layer table, the report and "Print Bilog".
  const struct {
    const char* name;
    std::function<void()> open;
    bool dialog;
  } openings[] = {
      {"start-up form's Open", &splash::Command4_Click, true},
      {"start-up form's Load last", &splash::Command3_Click, false},
      {"menu Read", &NFile_Click, true},
      {"toolbar", &Read_TM3, true},
      {"recent file", [] { OpenRecentFile(1); }, false},
  };
  for (const auto& o : openings) {
    roads.push_back({std::string("file opened by ") + o.name, [this, &o](const QString& z) {
                       Restart();
                       const QString path = WriteSounding(QStringLiteral("z.TM3"), "100", "200", z);
                       RecentFiles[1] = path;
                       if (o.dialog) dialogs.choose(path);
                       o.open();
                       Seen s(z);
                       s << (SoundingZ == z ? "Z kept" : "Z changed") << (Z_Texte3.Text == z ? "shown" : "not shown")
                         << static_cast<double>(PointCount) << FilePath;
                       LayerTable(s);
                       display_print();  // the tab "Print Bilog"
                       Report(s);
                       Messages(s);
                       return s.str();
                     },
                     false, std::string::npos, LongestAltitudeText()});
  }

  // --- The location Z box, then Compute in the model window and "Print Bilog".
  roads.push_back({"Z box, Compute and Print Bilog", [this](const QString& z) {
                     Restart();
                     RecentFiles[1] = WriteSounding(QStringLiteral("base.TM3"), "100", "200", "312");
                     OpenRecentFile(1);
                     SoundingTextBoxEdited(Z_Texte3, z);
                     Calcul_Button_Click();
                     Seen s(z);
                     LayerTable(s);
                     display_print();
                     Report(s);
                     Messages(s);
                     return s.str();
                   }});

  // --- The water resistivity with the marine box ticked.
  roads.push_back({"water resistivity", [this](const QString& water) {
                     Restart();
                     Type(1, kGridSpacing2, "0.5");
                     Type(1, kGridSpacing1, "1.5");
                     Type(1, kGridDeltaV, "100");
                     Type(1, kGridCurrent, "10");
                     Marine_floor.Value = 1;
                     Reau.Text = water;
                     Computation_Click();
                     Seen s(water);
                     s << BuildGrid().TextMatrix(1, kGridRho) << BuildGrid().TextMatrix(1, kGridK);
                     Messages(s);
                     return s.str();
                   }});

  // --- The four axis boxes of Bilog Setup.
  ComboBoxState* const axes[] = {&Combo1, &Combo2, &Combo3, &Combo4};
  for (int i = 0; i < 4; ++i) {
    roads.push_back({"axis box " + std::to_string(i + 1), [this, &axes, i](const QString& limit) {
                       Restart();
                       Load_parameter();
                       axes[i]->Text = limit;
                       Command11_Click();
                       Seen s(limit);
                       s << static_cast<double>(AB2MinDecade) << static_cast<double>(AB2MaxDecade)
                         << static_cast<double>(RhoMinDecade) << static_cast<double>(RhoMaxDecade);
                       for (ComboBoxState* c : axes) s << c->Text;
                       Messages(s);
                       return s.str();
                     }});
  }

  // --- The profile tab: a profile of three soundings, then a box typed into.
  auto profile = [this](const QString& x, const QString& y, const QString& z) {
    Restart();
    LayOutProfileList();
    WriteSounding(QStringLiteral("a.TM3"), "0", "0", "250");
    WriteSounding(QStringLiteral("b.TM3"), x, y, z);
    WriteSounding(QStringLiteral("c.TM3"), "300", "400", "245");
    dialogs.choose(Selection(folder, {"a.TM3", "b.TM3", "c.TM3"}));
    Command2_Click();
  };
  const struct {
    const char* name;
    TextBoxState* box;
    void (*changed)();
  } profileBoxes[] = {
      {"vertical scale", &Text13, &Text13_Change},
      {"horizontal scale", &Text14, &Text14_Change},
      {"lowest resistivity", &Text11, &Text11_Change},
      {"highest resistivity", &Text12, &Text12_Change},
      {"red of the first colour", &ColourBox(120), [] { ColourScaleBox_LostFocus(120); }},
      {"blue of the first colour", &ColourBox(122), [] { ColourScaleBox_Click(122); }},
  };
  for (const auto& b : profileBoxes) {
    roads.push_back({std::string("profile box: ") + b.name, [this, &b, profile](const QString& text) {
                       profile("100", "0", "240");
                       b.box->Text = text;
                       b.changed();
                       Seen s(text);
                       Profile(s);
                       Messages(s);
                       return s.str();
                     }});
  }
  // "Select SEV" with a file whose X, Y or Z is the text.
  for (int field = 0; field < 3; ++field) {
    roads.push_back({std::string("Select SEV, the text as ") + "XYZ"[field], [this, field, profile](const QString& text) {
                       profile(field == 0 ? text : "100", field == 1 ? text : "0", field == 2 ? text : "240");
                       Seen s(text);
                       Profile(s);
                       Messages(s);
                       return s.str();
                     }});
  }

  // --- Slices: a box of the form, and the slices of files whose Z is the text.
  const struct {
    const char* name;
    int16_t kind;
    bool altitudeBox;
  } sliceBoxes[] = {{"slice altitude box", 1, true}, {"slice layer box", 2, false}};
  for (const auto& b : sliceBoxes) {
    roads.push_back({b.name, [this, &b](const QString& text) {
                       Restart();
                       ScriptedSliceDialogService forms;
                       ScopedSliceDialogService scope(&forms);
                       WriteSounding(QStringLiteral("a.TM3"), "0", "0", "250");
                       WriteSounding(QStringLiteral("b.TM3"), "100", "0", "240");
                       dialogs.choose(Selection(folder, {"a.TM3", "b.TM3"}));
                       forms.choose(b.kind, b.altitudeBox ? text : "240", b.altitudeBox ? "1" : text);
                       HORSLICE_Click();
                       Seen s(text);
                       s << Written().join(' ');
                       Messages(s);
                       return s.str();
                     }});
  }
  roads.push_back({"slices of files whose Z is the text", [this](const QString& z) {
                     Restart();
                     ScriptedSliceDialogService forms;
                     ScopedSliceDialogService scope(&forms);
                     WriteSounding(QStringLiteral("a.TM3"), "0", "0", z);
                     WriteSounding(QStringLiteral("b.TM3"), "100", "0", z);
                     dialogs.choose(Selection(folder, {"a.TM3", "b.TM3"}));
                     forms.choose(1, "-1", "");
                     boxes.answer(MsgAnswer::Yes);
                     HORSLICE_Click();
                     Seen s(z);
                     s << Written(QStringLiteral("Res_by_alt_-1.DAT"));
                     Messages(s);
                     return s.str();
                   }});

  // --- The five boxes of the RES2DINV dialog: a box refused gives the
  // dialog back as typed; closed then, nothing is converted.
  for (int box = 1; box <= 5; ++box) {
    roads.push_back({"RES2DINV box " + std::to_string(box), [this, box](const QString& text) {
                       Restart();
                       ResetRes2dinvState();
                       test::WriteTestFile(folder + "p1.dat", test::Fixture("import_res2dinv_three_levels.dat"));
                       ScriptedR2diDialogService r2di;
                       ScopedR2diDialogService scope(&r2di);
                       QString typed[5] = {"4", "0", "0", "0", "12.5"};
                       typed[box - 1] = text;
                       r2di.type(typed[0], typed[1], typed[2], typed[3], typed[4]);
                       r2di.close();
                       dialogs.choose(folder + "p1.dat");
                       RES2DINV_Click();
                       Seen s(text);
                       s << Written().join(' ') << static_cast<double>(r2di.shown.size());
                       for (const R2diForm& f : r2di.shown)
                         s << f.Text1 << f.Text2 << f.Text3 << f.Text4 << f.Text5 << static_cast<double>(f.Refused);
                       Messages(s);
                       ResetRes2dinvState();
                       return s.str();
                     }});
  }

  // --- The sheet: a resistivity, and a spacing of the spread file.
  roads.push_back({"sheet value",
                   [](const QString& text) {
                     const SheetRead r = ReadSheetBytes("S1 10 20 5 120 " + text.toLatin1() + " 60\r\nS2 1 2 3 40\r\n",
                                                        {1.0, 2.0, 3.0});
                     Seen s(text);
                     s << static_cast<double>(r.soundings.size()) << r.skipped.join('\n');
                     return s.str();
                   },
                   false, kMaxSheetLineBytes - 40});
  roads.push_back({"spread spacing",
                   [](const QString& text) {
                     std::vector<double> spacings;
                     Seen s(text);
                     s << (ReadSpreadBytes("1 " + text.toLatin1() + " 3\r\n", spacings) ? "read" : "refused");
                     return s.str();
                   },
                   true});

  // --- The readers of instrument and foreign files, a value of a reading
  // row replaced.
  const struct {
    const char* name;
    const char* fixture;
    int line;
    const char* value;
    std::function<std::string(const QByteArray&, const QString&)> read;
  } readers[] = {
      {"SAS1000 row item", "import_sas1000_index_code1.amp", 29, "150.5",
       [](const QByteArray& b, const QString& t) { return ReaderSeen(ReadSas1000File(b), t); }},
      {"ABEM point", "import_abem_three_points.VES", 5, "20",
       [](const QByteArray& b, const QString& t) { return ReaderSeen(ReadAbemVesFile(b), t); }},
      {"Astier pair", "import_astier_three_pairs.dat", 7, "12.5",
       [](const QByteArray& b, const QString& t) { return ReaderSeen(ParseAstier(b), t); }},
      {"OYO row", "import_oyo_three_rows.csv", 16, "50",
       [](const QByteArray& b, const QString& t) { return ReaderSeen(ParseOyo(b), t); }},
      {"PASI row", "import_pasi_schlumberger.TXT", 4, "0.0005",
       [](const QByteArray& b, const QString& t) { return ReaderSeen(ReadPasiFile(b), t); }},
      {"Syscal record", "import_syscal_three_soundings.DAT", 3, "1.2",
       [](const QByteArray& b, const QString& t) {
         const SyscalFile f = ParseSyscal(b);
         Seen s(t);
         s << Outcome(f.outcome).c_str() << static_cast<double>(f.line) << f.problem << f.messages.join('\n')
           << static_cast<double>(f.soundings.size());
         return s.str();
       }},
      {"RES2DINV row", "import_res2dinv_three_levels.dat", 8, "20",
       [](const QByteArray& b, const QString& t) {
         const Res2dinvRead r = ReadRes2dinvBytes(b);
         Seen s(t);
         s << r.message << static_cast<double>(r.readingError) << static_cast<double>(r.data.rows.size());
         return s.str();
       }},
  };
  for (const auto& r : readers) {
    roads.push_back({r.name,
                     [&r](const QString& text) {
                       return r.read(WithText(test::Fixture(QString::fromLatin1(r.fixture)), r.line, r.value,
                                              text.toLatin1()),
                                     text);
                     },
                     true});
  }

  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string abc = road.run(QStringLiteral("abc"));
    const std::string number = road.run(road.number);
    EXPECT_NE(number, abc) << "255 characters can be a number";
    for (const auto& t : LongNumberTexts()) {
      if (t.comma && road.commaSeparates) continue;
      if (static_cast<size_t>(t.text.size()) > road.longest) continue;
      SCOPED_TRACE(t.name);
      const auto start = std::chrono::steady_clock::now();
      const std::string seen = road.run(t.text);
      // Generous: each road does milliseconds of work.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
      EXPECT_TRUE(seen == abc) << FirstDifference(seen, abc);
      // No message quotes more than the text's first characters.
      for (const auto& b : boxes.boxes) EXPECT_LT(b.text.size(), 2000) << b.text.left(200).toStdString();
    }
  }
}

// Key by key, a cell of the data grid or of the layer table takes no more
// characters than a number has: a key beyond them is refused with a beep (as
// "abc" cannot be typed at all), Backspace still works, and the cell is read
// as the number it holds.
TEST_F(LongNumberTextRoads, ACellTypedKeyByKeyHoldsNoLongerTextThanANumber) {
  auto keysOf = [](const std::string& text) {
    std::vector<int16_t> keys;
    for (char c : text) keys.push_back(c == '.' ? int16_t{190} : static_cast<int16_t>(c));
    return keys;
  };
  const struct {
    const char* name;
    bool layerTable;
    int col;
    std::string typed;
    QString kept;
  } cases[] = {
      {"28,000 digits as a deltaV", false, kGridDeltaV, std::string(28000, '7'), QString(255, QChar('7'))},
      {"100,000 digits as a deltaV", false, kGridDeltaV, std::string(100000, '7'), QString(255, QChar('7'))},
      {"1. and 40,000 fives as an I", false, kGridCurrent, "1." + std::string(40000, '5'),
       QStringLiteral("1.") + QString(253, QChar('5'))},
      {"28,000 digits as a layer's resistivity", true, 0, std::string(28000, '7'), QString(255, QChar('7'))},
      {"1. and 40,000 fives as a thickness", true, 1, "1." + std::string(40000, '5'),
       QStringLiteral("1.") + QString(253, QChar('5'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    RecentFiles[1] = WriteSounding(QStringLiteral("base.TM3"), "100", "200", "312");
    OpenRecentFile(1);
    boxes.boxes.clear();
    const int beeps = boxes.beeps;
    const auto start = std::chrono::steady_clock::now();
    QString cell;
    if (c.layerTable) {
      Grid1.setRow(1);
      Grid1.setCol(c.col);
      Grid1_MarkEdited();
      for (int16_t key : keysOf(c.typed)) Grid1_KeyDown(key, 0);
      cell = Grid1.TextMatrix(1, c.col);
      EXPECT_EQ(cell, c.kept + QStringLiteral("  "));
    } else {
      BuildGrid().setRow(1);
      BuildGrid().setCol(c.col);
      BuildGrid_ArmFreshCell();
      for (int16_t key : keysOf(c.typed)) BuildGrid_KeyDown(key, 0);
      cell = BuildGrid().TextMatrix(1, c.col);
      EXPECT_EQ(cell, c.kept);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(boxes.beeps - beeps, static_cast<int>(c.typed.size()) - 255);
    EXPECT_TRUE(boxes.boxes.empty());

    // Backspace still takes a character away, and a key fills it again.
    int16_t backspace = 8, last = static_cast<int16_t>(c.kept.back().unicode());
    if (c.layerTable) {
      Grid1.setRow(1);
      Grid1.setCol(c.col);
      Grid1_KeyDown(backspace, 0);
      EXPECT_EQ(Grid1.TextMatrix(1, c.col).size(), 254 + 2);
      Grid1_KeyDown(last, 0);
      EXPECT_EQ(Grid1.TextMatrix(1, c.col).size(), 255 + 2);
    } else {
      BuildGrid().setRow(1);
      BuildGrid().setCol(c.col);
      BuildGrid_KeyDown(backspace, 0);
      EXPECT_EQ(BuildGrid().TextMatrix(1, c.col).size(), 254);
      BuildGrid_KeyDown(last, 0);
      EXPECT_EQ(BuildGrid().TextMatrix(1, c.col).size(), 255);
    }
    // The cell is read as the number it holds.
    if (c.layerTable) {
      Calcul_Button_Click();
      EXPECT_GT(LayerModel[1][c.col == 0 ? kLayerRho : kLayerThickness].value(), 1.0);
    } else {
      Computation_Click();
      EXPECT_FALSE(FieldDataRefused());
      EXPECT_EQ(FieldData[1][c.col == kGridDeltaV ? kDeltaV : kCurrent].value(), vb::Val(c.kept));
    }
  }
}

// A message that quotes a text a file held or the user typed quotes its
// first 40 characters and "…", whatever its length: the OYO array word, a
// text saved otherwise than typed, the Syscal header in the name prompt.
TEST_F(LongNumberTextRoads, AMessageQuotesAtMostFortyCharactersOfAText) {
  const QString word(30000, QChar('Q'));
  const QString shortWord = QString(40, QChar('Q')) + QChar(0x2026);

  const ImportResult oyo = ParseOyo(WithText(test::Fixture("import_oyo_three_rows.csv"), 10, "SCHLUMBERGER",
                                             word.toLatin1()));
  EXPECT_TRUE(oyo.messages.contains("Unknown array type \"" + shortWord + "\": the sounding is taken as Wenner."))
      << oyo.messages.join('\n').left(300).toStdString();

  Restart();
  RecentFiles[1] = WriteSounding(QStringLiteral("base.TM3"), "100", "200", "312");
  OpenRecentFile(1);
  SoundingTextBoxEdited(Text18, QChar('"') + word);
  boxes.boxes.clear();
  NRecord_Click();
  const auto texts = std::find_if(boxes.boxes.begin(), boxes.boxes.end(), [](const auto& b) {
    return b.text.startsWith(QStringLiteral("These texts will not be saved as typed:"));
  });
  ASSERT_NE(texts, boxes.boxes.end());
  EXPECT_TRUE(texts->text.contains("Comment: '" + QString(39, QChar('Q')) + QChar(0x2026) +
                                   " (double quotes become apostrophes)"))
      << texts->text.left(300).toStdString();

  Restart();
  test::WriteTestFile(folder + "field.DAT", word.toLatin1() + "\r\nA,1,1,0.5,0.1,10,1\r\n");
  dialogs.choose(folder + "field.DAT");
  boxes.type(std::nullopt);
  Syscal_Click();
  ASSERT_EQ(boxes.prompts.size(), 1u);
  EXPECT_EQ(boxes.prompts[0].prompt, "Enter a file name (without extension) for Syscal  " + shortWord + "data N°  1");
  for (const auto& b : boxes.boxes) EXPECT_LT(b.text.size(), 400) << b.text.left(200).toStdString();
}

}  // namespace
}  // namespace tellumo
