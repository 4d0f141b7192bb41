#include "importers/astier_import.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "importers/reading_problems.h"
#include "importers/reading_row.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"

namespace tellumo {

ImportResult ParseAstier(const QByteArray& bytes) {
  ImportResult result;
  ImportedSounding& s = result.sounding;
  FieldReader in(bytes, FieldFormat::Free);
  try {
    const QString profile = in.readText();
    const QString number = in.readText();
    s.z = in.readText();
    s.comment = QStringLiteral("Profil ") + profile + QStringLiteral(" SEV No ") + number;
    s.title = QStringLiteral("2");
    s.x = QStringLiteral("0");
    s.y = QStringLiteral("0");
    for (int k = 0; k < 3; ++k) in.readNumber();
    const int count = in.readInteger();
    if (count < 0) vb::Raise(vb::kErrInvalidCall, "negative count");
    // One pair past the points a sounding keeps is enough to tell there are
    // more.
    const int pairs = std::min(count, kMaxFilePoints + 1);
    // Every value is an item of its own, one or two a line or more: AB/2,
    // then the apparent resistivity, pair after pair. So the line breaks
    // do not mark the pairs, and the count of values is what is checked
    // against the count stated: no fewer (the file ends early) and no more.
    // Where it is not met, a value is missing or one too many somewhere,
    // and only pairs written on one line, from the first on, are sure to be
    // pairs. An empty item (two commas in a row) is named, not taken as 0.
    const QString ab = QStringLiteral("AB/2"), rho = QStringLiteral("ρa");
    int sure = 0;            // pairs from the first on whose two values share a line
    bool crossed = false;    // a pair spread over two lines was met
    bool half = false;       // a pair is begun
    float pending = 0.0f;    // its AB/2
    int pendingLine = 0, pendingItems = 0;
    // A count not met: what stopped the reading, and the pairs kept.
    const auto notMet = [&](const RowProblem& problem, bool ended) {
      const int read = static_cast<int>(s.points.size());
      const int kept = std::min(sure, read);
      s.points.resize(static_cast<size_t>(kept));
      const int converted = std::min(kept, kMaxFilePoints);
      StopReading(result, problem,
                  kept < read ? UnsurePairsText(converted)
                  : ended     ? ReadingsReadText(converted)
                              : ReadingsKeptText(converted));
    };
    RowLines lines(in);
    while (static_cast<int>(s.points.size()) < pairs) {
      const std::optional<ReadingRow> row = lines.next();
      if (!row) {
        notMet(FileEndsProblem(bytes, static_cast<int>(s.points.size()), count), true);
        return result;
      }
      // A line of pairs after a pair begun on a line before: that line
      // lacks a value (or holds one too many).
      if (half && row->size() % 2 == 0) {
        // A line of one value lacks its pair's other; one of three or more
        // holds one too many.
        notMet({pendingLine, RowItemsText(pendingLine, pendingItems, pendingItems == 1 ? 2 : pendingItems - 1)}, false);
        return result;
      }
      for (int k = 1; k <= row->size(); ++k) {
        if (static_cast<int>(s.points.size()) == pairs) {
          if (count <= kMaxFilePoints) {
            notMet({row->line(), BeyondStatedCountText(row->line(), count)}, false);
            return result;
          }
          break;
        }
        const QString& name = half ? rho : ab;
        // A value the sounding file cannot hold is a reading error, as it
        // is in a sounding file.
        const float v = static_cast<float>(row->writable(row->single(k, name), half ? kRhoApparent : kSpacing1, k, name));
        if (!half) {
          pending = v;
          pendingLine = row->line();
          pendingItems = row->size();
          half = true;
          continue;
        }
        half = false;
        crossed = crossed || pendingLine != row->line();
        if (!crossed) ++sure;
        s.points.push_back({pending, v, 0.0f, 0.0f, 0.0f, 0.0f});
      }
    }
    // Values after the last pair stated: the count does not tell the file.
    if (count <= kMaxFilePoints)
      if (const std::optional<ReadingRow> more = lines.next())
        notMet({more->line(), BeyondStatedCountText(more->line(), count)}, false);
  } catch (const RowProblem& p) {
    StopReading(result, p);
  } catch (const vb::VbError& e) {
    // A header item: the file ends before it, or it is not what it must be.
    StopReading(result, HeaderProblemOf(e, bytes, in.lineOfLastField()));
  }
  return result;
}

}  // namespace tellumo
