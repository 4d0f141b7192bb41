/*
 * Checks the Geotrade reader at two levels. First, ReadGeotradeFile turns raw bytes into an
 * ImportResult, and the tests check its outcome, messages and point columns against Reading values
 * in the parser's units. Second, Geotrade_Click is driven through scripted file dialogs and
 * message boxes, with the answers queued before the click and consumed in order. Those tests check
 * the saved .TM3 beside the source file and the messages and their order. They also check the
 * 51-point limit, a computation afterwards, and that the global sounding state is untouched when
 * nothing is converted.
 */
#include "importers/geotrade_import.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "importers/import_commands.h"
#include "importers/import_frame.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "modelling/engine_hooks.h"
#include "platform/text_file.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/fixtures.h"
#include "support/saving_fixture.h"
#include "support/snapshot_expect.h"

namespace tellumo {
namespace {

using Outcome = ImportResult::Outcome;

// One reading as the instrument lays it out: voltage from column 11,
// current from 22, AB right-aligned in 87-92, MN in 97-99.
QByteArray Line(const char* v, const char* i, const char* ab, const char* mn) {
  // The prefix is ten characters, so the voltage starts in column 11 and, padded to nine, ends in
  // 19. Two blanks put the current at column 22. The dots fill up to column 86, so AB
  // right-aligned in six lands in 87-92, and four blanks put MN in 97-99. Neither justification
  // truncates, so a longer field shifts every column after it.
  QByteArray s = "  1 12:00 " + QByteArray(v).leftJustified(9) + "  " + QByteArray(i).leftJustified(9);
  s = s.leftJustified(86, '.') + QByteArray(ab).rightJustified(6) + "    " + QByteArray(mn).rightJustified(3) + " end";
  return s;
}

// These are the parser's units, not the file's: the file's AB of 100 gives ab2 50, "0.5V" gives dv
// 500 (mV), and "0.15 A" gives i 150 (mA).
struct Reading {
  double ab2, mn2, dv, i;
};

// The four readings kept of import_geotrade_units.GTR.
const std::vector<Reading> kUnitsFixture = {
    {1, 0.5, 12.5, 150}, {5, 1, 500, 150}, {50, 2.5, 0.25, 20}, {20, 5, 500, 200}};

// The size check is an assertion, so a count mismatch ends the helper before any column is indexed
// out of range.
void ExpectReadings(const ImportedSounding& s, const std::vector<Reading>& want) {
  ASSERT_EQ(s.points.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(s.points[k][0].value(), want[k].ab2);
    EXPECT_DOUBLE_EQ(s.points[k][2].value(), want[k].mn2);
    EXPECT_DOUBLE_EQ(s.points[k][3].value(), want[k].dv);
    EXPECT_DOUBLE_EQ(s.points[k][5].value(), want[k].i);
    // Resistivity and K are left to the data grid's computation.
    EXPECT_TRUE(s.points[k][1].empty());
    EXPECT_TRUE(s.points[k][4].empty());
  }
}

TEST(GeotradeParser, UnitsColumnsAndDroppedLines) {
  const ImportResult r = ReadGeotradeFile(test::Fixture("import_geotrade_units.GTR"));
  EXPECT_EQ(r.outcome, Outcome::Read);
  EXPECT_TRUE(r.messages.isEmpty());
  ExpectReadings(r.sounding, kUnitsFixture);
  // The dropped reading's AB of 2000 m still sets the decade.
  EXPECT_EQ(r.sounding.maxSpacing, 3);
  EXPECT_TRUE(r.sounding.comment.isEmpty() && r.sounding.instrument.isEmpty());
  EXPECT_TRUE(r.sounding.layers.empty());
}

TEST(GeotradeParser, ValuesOfEachField) {
  struct Case {
    QByteArray bytes;
    std::vector<Reading> readings;
  } cases[] = {
      {Line("12.50mV", "150 mA", "100", "5"), {{50, 2.5, 12.5, 150}}},
      {Line("0.5V", "0.15 A", "100", "5"), {{50, 2.5, 500, 150}}},
      {Line("0.5", "0.15", "100", "5"), {{50, 2.5, 500, 150}}},
      {Line("1.5MV", "1 5 0mA", "100", "5"), {{50, 2.5, 1500, 150}}},  // upper case M is volts; blanks ignored
      {Line("40\xB5V", "500\xB5" "A", "100", "5"), {{50, 2.5, 0.04, 0.5}}},  // micro-units
      {Line("1V", "0.08mA", "100", "5"), {}},
      {Line("1V", "0.1mA", "100", "5"), {}},  // 0.1 mA is not enough either
      {"  1 12:00 12.50mV  15", {}},         // shorter than the current's column
      {"", {}},
      {"\r\n\r\n", {}},
      // A reading cut before its AB and MN columns is no point at AB/2 0.
      {Line("1V", "10mA", "", ""), {}},
  };
  // Each case is a whole file. The outcome is Read even where every line is dropped, so a dropped
  // line is not a reading error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    const ImportResult r = ReadGeotradeFile(c.bytes);
    EXPECT_EQ(r.outcome, Outcome::Read);
    ExpectReadings(r.sounding, c.readings);
  }
}

// A decimal comma is read as the point, in a number alone and in a number
// followed by its unit; a field that is then still not a number is named and
// its line left out: no number is cut to its leading digits.
TEST(GeotradeParser, FieldsAreReadWholeOrNamed) {
  struct Case {
    QByteArray bytes;
    std::vector<Reading> readings;
    QString named;  // the field named, when the line is left out
  } cases[] = {
      {Line("12,5mV", "150 mA", "100", "5"), {{50, 2.5, 12.5, 150}}, {}},
      {Line("0,5 V", "0,15A", "100,5", "5"), {{50.25, 2.5, 500, 150}}, {}},
      {Line("1,5E-3V", "10mA", "100", "2,5"), {{50, 1.25, 1.5, 10}}, {}},
      {Line("6O", "10mA", "100", "5"), {}, "6O"},
      {Line("80x", "10mA", "100", "5"), {}, "80x"},
      {Line("12x5mV", "10mA", "100", "5"), {}, "12x5mV"},
      {Line("40,41,42", "10mA", "100", "5"), {}, "40,41,42"},
      {Line("1V", "abc", "100", "5"), {}, "abc"},
      {Line("1V", "10mA", "10O", "5"), {}, "10O"},
      {Line("1V", "10mA", "100", "5m"), {}, "5m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    const ImportResult r = ReadGeotradeFile(c.bytes);
    EXPECT_EQ(r.outcome, Outcome::Read);
    ExpectReadings(r.sounding, c.readings);
    if (c.named.isEmpty())
      EXPECT_TRUE(r.messages.isEmpty());
    else
      EXPECT_EQ(r.messages, QStringList{"Lines not converted:" + LineBreak + "Line 1: \"" + c.named + "\" is not a number."});
  }

  // The lines around a bad one are converted; every bad one is named in one
  // message, the first 20 and how many more.
  QByteArray bytes = Line("1V", "10mA", "10", "2") + "\r\n" + Line("1V", "1O mA", "20", "2") + "\r\n" +
                     Line("2V", "20mA", "30", "2") + "\r\n";
  const ImportResult r = ReadGeotradeFile(bytes);
  ExpectReadings(r.sounding, {{5, 1, 1000, 10}, {15, 1, 2000, 20}});
  EXPECT_EQ(r.messages, QStringList{"Lines not converted:" + LineBreak + "Line 2: \"1O mA\" is not a number."});
  for (int k = 0; k < 22; ++k) bytes += Line("1V", "x", "20", "2") + "\r\n";
  const QStringList many = ReadGeotradeFile(bytes).messages;
  ASSERT_EQ(many.size(), 1);
  const QStringList lines = many[0].split(LineBreak);
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[20], "Line 22: \"x\" is not a number.");
  EXPECT_EQ(lines[21], QString::fromUtf8("… and 3 more line(s)."));
}

TEST(GeotradeParser, LineEndsAndTrailingBlankLinesReadTheSame) {
  const QByteArray a = Line("1V", "10mA", "10", "2"), b = Line("2V", "20mA", "20", "2");
  const std::vector<Reading> want = {{5, 1, 1000, 10}, {10, 1, 2000, 20}};
  for (const QByteArray& bytes :
       {a + "\r\n" + b, a + "\n" + b + "\n", a + "\r" + b + "\r", a + "\r\n" + b + "\r\n\r\n\r\n"}) {
    const ImportResult r = ReadGeotradeFile(bytes);
    EXPECT_EQ(r.outcome, Outcome::Read);
    ExpectReadings(r.sounding, want);
  }
}

TEST(GeotradeParser, ASpacingBeyondSixteenBitsStopsTheReadingThere) {
  // 99999 is AB in the file, beyond what sixteen bits hold.
  const QByteArray bytes = Line("1V", "10mA", "10", "2") + "\r\n" + Line("1V", "10mA", "99999", "2") + "\r\n" +
                           Line("1V", "10mA", "20", "2") + "\r\n";
  const ImportResult r = ReadGeotradeFile(bytes);
  EXPECT_EQ(r.outcome, Outcome::ReadingError);
  EXPECT_EQ(r.line, 2);
  ExpectReadings(r.sounding, {{5, 1, 1000, 10}});
  // A voltage beyond any number is no number: named, its line left out.
  const ImportResult huge = ReadGeotradeFile(Line("1e999", "10mA", "10", "2"));
  EXPECT_TRUE(huge.sounding.points.empty());
  EXPECT_EQ(huge.messages, QStringList{"Lines not converted:" + LineBreak + "Line 1: \"1e999\" is not a number."});
}

TEST(GeotradeParser, DroppedLinesNeverCountTowardTheLimit) {
  QByteArray bytes;
  // Each good line is followed by a 0 mA line, which is dropped. There are 60 good readings among
  // 120 lines, and the k-th has AB 2k, so AB/2 is k.
  for (int k = 1; k <= 60; ++k) {
    bytes += Line("1V", "10mA", QByteArray::number(k * 2).constData(), "1") + "\r\n";
    bytes += Line("1V", "0mA", "4", "1") + "\r\n";
  }
  const ImportResult r = ReadGeotradeFile(bytes);
  EXPECT_EQ(r.outcome, Outcome::Read);
  ASSERT_EQ(r.sounding.points.size(), 60u);  // all kept; the frame takes the first 51
  // The 60th kept point has AB/2 60, so the dropped lines neither ended the reading early nor took
  // places among the points.
  EXPECT_EQ(r.sounding.points[59][0].value(), 60.0);
}

class GeotradeImportTest : public test::SavingTest {
 protected:
  // A failed open is only an expectation, so the path is still returned and the test goes on to
  // fail later.
  QString Put(const QByteArray& bytes, const QString& as) {
    QFile f(folder + as);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return folder + as;
  }
  QString Copy(const QString& fixture, const QString& as) {
    return Put(test::Fixture(fixture), as);
  }
  // Fills the global sounding state with recognisable values. A test can then see whether an
  // import replaced them or left them as they were.
  static void OpenSoundingBefore() {
    PointCount = 1;
    FieldData[1][kSpacing1] = 7.0f;
    FieldData[1][kRhoApparent] = 70.0f;
    LayerModel[1][kLayerRho] = 300.0f;
    LayerModel[1][kLayerThickness] = 4.0f;
    LayerModel[2][kLayerRho] = 30.0f;
    LayerCount = 2;
    SoundingComment = "old comment";
    GraphTitle = "old title";
    SoundingAzimuth = "N30";
    SoundingReadFailed = kTrue;
    FilePath = "/elsewhere/old.TM3";
    FileTitle = "old.TM3";
  }
  // Returns the message box texts in the order they were shown.
  std::vector<QString> Texts() const {
    std::vector<QString> out;
    for (const auto& b : boxes.boxes) out.push_back(b.text);
    return out;
  }
};

TEST_F(GeotradeImportTest, AFileIsSavedBesideItAsTm3AndHoldsOnlyItsReadings) {
  OpenSoundingBefore();
  dialogs.choose(Copy("import_geotrade_units.GTR", "line7.GTR"));
  boxes.answer(MsgAnswer::Yes);
  Geotrade_Click();
  const QString target = folder + "line7.TM3";
  EXPECT_EQ(Texts(), std::vector<QString>{"Recording File " + target});
  const DialogRequest& d = dialogs.requests.back();
  EXPECT_EQ(d.filter, "Fichier Tellumo *.GTR    ");
  EXPECT_EQ(d.title, "TELLUMO File selection");
  EXPECT_EQ(d.fileName, "*.GTR");
  EXPECT_EQ(d.flags, 0x80000);
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
  EXPECT_EQ(SoundingReadFailed, kFalse);
  // The file's bytes are compared as a whole, not only its parsed values.
  EXPECT_EQ(ReadFileBytes(target), SoundingFileV5Bytes());

  // State is cleared before reopening, so the values checked come from the file alone.
  ResetAllState();
  ASSERT_TRUE(OpenSoundingFileAt(target));
  ASSERT_EQ(PointCount, 4);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FLOAT_EQ(FieldData[k][kSpacing1].value(), kUnitsFixture[k - 1].ab2);
    EXPECT_FLOAT_EQ(FieldData[k][kSpacing2].value(), kUnitsFixture[k - 1].mn2);
    EXPECT_FLOAT_EQ(FieldData[k][kDeltaV].value(), kUnitsFixture[k - 1].dv);
    EXPECT_FLOAT_EQ(FieldData[k][kCurrent].value(), kUnitsFixture[k - 1].i);
    // The file holds no apparent resistivity, and no model, comment, title or azimuth carried over
    // from the sounding open before.
    EXPECT_EQ(FieldData[k][kRhoApparent].value(), 0.0);
  }
  EXPECT_FALSE(HasModel());
  EXPECT_EQ(SoundingComment, "");
  EXPECT_EQ(GraphTitle, "");
  EXPECT_EQ(SoundingAzimuth, "");
}

