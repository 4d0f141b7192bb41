/*
 * Gives access to the printer service in use: a silent default that sends nothing and cancels
 * every setup, replaced by whatever SetPrinterService or a ScopedPrinterService installs, the
 * scope putting the previous one back when it ends.
 */
#include "platform/printer_service.h"

namespace tellumo {
namespace {

class SilentPrinterService : public PrinterService {
 public:
  int print(const PageDocument&, int, int) override { return 0; }
  bool pageSetup(const PageDocument&, PaperSetup&) override { return false; }
  bool printerSetup(const PageDocument&, PaperSetup&) override { return false; }
};

// Not owned; null means Printers() falls back to the silent service.
PrinterService* installed = nullptr;

}  // namespace

PrinterService& Printers() {
  static SilentPrinterService silent;
  return installed ? *installed : silent;
}

void SetPrinterService(PrinterService* service) { installed = service; }

ScopedPrinterService::ScopedPrinterService(PrinterService* s) : previous_(installed) { installed = s; }
ScopedPrinterService::~ScopedPrinterService() { installed = previous_; }

int RecordingPrinterService::print(const PageDocument& document, int fromPage, int toPage) {
  // A queued failure is used up by this job, which is then not recorded in jobs.
  if (!failures.empty()) {
    failed = failures.front();
    failures.pop_front();
    return failed.number;
  }
  Job job;
  job.document = &document;
  // Pages 2 to 4 record {2, 3, 4}; fromPage above toPage records a job with no pages.
  for (int p = fromPage; p <= toPage; ++p) job.pages.push_back(p);
  jobs.push_back(job);
  return 0;
}

namespace {
bool Answer(std::deque<std::optional<PaperSetup>>& queue, PaperSetup& setup) {
  if (queue.empty()) return false;
  const std::optional<PaperSetup> a = queue.front();
  queue.pop_front();
  // A std::nullopt entry is used up as one cancelled dialog; setup keeps what it held.
  if (!a) return false;
  setup = *a;
  return true;
}
}  // namespace

bool RecordingPrinterService::pageSetup(const PageDocument&, PaperSetup& setup) {
  ++pageSetupDialogs;
  return Answer(pageSetups, setup);
}

bool RecordingPrinterService::printerSetup(const PageDocument&, PaperSetup& setup) {
  ++printerSetupDialogs;
  return Answer(printerSetups, setup);
}

}  // namespace tellumo
