/*
 * These tests cover the spread importer, which turns a list of spacings and a sheet of lines into
 * named soundings. ReadSpreadBytes reads the spacings into doubles. SplitSheetLine cuts each sheet
 * line into fields, and ReadSheetBytes and ReadSheetFile read every line against the spacings. The
 * result, SheetRead, holds the soundings, the notes for skipped lines, a count of notes past the
 * listed ones, and where reading stopped at the sounding limit. IsSafeSoundingName and
 * FitsFileName decide whether a line's name can become a file name, and the language test changes
 * the shared IsFrench and IsSpanish flags.
 */
#include "importers/spread_import.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/language.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

TEST(SpreadImport, SpacingsReadAlikeOnOneLineOrOnePerLine) {
  const std::vector<double> three{1.5, 2, 3};
  // Each input uses other separators: spaces, CRLF, commas, LF with trailing blank lines, or
  // doubled and leading spaces. All of them must give the same three values.
  const char* files[] = {"1.5 2 3\r\n", "1.5\r\n2\r\n3\r\n", "1.5,2,3", "1.5\n2\n3\n\n\n", " 1.5  2\n 3 \n"};
  for (const char* f : files) {
    std::vector<double> s;
    ASSERT_TRUE(ReadSpreadBytes(f, s)) << f;
    EXPECT_EQ(s, three) << f;
  }
  std::vector<double> s;
  ASSERT_TRUE(ReadSpreadBytes(test::Fixture("import_spread_three.txt"), s));
  EXPECT_EQ(s, three);
  // The vector s still holds three values from the fixture, so an empty result shows that a read
  // replaces the contents rather than appending to them.
  ASSERT_TRUE(ReadSpreadBytes("", s));
  EXPECT_TRUE(s.empty());
}

TEST(SpreadImport, ASpreadHoldsUpTo51NumericSpacings) {
  std::vector<double> s;
  // The counts 51 and 52 straddle the limit. A read succeeds exactly when there are at most 51
  // spacings.
  for (int count : {21, 22, 51, 52}) {
    QByteArray spread;
    for (int i = 1; i <= count; ++i) spread += QByteArray::number(i) + "\r\n";
    EXPECT_EQ(ReadSpreadBytes(spread, s), count <= 51) << count;
    if (count <= 51) EXPECT_EQ(s.size(), static_cast<size_t>(count));
  }
  // One token that is not a number fails the whole read, not just that value.
  EXPECT_FALSE(ReadSpreadBytes("1 2 x3\r\n", s));
}

TEST(SpreadImport, FieldsAreCutByCharacterAndEverySeparatorEndsOne) {
  struct Case {
    QByteArray line;
    QStringList fields;
  } cases[] = {
      {"S1 10 20", {"S1", "10", "20"}},
      {"S1  10", {"S1", "", "10"}},
      {"S1,10,20", {"S1,10,20"}},            // a comma does not separate
      {"S1\t10!20\"5", {"S1", "10", "20", "5"}},
      {"S1 10 ", {"S1", "10", ""}},          // the line end closes an empty field
      {"Cr\xE9teil 1 2", {QString::fromUtf8("Créteil"), "1", "2"}},  // accented letters belong to names
      {"a{b}c", {"a", "b", "c"}},
  };
  // Each separator closes a field, so two spaces in a row give an empty field between them: "S1
  // 10" becomes "S1", "", "10". A tab, '!', '"' or a brace separates fields, while a comma stays
  // inside one.
  for (const Case& c : cases) EXPECT_EQ(SplitSheetLine(c.line), c.fields) << c.line.toStdString();
}

TEST(SpreadImport, UnsafeNamesAreNoFileNames) {
  // A dash, an underscore or a single dot is allowed. An empty name, '/', '\', a drive colon, ".."
  // or a control byte is refused.
  for (const char* ok : {"S1", "P-12_b", "a.b"}) EXPECT_TRUE(IsSafeSoundingName(ok)) << ok;
  for (const char* bad : {"", "../up", "a/b", "a\\b", "C:x", "a..b", "a\x01"})
    EXPECT_FALSE(IsSafeSoundingName(bad)) << bad;
}

