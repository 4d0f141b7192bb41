/*
 * Tests the PASI importer at two levels: the pure readers `ReadPasiFile` and `ParsePasiTemplate`
 * on fixture bytes, and the `PASI_Click` menu command driven through the scripted dialogs and
 * message boxes of `ImportCommandTest`. The reader tests check the six-slot point layout, the
 * fields the header fills or leaves empty, and how many rows a reading error keeps. The command
 * tests queue every dialog choice and box answer before the click. They then compare the global
 * program state and the written .TM3 file with a `SoundingSnapshot` taken just before the click.
 * Looped command cases call `StartProgram` and `Hooks` anew, so each case starts from the same
 * state.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <vector>

#include "importers/import_commands.h"
#include "importers/import_frame.h"
#include "importers/pasi_import.h"
#include "mainwindow/field_data.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/engine_hooks.h"
#include "modelling/modelling_state.h"
#include "platform/pointer_state.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "sounding/sounding_snapshot.h"
#include "support/fixtures.h"
#include "support/import_fixture.h"
#include "support/saving_fixture.h"
#include "support/snapshot_expect.h"

namespace tellumo {
namespace {

using Outcome = ImportResult::Outcome;

// AB/2, MN/2, deltaV (µV), I (µA) of a point; resistivity and K stay empty.
struct Point {
  // Values in the units the reader gives, µV and µA, so a file's 1 A reads as 1000000 here.
  double ab2, mn2, dv, i;
};

// Asserts the count first, so the loop never indexes past the points read. It then checks slots 0
// (AB/2), 2 (MN/2), 3 (dV) and 5 (I) by value, and slots 1 and 4 as empty. Failures name points
// from 1.
void ExpectPoints(const ImportResult& r, const std::vector<Point>& want) {
  ASSERT_EQ(r.sounding.points.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    const auto& p = r.sounding.points[k];
    EXPECT_DOUBLE_EQ(p[0].value(), want[k].ab2) << "AB/2 of point " << k + 1;
    EXPECT_TRUE(p[1].empty()) << "rho of point " << k + 1;
    EXPECT_DOUBLE_EQ(p[2].value(), want[k].mn2) << "MN/2 of point " << k + 1;
    EXPECT_DOUBLE_EQ(p[3].value(), want[k].dv) << "dV of point " << k + 1;
    EXPECT_TRUE(p[4].empty()) << "K of point " << k + 1;
    EXPECT_DOUBLE_EQ(p[5].value(), want[k].i) << "I of point " << k + 1;
  }
}

// The readings of the Schlumberger fixture, shared by the LF fixture and the command tests; the
// third point's 50000 µA is half the others' current.
const std::vector<Point> kThreePoints = {
    {1.5, 0.5, 1000, 100000},
    {2.5, 0.5, 500, 100000},
    {4, 0.5, 100, 50000},
};

// One fixture and what reading it gives; `array` is nullopt when no array code is read.
struct ReadCase {
  const char* file;
  std::vector<Point> points;
  std::optional<QString> array;
  // Decade of the largest spacing: the three points up to 4 m give 1, no readings give 0.
  int16_t maxSpacing;
};

class PasiRead : public ::testing::TestWithParam<ReadCase> {};

// Besides the readings, the instrument and a fixed comment are set, while the title, coordinates,
// azimuth and layers stay empty.
TEST_P(PasiRead, GivesTheReadingsInMicroUnits) {
  const ReadCase& c = GetParam();
  const ImportResult r = ReadPasiFile(test::Fixture(c.file));
  EXPECT_EQ(r.outcome, Outcome::Read);
  EXPECT_TRUE(r.messages.isEmpty());
  ExpectPoints(r, c.points);
  EXPECT_EQ(r.sounding.arrayCode, c.array);
  EXPECT_EQ(r.sounding.maxSpacing, c.maxSpacing);
  EXPECT_EQ(r.sounding.instrument, QStringLiteral("PASI"));
  EXPECT_EQ(r.sounding.comment, QStringLiteral("Date : .."));
  for (const QString* t : {&r.sounding.title, &r.sounding.x, &r.sounding.y, &r.sounding.z, &r.sounding.azimuth})
    EXPECT_TRUE(t->isEmpty());
  EXPECT_TRUE(r.sounding.layers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PasiRead,
    ::testing::Values(
        ReadCase{"import_pasi_schlumberger.TXT", kThreePoints, QStringLiteral("0"), 1},
        // LF ends, a blank line between rows and blank lines at the end.
        ReadCase{"import_pasi_lf_blank_lines.TXT", kThreePoints, QStringLiteral("0"), 1},
        // Not all capitals: no array; header and rows separated by commas;
        // I = 1 A and deltaV = 0.001 V give 1000000 µA and 1000 µV.
        ReadCase{"import_pasi_mixed_case_commas.TXT", {{1.5, 0.5, 1000, 1000000}, {10, 1, 4, 20000}}, std::nullopt,
                 1},
        // The two header items alone: no readings.
        ReadCase{"import_pasi_header_only.TXT", {}, QStringLiteral("0"), 0}));

// `points` is how many rows stay read before the error, and `line` is the 1-based line it reports.
struct BadCase {
  const char* name;
  QByteArray bytes;
  size_t points;
  int line;
};

TEST(Pasi, AReadingErrorKeepsTheRowsBeforeIt) {
  const BadCase cases[] = {
      {"empty", QByteArray(), 0, 1},
      {"one header item", QByteArray("SCHLUMBERGER\r\n"), 0, 1},
      {"row cut short", test::Fixture("import_pasi_truncated.TXT"), 2, 5},
      {"not a number", test::Fixture("import_pasi_not_a_number.TXT"), 1, 4},
      {"AB/2 beyond 16 bits", QByteArray("SCHLUMBERGER\r\nd\r\n1 1 0 1 1 0 0\r\n40000 1 0 1 1 0 0\r\n"), 1, 4},
      {"I beyond what a sounding file holds", QByteArray("SCHLUMBERGER\r\nd\r\n1 1 0 1e33 1 0 0\r\n"), 0, 3},
      {"I beyond the double range", QByteArray("SCHLUMBERGER\r\nd\r\n1 1 0 1e305 1 0 0\r\n"), 0, 3},
  };
  // No case adds a message; the error is carried only by the outcome and the line.
  for (const BadCase& c : cases) {
    const ImportResult r = ReadPasiFile(c.bytes);
    EXPECT_EQ(r.outcome, Outcome::ReadingError) << c.name;
    EXPECT_EQ(r.sounding.points.size(), c.points) << c.name;
    EXPECT_EQ(r.line, c.line) << c.name;
    EXPECT_TRUE(r.messages.isEmpty()) << c.name;
  }
  // The two rows kept from the truncated fixture are exactly the first two sound readings, not
  // shifted values.
  ExpectPoints(ReadPasiFile(test::Fixture("import_pasi_truncated.TXT")), {kThreePoints[0], kThreePoints[1]});
}

// The reader keeps all 52 rows with outcome Read; the limit of 51 shows only in `maxSpacing`. The
// command later trims to 51.
TEST(Pasi, StopsOneRowPastFiftyOne) {
  const ImportResult r = ReadPasiFile(test::Fixture("import_pasi_52_rows.TXT"));
  EXPECT_EQ(r.outcome, Outcome::Read);
  ASSERT_EQ(r.sounding.points.size(), 52u);
  EXPECT_DOUBLE_EQ(r.sounding.points[51][0].value(), 52.0);
  // The range follows the 51 points kept: 51 m is decade 2.
  EXPECT_EQ(r.sounding.maxSpacing, 2);
}

// A template row is a pair of first and second spacing. Under Wenner the first is empty and each
// row gives one number.
TEST(Pasi, TemplateRowsFollowTheArray) {
  struct Case {
    const char* file;
    bool wenner;
    // nullopt means the template is refused as a whole.
    std::optional<std::vector<std::pair<std::optional<double>, double>>> rows;
  };
  using Rows = std::vector<std::pair<std::optional<double>, double>>;
  const Case cases[] = {
      // Two numbers a row, blank- or comma-separated.
      {"import_pasi_template_ves.TXT", false, Rows{{1, 0.5}, {1.5, 0.5}, {2, 0.5}, {3, 0.5}}},
      // Wenner: one number a row, the second spacing.
      {"import_pasi_template_wen.TXT", true, Rows{{std::nullopt, 1}, {std::nullopt, 2}, {std::nullopt, 3}}},
      // Three numbers cannot be read as pairs.
      {"import_pasi_template_wen.TXT", false, std::nullopt},
      {"import_pasi_template_not_a_number.TXT", false, std::nullopt},
      {"import_pasi_template_52_rows.TXT", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // The second argument selects the Wenner reading.
    const auto got = ParsePasiTemplate(test::Fixture(c.file), c.wenner);
    ASSERT_EQ(got.has_value(), c.rows.has_value()) << c.file;
    // A refused template has no rows to compare.
    if (!got) continue;
    ASSERT_EQ(got->size(), c.rows->size()) << c.file;
    for (size_t k = 0; k < got->size(); ++k) {
      const auto& want = (*c.rows)[k];
      if (want.first) EXPECT_DOUBLE_EQ((*got)[k][0].value(), *want.first) << c.file << " row " << k + 1;
      else EXPECT_TRUE((*got)[k][0].empty()) << c.file << " row " << k + 1;
      EXPECT_DOUBLE_EQ((*got)[k][1].value(), want.second) << c.file << " row " << k + 1;
    }
  }
}

// 51 rows are accepted here, while the 52-row template above is refused.
TEST(Pasi, TemplateOfFiftyOneRowsIsTakenWhereTheGridsReaderStopsAtFifty) {
  const auto rows = ParsePasiTemplate(test::Fixture("import_pasi_template_51_rows.TXT"), false);
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 51u);
  EXPECT_DOUBLE_EQ((*rows)[50][0].value(), 51.0);
}

// Empty bytes, and blank lines ending in a \x1a byte, both give a template that is present with no
// rows. This differs from a refusal, which gives nullopt.
TEST(Pasi, AnEmptyTemplateHasNoRows) {
  for (const QByteArray& b : {QByteArray(), QByteArray("\r\n \r\n\x1a")}) {
    const auto rows = ParsePasiTemplate(b, false);
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
  }
}

// The PASI conversion through the menu: the spacing template first, then
// the data file, saved beside it after the usual question.
class PasiCommandTest : public test::ImportCommandTest {
 protected:
  // The caption hook is installed after the base set-up, which calls `StartProgram`.
  void SetUp() override {
    ImportCommandTest::SetUp();
    Hooks();
  }
  // Records every main caption, so tests can see whether a template path was shown.
  void Hooks() { Ui().setMainCaption = [this](const QString& c) { captions.push_back(c); }; }
  // The default name makes the conversion save `pasi1.TM3` beside it in `folder`.
  QString Offer(const QByteArray& bytes, const char* name = "pasi1.TXT") {
    return ImportCommandTest::Offer(bytes, name);
  }
  // A sounding open before, with texts, a model and the dipole array.
  static void OpenSomething() { ImportCommandTest::OpenSomething("1"); }
  std::vector<QString> captions;
};

// Starts from an open sounding with a model and array "1". The import replaces all of it with the
// three readings and drops the model.
TEST_F(PasiCommandTest, SavesTheReadingsAndSelectsSchlumberger) {
  OpenSomething();
  Offer(test::Fixture("import_pasi_schlumberger.TXT"));
  // Answers the one question, the save question, before the click, since the scripted service
  // replays answers in order.
  boxes.answer(MsgAnswer::Yes);
  PASI_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The saved name is the data file's name with the extension .TM3, in the same folder.
  EXPECT_EQ(boxes.boxes[0].text, "Recording File " + folder + "pasi1.TM3");
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].filter, "Fichier Tellumo *.TXT    ");
  EXPECT_EQ(dialogs.requests[0].title, "TELLUMO File selection");
  EXPECT_EQ(dialogs.requests[0].fileName, "*.TXT");

  // Compared byte for byte with the expected sounding file.
  EXPECT_EQ(Read("pasi1.TM3"), test::Fixture("import_pasi_schlumberger.TM3"));
  EXPECT_EQ(PointCount, 3);
  for (int i = 1; i <= 3; ++i) {
    // `FieldData` is indexed from 1, so point i holds `kThreePoints[i - 1]`.
    EXPECT_DOUBLE_EQ(FieldData[i][kSpacing1].value(), kThreePoints[i - 1].ab2) << i;
    EXPECT_DOUBLE_EQ(FieldData[i][kCurrent].value(), kThreePoints[i - 1].i) << i;
  }
  EXPECT_EQ(InstrumentName, "PASI");
  EXPECT_EQ(SoundingComment, "Date : ..");
  EXPECT_TRUE(SoundingX.isEmpty());
  EXPECT_FALSE(HasModel());
  // The button, not the code: the code follows when the options are applied.
  EXPECT_EQ(Option1, kTrue);
  EXPECT_EQ(Option2, kFalse);
  EXPECT_EQ(ArrayCode, "1");
  // The template read at once: no caption names it.
  for (const QString& c : captions) EXPECT_FALSE(c.contains(DataTemplateFile)) << c.toStdString();
  // The pointer ends as the cross after the import.
  EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
}

// Cancelling, a file of header only, and a file cut after its first line each leave the sounding,
// mode word, buttons, files and pointer as before.
TEST_F(PasiCommandTest, RefusalsAndCancelLeaveEverythingAsItWas) {
  const struct {
    const char* name;
    QByteArray bytes;  // empty: the dialog is cancelled
    QString box;
  } cases[] = {
      {"cancel", {}, {}},
      {"header only", test::Fixture("import_pasi_header_only.TXT"), NoReadingsText()},
      {"one header item", QByteArray("SCHLUMBERGER"),
       "Reading File Error ..." + LineBreak + "The file ends after line 1, before its readings." + LineBreak +
           "Nothing was converted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restarts, so boxes and state from the last case do not count.
    StartProgram();
    Hooks();
    OpenSomething();
    // A sentinel value that shows whether the command touched the mode word.
    ModeWord = "before";
    // An empty byte array stands for cancelling the file dialog.
    if (c.bytes.isEmpty()) {
      dialogs.cancel();
    } else {
      Offer(c.bytes);
      boxes.answer(MsgAnswer::OK);
    }
    // Taken after queueing the answers but before the click, so only the command's changes differ.
    const SoundingSnapshot before = SoundingSnapshot::Take();
    PASI_Click();
    test::ExpectSame(SoundingSnapshot::Take(), before);
    EXPECT_EQ(ModeWord, "before");
    EXPECT_EQ(Option2, kTrue);
    EXPECT_EQ(Option1, kFalse);
    EXPECT_FALSE(QFile::exists(folder + "pasi1.TM3"));
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
    if (c.box.isEmpty()) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.box);
    }
    // Cleared so the next case's box count starts from zero.
    boxes.boxes.clear();
  }
}

// When the spacing template cannot be read, a box names it and a dialog asks for another before
// the data file. Only a readable located template lets the conversion go on.
TEST_F(PasiCommandTest, ATemplateThatCannotBeReadIsLocatedFirst) {
  const QString good = Put(test::Fixture("import_pasi_template_ves.TXT"), "located.TXT");
  const QString bad = Put(test::Fixture("import_pasi_template_52_rows.TXT"), "bad.TXT");
  // Nothing is written at this path, so it stands for a missing template.
  const QString missing = folder + "DATAVES.TXT";
  const struct {
    const char* name;
    QString current;  // DataTemplateFile before
    std::optional<QString> located;  // nothing: the locating dialog is cancelled
    std::vector<QString> boxes;
    bool converted;
  } cases[] = {
      {"missing, located", missing, good,
       {"File " + missing + " is wrong or not found.  Find it and verify...", "Recording File " + folder + "pasi1.TM3"},
       true},
      {"too many rows, located", bad, good,
       {"File " + bad + " is wrong or not found.  Find it and verify...", "Recording File " + folder + "pasi1.TM3"},
       true},
      {"missing, cancelled", missing, std::nullopt, {"File " + missing + " is wrong or not found.  Find it and verify..."},
       false},
      {"missing, a bad one located", missing, bad,
       {"File " + missing + " is wrong or not found.  Find it and verify...", "File " + bad + " is corrupted...."},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    Hooks();
    captions.clear();
    QFile::remove(folder + "pasi1.TM3");
    OpenSomething();
    ModeWord = "before";
    // The template the command tries first.
    DataTemplateFile = c.current;
    if (c.located) dialogs.choose(*c.located);
    else dialogs.cancel();
    // The data file is offered only when a good template is located, since otherwise no second
    // file dialog opens.
    if (c.converted) Offer(test::Fixture("import_pasi_schlumberger.TXT"));
    // Worked answers: "missing, located" shows two boxes, answered OK then Yes to save. "Missing,
    // cancelled" shows one box, answered OK.
    for (size_t k = 0; k < c.boxes.size(); ++k) boxes.answer(k + 1 == c.boxes.size() && c.converted ? MsgAnswer::Yes : MsgAnswer::OK);
    const SoundingSnapshot before = SoundingSnapshot::Take();
    PASI_Click();

    ASSERT_EQ(boxes.boxes.size(), c.boxes.size());
    for (size_t k = 0; k < c.boxes.size(); ++k) EXPECT_EQ(boxes.boxes[k].text, c.boxes[k]) << k;
    // The first box, naming the faulty template, carries the exclamation icon.
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    // The first file request is always the locating dialog, before any data file.
    EXPECT_EQ(dialogs.requests[0].filter, "AB/MN File (*.TXT)|*.TXT");
    EXPECT_EQ(dialogs.requests[0].title, "AB/MN file location");
    EXPECT_EQ(dialogs.requests[0].fileName, "*.TXT");
    // A located file stays the template, whatever comes of the conversion.
    EXPECT_EQ(DataTemplateFile, c.located ? *c.located : c.current);
    if (c.located) {
      ASSERT_FALSE(captions.empty());
      // The first caption shows the located template's path.
      EXPECT_EQ(captions.front(), "Tellumo 6.4 [" + *c.located + "]");
    } else {
      EXPECT_TRUE(captions.empty());
    }
    EXPECT_EQ(QFile::exists(folder + "pasi1.TM3"), c.converted);
    if (c.converted) {
      EXPECT_EQ(PointCount, 3);
      EXPECT_TRUE(ModeWord.isEmpty());
    } else {
      test::ExpectSame(SoundingSnapshot::Take(), before);
      EXPECT_EQ(ModeWord, "before");
    }
    EXPECT_EQ(BilogPointer().get(), Pointer::Cross);
    boxes.boxes.clear();
  }
}

TEST_F(PasiCommandTest, TheWennerTemplateHasOneSpacingARow) {
  // Under Wenner the pairs of DATAVES are read one number a row, so any
  // count of numbers reads; a Schlumberger template of three numbers does
  // not.
  Option1 = kFalse;
  Option3 = kTrue;
  DataTemplateFile = test::FixturePath("import_pasi_template_wen.TXT");
  Offer(test::Fixture("import_pasi_schlumberger.TXT"));
  boxes.answer(MsgAnswer::Yes);
  PASI_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(PointCount, 3);
  // The Wenner button state is replaced: the import selects the Schlumberger button again.
  EXPECT_EQ(Option1, kTrue);
}

TEST_F(PasiCommandTest, AReadingErrorShowsThePasiTextAndOffersTheRowsBeforeIt) {
  // The same cut-short file read in both languages gives the same conversion with translated box
  // text.
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish);
    StartProgram();
    IsSpanish = spanish ? kTrue : kFalse;
    QFile::remove(folder + "pasi1.TM3");  // not the question before replacing it
    Offer(test::Fixture("import_pasi_truncated.TXT"));
    // OK closes the reading error box and Yes answers the save question for the two rows kept.
    boxes.answer(MsgAnswer::OK);
    boxes.answer(MsgAnswer::Yes);
    PASI_Click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // The row of the last line lacks three items: the two before it are
    // converted, and the message says so.
    EXPECT_EQ(boxes.boxes[0].text,
              spanish ? QString::fromUtf8("Error de lecture fichero ...") + LineBreak +
                            QString::fromUtf8("Línea 5: 4 valor(es) en lugar de 7.") + LineBreak +
                            QString::fromUtf8("Se convierten las 2 medida(s) anteriores; el resto del fichero no.")
                      : "Reading File Error ..." + LineBreak + "Line 5: 4 item(s) where 7 are expected." + LineBreak +
                            "The 2 reading(s) before it are converted; the rest of the file is not.");
    EXPECT_EQ(PointCount, 2);
    // The file written for the two kept rows is compared with the bytes of
    // `SoundingFileV5Bytes()`.
    EXPECT_EQ(Read("pasi1.TM3"), SoundingFileV5Bytes());
    boxes.boxes.clear();
  }
}

// The first box says only the first points are taken. The second box is the save question, and 51
// of the 52 rows become points.
TEST_F(PasiCommandTest, MoreThanFiftyOneRowsKeepTheFirstFiftyOne) {
  Offer(test::Fixture("import_pasi_52_rows.TXT"));
  boxes.answer(MsgAnswer::OK);
  boxes.answer(MsgAnswer::Yes);
  PASI_Click();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, FirstPointsOnlyText());
  EXPECT_EQ(PointCount, 51);
}

TEST_F(PasiCommandTest, ComputingTheDataTabAfterwardsKeepsThePoints) {
  Offer(test::Fixture("import_pasi_schlumberger.TXT"));
  boxes.answer(MsgAnswer::Yes);
  PASI_Click();
  ASSERT_EQ(PointCount, 3);
  // The computation reads the imported points and writes derived columns back into `FieldData`.
  Computation_Click();
  ASSERT_EQ(PointCount, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(FieldData[i][kSpacing1].value(), kThreePoints[i - 1].ab2) << i;
    EXPECT_DOUBLE_EQ(FieldData[i][kSpacing2].value(), kThreePoints[i - 1].mn2) << i;
    EXPECT_DOUBLE_EQ(FieldData[i][kDeltaV].value(), kThreePoints[i - 1].dv) << i;
    EXPECT_DOUBLE_EQ(FieldData[i][kCurrent].value(), kThreePoints[i - 1].i) << i;
  }
  // The computation fills the resistivity the file does not give.
  EXPECT_GT(FieldData[1][kRhoApparent].value(), 0.0);
}

}  // namespace
}  // namespace tellumo
