#pragma once
// Soundings whose points a listing (the printed report, the spreadsheet
// export) must give whole: resistivities of 0 or none before later points,
// rows typed without readings, conversions not yet computed, an instrument
// record whose geometry gives no K. Each case fills the current sounding
// and says what every point holds.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "importers/geotrade_import.h"
#include "importers/import_frame.h"
#include "importers/pasi_import.h"
#include "importers/syscal_import.h"
#include "mainwindow/program_state.h"
#include "platform/vb.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo::test {

struct PointListingCase {
  const char* name;
  std::function<void()> fill;
  // Per point, the texts of FieldData columns 1 to 6 (first spacing,
  // resistivity, second spacing, deltaV, K, I) as the general conversion
  // writes them, "" where the point holds no value.
  std::vector<QStringList> points;
};

// Points typed (doubles), each {AB/2, rho, MN/2, deltaV, K, I}; a negative
// number leaves the cell never set.
inline void TypePoints(std::initializer_list<std::array<double, 6>> rows) {
  EmptyFieldData();
  int i = 0;
  for (const auto& r : rows) {
    ++i;
    for (int c = 0; c < 6; ++c)
      if (r[static_cast<size_t>(c)] >= 0) FieldData[i][c + 1] = r[static_cast<size_t>(c)];
  }
  PointCount = static_cast<int16_t>(i);
}

inline void Convert(const ImportResult& r) {
  PutImportedSounding(r.sounding);
}

inline std::vector<PointListingCase> PointListingCases() {
  constexpr double none = -1;
  return {
      {"resistivity 0 in the middle and at the end",
       [] {
         TypePoints({{1, 50, .5, 12.5, 3.14, 100},
                     {2, 0, .5, 12.5, 3.14, 100},
                     {3, 42, .5, 12.5, 3.14, 100},
                     {5, 0, .5, 12.5, 3.14, 100}});
       },
       {{" 1", " 50", " .5", " 12.5", " 3.14", " 100"},
        {" 2", "", " .5", " 12.5", " 3.14", " 100"},
        {" 3", " 42", " .5", " 12.5", " 3.14", " 100"},
        {" 5", "", " .5", " 12.5", " 3.14", " 100"}}},
      {"rows with typed resistivities only",
       [] {
         // As the grid leaves them (nothing in deltaV and I; K computed from
         // the geometry on one row, never on the others) and as a file gives
         // them back (zeros).
         TypePoints({{1.5, 50, .5, none, 6.28, none},
                     {2.5, 60, .5, none, none, none},
                     {4, 70, .5, 0, 0, 0},
                     {6, 80, .5, 0, 0, 0}});
       },
       {{" 1.5", " 50", " .5", "", " 6.28", ""},
        {" 2.5", " 60", " .5", "", "", ""},
        {" 4", " 70", " .5", "", "", ""},
        {" 6", " 80", " .5", "", "", ""}}},
      {"Geotrade converted without Compute",
       [] { Convert(ReadGeotradeFile(Fixture("import_geotrade_units.GTR"))); },
       {{" 1", "", " .5", " 12.5", "", " 150"},
        {" 5", "", " 1", " 500", "", " 150"},
        {" 50", "", " 2.5", " .25", "", " 20"},
        {" 20", "", " 5", " 500", "", " 200"}}},
      {"PASI converted without Compute",
       [] { Convert(ReadPasiFile(Fixture("import_pasi_schlumberger.TXT"))); },
       {{" 1.5", "", " .5", " 1000", "", " 100000"},
        {" 2.5", "", " .5", " 500", "", " 100000"},
        {" 4", "", " .5", " 100", "", " 50000"}}},
      {"Syscal record with MN/2 0 between two others",
       [] { Convert(ParseSyscal(Fixture("syscal_mn2_zero_between.DAT")).soundings.at(0).result); },
       {{" 1", " 60.3", " .2", " 800", " 7.54", " 100"},
        {" 2", "", " 0", " 300", "", " 100"},
        {" 5", " 77.8", " .5", " 100", " 77.75", " 100"}}},
  };
}

}  // namespace tellumo::test