// A name too long for the file system is refused line by line, as the
// other names that cannot be file names, and the run goes on.
TEST(SpreadImport, ANameTooLongForAFileNameSkipsItsLineOnly) {
  // 251 bytes plus the four bytes of ".TM3" make 255.
  const QByteArray longest(251, 'n');  // 251 + ".TM3": the longest name there is
  const QByteArray tooLong(300, 'n');
  EXPECT_TRUE(FitsFileName(QString::fromLatin1(longest)));
  EXPECT_FALSE(FitsFileName(QString::fromLatin1(longest + "n")));
  // The file system counts bytes: 126 accented letters take 252, and the
  // extension makes 256.
  EXPECT_FALSE(FitsFileName(QString(126, QChar(0xE9))));
  // Each é takes two bytes, so 125 of them make 250, and 254 with the extension.
  EXPECT_TRUE(FitsFileName(QString(125, QChar(0xE9))));
  const SheetRead r = ReadSheetBytes(tooLong + " 1 2 3 40\r\n" + longest + " 1 2 3 40\r\nS2 1 2 3 50\r\n", {1.0});
  ASSERT_EQ(r.soundings.size(), 2U);
  EXPECT_EQ(r.soundings[0].name, QString::fromLatin1(longest));
  EXPECT_EQ(r.soundings[1].name, "S2");
  ASSERT_EQ(r.skipped.size(), 1U);
  // The note quotes only the first 40 characters of the name, followed by an ellipsis.
  EXPECT_EQ(r.skipped[0], "Line 1: the name \"" + QString(40, 'n') + QChar(0x2026) +
                              "\" is too long for a file name; line skipped");
}

// One conversion takes the first 1,000 lines that hold a sounding; the
// lines after them are counted (blank ones are not), not read.
TEST(SpreadImport, OneConversionTakesAtMost1000Soundings) {
  QByteArray sheet;
  for (int n = 1; n <= 1000; ++n) {
    if (n == 500) sheet += "bad line\r\n\r\n";
    sheet += "S" + QByteArray::number(n) + " 0 0 0 " + QByteArray::number(n) + "\r\n";
  }
  sheet += "S1001 0 0 0 5\r\n  \r\nnot even a sounding\r\nS1002 0 0 0 6";
  const SheetRead r = ReadSheetBytes(sheet, {1.0});
  ASSERT_EQ(r.soundings.size(), 1000U);
  EXPECT_EQ(r.soundings.back().name, "S1000");
  EXPECT_EQ(r.skipped.size(), 1U);
  EXPECT_EQ(r.stoppedAtLine, 1003);
  EXPECT_EQ(r.linesLeft, 3);
  EXPECT_EQ(SoundingsLeftText(r),
            "One conversion writes at most 1000 soundings: the 3 lines from line 1003 on were not converted. Convert "
            "them from another file.");
  const SheetRead whole = ReadSheetBytes("S1 0 0 0 5\r\n", {1.0});
  // When every line fits, both fields stay 0.
  EXPECT_EQ(whole.stoppedAtLine, 0);
  EXPECT_EQ(whole.linesLeft, 0);
}

// The skipped lines are told in the user's language.
TEST(SpreadImport, SkippedLinesAreToldInTheUsersLanguage) {
  struct Case {
    int16_t french, spanish;
    const char* text;
  } cases[] = {
      {kTrue, kFalse, "Ligne 1: le nom \"a/b\" ne peut pas être un nom de fichier; ligne ignorée"},
      {kFalse, kTrue, "Línea 1: el nombre \"a/b\" no puede ser un nombre de fichero; línea ignorada"},
      {kFalse, kFalse, "Line 1: the name \"a/b\" cannot be a file name; line skipped"},
  };
  for (const Case& c : cases) {
    // The flags are int16_t values set to kTrue or kFalse, and they pick the language of every
    // note ReadSheetBytes writes.
    IsFrench = c.french;
    IsSpanish = c.spanish;
    const SheetRead r = ReadSheetBytes("a/b 1 2 3 40\r\n", {1.0});
    ASSERT_EQ(r.skipped.size(), 1U);
    EXPECT_EQ(r.skipped[0], QString::fromUtf8(c.text));
  }
  // Later tests compare English notes, so both flags must be cleared here.
  IsFrench = IsSpanish = kFalse;
}