TEST_F(GeotradeImportTest, NoReadingsOrCancelLeaveTheSoundingAsItWas) {
  // The first pass uses a file whose every line is dropped. The null entry stands for a cancelled
  // file dialog, in which case no box is shown.
  for (const char* fixture : {"import_geotrade_all_dropped.GTR", static_cast<const char*>(nullptr)}) {
    StartProgram();
    boxes.boxes.clear();
    OpenSoundingBefore();
    // The snapshot is taken after the old sounding is set. The import must leave every part of it
    // equal.
    const SoundingSnapshot before = SoundingSnapshot::Take();
    if (fixture) {
      dialogs.choose(Copy(fixture, "dead.GTR"));
      boxes.answer(MsgAnswer::OK);
    } else {
      dialogs.cancel();
    }
    Geotrade_Click();
    EXPECT_EQ(Texts(), fixture ? std::vector<QString>{"The file holds no readings: nothing was converted."}
                               : std::vector<QString>{});
    test::ExpectSame(SoundingSnapshot::Take(), before);
    EXPECT_FALSE(QFile::exists(folder + "dead.TM3"));
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
  }
}

// A reading error, or a line left out for a field that is not a number, is
// told first; the readings kept are then offered for saving.
TEST_F(GeotradeImportTest, TheReadingsKeptAreOfferedAfterTheMessage) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString box;
    double firstDeltaV;
  } cases[] = {
      {"cut.GTR", Line("1V", "10mA", "10", "2") + "\r\n" + Line("1V", "10mA", "99999", "2") + "\r\n",
       "Erreur lors de la lecture du fichier...", 1000},
      {"comma.GTR", Line("12,5mV", "10mA", "10", "2") + "\r\n" + Line("6O", "10mA", "20", "2") + "\r\n",
       QString::fromUtf8("Lignes non converties :") + LineBreak +
           QString::fromUtf8("Ligne 2 : « 6O » n'est pas un nombre."),
       12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    boxes.boxes.clear();
    OpenSoundingBefore();
    dialogs.choose(Put(c.bytes, c.name));
    // Two answers are queued: OK for the reading or conversion message, then Yes for the save
    // prompt that follows it.
    boxes.answer(MsgAnswer::OK);
    boxes.answer(MsgAnswer::Yes);
    IsFrench = kTrue;
    Geotrade_Click();
    // The expected name is derived from the source file's name, as the menu command does, so
    // cut.GTR is saved beside it as a .TM3.
    const QString target = folder + TargetTm3Name(c.name);
    EXPECT_EQ(Texts(), (std::vector<QString>{c.box, "Sauvegarde du fichier " + target}));
    ASSERT_EQ(PointCount, 1);  // the readings read, not the count before the import
    EXPECT_EQ(FieldData[1][kDeltaV].value(), c.firstDeltaV);
    EXPECT_TRUE(QFile::exists(target));
  }
}

