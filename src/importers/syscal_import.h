#pragma once
// A Syscal data file: a header field (the first of line 1), then one record
// a line of seven fields
// (identifier, two whole numbers, deltaV in V, I in A, AB/2 and MN/2 in m).
// Consecutive records with the same identifier make one sounding; the file
// may hold several.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "importers/imported_sounding.h"

namespace tellumo {

inline constexpr int kMaxSyscalRecords = 500;
inline constexpr int kMaxSyscalSoundings = 10;

struct SyscalSounding {
  // The records' identifier: the name the user is offered for its file.
  QString identifier;
  // Its points: the first 51 in ascending AB/2 (equal AB/2 by ascending
  // MN/2), any further ones behind them in file order, for the import to
  // leave out with its message.
  ImportResult result;
};

struct SyscalFile {
  // The header field, shown in the name prompt.
  QString header;
  // At most kMaxSyscalSoundings, in file order.
  std::vector<SyscalSounding> soundings;
  // Read, or ReadingError at `line` (the records before it are converted),
  // or Refused when no reading was found.
  ImportResult::Outcome outcome = ImportResult::Outcome::Read;
  int line = 0;
  // What stopped the reading at `line` (a record that lacks a field or holds
  // one too many, an empty field, a field that is not a number), and what is
  // converted all the same (the records before it).
  QString problem;
  QString kept;
  // Messages about the whole file, in the order met.
  QStringList messages;
  // Records left out: without a voltage (deltaV 0 or less), and with MN/2
  // not below AB/2 (no Schlumberger geometry: K would be 0 or negative).
  int skippedNoVoltage = 0;
  int skippedSpacings = 0;
  // What the limits left out. The file is read to its end to count them:
  // its records, and those after the 500th, which are not converted; its
  // soundings (soundings.size() of them are converted); the readings of the
  // soundings converted, and those beyond a sounding's 51st point.
  int records = 0, recordsLeftOut = 0;
  int soundingsInFile = 0;
  int readings = 0, readingsLeftOut = 0;
};

// The lines that count what the limits left out (soundings after the 10th,
// records after the 500th, readings beyond a sounding's 51st point), each
// how many of how many; empty when they left out nothing.
QString LeftByLimitsText(const SyscalFile& file);

// The line that tells how many records were left out and why; empty when
// none was.
QString SkippedRecordsText(const SyscalFile& file);

SyscalFile ParseSyscal(const QByteArray& bytes);

}  // namespace tellumo