TEST(SpreadImport, LinesBecomeSoundingsOverTheSpacings) {
  const std::vector<double> spacings{1.5, 2, 3};
  const SheetRead r = ReadSheetBytes(test::Fixture("import_spread_lines.txt"), spacings);
  EXPECT_TRUE(r.skipped.empty());  // the blank line is passed silently
  ASSERT_EQ(r.soundings.size(), 2U);
  const SheetSounding& s1 = r.soundings[0];
  EXPECT_EQ(s1.name, QString("S1"));
  EXPECT_EQ(s1.line, 1);
  EXPECT_EQ(s1.sounding.x, QString("10"));
  EXPECT_EQ(s1.sounding.y, QString("20"));
  EXPECT_EQ(s1.sounding.z, QString("5"));
  ASSERT_EQ(s1.sounding.points.size(), 3U);
  // Point i pairs spacing i with the i-th value that follows X, Y and Z.
  const double expected[3][2] = {{1.5, 120}, {2, 80}, {3, 60}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(s1.sounding.points[i][0].value(), expected[i][0]);
    EXPECT_DOUBLE_EQ(s1.sounding.points[i][1].value(), expected[i][1]);
  }
  EXPECT_TRUE(s1.sounding.comment.isEmpty() && s1.sounding.instrument.isEmpty() && s1.sounding.title.isEmpty() &&
              s1.sounding.azimuth.isEmpty());
  // With spacings 1.5, 2 and 3, the largest is 3.
  EXPECT_EQ(s1.sounding.maxSpacing, 3);
  // Fewer points than spacings use the first ones.
  EXPECT_EQ(r.soundings[1].line, 3);
  EXPECT_EQ(r.soundings[1].sounding.points.size(), 2U);
}

TEST(SpreadImport, DoubtfulLinesAreSkippedOrTrimmed) {
  const std::vector<double> spacings{1, 2, 3};
  struct Case {
    QByteArray line;
    int points;        // -1: skipped
    QString message;   // of a skipped line
  } cases[] = {
      {"S1  10 20 5 120 80 60", -1, "Spread data missing for sounding S1.TM3"},
      {"S1 10 20 5 120 80 ", 2, ""},
      {"S1 10 20 5 120 80 0 -4", 2, ""},
      {"S1 10 20 5 120 0 60", 3, ""},  // a 0 inside stays a point
      {"S1 10 20 5", -1, "Line 1: no sounding"},
      {"S1 10 20 5 0", -1, "Line 1: no sounding"},
      {"x", -1, "Line 1: no sounding"},
      {"../S1 10 20 5 120", -1, "Line 1: the name \"../S1\" cannot be a file name"},
  };
  for (const Case& c : cases) {
    const SheetRead r = ReadSheetBytes(c.line, spacings);
    if (c.points < 0) {
      EXPECT_TRUE(r.soundings.empty()) << c.line.toStdString();
      ASSERT_EQ(r.skipped.size(), 1U) << c.line.toStdString();
      // Only the start of each note is checked, so the text after it may differ.
      EXPECT_TRUE(r.skipped[0].startsWith(c.message)) << r.skipped[0].toStdString();
    } else {
      ASSERT_EQ(r.soundings.size(), 1U) << c.line.toStdString();
      EXPECT_EQ(static_cast<int>(r.soundings[0].sounding.points.size()), c.points) << c.line.toStdString();
      EXPECT_TRUE(r.skipped.empty());
    }
  }
}

TEST(SpreadImport, MoreThan51ValuesSkipsTheLineOnly) {
  std::vector<double> spacings;
  for (int i = 1; i <= 51; ++i) spacings.push_back(i);
  QByteArray longLine = "L 1 2 3";
  for (int i = 0; i < 52; ++i) longLine += " 10";
  // The first line holds 52 values after X, Y and Z, one more than the limit. Only that line is
  // skipped, and S2 is still read.
  const SheetRead r = ReadSheetBytes(longLine + "\nS2 1 2 3 10 20\n", spacings);
  ASSERT_EQ(r.skipped.size(), 1U);
  EXPECT_TRUE(r.skipped[0].startsWith("Line 1: more than 51")) << r.skipped[0].toStdString();
  ASSERT_EQ(r.soundings.size(), 1U);
  EXPECT_EQ(r.soundings[0].name, QString("S2"));
}