TEST_F(GeotradeImportTest, MoreThan51KeptReadingsKeepTheFirst51) {
  QByteArray bytes;
  // There are 52 readings and the k-th has AB 2k, so the 51st kept point has AB/2 51 and the 52nd
  // is the one dropped.
  for (int k = 1; k <= 52; ++k) bytes += Line("1V", "10mA", QByteArray::number(k * 2).constData(), "1") + "\r\n";
  dialogs.choose(Put(bytes, "long.GTR"));
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::Yes);
  IsSpanish = kTrue;
  Geotrade_Click();
  EXPECT_EQ(Texts(), (std::vector<QString>{
                         QString::fromUtf8("El fichero contiene más de 51 puntos: sólo se guardan los 51 primeros."),
                         "Salvar fichero " + folder + "long.TM3"}));
  EXPECT_EQ(PointCount, 51);
  EXPECT_EQ(FieldData[51][kSpacing1].value(), 51.0);
}

TEST_F(GeotradeImportTest, ComputingTheDataTabAfterAnImportKeepsItsReadings) {
  OpenSoundingBefore();
  dialogs.choose(Copy("import_geotrade_units.GTR", "line7.GTR"));
  boxes.answer(MsgAnswer::Yes);
  Geotrade_Click();
  // This allows whatever boxes the computation shows, so only its effect on the grid is checked.
  boxes.expectAny();
  Computation_Click();
  ASSERT_EQ(PointCount, 4);
  // The computation orders the readings by spacing and derives K and rho.
  const double spacings[] = {1, 5, 20, 50};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FLOAT_EQ(FieldData[k][kSpacing1].value(), spacings[k - 1]) << k;
    EXPECT_GT(FieldData[k][kKFactor].value(), 0.0) << k;
    EXPECT_GT(FieldData[k][kRhoApparent].value(), 0.0) << k;
  }
}

}  // namespace
}  // namespace tellumo