TEST(SpreadImport, ANumberOutOfRangeSkipsItsLineOnly) {
  // Found by fuzzing: a value such as 1e9990 overflowed out of the reader.
  const std::vector<double> spacings{1.5, 2, 3};
  const SheetRead r = ReadSheetBytes("S1 10 20 5 120 80 60\nS2 11 21 6 1e9990\n", spacings);
  ASSERT_EQ(r.skipped.size(), 1U);
  EXPECT_TRUE(r.skipped[0].startsWith("Line 2: a number out of range")) << r.skipped[0].toStdString();
  ASSERT_EQ(r.soundings.size(), 1U);
  EXPECT_EQ(r.soundings[0].name, QString("S1"));
}

// A value is the number typed, a decimal comma read as the point; a field
// that is still not a number is named and its line not converted, never cut
// to its leading digits.
TEST(SpreadImport, ValuesAreWholeNumbersOrTheirLineIsNamed) {
  const std::vector<double> spacings{1, 2, 3};
  struct Case {
    QByteArray line;
    std::vector<double> rho;  // empty: skipped
    const char* note;
  } cases[] = {
      {"D1 10 20 5 120,5 80,2 60,1", {120.5, 80.2, 60.1}, ""},
      {"D1 10 20 5 1.5E+02 80", {150, 80}, ""},
      {"D2 10 20 5 120 80x 60", {}, "Line 1: the value \"80x\" of sounding D2 is not a number; line skipped"},
      {"D3 10 20 5 120 80 6O", {}, "Line 1: the value \"6O\" of sounding D3 is not a number; line skipped"},
      {"S9 1175 2000 108 40,41,42", {}, "Line 1: the value \"40,41,42\" of sounding S9 is not a number; line skipped"},
      {"D4 10 20 5 1,5.2", {}, "Line 1: the value \"1,5.2\" of sounding D4 is not a number; line skipped"},
      // X, Y and Z are texts: kept as typed.
      {"D5 512345,5 4512345,7 125,5 100", {100}, ""},
  };
  for (const Case& c : cases) {
    // Each case is followed by an OK line, to show that a bad line does not stop the read.
    const SheetRead r = ReadSheetBytes(c.line + "\r\nOK 1 2 3 50\r\n", spacings);
    ASSERT_FALSE(r.soundings.empty()) << c.line.toStdString();
    EXPECT_EQ(r.soundings.back().name, "OK");  // the next line is read on
    if (c.rho.empty()) {
      EXPECT_EQ(r.soundings.size(), 1U) << c.line.toStdString();
      ASSERT_EQ(r.skipped.size(), 1) << c.line.toStdString();
      EXPECT_EQ(r.skipped[0], QString(c.note));
      continue;
    }
    EXPECT_TRUE(r.skipped.isEmpty()) << r.skipped.join(" | ").toStdString();
    ASSERT_EQ(r.soundings.size(), 2U) << c.line.toStdString();
    const SheetSounding& s = r.soundings[0];
    ASSERT_EQ(s.sounding.points.size(), c.rho.size()) << c.line.toStdString();
    for (size_t k = 0; k < c.rho.size(); ++k) EXPECT_DOUBLE_EQ(s.sounding.points[k][1].value(), c.rho[k]);
  }
  // X, Y and Z keep their commas as typed text, while the value 100 is read as a number.
  const SheetRead texts = ReadSheetBytes("D5 512345,5 4512345,7 125,5 100", spacings);
  ASSERT_EQ(texts.soundings.size(), 1U);
  EXPECT_EQ(texts.soundings[0].sounding.x, "512345,5");
  EXPECT_EQ(texts.soundings[0].sounding.z, "125,5");
}

// A read keeps the notes its box lists and counts the lines skipped past
// them: a sheet of many bad lines does not hold a note per line.
TEST(SpreadImport, NotesPastTheListedOnesAreCounted) {
  QByteArray sheet;
  // Each of the 5000 lines has two values over one spacing and gets the spread-missing note. G is
  // the only line that converts.
  for (int n = 1; n <= 5000; ++n) sheet += "B" + QByteArray::number(n) + " 0 0 0 10 20\r\n";
  sheet += "G 0 0 0 10\r\n";
  const SheetRead r = ReadSheetBytes(sheet, {1.0});
  EXPECT_EQ(r.skipped.size(), kMaxListedSheetNotes);
  // Only B1 to B30 are listed, so kMaxListedSheetNotes is 30 and the other 4970 are only counted.
  EXPECT_EQ(r.skippedNotListed, 5000 - kMaxListedSheetNotes);
  EXPECT_EQ(r.skipped.front(), QString("Spread data missing for sounding B1.TM3"));
  EXPECT_EQ(r.skipped.back(), QString("Spread data missing for sounding B30.TM3"));
  ASSERT_EQ(r.soundings.size(), 1U);
  const QStringList notes = SkippedLinesNotes(r);
  ASSERT_EQ(notes.size(), kMaxListedSheetNotes + 1);
  // SkippedLinesNotes appends a summary line only when some notes were not listed. A single skip
  // gives just its note, with no summary.
  EXPECT_EQ(notes.back(), QString("... and 4970 more lines skipped"));
  EXPECT_EQ(SkippedLinesNotes(ReadSheetBytes("B 0 0 0 10 20\r\n", {1.0})),
            QStringList{"Spread data missing for sounding B.TM3"});
}

// A line longer than any sounding's is skipped with a note; only its start
// is held.
TEST(SpreadImport, ALineLongerThanAnySoundingIsSkipped) {
  // The line is kMaxSheetLineBytes of digits plus its "L 0 0 0 " start, so it goes past the limit.
  const QByteArray longLine = "L 0 0 0 " + QByteArray(kMaxSheetLineBytes, '5');
  const SheetRead r = ReadSheetBytes(longLine + "\r\nS 0 0 0 10\r\n", {1.0});
  ASSERT_EQ(r.skipped.size(), 1);
  EXPECT_EQ(r.skipped[0], QString("Line 1: more than 65536 characters; line skipped"));
  ASSERT_EQ(r.soundings.size(), 1U);
  EXPECT_EQ(r.soundings[0].line, 2);
}

// From a file, line by line, the same as from its bytes.
TEST(SpreadImport, AFileReadsAsItsBytes) {
  QTemporaryDir dir;
  const QByteArray sheets[] = {
      test::Fixture("import_spread_lines.txt"),
      "S1 1 2 3 10\rS2 1 2 3 20 30\nbad\r\n\r\nS3 1 2 3 1,5",
      "L 0 0 0 " + QByteArray(kMaxSheetLineBytes + 3, '5') + "\nS 0 0 0 10",
  };
  for (const QByteArray& bytes : sheets) {
    const QString path = dir.filePath("sheet.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const SheetRead fromBytes = ReadSheetBytes(bytes, {1.5, 2, 3});
    // Both reads use the same spacings, so any difference can only come from reading line by line
    // instead of from bytes.
    const SheetRead fromFile = ReadSheetFile(path, {1.5, 2, 3});
    EXPECT_EQ(fromFile.skipped, fromBytes.skipped);
    ASSERT_EQ(fromFile.soundings.size(), fromBytes.soundings.size());
    for (size_t i = 0; i < fromFile.soundings.size(); ++i) {
      EXPECT_EQ(fromFile.soundings[i].name, fromBytes.soundings[i].name);
      EXPECT_EQ(fromFile.soundings[i].line, fromBytes.soundings[i].line);
      EXPECT_EQ(fromFile.soundings[i].sounding.points.size(), fromBytes.soundings[i].sounding.points.size());
    }
  }
}

TEST(SpreadImport, MaxSpacingFollowsTheLargestSpacing) {
  struct Case {
    std::vector<double> spacings;
    int16_t maxSpacing;
  } cases[] = {
      {{1, 100, 3}, 100},
      {{0.5}, 1},
      {{0.2, 0.4}, 1},
      {{2.5}, 2},
  };
  for (const Case& c : cases) {
    const SheetRead r = ReadSheetBytes("S 1 2 3 10", c.spacings);
    ASSERT_EQ(r.soundings.size(), 1U);
    EXPECT_EQ(r.soundings[0].sounding.maxSpacing, c.maxSpacing);
  }
}

}  // namespace
}  // namespace tellumo
